#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The parsed form of the Oracle statements the translator rewrites.
namespace hostdb::translate {

struct Expr;
struct Query;
struct TableRef;
using ExprPtr = std::unique_ptr<Expr>;
using QueryPtr = std::unique_ptr<Query>;
using TableRefPtr = std::unique_ptr<TableRef>;

// One part of a dotted name; quoted parts keep their case.
struct NamePart {
    QString text;
    bool quoted = false;

    // The name as Oracle stores it: upper case unless quoted.
    QString canonical() const { return quoted ? text : text.toUpper(); }
};
using Name = std::vector<NamePart>;

struct OrderItem {
    ExprPtr expr;
    QString direction;  // "", "ASC" or "DESC"
    QString nulls;      // "", "NULLS FIRST" or "NULLS LAST"
};

struct Window {
    std::vector<ExprPtr> partitionBy;
    std::vector<OrderItem> orderBy;
    QString frame;  // ROWS/RANGE clause as SQL text, or empty
};

struct Expr {
    enum class Kind {
        Number,  // text: as written
        String,  // text: the value (never empty; '' parses as Null)
        Null,
        Bind,         // text: name upper-cased, without colon
        Column,       // name: dotted name; outerJoin: written with (+)
        Star,         // name: qualifier parts (empty for a bare *)
        Unary,        // text: "-", "+" or "NOT"; args[0]
        Binary,       // text: operator ("AND", "OR", "=", "<>", "+", "||", "/", ...); args[0..1]
        Call,         // name: function name; args; distinct; over (analytic)
        Case,         // args: [operand?] WHEN/THEN pairs [ELSE]; hasOperand, hasElse
        Subquery,     // query
        Exists,       // query
        InList,       // args[0] IN (args[1..]); negated
        InQuery,      // args[0] IN (query); negated
        Between,      // args[0] BETWEEN args[1] AND args[2]; negated
        Like,         // args[0] LIKE args[1] [ESCAPE args[2]]; negated
        IsNull,       // args[0] IS [NOT] NULL; negated
        Tuple,        // (args...) with two or more members
        Paren,        // (args[0])
        Cast,         // CAST(args[0] AS text) with text the type as written, upper case
        Extract,      // EXTRACT(text FROM args[0])
        Trim,         // TRIM(text args[0] FROM args[1]); text "LEADING"/"TRAILING"/"BOTH";
                      // args[0] may be null (blank)
        ListAgg,      // LISTAGG(args[0], args[1]) WITHIN GROUP (ORDER BY order[0])
        DateLiteral,  // DATE 'YYYY-MM-DD': text
    };

    explicit Expr(Kind k) : kind(k) {}

    Kind kind;
    QString text;
    Name name;
    std::vector<ExprPtr> args;
    QueryPtr query;
    std::unique_ptr<Window> over;
    std::vector<OrderItem> order;  // LISTAGG ordering
    bool negated = false;
    bool distinct = false;
    bool outerJoin = false;
    bool hasOperand = false;
    bool hasElse = false;
    bool hasParens = true;  // Call: false for a routine named without parentheses
    // Column: where the name stands in the statement text (offsets of its first character and
    // one past its last), for messages and for the block interpreter.
    qsizetype begin = -1;
    qsizetype end = -1;
};

struct TableRef {
    enum class Kind { Table, Subquery, Function, Join };

    explicit TableRef(Kind k) : kind(k) {}

    Kind kind;
    Name name;       // Table
    QueryPtr query;  // Subquery
    ExprPtr call;    // Function: TABLE(pkg.f(...))
    NamePart alias;  // empty text when none
    // Join: left JOIN right ON condition / USING (columns)
    TableRefPtr left;
    TableRefPtr right;
    QString joinType;  // "JOIN", "LEFT JOIN", "CROSS JOIN", ...
    ExprPtr on;
    QStringList usingColumns;
};

struct SelectItem {
    ExprPtr expr;
    NamePart alias;       // empty text when none
    QString writtenText;  // the item as written (comments removed), for Oracle's column name
};

struct SelectCore {
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<TableRefPtr> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
    ExprPtr limit;  // set by the ROWNUM rewrite
    // The limit applies to the rows as read, before an outer query sorts them: SQLite must not
    // merge this block into the outer one (which would limit after sorting).
    bool limitBeforeOuter = false;
};

struct QueryTerm {
    std::unique_ptr<SelectCore> core;  // either a select core
    QueryPtr nested;                   // or a parenthesized query
};

struct CommonTable {
    NamePart name;
    QStringList columns;
    QueryPtr query;
};

struct Query {
    std::vector<CommonTable> with;
    std::vector<QueryTerm> terms;
    QStringList setOperators;  // between terms: "UNION", "UNION ALL", "INTERSECT", "EXCEPT"
    std::vector<OrderItem> orderBy;
    ExprPtr limit;   // FETCH FIRST n ROWS ONLY
    ExprPtr offset;  // OFFSET n ROWS
};

struct Assignment {
    std::vector<NamePart> columns;  // one, or several for SET (a, b) = (SELECT ...)
    ExprPtr value;
};

struct InsertStatement {
    Name table;
    NamePart alias;
    std::vector<NamePart> columns;
    std::vector<std::vector<ExprPtr>> values;  // VALUES (...), one list per row
    QueryPtr query;                            // or INSERT ... SELECT
};

struct UpdateStatement {
    Name table;
    NamePart alias;
    std::vector<Assignment> assignments;
    ExprPtr where;
};

struct DeleteStatement {
    Name table;
    NamePart alias;
    ExprPtr where;
};

}  // namespace hostdb::translate
