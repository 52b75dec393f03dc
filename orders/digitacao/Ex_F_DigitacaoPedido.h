#pragma once

namespace orders {

// Opens order entry. Modal: the screen shows only when the workstation's clock is within
// 0.125 day of the database server's (exactly 0.125 day passes), otherwise a warning, and the
// screen is freed either way. Modeless: the screen is shown and left to the host's loop.
void Ex_F_DigitacaoPedido(bool modal);

}  // namespace orders
