/*
 * Converts between declared column types and DeclaredType values. parse() splits a declaration
 * into name, sizes and character semantics, and make() turns these into kind, precision, scale or
 * length. sqliteText() writes a type in a form SQLite accepts and parse() can read again, so a
 * change to one must be matched in the other.
 */
#include "hostdb/translate/DeclaredType.h"

#include "hostdb/translate/Tokenizer.h"

#include <QSet>

#include <optional>

namespace hostdb {

namespace {

using translate::Token;

// Matches whole names in upper case; a name in none of the sets is Unknown, which isTypeName
// reports as not being a type.
DeclaredType::Kind kindOf(const QString& name) {
    using Kind = DeclaredType::Kind;
    static const QSet<QString> numbers = {
        "NUMBER", "NUMERIC", "DECIMAL", "DEC",          "INTEGER",       "INT", "SMALLINT",
        "FLOAT",  "REAL",    "DOUBLE",  "BINARY_FLOAT", "BINARY_DOUBLE", "NUM"};
    static const QSet<QString> texts = {"VARCHAR2", "VARCHAR", "NVARCHAR2", "CLOB",
                                        "NCLOB",    "LONG",    "TEXT"};
    static const QSet<QString> chars = {"CHAR", "NCHAR", "CHARACTER"};
    static const QSet<QString> dates = {"DATE", "TIMESTAMP"};
    static const QSet<QString> binaries = {"BLOB", "RAW", "BFILE"};
    if (numbers.contains(name)) return Kind::Number;
    if (texts.contains(name)) return Kind::Text;
    if (chars.contains(name)) return Kind::Char;
    if (dates.contains(name)) return Kind::Date;
    if (binaries.contains(name)) return Kind::Binary;
    return Kind::Unknown;
}

}  // namespace

DeclaredType DeclaredType::parse(const QString& declared) {
    translate::Tokens tokens;
    try {
        tokens = translate::tokenize(declared);
    } catch (...) {
        // Text that cannot be split into tokens gives a default type instead of an error, as does
        // text that does not start with a word.
        return {};
    }
    if (tokens.empty() || tokens[0].type != Token::Type::Word) return {};
    QString name = tokens[0].upper;
    std::size_t i = 1;
    // Two-word names: DOUBLE PRECISION, LONG RAW.
    if (i < tokens.size() && ((name == QLatin1String("DOUBLE") && tokens[i].isWord("PRECISION")) ||
                              (name == QLatin1String("LONG") && tokens[i].isWord("RAW")))) {
        // LONG alone is text but LONG RAW is binary, so it continues as RAW. DOUBLE PRECISION
        // simply stays DOUBLE.
        if (tokens[i].isWord("RAW")) name = QStringLiteral("RAW");
        ++i;
    }
    // -1 stands for "no size given", which make() must tell apart from a written 0.
    int first = -1;
    std::optional<int> second;
    bool star = false;
    bool inChars = false;
    // Words after the name: CHAR ("VARCHAR2 CHAR(10)", character semantics) and REAL
    // ("DATE REAL") as sqliteText() writes them.
    for (; i < tokens.size() && tokens[i].type == Token::Type::Word; ++i)
        if (tokens[i].isWord("CHAR")) inChars = true;
    if (i < tokens.size() && tokens[i].isSymbol("(")) {
        ++i;
        if (i < tokens.size() && tokens[i].isSymbol("*")) {
            star = true;
            ++i;
        } else if (i < tokens.size() && tokens[i].type == Token::Type::Number) {
            first = tokens[i++].text.toInt();
        }
        if (i < tokens.size() && tokens[i].isSymbol(",")) {
            ++i;
            // The minus sign is a token of its own, so NUMBER(5,-2) reaches the scale in two steps
            // and yields -2.
            const bool negative = i < tokens.size() && tokens[i].isSymbol("-");
            if (negative) ++i;
            if (i < tokens.size() && tokens[i].type == Token::Type::Number)
                second = tokens[i++].text.toInt() * (negative ? -1 : 1);
        }
        // Catches the form with CHAR after the size, VARCHAR2(10 CHAR); the loop above caught it
        // before the parenthesis.
        inChars = inChars || (i < tokens.size() && tokens[i].isWord("CHAR"));
    }
    return make(name, first, star, second, inChars);
}

DeclaredType DeclaredType::make(const QString& name, int first, bool star,
                                std::optional<int> second, bool inChars) {
    DeclaredType type;
    type.name = name;
    type.kind = kindOf(name);
    type.lengthInChars = inChars;
    switch (type.kind) {
        case Kind::Number:
            if (name == QLatin1String("INTEGER") || name == QLatin1String("INT") ||
                name == QLatin1String("SMALLINT")) {
                // The integer names have a fixed precision and scale; a size written after them is
                // ignored.
                type.precision = 38;
                type.scale = 0;
            } else if (name == QLatin1String("NUMBER") || name == QLatin1String("NUMERIC") ||
                       name == QLatin1String("DECIMAL") || name == QLatin1String("DEC")) {
                // NUMBER(p) holds whole numbers; NUMBER(*, s) limits only the scale; NUMBER
                // and NUMBER(*) limit nothing.
                if (first >= 0 || (star && second)) {
                    // NUMBER(10,2) gives precision 10 and scale 2, NUMBER(10) gives 10 and 0,
                    // NUMBER(*,2) gives 38 and 2. Plain NUMBER does not get here and keeps the
                    // default members.
                    type.precision = first >= 0 ? first : 38;
                    type.scale = second.value_or(0);
                }
            }
            break;
        case Kind::Text:
        case Kind::Char:
        case Kind::Binary:
            if (first >= 0) type.length = first;
            // CHAR without a size holds one character; text and binary types without one keep the
            // default length.
            if (type.kind == Kind::Char && first < 0) type.length = 1;
            // NCHAR, NVARCHAR2 and NCLOB count in characters by their nature, whether or not CHAR
            // was written.
            if (name.startsWith(u'N')) type.lengthInChars = true;
            break;
        default:
            break;
    }
    return type;
}

bool DeclaredType::isTypeName(const QString& name) {
    return kindOf(name) != Kind::Unknown;
}

QString DeclaredType::sqliteText() const {
    switch (kind) {
        case Kind::Date:
            // SQLite derives a column's affinity from words in its type, so REAL makes it store
            // dates as floating-point numbers. A size such as that of TIMESTAMP(6) is not kept.
            return name + QStringLiteral(" REAL");
        case Kind::Number:
            // Types without a limit and names that imply their own go out bare, so INTEGER does
            // not become INTEGER(38).
            if (precision < 0 || name == QLatin1String("INTEGER") || name == QLatin1String("INT") ||
                name == QLatin1String("SMALLINT") || name == QLatin1String("FLOAT"))
                return name;
            if (scale != 0) return QStringLiteral("%1(%2,%3)").arg(name).arg(precision).arg(scale);
            return QStringLiteral("%1(%2)").arg(name).arg(precision);
        case Kind::Text:
        case Kind::Char:
        case Kind::Binary:
            if (length < 0) return name;
            // SQLite's type names take no "(10 CHAR)": the semantics goes before the size.
            if (lengthInChars && !name.startsWith(u'N'))
                return QStringLiteral("%1 CHAR(%2)").arg(name).arg(length);
            // VARCHAR2(10) returns as written, while VARCHAR2(10 CHAR) has left above as "VARCHAR2
            // CHAR(10)". N types need no CHAR, since make() derives it from the name.
            return QStringLiteral("%1(%2)").arg(name).arg(length);
        case Kind::Unknown:
            break;
    }
    return name;
}

// Ignores case and returns the first match, or null when there is none. The pointer refers into
// columns and is valid only until that list changes.
const ColumnInfo* TableInfo::column(const QString& columnName) const {
    for (const ColumnInfo& c : columns)
        if (c.name.compare(columnName, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

}  // namespace hostdb
