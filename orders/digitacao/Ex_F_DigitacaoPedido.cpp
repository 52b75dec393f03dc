/*
 * Creates the order entry form, keeps it in the global F_DigitacaoPedido and hands it to ExibeTela
 * with the modal choice.
 */
#include "orders/digitacao/Ex_F_DigitacaoPedido.h"

#include "libs/assembly/ExibeTela.h"
#include "orders/digitacao/TF_DigitacaoPedido.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

namespace orders {

void Ex_F_DigitacaoPedido(bool modal) {
    F_DigitacaoPedido = platform::ui::CreateForm<TF_DigitacaoPedido>(&platform::ui::Application());
    frame::ExibeTela(F_DigitacaoPedido, modal);
}

}  // namespace orders
