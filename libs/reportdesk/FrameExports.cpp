// The exports every library has, with the start-up list of the commission and report
// libraries.

#include "libs/FrameExports.h"

ORVEK_FRAME_EXPORTS(frame::kObjetosComissao)
