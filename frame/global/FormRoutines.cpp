/*
 * Form helpers that keep no state between calls: a walk that locks or frees a container's
 * controls, a test for unsaved changes in a dataset's current record, the temporary folder's path
 * and the rounding of scaled amounts. The walk sorts controls by class name first and by C++ type
 * second, so a new kind of control has to match one of the two tests to be affected.
 */
#include "frame/global/FormRoutines.h"

#include "platform/core/Variant.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Control.h"
#include "platform/ui/Edits.h"

#include <QDir>

namespace frame {

namespace {

bool isReadOnlyEdit(const QString& className) {
    // The match is on the exact class name: an edit with another name fails here and is caught by
    // the Edit cast in isEnabledControl, so it is disabled instead of made read-only.
    return className == u"TEdit" || className == u"TDBEdit";
}

// Controls whose Enabled follows the flag, by the platform's class names.
bool isEnabledControl(platform::ui::Control* control) {
    static const QStringList names = {
        QStringLiteral("TButton"),           QStringLiteral("TSpeedButton"),
        QStringLiteral("TRadioGroup"),       QStringLiteral("TDBRadioGroup"),
        QStringLiteral("TCheckBox"),         QStringLiteral("TDBCheckBox"),
        QStringLiteral("TcxRadioGroup"),     QStringLiteral("TcxDBRadioGroup"),
        QStringLiteral("TcxDateEdit"),       QStringLiteral("TcxDBDateEdit"),
        QStringLiteral("TDBLookupComboBox"), QStringLiteral("TcxGrid"),
        QStringLiteral("TcxDBCheckBox"),
    };
    if (names.contains(control->ClassName())) return true;
    // Every other edit control (memos, numeric and date edits, rich text).
    return dynamic_cast<platform::ui::Edit*>(control) ||
           dynamic_cast<platform::ui::Memo*>(control) ||
           dynamic_cast<platform::ui::RichEdit*>(control);
}

QString textOf(const QVariant& value) {
    return platform::core::VarToStr(platform::core::Variant::FromQVariant(value));
}

}  // namespace

void HabilitaControles(platform::ui::WinControl* container, bool habilita) {
    if (!container) return;
    for (int i = 0; i < container->ControlCount(); ++i) {
        platform::ui::Control* control = container->Controls(i);
        // Children are handled before the control itself, and having children does not exempt a
        // control from its own test below.
        if (auto* windowed = dynamic_cast<platform::ui::WinControl*>(control);
            windowed && windowed->ControlCount() > 0)
            HabilitaControles(windowed, habilita);
        // This test has to come first: isEnabledControl also accepts these edits through its cast
        // and would disable them.
        if (isReadOnlyEdit(control->ClassName())) {
            if (auto* edit = dynamic_cast<platform::ui::Edit*>(control))
                edit->SetReadOnly(!habilita);
        } else if (isEnabledControl(control)) {
            control->SetEnabled(habilita);
        }
    }
}

bool RegistroAlterado(const platform::data::DataSet* dataSet) {
    using namespace platform::data;
    if (!dataSet || !dataSet->Active()) return false;
    const TDataSetState state = dataSet->State();
    // An inserted record is examined even if the dataset counts as empty.
    if (state != dsInsert && dataSet->IsEmpty()) return false;
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        const Field& field = dataSet->Fields(i);
        if (field.Calculated()) continue;
        // Large objects are judged by their Modified flag in whatever state the dataset is, and
        // their contents are not compared.
        if (isBlobType(field.DataType())) {
            if (field.Modified()) return true;
            continue;
        }
        if (state == dsEdit && textOf(field.Value()) != textOf(field.OldValue())) return true;
        // There is no old value to compare on insert, so a value that was filled in by default
        // counts as a change too.
        if (state == dsInsert && !field.IsNull()) return true;
    }
    return false;
}

QString PastaTemporaria() {
    QString path = QDir::tempPath();
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path;
}

std::int64_t ArredondaMoeda(std::int64_t valor) {
    // The remainder carries the sign of the amount, hence the two tests: -27500 gives -2 and a
    // remainder of -7500, so the result is -3.
    const std::int64_t inteiro = valor / 10000;  // truncated toward zero
    const std::int64_t resto = valor - inteiro * 10000;
    if (resto >= 5000) return inteiro + 1;
    if (resto <= -5000) return inteiro - 1;
    return inteiro;
}

}  // namespace frame
