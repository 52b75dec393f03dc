#pragma once

#include "hostdb/plsql/Lexer.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>
#include <vector>

namespace hostdb::plsql {

// The declared type of a PL/SQL variable; assignments convert values to it.
struct VarType {
    enum class Base { Any, Number, Integer, Text, Date, Boolean, Record };
    Base base = Base::Any;
    int length = 0;              // Text: maximum length (0 = unlimited)
    bool lengthInChars = false;  // Text: length counts characters (n CHAR), else bytes
    bool blankPadded = false;    // Text: CHAR(n), padded with blanks to its length
    int precision = 0;           // Number: significant digits (0 = unlimited)
    int scale = -1;              // Number: digits after the point (-1 = floating)
    // Record: the fields known when declared (table%ROWTYPE); empty for a cursor record,
    // which learns its fields from the first row it receives.
    QStringList fields;
};

// A place inside an expression or an embedded SQL statement that the interpreter replaces by
// a value when it runs the text: a variable, a record field, a bind variable, a cursor
// attribute... `Drop` removes tokens (the INTO list of SELECT ... INTO).
struct Ref {
    enum class Kind {
        Variable,
        Field,
        Bind,
        SqlAttribute,     // SQL%FOUND, SQL%NOTFOUND, SQL%ROWCOUNT, SQL%ISOPEN
        CursorAttribute,  // c%FOUND ...
        Boolean,          // TRUE / FALSE
        SqlCode,
        SqlErrm,
        Drop,
    };
    Kind kind = Kind::Variable;
    int first = 0;  // token range replaced, inclusive
    int last = 0;
    QString name;    // variable, bind or cursor name, upper case; Boolean: TRUE or FALSE
    QString member;  // field name or attribute name, upper case
};

// An expression or SQL text: a token range of the block plus the references in it (ordered).
struct Fragment {
    int first = 0;
    int last = -1;  // inclusive; last < first means empty
    QVector<Ref> refs;
    bool isEmpty() const { return last < first; }
};

// Something a value can be assigned to.
struct Target {
    enum class Kind { Variable, Field, Bind };
    Kind kind = Kind::Variable;
    QString name;
    QString member;
    QString display() const { return member.isEmpty() ? name : name + u'.' + member; }
};

struct Block;
struct Statement;
using Statements = std::vector<std::unique_ptr<Statement>>;

struct Statement {
    enum class Kind {
        Null,
        Assign,
        If,
        Case,         // CASE [selector] WHEN ... THEN ... [ELSE ...] END CASE
        CursorLoop,   // FOR r IN (SELECT ...) / FOR r IN c
        NumericLoop,  // FOR i IN [REVERSE] a .. b
        WhileLoop,
        Loop,
        Exit,
        Continue,
        SelectInto,
        Dml,
        Call,         // host procedure
        BuiltinCall,  // DBMS_OUTPUT.*: arguments are evaluated, nothing is kept
        Block,
        Raise,  // RAISE [name]
        RaiseApplicationError,
        Commit,
        Rollback,
        Savepoint,
        RollbackToSavepoint,
        Return,
        Open,
        Fetch,
        Close,
    };
    Kind kind = Kind::Null;
    int line = 0;
    QString label;   // loops: own label; Exit/Continue: the loop named
    QString name;    // loop variable, cursor, routine (canonical), exception id, savepoint
    QString cursor;  // CursorLoop over a declared cursor, Open/Fetch/Close
    Target target;   // Assign
    std::vector<Target> targets;  // SelectInto, Fetch
    Fragment expr;  // Case selector (empty: searched CASE); Assign value; Exit/Continue/While
                    // condition; SelectInto/Dml/inline query
    std::vector<Fragment> conditions;  // If, Case (WHEN values of a CASE with selector)
    std::vector<Statements> branches;  // If: one per condition, then the ELSE branch if any
    bool hasElse = false;
    Statements body;  // loops
    Fragment low, high;
    bool reverse = false;
    std::vector<Fragment> args;  // Call, Open, CursorLoop, RAISE_APPLICATION_ERROR
    std::vector<std::optional<Target>> argTargets;  // Call: arguments that can take a value back
    std::unique_ptr<Block> block;
};

struct CursorParam {
    QString name;
    VarType type;
    Fragment defaultValue;
};

struct Declaration {
    enum class Kind { Variable, Cursor, Exception };
    Kind kind = Kind::Variable;
    QString name;
    int line = 0;
    VarType type;
    bool constant = false;
    bool notNull = false;
    Fragment initial;  // empty: NULL
    // Cursor
    std::vector<CursorParam> params;
    Fragment query;
    QString exceptionId;
};

struct Handler {
    QStringList exceptionIds;
    bool others = false;
    Statements body;
};

struct Block {
    QString label;
    std::vector<std::unique_ptr<Declaration>> declarations;
    Statements body;
    std::vector<Handler> handlers;
};

struct ExceptionDef {
    QString name;
    int code = 0;  // Oracle error code it stands for; 0 for a plain user-defined exception
    bool userDefined = false;
};

// A parsed anonymous block.
struct Program {
    QString text;
    Tokens tokens;
    std::unique_ptr<Block> block;
    QHash<QString, ExceptionDef> exceptions;  // by id
    QStringList binds;                        // bind names used, upper case, in order
};

}  // namespace hostdb::plsql
