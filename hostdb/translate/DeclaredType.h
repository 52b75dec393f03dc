#pragma once

#include <QString>
#include <QVector>

#include <optional>

namespace hostdb {

// The type a column is declared with, as far as storing into it and comparing with it care:
// NUMBER(p, s), VARCHAR2(n [BYTE|CHAR]), CHAR(n), DATE... The SQLite schema keeps the
// declaration as text (sqliteText()); parse() reads it back.
struct DeclaredType {
    enum class Kind {
        Unknown,  // no declaration (a view's expression) or a type without rules here
        Number,   // NUMBER, NUMBER(p), NUMBER(p, s), INTEGER, FLOAT, DECIMAL...
        Text,     // VARCHAR2(n), VARCHAR(n), NVARCHAR2(n), CLOB, LONG
        Char,     // CHAR(n), NCHAR(n): blank-padded to n
        Date,     // DATE, TIMESTAMP
        Binary,   // BLOB, RAW(n)
    };
    Kind kind = Kind::Unknown;
    QString name;        // the type's name as declared, upper case ("NUMBER", "VARCHAR2")
    int precision = -1;  // Number: digits in all; -1: any (NUMBER, FLOAT), and no scale
    int scale = 0;       // Number with a precision: digits after the point (may be negative)
    int length = -1;     // Text/Char/Binary: the most it holds (-1: no limit)
    bool lengthInChars = false;  // Text/Char: the length counts characters, else bytes
    // FLOAT(b): the precision counts binary digits and limits nothing stored here.

    // The declaration as the SQLite schema keeps it. DATE and TIMESTAMP add REAL, so that
    // SQLite stores a date at midnight as a REAL too ("DATE REAL").
    QString sqliteText() const;

    // A declaration as the SQLite schema holds it ("NUMBER(7,2)", "VARCHAR2 CHAR(10)",
    // "DATE REAL"); Unknown for an empty or unknown text.
    static DeclaredType parse(const QString& declared);
    // The type of a name ("NUMBER", "DOUBLE PRECISION" as "DOUBLE") with the numbers in its
    // parentheses: `first` (-1 when none; `star` for "*"), `second` when given, and whether the
    // length counts characters.
    static DeclaredType make(const QString& name, int first, bool star, std::optional<int> second,
                             bool inChars);
    // Whether a word (upper case) names a type this database knows.
    static bool isTypeName(const QString& name);
};

struct ColumnInfo {
    QString name;  // as stored, upper case unless created quoted
    DeclaredType type;
};

// A table or view as the translator sees it.
struct TableInfo {
    QString schema;  // the schema that holds it, upper case
    QString name;
    bool sessionPrivate = false;  // a global temporary table (SQLite's temp schema)
    QVector<ColumnInfo> columns;

    const ColumnInfo* column(const QString& name) const;  // matched case-insensitively
};

}  // namespace hostdb
