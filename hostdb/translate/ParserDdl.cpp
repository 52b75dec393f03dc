// The DDL the engine runs, read with the statement parser's tokens and expressions: tables
// (also global temporary ones and CREATE TABLE ... AS SELECT), views, indexes, sequences, the
// ALTER TABLE forms SQLite can follow, DROP and COMMENT. Storage and other physical clauses
// are read and left out.
#include "hostdb/translate/Parser.h"

#include "hostdb/core/OracleError.h"

#include <QSet>

namespace hostdb::translate {

namespace {

// These types have no length to fall back on, so parseDeclaredType() rejects them without
// parentheses: VARCHAR2 alone fails with 906, while CHAR alone goes through.
bool needsLength(const QString& name) {
    return name == QLatin1String("VARCHAR2") || name == QLatin1String("VARCHAR") ||
           name == QLatin1String("NVARCHAR2") || name == QLatin1String("RAW");
}

// Takes the name as declared, and whatever it doesn't list gets 4000. The limit is the same for
// CHAR and BYTE lengths, so VARCHAR2(4000 CHAR) passes just as VARCHAR2(4000) does.
int longestLength(const QString& name) {
    if (name == QLatin1String("CHAR") || name == QLatin1String("NCHAR") ||
        name == QLatin1String("CHARACTER") || name == QLatin1String("RAW"))
        return 2000;
    return 4000;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Shared pieces

std::vector<NamePart> Parser::parseNameList() {
    // Reads at least one name, so "()" is an error and a list that was read is not empty. Callers
    // for whom the list is optional look for "(" first.
    std::vector<NamePart> names;
    expectSymbol("(");
    names.push_back(parseNamePart());
    while (acceptSymbol(",")) names.push_back(parseNamePart());
    expectSymbol(")");
    return names;
}

// The sign is a token of its own, read before the digits. The number must be whole and fit a
// qlonglong before the sign is applied: 1.5 and 9223372036854775808 both fail as invalid numbers.
qlonglong Parser::parseSignedInteger() {
    const bool negative = acceptSymbol("-");
    if (!negative) acceptSymbol("+");
    if (peek().type != Token::Type::Number)
        fail(ora::InvalidNumber, QStringLiteral("invalid number"));
    bool ok = false;
    const qlonglong value = take().text.toLongLong(&ok);
    if (!ok) fail(ora::InvalidNumber, QStringLiteral("invalid number"));
    return negative ? -value : value;
}

// Reads the type name, then the optional "(length or precision, scale CHAR|BYTE)", and checks the
// ranges only after DeclaredType::make() has sorted the name into a kind. A `first` of -1 means
// that no number was given, and the range checks below skip it.
DeclaredType Parser::parseDeclaredType() {
    const Token& t = peek();
    // NUM and TEXT are names SQLite gives, not declarations of DDL.
    if (t.type != Token::Type::Word || !DeclaredType::isTypeName(t.upper) || t.isWord("NUM") ||
        t.isWord("TEXT"))
        fail(902, QStringLiteral("invalid datatype"));
    take();
    QString name = t.upper;
    if (name == QLatin1String("DOUBLE")) expectWord("PRECISION");
    if (name == QLatin1String("LONG") && acceptWord("RAW")) name = QStringLiteral("RAW");
    int first = -1;
    bool star = false;
    std::optional<int> second;
    bool inChars = false;
    if (acceptSymbol("(")) {
        if (acceptSymbol("*")) {
            star = true;
        } else {
            if (peek().type != Token::Type::Number)
                fail(ora::InvalidNumber, QStringLiteral("invalid number"));
            first = take().text.toInt();
        }
        // The scale may be negative, as in NUMBER(5,-2), which is why it goes through the signed
        // reader and the precision does not.
        if (acceptSymbol(",")) second = static_cast<int>(parseSignedInteger());
        if (acceptWord("CHAR"))
            inChars = true;
        else
            acceptWord("BYTE");
        expectSymbol(")");
    } else if (needsLength(name)) {
        fail(906, QStringLiteral("missing left parenthesis"));
    }
    if (name == QLatin1String("TIMESTAMP")) {
        // TIMESTAMP [(n)] [WITH [LOCAL] TIME ZONE] is stored as a DATE.
        if (acceptWord("WITH")) {
            acceptWord("LOCAL");
            expectWord("TIME");
            expectWord("ZONE");
        }
        // Drops the fractional-second digits, so TIMESTAMP(6) reaches make() with the same `first`
        // as a plain TIMESTAMP.
        first = -1;
    }
    const DeclaredType type = DeclaredType::make(name, first, star, second, inChars);
    // FLOAT is left out because its precision counts binary digits and may go beyond 38. For
    // NUMBER(*,2) `first` is still -1, so the precision check is skipped and only the scale is
    // checked.
    if (type.kind == DeclaredType::Kind::Number && name != QLatin1String("FLOAT")) {
        if (first >= 0 && (first < 1 || first > 38))
            fail(1727, QStringLiteral("numeric precision specifier is out of range (1 to 38)"));
        if (second && (*second < -84 || *second > 127))
            fail(1728, QStringLiteral("numeric scale specifier is out of range (-84 to 127)"));
    }
    if ((type.kind == DeclaredType::Kind::Text || type.kind == DeclaredType::Kind::Char ||
         type.kind == DeclaredType::Kind::Binary) &&
        first >= 0) {
        // Zero has its own error and must be tested before the upper limit, which it would pass.
        // CHAR(2000) is accepted and CHAR(2001) fails with 910.
        if (first == 0) fail(1723, QStringLiteral("zero-length columns are not allowed"));
        if (first > longestLength(name))
            fail(910, QStringLiteral("specified length too long for its datatype"));
    }
    return type;
}

// Reads the state words after a constraint in whatever order they come and records none of them in
// the Constraint. It stops at the first word it doesn't know and leaves that for the caller.
void Parser::skipConstraintState() {
    for (;;) {
        if (acceptWord("ENABLE") || acceptWord("DISABLE") || acceptWord("VALIDATE") ||
            acceptWord("NOVALIDATE") || acceptWord("RELY") || acceptWord("NORELY") ||
            acceptWord("DEFERRABLE")) {
            continue;
        }
        // Both words are checked before either is taken. In a column such as "a NUMBER UNIQUE NOT
        // NULL" the NOT starts the next constraint and has to stay for parseConstraint().
        if (peek().isWord("NOT") && peek(1).isWord("DEFERRABLE")) {
            pos_ += 2;
            continue;
        }
        if (acceptWord("INITIALLY")) {
            if (!acceptWord("IMMEDIATE")) expectWord("DEFERRED");
            continue;
        }
        if (acceptWord("USING")) {
            expectWord("INDEX");
            if (peek().isSymbol("(")) {
                // USING INDEX (CREATE INDEX ...): the index SQLite makes serves as well.
                int depth = 0;
                // Skips to the matching parenthesis. For "(CREATE INDEX i ON t (a))" the depth
                // goes 1, 2, 1, 0 and the loop ends after the last ")". The atEnd() test stops it
                // when the parentheses never close.
                do {
                    if (peek().isSymbol("(")) ++depth;
                    if (peek().isSymbol(")")) --depth;
                    take();
                } while (depth > 0 && !atEnd());
            }
            // Takes index options such as TABLESPACE ts. It leaves a following ENABLE alone unless
            // ROW comes next, so this loop can read it as a constraint state.
            skipPhysicalAttributes(false, nullptr);
            continue;
        }
        return;
    }
}

// Returns false with nothing consumed when no constraint starts here, which lets callers try it
// first and then read something else. `tableLevel` chooses the form: a table constraint names its
// columns in a list, while a column constraint leaves `columns` empty because it sits inside its
// ColumnDefinition.
bool Parser::parseConstraint(std::vector<Constraint>& into, bool tableLevel) {
    Constraint c;
    // Kept to tell "nothing here" from "CONSTRAINT name" followed by something unknown. In the
    // second case tokens are already taken, so returning false would make the caller go on from
    // the middle of a constraint.
    const std::size_t start = pos_;
    if (acceptWord("CONSTRAINT")) c.name = parseNamePart();
    if (!tableLevel && peek().isWord("NOT") && peek(1).isWord("NULL")) {
        pos_ += 2;
        c.kind = Constraint::Kind::NotNull;
    } else if (!tableLevel && acceptWord("NULL")) {
        c.kind = Constraint::Kind::Null;
    } else if (acceptWord("PRIMARY")) {
        expectWord("KEY");
        c.kind = Constraint::Kind::PrimaryKey;
        if (tableLevel) c.columns = parseNameList();
    } else if (acceptWord("UNIQUE")) {
        c.kind = Constraint::Kind::Unique;
        if (tableLevel) c.columns = parseNameList();
    } else if (acceptWord("CHECK")) {
        c.kind = Constraint::Kind::Check;
        expectSymbol("(");
        c.check = parseExpr();
        expectSymbol(")");
    } else if ((tableLevel && peek().isWord("FOREIGN")) ||
               (!tableLevel && peek().isWord("REFERENCES"))) {
        c.kind = Constraint::Kind::ForeignKey;
        if (acceptWord("FOREIGN")) {
            expectWord("KEY");
            c.columns = parseNameList();
        }
        expectWord("REFERENCES");
        c.references = parseName();
        // The column list is optional; without it `referencedColumns` stays empty, and users of
        // the statement have to expect that.
        if (peek().isSymbol("(")) c.referencedColumns = parseNameList();
        if (acceptWord("ON")) {
            expectWord("DELETE");
            if (acceptWord("CASCADE")) {
                c.onDelete = QStringLiteral("CASCADE");
            } else {
                expectWord("SET");
                expectWord("NULL");
                c.onDelete = QStringLiteral("SET NULL");
            }
        }
    } else {
        if (pos_ != start) fail(ora::InvalidSqlStatement, QStringLiteral("invalid constraint"));
        return false;
    }
    // Runs for each kind of constraint, NOT NULL included, so "NOT NULL ENABLE" is read whole.
    skipConstraintState();
    into.push_back(std::move(c));
    return true;
}

ColumnDefinition Parser::parseColumnDefinition(bool typeRequired) {
    ColumnDefinition column;
    if (peek().type != Token::Type::Word && peek().type != Token::Type::QuotedName)
        fail(904, QStringLiteral("invalid identifier"));
    column.name = parseNamePart();
    // A bare name is let through for CREATE TABLE t (a, b) AS SELECT. Its empty type name marks
    // it, and parseCreateTable() decides later whether that is allowed. ALTER TABLE ADD passes
    // true, so there a missing type fails at once.
    if (!typeRequired && (peek().isSymbol(",") || peek().isSymbol(")"))) return column;
    column.type = parseDeclaredType();
    // DEFAULT and constraints may come in any order, and a repeated DEFAULT replaces the earlier
    // one. "DEFAULT 0 NOT NULL" relies on parseExpr() leaving the NOT unread, so that
    // parseConstraint() can take it.
    for (;;) {
        if (acceptWord("DEFAULT")) {
            column.defaultValue = parseExpr();
            continue;
        }
        if (acceptWord("SORT")) continue;
        if (!parseConstraint(column.constraints, false)) break;
    }
    return column;
}

// Reads options in any order and returns at the first word it doesn't know, without an error; a
// caller's expectEnd() then rejects what is left over. `table` is null for indexes and
// constraints, which have no ON COMMIT clause, and `globalTemporary` matters only when `table` is
// set.
void Parser::skipPhysicalAttributes(bool globalTemporary, CreateTableStatement* table) {
    for (;;) {
        if (acceptWord("TABLESPACE")) {
            parseNamePart();
        } else if (acceptWord("PCTFREE") || acceptWord("PCTUSED") || acceptWord("INITRANS") ||
                   acceptWord("MAXTRANS")) {
            parseSignedInteger();
        } else if (peek().isWord("STORAGE") && peek(1).isSymbol("(")) {
            take();
            int depth = 0;
            do {
                if (peek().isSymbol("(")) ++depth;
                if (peek().isSymbol(")")) --depth;
                take();
            } while (depth > 0 && !atEnd());
        } else if (acceptWord("LOGGING") || acceptWord("NOLOGGING") || acceptWord("NOCOMPRESS") ||
                   acceptWord("CACHE") || acceptWord("NOCACHE") || acceptWord("NOPARALLEL") ||
                   acceptWord("MONITORING") || acceptWord("NOMONITORING") ||
                   acceptWord("ROWDEPENDENCIES") || acceptWord("NOROWDEPENDENCIES") ||
                   acceptWord("COMPUTE") || acceptWord("STATISTICS") || acceptWord("ONLINE") ||
                   acceptWord("REVERSE") || acceptWord("NOSORT") || acceptWord("LOCAL")) {
        } else if (acceptWord("COMPRESS") || acceptWord("PARALLEL")) {
            // The number is optional: PARALLEL and PARALLEL 4 are both read.
            if (peek().type == Token::Type::Number) take();
        } else if (acceptWord("SEGMENT")) {
            expectWord("CREATION");
            if (!acceptWord("IMMEDIATE")) expectWord("DEFERRED");
        } else if (acceptWord("ORGANIZATION")) {
            // Only heap tables are accepted; another organization, such as INDEX, fails here.
            expectWord("HEAP");
        } else if ((peek().isWord("ENABLE") || peek().isWord("DISABLE")) && peek(1).isWord("ROW")) {
            // Reached only when ROW follows, so that an ENABLE or DISABLE that belongs to a
            // constraint is not swallowed.
            pos_ += 2;
            expectWord("MOVEMENT");
        } else if (table && peek().isWord("ON") && peek(1).isWord("COMMIT")) {
            // ON COMMIT is an error for an ordinary table, so GLOBAL TEMPORARY must have been read
            // before this call.
            if (!globalTemporary) fail(922, QStringLiteral("missing or invalid option"));
            pos_ += 2;
            if (acceptWord("DELETE")) {
                table->deleteOnCommit = true;
            } else if (acceptWord("PRESERVE")) {
                table->deleteOnCommit = false;
            } else {
                fail(905, QStringLiteral("missing keyword"));
            }
            expectWord("ROWS");
        } else {
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Statements

void Parser::parseTableElements(CreateTableStatement& table) {
    expectSymbol("(");
    do {
        // Constraints are tried first because a column name can be any word: "CONSTRAINT pk
        // PRIMARY KEY (id)" would otherwise be read as a column called CONSTRAINT. The `continue`
        // jumps to the loop condition, so the comma after a constraint is still consumed.
        if (parseConstraint(table.constraints, true)) continue;
        table.columns.push_back(parseColumnDefinition(false));
    } while (acceptSymbol(","));
    expectSymbol(")");
}

CreateTableStatement Parser::parseCreateTable() {
    CreateTableStatement table;
    expectWord("CREATE");
    if (acceptWord("GLOBAL")) {
        expectWord("TEMPORARY");
        table.globalTemporary = true;
    }
    expectWord("TABLE");
    if (peek().type != Token::Type::Word && peek().type != Token::Type::QuotedName)
        fail(903, QStringLiteral("invalid table name"));
    table.name = parseName();
    // The list is optional here because CREATE TABLE t AS SELECT has none. Whether it was needed
    // is known only once AS has been looked for, after the physical attributes.
    if (peek().isSymbol("(")) parseTableElements(table);
    skipPhysicalAttributes(table.globalTemporary, &table);
    if (acceptWord("AS")) {
        // With AS the column list may only rename: (a, b) passes, (a NUMBER, b) fails with 1773.
        for (const ColumnDefinition& c : table.columns) {
            if (!c.type.name.isEmpty() || c.defaultValue || !c.constraints.empty())
                fail(1773, QStringLiteral("may not specify column datatypes in this CREATE TABLE"));
        }
        table.query = parseQuery();
    } else {
        // Also catches a list that holds nothing but constraints.
        if (table.columns.empty()) fail(906, QStringLiteral("missing left parenthesis"));
        for (const ColumnDefinition& c : table.columns)
            if (c.type.name.isEmpty()) fail(902, QStringLiteral("invalid datatype"));
    }
    expectEnd();
    // Checked after expectEnd(), so a syntax error is reported ahead of a duplicate name. Only
    // listed columns are compared, not those the query yields.
    QSet<QString> seen;
    for (const ColumnDefinition& c : table.columns) {
        if (seen.contains(c.name.canonical())) fail(957, QStringLiteral("duplicate column name"));
        seen.insert(c.name.canonical());
    }
    return table;
}

// Uses a temporary table statement to share parseTableElements(). Table-level constraints in the
// text are parsed and then dropped with it, and the check for missing types, which belongs to
// parseCreateTable(), is not made.
std::vector<ColumnDefinition> Parser::parseColumnDefinitions() {
    CreateTableStatement table;
    parseTableElements(table);
    expectEnd();
    // The move is needed because a member of a local object is not moved implicitly on return;
    // without it the vector would be copied.
    return std::move(table.columns);
}

CreateViewStatement Parser::parseCreateView() {
    CreateViewStatement view;
    expectWord("CREATE");
    if (acceptWord("OR")) {
        expectWord("REPLACE");
        view.orReplace = true;
    }
    // FORCE and NOFORCE are accepted but not recorded, as are the WITH clauses after the query.
    if (!acceptWord("FORCE")) acceptWord("NOFORCE");
    expectWord("VIEW");
    view.name = parseName();
    if (peek().isSymbol("(")) view.columns = parseNameList();
    expectWord("AS");
    view.query = parseQuery();
    if (acceptWord("WITH")) {
        if (acceptWord("READ")) {
            expectWord("ONLY");
        } else {
            expectWord("CHECK");
            expectWord("OPTION");
        }
    }
    expectEnd();
    return view;
}

CreateIndexStatement Parser::parseCreateIndex() {
    CreateIndexStatement index;
    expectWord("CREATE");
    // BITMAP is tried only without UNIQUE, so the two together fail at the INDEX keyword. A bitmap
    // index comes out the same as an ordinary one.
    if (acceptWord("UNIQUE"))
        index.unique = true;
    else
        acceptWord("BITMAP");
    expectWord("INDEX");
    index.name = parseName();
    expectWord("ON");
    index.table = parseName();
    expectSymbol("(");
    // Keys are read as order items rather than plain names, so they are not limited to column
    // names.
    index.keys = parseOrderList();
    expectSymbol(")");
    skipPhysicalAttributes(false, nullptr);
    expectEnd();
    return index;
}

// Options come in any order, and a repeated one overrides the earlier value. Only START WITH and
// INCREMENT BY reach the statement; the limits, cache, cycle and order options are read for their
// syntax alone.
CreateSequenceStatement Parser::parseCreateSequence() {
    CreateSequenceStatement sequence;
    expectWord("CREATE");
    expectWord("SEQUENCE");
    sequence.name = parseName();
    for (;;) {
        if (acceptWord("START")) {
            expectWord("WITH");
            sequence.start = parseSignedInteger();
            // Lets a user of the statement tell an explicit START WITH from the default value of
            // `start`.
            sequence.startGiven = true;
        } else if (acceptWord("INCREMENT")) {
            expectWord("BY");
            sequence.increment = parseSignedInteger();
            // Negative steps are fine for descending sequences; only zero is refused.
            if (sequence.increment == 0)
                fail(4002, QStringLiteral("INCREMENT must be a nonzero integer"));
        } else if (acceptWord("MINVALUE") || acceptWord("MAXVALUE") || acceptWord("CACHE")) {
            parseSignedInteger();
        } else if (acceptWord("NOMINVALUE") || acceptWord("NOMAXVALUE") || acceptWord("NOCACHE") ||
                   acceptWord("CYCLE") || acceptWord("NOCYCLE") || acceptWord("ORDER") ||
                   acceptWord("NOORDER")) {
        } else {
            break;
        }
    }
    expectEnd();
    return sequence;
}

DropStatement Parser::parseDrop() {
    DropStatement drop;
    expectWord("DROP");
    if (acceptWord("TABLE")) {
        drop.kind = DropStatement::Kind::Table;
    } else if (acceptWord("VIEW")) {
        drop.kind = DropStatement::Kind::View;
    } else if (acceptWord("INDEX")) {
        drop.kind = DropStatement::Kind::Index;
    } else if (acceptWord("SEQUENCE")) {
        drop.kind = DropStatement::Kind::Sequence;
    } else {
        fail(950, QStringLiteral("invalid DROP option"));
    }
    drop.name = parseName();
    // Each trailing option is read only for the kinds that take it, so DROP VIEW v PURGE is
    // stopped by expectEnd(). For a table the order is fixed: CASCADE CONSTRAINTS, then PURGE.
    if (drop.kind == DropStatement::Kind::Table || drop.kind == DropStatement::Kind::View) {
        if (acceptWord("CASCADE")) expectWord("CONSTRAINTS");
    }
    if (drop.kind == DropStatement::Kind::Table) acceptWord("PURGE");
    if (drop.kind == DropStatement::Kind::Index) acceptWord("FORCE");
    expectEnd();
    return drop;
}

// Reads one action per statement; a second one after it fails at expectEnd(). What `names` holds
// depends on `action`: the columns to drop, the old and then the new column name, or just the new
// table name.
AlterTableStatement Parser::parseAlterTable() {
    AlterTableStatement alter;
    expectWord("ALTER");
    expectWord("TABLE");
    alter.table = parseName();
    // Does not return, since fail() throws, so the branches that call it need no exit of their
    // own.
    const auto unsupported = [this](const QString& what) {
        fail(ora::InvalidSqlStatement,
             QStringLiteral("ALTER TABLE ... %1 is not supported by this database").arg(what));
    };
    if (acceptWord("ADD")) {
        // Has to come before the column is parsed, because parseColumnDefinition() would take
        // CONSTRAINT or CHECK as a column name and then complain about the datatype.
        if (peek().isWord("CONSTRAINT") || peek().isWord("PRIMARY") || peek().isWord("UNIQUE") ||
            peek().isWord("CHECK") || peek().isWord("FOREIGN"))
            unsupported(QStringLiteral("ADD CONSTRAINT"));
        alter.action = AlterTableStatement::Action::AddColumns;
        if (acceptSymbol("(")) {
            do {
                alter.columns.push_back(parseColumnDefinition(true));
            } while (acceptSymbol(","));
            expectSymbol(")");
        } else {
            alter.columns.push_back(parseColumnDefinition(true));
        }
    } else if (acceptWord("DROP")) {
        alter.action = AlterTableStatement::Action::DropColumns;
        if (acceptWord("COLUMN"))
            alter.names.push_back(parseNamePart());
        else if (peek().isSymbol("("))
            alter.names = parseNameList();
        else
            unsupported(QStringLiteral("DROP ") + peek().upper);
    } else if (acceptWord("RENAME")) {
        if (acceptWord("COLUMN")) {
            alter.action = AlterTableStatement::Action::RenameColumn;
            // Order matters: the old name is at index 0 and the new one at index 1.
            alter.names.push_back(parseNamePart());
            expectWord("TO");
            alter.names.push_back(parseNamePart());
        } else {
            expectWord("TO");
            alter.action = AlterTableStatement::Action::RenameTable;
            alter.names.push_back(parseNamePart());
        }
    } else {
        unsupported(peek().upper);
    }
    expectEnd();
    return alter;
}

// Only checks the syntax: the name and the text are read and dropped, and nothing is returned. The
// text must be a string literal, or the statement fails with 1780.
void Parser::parseComment() {
    expectWord("COMMENT");
    expectWord("ON");
    if (!acceptWord("TABLE")) expectWord("COLUMN");
    parseName();
    expectWord("IS");
    if (peek().type != Token::Type::String) fail(1780, QStringLiteral("string literal required"));
    take();
    expectEnd();
}

}  // namespace hostdb::translate
