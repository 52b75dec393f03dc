// The exports every library has, with order entry's start-up list.

#include "libs/FrameExports.h"

ORVEK_FRAME_EXPORTS(frame::kObjetosPedidos)
