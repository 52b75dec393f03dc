#pragma once

#include <QString>

#include <cstdint>

namespace platform::data {
class DataSet;
}
namespace platform::ui {
class WinControl;
}

namespace frame {

// Enables or locks the controls inside a container, descending into every windowed control
// that has children: text edits become read-only when `habilita` is false; buttons, check
// boxes, radio groups, memos, date edits, look-up combo boxes and grids get Enabled.
void HabilitaControles(platform::ui::WinControl* container, bool habilita);

// True when the dataset's current record shows a change: a modified large object, a field
// whose new value differs from its old one as text (edit), a field that is not null (insert).
bool RegistroAlterado(const platform::data::DataSet* dataSet);

// The workstation's temporary folder, ending with a separator.
QString PastaTemporaria();

// An amount with four decimals (scaled by 10000) rounded to a whole number, halves away from
// zero (15000 -> 2, 14999 -> 1, -15000 -> -2).
std::int64_t ArredondaMoeda(std::int64_t valor);

}  // namespace frame
