#include "platform/textprint/Transliteration.h"

namespace platform::textprint {

QString RemoveAccents(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const QString decomposed = QString(ch).normalized(QString::NormalizationForm_D);
        const QChar base = decomposed.isEmpty() ? ch : decomposed.front();
        // Only letters that decompose into a plain letter and combining marks change.
        const bool plainBase = base.unicode() < 0x80 && base.isLetter() && decomposed.size() > 1;
        out += plainBase ? base : ch;
    }
    return out;
}

}  // namespace platform::textprint
