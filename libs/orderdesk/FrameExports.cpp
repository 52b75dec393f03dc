// The exports every library has, with order entry's start-up list; and order entry, the screen
// a host opens in this library.

#include "libs/FrameExports.h"

#include "orders/digitacao/Ex_F_DigitacaoPedido.h"

ORVEK_FRAME_EXPORTS(frame::kObjetosPedidos)

// The first argument is ignored; the second is the modal flag.
ORVEK_EXPORT OrvekStatus Ex_F_DigitacaoPedido(void*, int modal) {
    return frame::RunExport([modal] { orders::Ex_F_DigitacaoPedido(modal != 0); });
}

static_assert(std::is_same_v<decltype(&Ex_F_DigitacaoPedido), OrvekScreenFn>);
