#include "libs/assembly/ExibeTela.h"

#include "frame/global/DatabaseRoutines.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <cmath>
#include <cstdint>

namespace frame {

namespace {

// Three hours, the largest difference between the two clocks a modal screen accepts, counted
// in milliseconds: day fractions as doubles do not compare exactly at the limit.
constexpr std::int64_t kToleranciaMs = 3LL * 60 * 60 * 1000;

std::int64_t milliseconds(platform::core::TDateTime value) {
    return std::llround(value * 86400000.0);
}

}  // namespace

void ExibeTela(platform::ui::Form* tela, bool modal) {
    const platform::core::TDateTime servidor = DataHoraServidor();
    const platform::core::TDateTime local = platform::core::Now();
    if (!modal) {
        tela->Show();
        return;
    }
    const std::int64_t diferenca = milliseconds(local) - milliseconds(servidor);
    if (diferenca < -kToleranciaMs || diferenca > kToleranciaMs) {
        platform::ui::MessageDlg(
            QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
            platform::ui::MsgDlgType::mtWarning, platform::ui::mbOK);
    } else {
        try {
            tela->ShowModal();
        } catch (...) {
            tela->Free();
            throw;
        }
    }
    tela->Free();
}

}  // namespace frame
