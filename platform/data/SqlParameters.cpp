/*
 * Reads a statement once from left to right, cutting it into quoted text, comments, parameters and
 * single other characters. Each branch writes its stretch to the executable text and moves the
 * index past it, so a colon inside a quote or comment is never taken for a parameter. Recorded
 * positions count in the text passed in, not in the executable text.
 */
#include "platform/data/SqlParameters.h"

namespace platform::data {

namespace {

bool isNameChar(QChar ch) {
    return ch.isLetterOrNumber() || ch == QLatin1Char('_') || ch == QLatin1Char('$') ||
           ch == QLatin1Char('#');
}

// Characters that Qt's placeholder scan reads as quotes or parameters.
bool confusesPlaceholderScan(QChar ch) {
    return ch == QLatin1Char(':') || ch == QLatin1Char('\'') || ch == QLatin1Char('"') ||
           ch == QLatin1Char('`') || ch == QLatin1Char('[') || ch == QLatin1Char('?');
}

}  // namespace

ParsedStatement parseStatement(const QString& text) {
    ParsedStatement parsed;
    const qsizetype n = text.size();
    QString& out = parsed.executable;
    out.reserve(n);
    qsizetype i = 0;
    while (i < n) {
        const QChar ch = text.at(i);
        const QChar next = i + 1 < n ? text.at(i + 1) : QChar();
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            // A quoted literal or identifier; a doubled quote inside simply reopens it.
            const qsizetype end = text.indexOf(ch, i + 1);
            // A quote that is never closed runs to the end of the text.
            const qsizetype stop = end < 0 ? n : end + 1;
            out += text.mid(i, stop - i);
            parsed.blank = false;
            i = stop;
        } else if (ch == QLatin1Char('-') && next == QLatin1Char('-')) {
            // The line feed is left for the last branch to copy, so the comment still ends where
            // it did.
            qsizetype end = text.indexOf(QLatin1Char('\n'), i);
            if (end < 0) end = n;
            for (qsizetype k = i; k < end; ++k)
                out += confusesPlaceholderScan(text.at(k)) ? QLatin1Char(' ') : text.at(k);
            i = end;
        } else if (ch == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype close = text.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype end = close < 0 ? n : close + 2;
            for (qsizetype k = i; k < end; ++k)
                out += confusesPlaceholderScan(text.at(k)) ? QLatin1Char(' ') : text.at(k);
            i = end;
        } else if (ch == QLatin1Char(':') && i + 1 < n && isNameChar(next) &&
                   (i == 0 || text.at(i - 1) != QLatin1Char(':'))) {
            // In "WHERE ID = :id" the use starts at 11 with length 3 and name "id", and the
            // executable text gets ":ID". The second colon of "::" never gets here.
            qsizetype end = i + 1;
            while (end < n && isNameChar(text.at(end))) ++end;
            ParameterUse use{i, end - i, text.mid(i + 1, end - i - 1)};
            bool known = false;
            for (const QString& name : parsed.names)
                if (name.compare(use.name, Qt::CaseInsensitive) == 0) known = true;
            if (!known) parsed.names.append(use.name);
            out += QLatin1Char(':') + use.name.toUpper();
            parsed.uses.append(use);
            parsed.blank = false;
            i = end;
        } else {
            if (!ch.isSpace()) parsed.blank = false;
            out += ch;
            ++i;
        }
    }
    return parsed;
}

}  // namespace platform::data
