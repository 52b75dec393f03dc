#include "orders/sefaz/XMLCadastro.h"

#include <QHash>

namespace orders {

QString GetValueTag(const QString& tag, const QString& xml) {
    const QString opening = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString closing = QStringLiteral("</") + tag + QLatin1Char('>');
    const qsizetype start = xml.indexOf(opening);
    const qsizetype end = xml.indexOf(closing);
    if (start < 0 || end < 0) return {};
    const qsizetype from = start + opening.size();
    if (end < from) return {};
    return xml.mid(from, end - from);
}

bool FindString(const QString& part, const QString& text) {
    return text.contains(part, Qt::CaseSensitive);
}

QString DecodificaHtml(const QString& text) {
    static const QHash<QString, QChar> named{
        {QStringLiteral("amp"), QLatin1Char('&')},   {QStringLiteral("lt"), QLatin1Char('<')},
        {QStringLiteral("gt"), QLatin1Char('>')},    {QStringLiteral("quot"), QLatin1Char('"')},
        {QStringLiteral("apos"), QLatin1Char('\'')}, {QStringLiteral("nbsp"), QChar(0xA0)},
    };
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar ch = text.at(i);
        const qsizetype semicolon = ch == QLatin1Char('&') ? text.indexOf(QLatin1Char(';'), i) : -1;
        if (semicolon > i + 1 && semicolon - i <= 10) {
            const QString name = text.mid(i + 1, semicolon - i - 1);
            bool ok = false;
            uint code = 0;
            if (name.startsWith(QLatin1String("#x")) || name.startsWith(QLatin1String("#X"))) {
                code = name.mid(2).toUInt(&ok, 16);
            } else if (name.startsWith(QLatin1Char('#'))) {
                code = name.mid(1).toUInt(&ok, 10);
            }
            if (ok && code > 0 && code <= 0x10FFFF) {
                result.append(QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1));
                i = semicolon + 1;
                continue;
            }
            const auto found = named.constFind(name);
            if (found != named.constEnd()) {
                result.append(*found);
                i = semicolon + 1;
                continue;
            }
        }
        result.append(ch);
        ++i;
    }
    return result;
}

QString FormataCep(const QString& cep) {
    if (cep.isEmpty()) return cep;
    QString formatted = cep;
    formatted.insert(std::min<qsizetype>(5, formatted.size()), QLatin1Char('-'));
    return formatted;
}

}  // namespace orders
