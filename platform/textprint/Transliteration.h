#pragma once

#include <QString>

namespace platform::textprint {

// Accented Latin letters replaced by their plain letters ("AÇÃO" -> "ACAO"), one character
// for one, so column positions do not move. Other characters are kept.
QString RemoveAccents(const QString& text);

}  // namespace platform::textprint
