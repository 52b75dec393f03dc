/*
 * Turns a parsed Oracle query, INSERT, UPDATE or DELETE into SQLite text by walking the tree
 * recursively. The statement methods write the clauses and pass operands to expr(), which goes
 * back through query() when it meets a subquery. Where the two databases differ, the text calls
 * ORA_ functions, and comparisons first ask scopes_ for the operand types to choose a conversion.
 * Three pieces of state travel beside the tree: scopes_ must hold the tables in view while text
 * that depends on them is written, inSelectList_ decides whether ROWNUM is allowed, and
 * storeTargets_ carries the columns of an INSERT down to the select core that feeds them.
 * Constructs refused here are thrown as OracleError.
 */
#include "hostdb/translate/SqlWriter.h"

#include "hostdb/core/OracleError.h"

#include <QSet>

namespace hostdb::translate {

namespace {

// Words SQLite does not accept as bare identifiers (Oracle allows some of them as names).
const QSet<QString>& sqliteReservedWords() {
    // Built once, on the first call. The words are upper case, so a lookup must fold its text to
    // upper case first, as sqlIdentifier() does.
    static const QSet<QString> words = [] {
        QSet<QString> w;
        for (const char* word :
             {"ADD",        "ALL",     "ALTER",   "AND",        "AS",          "AUTOINCREMENT",
              "BETWEEN",    "CASE",    "CAST",    "CHECK",      "COLLATE",     "COMMIT",
              "CONSTRAINT", "CREATE",  "DEFAULT", "DEFERRABLE", "DELETE",      "DISTINCT",
              "DROP",       "ELSE",    "ESCAPE",  "EXCEPT",     "EXISTS",      "FOREIGN",
              "FROM",       "GROUP",   "HAVING",  "IN",         "INDEX",       "INSERT",
              "INTERSECT",  "INTO",    "IS",      "ISNULL",     "JOIN",        "LIMIT",
              "NOT",        "NOTHING", "NOTNULL", "NULL",       "ON",          "OR",
              "ORDER",      "PRIMARY", "RAISE",   "REFERENCES", "RETURNING",   "SELECT",
              "SET",        "TABLE",   "THEN",    "TO",         "TRANSACTION", "UNION",
              "UNIQUE",     "UPDATE",  "USING",   "VALUES",     "WHEN",        "WHERE"})
            w.insert(QString::fromLatin1(word));
        return w;
    }();
    return words;
}

// Binding strength of the SQLite operators written out; higher binds tighter.
constexpr int precOr = 1;
constexpr int precAnd = 2;
constexpr int precNot = 3;
constexpr int precCompare = 4;
constexpr int precUnary = 8;
constexpr int precPrimary = 9;

// Gives the binding strength of the text that expr() writes for a node, which is not always that
// of the Oracle operator. It must be kept in step with expr(): if a node starts to be written in
// another form, its level here has to follow, or child() leaves out parentheses that are needed.
int precedence(const Expr& e) {
    switch (e.kind) {
        case Expr::Kind::Binary:
            if (e.text == QLatin1String("OR")) return precOr;
            if (e.text == QLatin1String("AND")) return precAnd;
            // Arithmetic and || come out as function calls such as ORA_ADD(a, b), which bind like
            // a single name and never need parentheses around them.
            if (e.text == QLatin1String("+") || e.text == QLatin1String("-") ||
                e.text == QLatin1String("*") || e.text == QLatin1String("||") ||
                e.text == QLatin1String("/"))
                return precPrimary;
            return precCompare;
        case Expr::Kind::Unary:
            return e.text == QLatin1String("NOT") ? precNot : precUnary;
        case Expr::Kind::InList:
        case Expr::Kind::InQuery:
        case Expr::Kind::Between:
        case Expr::Kind::Like:
        case Expr::Kind::IsNull:
            return precCompare;
        default:
            return precPrimary;
    }
}

// Declared ahead because expr() uses it above its definition. The unnamed namespaces of one source
// file are the same namespace, so both name one function.
QString operatorFunction(const QString& op);

// Reduces a written type to the family name ORA_CAST is given and reports through `scale` the
// decimals to round to, or -1 for no rounding. The names are compared in upper case, so `written`
// must come in that way.
QString castType(const QString& written, int* scale) {
    *scale = -1;
    const qsizetype paren = written.indexOf(u'(');
    const QString base = (paren < 0 ? written : written.left(paren)).trimmed();
    if (base == QLatin1String("NUMBER") || base == QLatin1String("DECIMAL") ||
        base == QLatin1String("NUMERIC") || base == QLatin1String("FLOAT")) {
        // With parentheses, NUMBER(10,2) gives the pieces "10" and "2" and scale 2; NUMBER(10) has
        // one piece and gets scale 0, as Oracle keeps whole numbers there. Plain NUMBER keeps -1,
        // and so does FLOAT(10), whose argument is a precision and says nothing about decimals.
        // chopped(1) takes off the closing parenthesis, which therefore has to be the last
        // character.
        if (paren >= 0) {
            const QStringList precisionScale =
                written.mid(paren + 1).chopped(1).split(u',', Qt::SkipEmptyParts);
            bool ok = false;
            const int s = precisionScale.size() == 2 ? precisionScale[1].trimmed().toInt(&ok) : 0;
            if (ok) *scale = s;
            if (precisionScale.size() == 1 && base != QLatin1String("FLOAT")) *scale = 0;
        }
        return QStringLiteral("NUMBER");
    }
    if (base == QLatin1String("VARCHAR2") || base == QLatin1String("VARCHAR") ||
        base == QLatin1String("NVARCHAR2") || base == QLatin1String("CLOB"))
        return QStringLiteral("VARCHAR2");
    // The scale stays -1 here, so expr() adds no ROUND and leaves the conversion to ORA_CAST
    // alone.
    if (base == QLatin1String("INTEGER") || base == QLatin1String("INT") ||
        base == QLatin1String("SMALLINT"))
        return QStringLiteral("INTEGER");
    if (base == QLatin1String("DATE") || base == QLatin1String("TIMESTAMP"))
        return QStringLiteral("DATE");
    if (base == QLatin1String("CHAR") || base == QLatin1String("NCHAR"))
        return QStringLiteral("CHAR");
    // An unknown type name is refused while translating, as ORA-00902, and never reaches SQLite.
    throw OracleError(902, QStringLiteral("invalid datatype"));
}

}  // namespace

// Writes a name so that SQLite reads the same identifier Oracle would. Names that can stand bare
// are left as written, because SQLite ignores case in them; the others go in double quotes.
QString sqlIdentifier(const NamePart& part) {
    if (part.quoted || part.text.contains(u'#') || part.text.contains(u'$') ||
        sqliteReservedWords().contains(part.text.toUpper())) {
        // An unquoted name is folded to upper case before it is quoted, as Oracle folds it: order
        // becomes "ORDER" and a$b becomes "A$B". A name that was quoted keeps its own case.
        QString text = part.quoted ? part.text : part.text.toUpper();
        // A double quote inside the name is doubled, or it would end the identifier early: x"y is
        // written "x""y".
        return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
    }
    return part.text;
}

QString sqlString(const QString& text) {
    QString escaped = text;
    // A quote inside the text is doubled so that it does not end the literal: it's becomes
    // 'it''s'. Text that goes into the SQL as a literal has to pass through here.
    escaped.replace(u'\'', QStringLiteral("''"));
    return u'\'' + escaped + u'\'';
}

// Gives the parts in the form the catalog is asked with. Use this for lookups and sqlIdentifier()
// for text that goes into the SQL.
QStringList canonicalParts(const Name& name) {
    QStringList parts;
    for (const NamePart& p : name) parts.append(p.canonical());
    return parts;
}

bool isPseudoColumn(const Name& name) {
    // A quoted "USER" or a qualified T.USER is an ordinary name, so just a single unquoted part
    // can be a pseudo-column.
    if (name.size() != 1 || name[0].quoted) return false;
    static const QSet<QString> words = {QStringLiteral("SYSDATE"),
                                        QStringLiteral("SYSTIMESTAMP"),
                                        QStringLiteral("CURRENT_DATE"),
                                        QStringLiteral("CURRENT_TIMESTAMP"),
                                        QStringLiteral("LOCALTIMESTAMP"),
                                        QStringLiteral("USER"),
                                        QStringLiteral("UID"),
                                        QStringLiteral("ROWNUM")};
    return words.contains(name[0].text.toUpper());
}

bool isSequenceReference(const Name& name) {
    // The sequence itself needs at least one part before NEXTVAL or CURRVAL, and a quoted
    // "NEXTVAL" is a column name.
    if (name.size() < 2 || name.back().quoted) return false;
    const QString last = name.back().text.toUpper();
    return last == QLatin1String("NEXTVAL") || last == QLatin1String("CURRVAL");
}

// Finds the heading Oracle would give a select item: the alias, else the last part of a column
// name, else the expression as written in upper case. So t.name gives NAME in canonical form, and
// max(x) gives MAX(X).
QString oracleColumnName(const SelectItem& item) {
    if (!item.alias.text.isEmpty()) return item.alias.canonical();
    const Expr& e = *item.expr;
    if (e.kind == Expr::Kind::Column && !e.name.empty()) return e.name.back().canonical();
    return item.writtenText.toUpper();
}

// ---------------------------------------------------------------------------------------------
// Statements

QString SqlWriter::query(const Query& q, bool nameColumns) {
    QString out;
    // The common tables are put in scope before their own bodies are written, and stay there until
    // popWith() at the end takes off the same number. An early return between the two would leave
    // them visible to later text.
    scopes_.pushWith(q.with);
    if (!q.with.empty()) {
        out += QStringLiteral("WITH ");
        for (std::size_t i = 0; i < q.with.size(); ++i) {
            const CommonTable& t = q.with[i];
            if (i > 0) out += QStringLiteral(", ");
            out += sqlIdentifier(t.name);
            if (!t.columns.isEmpty()) out += u'(' + t.columns.join(QStringLiteral(", ")) + u')';
            out += QStringLiteral(" AS (") + query(*t.query, nameColumns) + u')';
        }
        out += u' ';
    }
    const bool compound = q.terms.size() > 1;
    for (std::size_t i = 0; i < q.terms.size(); ++i) {
        // setOperators[i - 1] stands between member i - 1 and member i, so there must be one
        // operator fewer than members.
        if (i > 0) out += u' ' + q.setOperators[static_cast<qsizetype>(i - 1)] + u' ';
        const QueryTerm& term = q.terms[i];
        // SQLite takes the column names of a compound select from its first member, so naming the
        // others would have no effect.
        const bool names = nameColumns && i == 0;
        if (term.nested) {
            // SQLite takes no parentheses around the members of a compound select.
            if (compound || !q.orderBy.empty() || q.limit || q.offset)
                out += QStringLiteral("SELECT * FROM (") + query(*term.nested, names) + u')';
            else
                out += query(*term.nested, names);
        } else if (term.core->limit && (compound || q.limit || q.offset)) {
            out += QStringLiteral("SELECT * FROM (") + core(*term.core, names) +
                   QStringLiteral(" LIMIT ") + expr(*term.core->limit) + u')';
        } else {
            out += core(*term.core, names);
        }
    }
    if (!q.orderBy.empty()) {
        // ORDER BY of a single block names that block's columns.
        const bool single = !compound && q.terms[0].core;
        // core() has already popped the block's tables, so they are pushed again for the sort
        // keys; without them the types of the columns compared there could not be looked up. A
        // compound query has no single FROM to push.
        if (single) scopes_.push(q.terms[0].core->from);
        out += QStringLiteral(" ORDER BY ") + orderList(q.orderBy);
        if (single) scopes_.pop();
    }
    const Expr* limit = q.limit.get();
    bool limitFirst = false;
    // A lone core without an outer LIMIT or OFFSET lends its limit to the query. It then comes
    // after ORDER BY, so SQLite sorts first and counts the sorted rows.
    if (!limit && !compound && !q.offset && q.terms[0].core) {
        limit = q.terms[0].core->limit.get();
        limitFirst = q.terms[0].core->limitBeforeOuter;
    }
    if (limit) out += QStringLiteral(" LIMIT ") + expr(*limit);
    // SQLite merges no subquery with an OFFSET into its outer query.
    if (limitFirst) out += QStringLiteral(" OFFSET 0");
    if (q.offset) {
        // SQLite accepts OFFSET only after a LIMIT, and a negative LIMIT means no limit: an offset
        // of 5 alone becomes LIMIT -1 OFFSET 5.
        if (!limit) out += QStringLiteral(" LIMIT -1");
        out += QStringLiteral(" OFFSET ") + expr(*q.offset);
    }
    scopes_.popWith(q.with.size());
    return out;
}

// Writes one SELECT block without its limit, which query() adds. The block gets its own scope and
// starts with inSelectList_ off and no store targets; the old values come back at the end, because
// the block may sit in the middle of an outer select list.
QString SqlWriter::core(const SelectCore& c, bool nameColumns) {
    const bool outerSelectList = inSelectList_;
    inSelectList_ = false;
    const StoreTargets* targets = storeTargets_;
    storeTargets_ = nullptr;  // subqueries of this block store nothing
    // Pushed before the select list is written, although FROM comes later in the text, since the
    // items need the types of these tables.
    scopes_.push(c.from);
    QString out = QStringLiteral("SELECT ");
    if (c.distinct) out += QStringLiteral("DISTINCT ");
    // Items stored into columns (INSERT ... SELECT) are converted to the columns' types;
    // a * gives columns that are not known one by one here.
    bool store = targets != nullptr;
    for (const SelectItem& item : c.items)
        if (item.expr->kind == Expr::Kind::Star) store = false;
    for (std::size_t i = 0; i < c.items.size(); ++i) {
        if (i > 0) out += QStringLiteral(", ");
        const qsizetype at = static_cast<qsizetype>(i);
        // An item beyond the known target columns is written unconverted, so the index never runs
        // past the list.
        if (store && at < targets->columns.size()) {
            // ROWNUM is allowed in a stored item just as in selectItem(), so the flag is set here
            // as well.
            inSelectList_ = true;
            const QString value = expr(*c.items[i].expr);
            inSelectList_ = false;
            out += storedValue(value, *targets->table, targets->columns[at]);
        } else {
            out += selectItem(c.items[i], nameColumns);
        }
    }
    out += QStringLiteral(" FROM ");
    for (std::size_t i = 0; i < c.from.size(); ++i) {
        if (i > 0) out += QStringLiteral(", ");
        out += tableRef(*c.from[i]);
    }
    if (c.where) out += QStringLiteral(" WHERE ") + expr(*c.where);
    if (!c.groupBy.empty()) out += QStringLiteral(" GROUP BY ") + list(c.groupBy);
    if (c.having) out += QStringLiteral(" HAVING ") + expr(*c.having);
    scopes_.pop();
    // Giving the targets back lets the next member of a compound query convert its items too: in
    // INSERT ... SELECT ... UNION ALL SELECT ..., both blocks go through storedValue().
    storeTargets_ = targets;
    inSelectList_ = outerSelectList;
    return out;
}

// Writes one item of the select list and, if asked, the name Oracle would give it. inSelectList_
// is on just while the expression is written, which is what lets column() accept ROWNUM.
QString SqlWriter::selectItem(const SelectItem& item, bool nameColumns) {
    inSelectList_ = true;
    QString out = expr(*item.expr);
    inSelectList_ = false;
    // A * can take no AS, so it returns before any naming.
    if (item.expr->kind == Expr::Kind::Star) return out;
    // An item with neither written text nor alias was not spelled out in the source, so there is
    // no Oracle name to give it.
    const bool synthesized = item.writtenText.isEmpty() && item.alias.text.isEmpty();
    if (nameColumns && !synthesized) {
        const Expr& e = *item.expr;
        // A dotted name without parentheses may be a routine call. Its heading is then the whole
        // text, PKG.F, where a column t.f would give just F. Sequence references are left out of
        // the catalog lookup.
        const bool routine = e.kind == Expr::Kind::Column && e.name.size() >= 2 &&
                             !isSequenceReference(e.name) &&
                             catalog_.resolveRoutine(canonicalParts(e.name));
        const QString name = item.alias.text.isEmpty() && routine ? item.writtenText.toUpper()
                                                                  : oracleColumnName(item);
        // Marking the part as quoted forces double quotes, so the result column keeps exactly this
        // spelling even if it holds blanks or parentheses, as in "MAX(X)".
        out += QStringLiteral(" AS ") + sqlIdentifier(NamePart{name, true});
    } else if (!item.alias.text.isEmpty()) {
        out += QStringLiteral(" AS ") + sqlIdentifier(item.alias);
    }
    return out;
}

QString SqlWriter::tableName(const Name& name) const {
    // SYS.DUAL loses its schema and is written as the plain table DUAL.
    if (name.size() == 2 && name[0].canonical() == QLatin1String("SYS") &&
        name[1].canonical() == QLatin1String("DUAL"))
        return QStringLiteral("DUAL");
    // Tables private to the session live in SQLite's temp schema, so the Oracle schema is replaced
    // by temp. column() does the same for three-part names; the two must agree, or a qualified
    // column would not match its table.
    if (name.size() == 2 &&
        catalog_.isSessionPrivateTable(name[0].canonical(), name[1].canonical()))
        return QStringLiteral("temp.") + sqlIdentifier(NamePart{name[1].canonical(), false});
    // An unqualified name is looked up with an empty schema.
    if (name.size() == 1 && catalog_.isSessionPrivateTable(QString(), name[0].canonical()))
        return QStringLiteral("temp.") + sqlIdentifier(NamePart{name[0].canonical(), false});
    QStringList parts;
    for (const NamePart& p : name) parts.append(sqlIdentifier(p));
    return parts.join(u'.');
}

QString SqlWriter::tableRef(const TableRef& ref) {
    QString out;
    switch (ref.kind) {
        case TableRef::Kind::Table:
            out = tableName(ref.name);
            break;
        case TableRef::Kind::Subquery:
            // Columns are named here, because the enclosing block refers to them by the names
            // Oracle gives them.
            out = u'(' + query(*ref.query, true) + u')';
            break;
        case TableRef::Kind::Function: {
            const Expr& c = *ref.call;
            out = routineCall(c.name, c.args, true);
            break;
        }
        case TableRef::Kind::Join:
            // Both sides are written recursively, so a chain of joins nests through `left` or
            // `right`. This case returns before the alias is added, since a join as a whole has
            // none.
            out = tableRef(*ref.left) + u' ' + ref.joinType + u' ' + tableRef(*ref.right);
            if (ref.on) out += QStringLiteral(" ON ") + expr(*ref.on);
            if (!ref.usingColumns.isEmpty())
                out +=
                    QStringLiteral(" USING (") + ref.usingColumns.join(QStringLiteral(", ")) + u')';
            return out;
    }
    if (!ref.alias.text.isEmpty()) out += u' ' + sqlIdentifier(ref.alias);
    return out;
}

// Writes INSERT with VALUES or a query, converting the values to the types of the columns they go
// to. For VALUES that happens here; for a query, core() does it through storeTargets_.
QString SqlWriter::insert(const InsertStatement& s) {
    QString out = QStringLiteral("INSERT INTO ") + tableName(s.table);
    if (!s.alias.text.isEmpty()) out += QStringLiteral(" AS ") + sqlIdentifier(s.alias);
    // The columns the values go to: as listed, or all of the table's in order.
    const std::optional<TableInfo> table = scopes_.table(s.table);
    // Points into the local `table`, so it must not be used after this method returns;
    // storeTargets_ is set back to its old value for that reason.
    StoreTargets targets;
    if (!s.columns.empty()) {
        QStringList columns;
        for (const NamePart& c : s.columns) {
            columns.append(sqlIdentifier(c));
            targets.columns.append(c.canonical());
        }
        out += QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + u')';
    } else if (table) {
        // Without a column list the values follow the table's own order. If the table is not known
        // either, the list stays empty and the values are written as they are.
        for (const ColumnInfo& c : table->columns) targets.columns.append(c.name);
    }
    if (table) targets.table = &*table;
    if (s.query) {
        const StoreTargets* outer = storeTargets_;
        // A table the catalog does not know gives a null pointer, which tells core() to convert
        // nothing.
        storeTargets_ = targets.table ? &targets : nullptr;
        out += u' ' + query(*s.query, false);
        storeTargets_ = outer;
    } else {
        out += QStringLiteral(" VALUES ");
        for (std::size_t r = 0; r < s.values.size(); ++r) {
            QStringList values;
            for (std::size_t i = 0; i < s.values[r].size(); ++i) {
                const Expr& value = *s.values[r][i];
                const qsizetype at = static_cast<qsizetype>(i);
                QString written = expr(value);
                // A literal NULL needs no conversion, and a value without a matching column is
                // written unchanged.
                if (targets.table && at < targets.columns.size() && value.kind != Expr::Kind::Null)
                    written = storedValue(written, *targets.table, targets.columns[at]);
                values.append(written);
            }
            out += (r > 0 ? QStringLiteral(", (") : QStringLiteral("(")) +
                   values.join(QStringLiteral(", ")) + u')';
        }
    }
    return out;
}

// Wraps a written value in the ORA_STORE_ function for the column's declared type. Used by
// insert(), core() and update(); a column that is not found, or a type without a case, leaves the
// value as it is.
QString SqlWriter::storedValue(const QString& valueSql, const TableInfo& table,
                               const QString& column) {
    const ColumnInfo* info = table.column(column);
    if (!info) return valueSql;
    const DeclaredType& type = info->type;
    // The column's full name, as "S"."T"."C" inside a text literal, is handed to the text
    // functions along with the value.
    const QString where =
        sqlString(QStringLiteral("\"%1\".\"%2\".\"%3\"").arg(table.schema, table.name, info->name));
    // A negative length means that none was declared, which SQL receives as NULL.
    const auto orNull = [](int n) { return n < 0 ? QStringLiteral("NULL") : QString::number(n); };
    switch (type.kind) {
        case DeclaredType::Kind::Number:
            // A negative precision means a NUMBER without limits, so both limits are passed as
            // NULL. NUMBER(10,2) gives ORA_STORE_NUMBER(x, 10, 2).
            if (type.precision < 0)
                return QStringLiteral("ORA_STORE_NUMBER(%1, NULL, NULL)").arg(valueSql);
            return QStringLiteral("ORA_STORE_NUMBER(%1, %2, %3)")
                .arg(valueSql)
                .arg(type.precision)
                .arg(type.scale);
        case DeclaredType::Kind::Text:
        case DeclaredType::Kind::Char:
            // All the pieces go in through a single arg() call, which replaces the markers in one
            // pass. A value that itself contains %1 or %2, as a text literal may, stays unchanged.
            return QStringLiteral("%1(%2, %3, %4, %5)")
                .arg(type.kind == DeclaredType::Kind::Char ? QStringLiteral("ORA_STORE_CHAR")
                                                           : QStringLiteral("ORA_STORE_TEXT"),
                     valueSql, orNull(type.length),
                     type.lengthInChars ? QStringLiteral("1") : QStringLiteral("0"), where);
        case DeclaredType::Kind::Date:
            return QStringLiteral("ORA_STORE_DATE(%1)").arg(valueSql);
        default:
            return valueSql;
    }
}

// Writes UPDATE with the target table in scope, so that the assigned expressions and the WHERE can
// find the types of its columns. The scope is popped after the last expression.
QString SqlWriter::update(const UpdateStatement& s) {
    const std::optional<TableInfo> table = scopes_.table(s.table);
    scopes_.pushTable(s.table, s.alias);
    QString out = QStringLiteral("UPDATE ") + tableName(s.table);
    if (!s.alias.text.isEmpty()) out += QStringLiteral(" AS ") + sqlIdentifier(s.alias);
    out += QStringLiteral(" SET ");
    for (std::size_t i = 0; i < s.assignments.size(); ++i) {
        const Assignment& a = s.assignments[i];
        if (i > 0) out += QStringLiteral(", ");
        // One column is written bare, several as a list: SET (a, b) = (SELECT ...).
        if (a.columns.size() == 1) {
            out += sqlIdentifier(a.columns[0]);
        } else {
            QStringList columns;
            for (const NamePart& c : a.columns) columns.append(sqlIdentifier(c));
            out += u'(' + columns.join(QStringLiteral(", ")) + u')';
        }
        QString value = expr(*a.value);
        // Only a single-column assignment is converted here; the value of a column list is one
        // subquery with several columns, which cannot be wrapped in one call. A literal NULL needs
        // no conversion.
        if (a.columns.size() == 1 && table && a.value->kind != Expr::Kind::Null)
            value = storedValue(value, *table, a.columns[0].canonical());
        out += QStringLiteral(" = ") + value;
    }
    if (s.where) out += QStringLiteral(" WHERE ") + expr(*s.where);
    scopes_.pop();
    return out;
}

QString SqlWriter::remove(const DeleteStatement& s) {
    // The table is in scope before the WHERE is written, for the same reason as in update().
    scopes_.pushTable(s.table, s.alias);
    QString out = QStringLiteral("DELETE FROM ") + tableName(s.table);
    if (!s.alias.text.isEmpty()) out += QStringLiteral(" AS ") + sqlIdentifier(s.alias);
    if (s.where) out += QStringLiteral(" WHERE ") + expr(*s.where);
    scopes_.pop();
    return out;
}

// ---------------------------------------------------------------------------------------------
// Expressions

QString SqlWriter::list(const std::vector<ExprPtr>& items, std::size_t from) {
    QString out;
    for (std::size_t i = from; i < items.size(); ++i) {
        if (i > from) out += QStringLiteral(", ");
        out += expr(*items[i]);
    }
    return out;
}

// Writes an operand and parenthesizes it if its text binds more weakly than its place needs. For
// NOT (a OR b) the operand has level 1 and NOT asks for 3, so the parentheses are put back;
// without them SQLite would read (NOT a) OR b.
QString SqlWriter::child(const Expr& e, int minimumPrecedence) {
    const QString text = expr(e);
    return precedence(e) < minimumPrecedence ? u'(' + text + u')' : text;
}

// Shared by ORDER BY of a query and of a window, so NULLs sort alike in both. A placement written
// in the source wins over the default.
QString SqlWriter::orderList(const std::vector<OrderItem>& items) {
    QString out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += QStringLiteral(", ");
        out += expr(*items[i].expr);
        if (!items[i].direction.isEmpty()) out += u' ' + items[i].direction;
        // Oracle sorts NULL as the greatest value, SQLite as the least: say where they go.
        if (!items[i].nulls.isEmpty())
            out += u' ' + items[i].nulls;
        else if (items[i].direction == QLatin1String("DESC"))
            out += QStringLiteral(" NULLS FIRST");
        else
            out += QStringLiteral(" NULLS LAST");
    }
    return out;
}

// The three parts have to come in this order in SQL. Those that are absent are left out, and OVER
// () remains when there are none.
QString SqlWriter::window(const Window& w) {
    QStringList parts;
    if (!w.partitionBy.empty()) parts.append(QStringLiteral("PARTITION BY ") + list(w.partitionBy));
    if (!w.orderBy.empty()) parts.append(QStringLiteral("ORDER BY ") + orderList(w.orderBy));
    if (!w.frame.isEmpty()) parts.append(w.frame);
    return QStringLiteral("OVER (") + parts.join(u' ') + u')';
}

// Writes an expression that stands outside a statement but names columns of `table`. The scope
// exists just for this call.
QString SqlWriter::exprInTable(const Expr& e, const TableInfo& table) {
    scopes_.pushColumns(table);
    const QString out = expr(e);
    scopes_.pop();
    return out;
}

// Writes any expression, choosing by node kind. It does not parenthesize its own result: a caller
// whose place demands a certain binding uses child(), and commas or enclosing parentheses need
// nothing more.
QString SqlWriter::expr(const Expr& e) {
    switch (e.kind) {
        case Expr::Kind::Number:
            return e.text;
        case Expr::Kind::String:
            return sqlString(e.text);
        case Expr::Kind::Null:
            return QStringLiteral("NULL");
        case Expr::Kind::Bind:
            return u':' + e.text;
        case Expr::Kind::DateLiteral:
            return QStringLiteral("TO_DATE(") + sqlString(e.text) +
                   QStringLiteral(", 'YYYY-MM-DD')");
        case Expr::Kind::Column:
            return column(e);
        case Expr::Kind::Star: {
            QString out;
            // Each qualifier is followed by a dot, so T.* comes back as T.* and a bare * has none.
            for (const NamePart& p : e.name) out += sqlIdentifier(p) + u'.';
            return out + u'*';
        }
        case Expr::Kind::Unary:
            if (e.text == QLatin1String("NOT"))
                return QStringLiteral("NOT ") + child(*e.args[0], precNot);
            {
                // "- -x" must not run together into the comment "--x".
                const QString operand = child(*e.args[0], precUnary);
                const bool sign = operand.startsWith(u'-') || operand.startsWith(u'+');
                return e.text + (sign ? QStringLiteral(" ") : QString()) + operand;
            }
        case Expr::Kind::Binary:
            return binaryChain(e);
        case Expr::Kind::Call:
            return call(e);
        case Expr::Kind::Case: {
            QString out = QStringLiteral("CASE");
            std::size_t i = 0;
            // The arguments are laid out as the optional operand, then WHEN and THEN in pairs,
            // then the optional ELSE. For CASE x WHEN 1 THEN 'a' ELSE 'b' END there are four: i
            // starts at 1 after x, whenEnd is 3, one pair is written, and args.back() is the ELSE.
            if (e.hasOperand) out += u' ' + expr(*e.args[i++]);
            const std::size_t whenEnd = e.args.size() - (e.hasElse ? 1 : 0);
            for (; i + 1 < whenEnd; i += 2)
                out += QStringLiteral(" WHEN ") + expr(*e.args[i]) + QStringLiteral(" THEN ") +
                       expr(*e.args[i + 1]);
            if (e.hasElse) out += QStringLiteral(" ELSE ") + expr(*e.args.back());
            return out + QStringLiteral(" END");
        }
        case Expr::Kind::Subquery:
            return u'(' + query(*e.query, false) + u')';
        case Expr::Kind::Exists:
            return QStringLiteral("EXISTS (") + query(*e.query, false) + u')';
        case Expr::Kind::InList:
            return inList(e);
        case Expr::Kind::InQuery:
            // One level above comparison, so a comparison or AND on the left is parenthesized and
            // cannot take IN as part of itself.
            return child(*e.args[0], precCompare + 1) +
                   (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) +
                   query(*e.query, false) + u')';
        case Expr::Kind::Between:
            return between(e);
        case Expr::Kind::Like: {
            QString out = child(*e.args[0], precCompare + 1) +
                          (e.negated ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ")) +
                          child(*e.args[1], precCompare + 1);
            // The third argument is there only when the source has an ESCAPE clause.
            if (e.args.size() > 2)
                out += QStringLiteral(" ESCAPE ") + child(*e.args[2], precCompare + 1);
            return out;
        }
        case Expr::Kind::IsNull:
            return child(*e.args[0], precCompare + 1) +
                   (e.negated ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL"));
        case Expr::Kind::Tuple:
            return u'(' + list(e.args) + u')';
        case Expr::Kind::Paren: {
            // Arithmetic is written as a function call, which needs no parentheses.
            const Expr& inner = *e.args[0];
            // So (a + b) becomes ORA_ADD(a, b), with the grouping kept by the nesting of calls.
            // Other contents keep their parentheses, which is why precedence() may rate a Paren
            // node as primary.
            if (inner.kind == Expr::Kind::Binary && !operatorFunction(inner.text).isEmpty())
                return expr(inner);
            return u'(' + expr(inner) + u')';
        }
        case Expr::Kind::Cast: {
            int scale = -1;
            const QString type = castType(e.text, &scale);
            const QString cast = QStringLiteral("ORA_CAST(") + expr(*e.args[0]) +
                                 QStringLiteral(", ") + sqlString(type) + u')';
            // The scale is applied outside the cast: CAST(x AS NUMBER(10,2)) becomes
            // ROUND(ORA_CAST(x, 'NUMBER'), 2).
            if (scale >= 0)
                return QStringLiteral("ROUND(") + cast + QStringLiteral(", ") +
                       QString::number(scale) + u')';
            return cast;
        }
        case Expr::Kind::Extract:
            return QStringLiteral("ORA_EXTRACT(") + sqlString(e.text) + QStringLiteral(", ") +
                   expr(*e.args[0]) + u')';
        case Expr::Kind::Trim:
            // args[0], the characters to trim, may be a null pointer when the source names none;
            // SQL then receives NULL. args[1], the text, must be present.
            return QStringLiteral("ORA_TRIM(") + sqlString(e.text) + QStringLiteral(", ") +
                   (e.args[0] ? expr(*e.args[0]) : QStringLiteral("NULL")) + QStringLiteral(", ") +
                   expr(*e.args[1]) + u')';
        case Expr::Kind::ListAgg:
            // The separator is optional and passed as NULL if absent. The sort key travels as an
            // argument with 1 for descending: LISTAGG(n, ',') WITHIN GROUP (ORDER BY n DESC)
            // becomes ORA_LISTAGG(n, ',', n, 1). The node must carry an order item, as order[0] is
            // read unchecked.
            return QStringLiteral("ORA_LISTAGG(") + expr(*e.args[0]) + QStringLiteral(", ") +
                   (e.args.size() > 1 ? expr(*e.args[1]) : QStringLiteral("NULL")) +
                   QStringLiteral(", ") + expr(*e.order[0].expr) +
                   (e.order[0].direction == QLatin1String("DESC") ? QStringLiteral(", 1)")
                                                                  : QStringLiteral(", 0)"));
    }
    return {};
}

namespace {

// Operators that chain to the left at one level of binding: AND, OR, + - ||, * /.
int chainGroup(const Expr& e) {
    // 0 marks a node that is no binary operator and so ends a chain; binaryChain() relies on it to
    // stop at the leftmost operand.
    if (e.kind != Expr::Kind::Binary) return 0;
    const QString& op = e.text;
    if (op == QLatin1String("AND")) return 1;
    if (op == QLatin1String("OR")) return 2;
    if (op == QLatin1String("+") || op == QLatin1String("-") || op == QLatin1String("||")) return 3;
    if (op == QLatin1String("*") || op == QLatin1String("/")) return 4;
    return 5;  // comparisons do not chain
}

// Arithmetic and concatenation run as functions with Oracle's rules: NUMBER as decimal, DATE
// plus days, texts read as numbers, NULL in a concatenation as an empty text.
QString operatorFunction(const QString& op) {
    // An empty result means that the operator is written as an operator, and callers test for just
    // that. Adding one here also calls for its level in precedence().
    if (op == QLatin1String("+")) return QStringLiteral("ORA_ADD");
    if (op == QLatin1String("-")) return QStringLiteral("ORA_SUB");
    if (op == QLatin1String("*")) return QStringLiteral("ORA_MUL");
    if (op == QLatin1String("/")) return QStringLiteral("ORA_DIV");
    if (op == QLatin1String("||")) return QStringLiteral("ORA_CONCAT");
    return {};
}

bool isComparison(const Expr& e) {
    static const QStringList operators = {
        QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("<"),
        QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">=")};
    return e.kind == Expr::Kind::Binary && operators.contains(e.text);
}

using Shape = QueryScopes::Shape;
using ExprType = QueryScopes::ExprType;

// Operands whose own type is open, a bind or a text literal, so that the other side decides how
// they are read. textValued() covers those known to hold text.
bool textual(Shape s) {
    return s == Shape::Bind || s == Shape::CharLiteral;
}

bool textValued(Shape s) {
    return s == Shape::Text || s == Shape::Char;
}

// Expressions SQLite compares by their own type (a column by its affinity).
bool typedByItself(const Expr& e) {
    return e.kind == Expr::Kind::Column || e.kind == Expr::Kind::Subquery ||
           e.kind == Expr::Kind::Null;
}

enum class Conversion { None, ToNumber, ToDate, BlankPadded };

// What Oracle does to an operand of type `own` compared with one of type `other`: a text (bound,
// literal, a column or an expression) compared with a number or a date is read as one; a text
// literal compared with a CHAR(n) value is padded to n.
Conversion conversionOf(const ExprType& own, const ExprType& other) {
    const bool text = textual(own.shape) || textValued(own.shape);
    // Conversion is decided for one side at a time, so callers ask twice with the arguments
    // swapped. For a text column against 5 the column gets ToNumber and the 5 gets None. A CHAR
    // without a known length gives no width to pad to.
    if (other.shape == Shape::Number && text) return Conversion::ToNumber;
    if (other.shape == Shape::Date && text) return Conversion::ToDate;
    if (own.shape == Shape::CharLiteral && other.shape == Shape::Char && other.declared.length > 0)
        return Conversion::BlankPadded;
    return Conversion::None;
}

// Neither side says what the other's text means (a bind or a literal against an expression of
// unknown type): ORA_CMP decides by the values when the statement runs.
bool decidedAtRunTime(const ExprType& left, const ExprType& right) {
    // Two binds, or a bind and a literal, also land here. Two literals do not, as comparison()
    // settles them beforehand.
    return (textual(left.shape) && right.shape == Shape::Unknown) ||
           (textual(right.shape) && left.shape == Shape::Unknown) ||
           (left.shape == Shape::Bind && textual(right.shape)) ||
           (right.shape == Shape::Bind && textual(left.shape));
}

// Oracle's blank-padded comparison: the shorter text as if padded with blanks.
int blankPaddedCompare(const QString& a, const QString& b) {
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        // Past its end a text counts as blanks: 'A' and 'A  ' are equal, while 'A' against 'AB'
        // compares a blank with B and gives -1.
        const QChar x = i < a.size() ? a[i] : QChar(u' ');
        const QChar y = i < b.size() ? b[i] : QChar(u' ');
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

bool holds(const QString& op, int comparison) {
    if (op == QLatin1String("=")) return comparison == 0;
    if (op == QLatin1String("<>")) return comparison != 0;
    if (op == QLatin1String("<")) return comparison < 0;
    if (op == QLatin1String(">")) return comparison > 0;
    if (op == QLatin1String("<=")) return comparison <= 0;
    return comparison >= 0;
}

}  // namespace

QString SqlWriter::compared(const Expr& operand, const ExprType& own, const ExprType& other,
                            int minimumPrecedence) {
    // Writes one side of a comparison, converted to suit the other. The conversions are function
    // calls and need no parentheses, so minimumPrecedence matters just for an operand written as
    // it stands.
    switch (conversionOf(own, other)) {
        case Conversion::ToNumber:
            return QStringLiteral("ORA_IMPLICIT_NUMBER(") + expr(operand) + u')';
        case Conversion::ToDate:
            return QStringLiteral("ORA_IMPLICIT_DATE(") + expr(operand) + u')';
        case Conversion::BlankPadded: {
            // CHAR(n) columns hold their values padded to n: so does the literal, and the
            // comparison stays one the column's index serves.
            QString text = operand.text;
            while (text.endsWith(u' ')) text.chop(1);
            const qsizetype length = other.declared.length;
            // A text longer than the column even without trailing blanks cannot be padded to its
            // length and is written unchanged.
            if (text.size() <= length) return sqlString(text.leftJustified(length));
            return child(operand, minimumPrecedence);
        }
        case Conversion::None:
            break;
    }
    return child(operand, minimumPrecedence);
}

QueryScopes::ExprType SqlWriter::comparedType(const Expr& e) {
    ExprType t = scopes_.typeOf(e);
    // A column the catalog does not describe keeps SQLite's own comparison (by the column's
    // affinity), and its index.
    if (t.shape == Shape::Unknown && typedByItself(e)) t.shape = Shape::Column;
    return t;
}

// Writes one comparison in one of three ways, tried in this order: two literals are settled now,
// operands with open types go to ORA_CMP, and the rest are written directly with the conversions
// both sides need.
QString SqlWriter::comparison(const Expr& left, const QString& op, const Expr& right) {
    const ExprType lt = comparedType(left);
    const ExprType rt = comparedType(right);
    // This has to come first: decidedAtRunTime() does not catch two literals, and SQLite would
    // otherwise compare them without padding. Both texts are read straight from the nodes, so the
    // CharLiteral shape must belong to nodes whose text is the literal.
    if (lt.shape == Shape::CharLiteral && rt.shape == Shape::CharLiteral) {
        // Two text literals compare blank-padded: decided here.
        return holds(op, blankPaddedCompare(left.text, right.text)) ? QStringLiteral("(1 = 1)")
                                                                    : QStringLiteral("(1 = 0)");
    }
    if (decidedAtRunTime(lt, rt))
        return QStringLiteral("ORA_CMP(") + expr(left) + QStringLiteral(", ") + expr(right) +
               QStringLiteral(") ") + op + QStringLiteral(" 0");
    return compared(left, lt, rt, precCompare + 1) + u' ' + op + u' ' +
           compared(right, rt, lt, precCompare + 1);
}

// Keeps IN when one form of the left side suits all members, and otherwise spells the list out as
// comparisons joined by OR. args[0] is the left side and the rest are members, of which there must
// be at least one, since types.front() is read.
QString SqlWriter::inList(const Expr& e) {
    const Expr& left = *e.args[0];
    const ExprType lt = comparedType(left);
    std::vector<ExprType> types;
    for (std::size_t i = 1; i < e.args.size(); ++i) types.push_back(comparedType(*e.args[i]));
    // The members agree on what the left side becomes, or each is compared on its own.
    bool agree = true;
    for (const ExprType& t : types) {
        // The first member sets the conversion that the others must share. For a text column t, t
        // IN (1, 'x') fails the test: 1 asks for a number and 'x' for the text as it is.
        agree = agree && conversionOf(lt, t) == conversionOf(lt, types.front()) &&
                !decidedAtRunTime(lt, t);
    }
    if (!agree) {
        QStringList terms;
        for (std::size_t i = 1; i < e.args.size(); ++i)
            terms << comparison(left, QStringLiteral("="), *e.args[i]);
        // The parentheses keep the ORs together under a NOT or inside a surrounding AND. The
        // example above gives (ORA_IMPLICIT_NUMBER(t) = 1 OR t = 'x').
        const QString any = u'(' + terms.join(QStringLiteral(" OR ")) + u')';
        return e.negated ? QStringLiteral("NOT ") + any : any;
    }
    QStringList members;
    for (std::size_t i = 1; i < e.args.size(); ++i)
        members << compared(*e.args[i], types[i - 1], lt, precOr);
    return compared(left, lt, types.front(), precCompare + 1) +
           (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) +
           members.join(QStringLiteral(", ")) + u')';
}

QString SqlWriter::between(const Expr& e) {
    const Expr& value = *e.args[0];
    const ExprType vt = comparedType(value);
    const ExprType low = comparedType(*e.args[1]);
    const ExprType high = comparedType(*e.args[2]);
    // The value is written once in BETWEEN, so both bounds must ask for the same conversion of it
    // and neither may be left to ORA_CMP.
    const bool agree = conversionOf(vt, low) == conversionOf(vt, high) &&
                       !decidedAtRunTime(vt, low) && !decidedAtRunTime(vt, high);
    if (!agree) {
        // x BETWEEN a AND b is x >= a AND x <= b, each compared on its own.
        QStringList terms;
        const char* const ops[] = {">=", "<="};
        // The bounds are args[1] and args[2], hence i + 1. For a text t, t BETWEEN 1 AND 'z'
        // becomes (ORA_IMPLICIT_NUMBER(t) >= 1 AND t <= 'z').
        for (int i = 0; i < 2; ++i)
            terms << comparison(value, QString::fromLatin1(ops[i]),
                                *e.args[static_cast<std::size_t>(i + 1)]);
        const QString both = u'(' + terms.join(QStringLiteral(" AND ")) + u')';
        return e.negated ? QStringLiteral("NOT ") + both : both;
    }
    // Since both bounds agree, the type of the low one stands for both here. The bounds ask for a
    // level above comparison, so an AND inside one is parenthesized and not taken for the AND of
    // BETWEEN.
    return compared(value, vt, low, precCompare + 1) +
           (e.negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ")) +
           compared(*e.args[1], low, vt, precCompare + 1) + QStringLiteral(" AND ") +
           compared(*e.args[2], high, vt, precCompare + 1);
}

// Written iteratively along the left spine, so long chains (a || b || ... , x AND y AND ...)
// cost no stack depth.
QString SqlWriter::binaryChain(const Expr& e) {
    if (isComparison(e)) return comparison(*e.args[0], e.text, *e.args[1]);
    std::vector<const Expr*> spine;
    const Expr* leftmost = &e;
    const int group = chainGroup(e);
    // Walks down the left operands while the operators share one level. Group 5 is let through
    // once, for the node itself, as those operators do not chain.
    while (chainGroup(*leftmost) == group && (spine.empty() || group != 5)) {
        spine.push_back(leftmost);
        leftmost = leftmost->args[0].get();
    }
    QString out = expr(*leftmost);
    int outPrecedence = precedence(*leftmost);
    // The spine was collected from the top down, so it is written in reverse, innermost first. For
    // a || b || c the leftmost is a, then come ORA_CONCAT(a, b) and ORA_CONCAT(ORA_CONCAT(a, b),
    // c).
    for (auto it = spine.rbegin(); it != spine.rend(); ++it) {
        const Expr& node = **it;
        if (const QString function = operatorFunction(node.text); !function.isEmpty()) {
            out = function + u'(' + out + QStringLiteral(", ") + expr(*node.args[1]) + u')';
            outPrecedence = precPrimary;
            continue;
        }
        const int p = precedence(node);
        // The left side needs parentheses only if it binds more weakly, while the right side asks
        // for p + 1 and gets them at the same level as well. This keeps the grouping of the tree.
        if (outPrecedence < p) out = u'(' + out + u')';
        out += u' ' + node.text + u' ' + child(*node.args[1], p + 1);
        outPrecedence = p;
    }
    return out;
}

// Writes a name used as a value. The tests run from the most specific meaning to the plainest:
// pseudo-column, sequence, routine without parentheses, column of a session-private table,
// ordinary column. Moving one changes which meaning wins for a name that fits several.
QString SqlWriter::column(const Expr& e) {
    // A (+) still present here was not turned into a join before writing, so it stands where it is
    // not supported.
    if (e.outerJoin)
        throw OracleError(1719, QStringLiteral("outer join operator (+) not allowed here"));
    const Name& name = e.name;
    if (isPseudoColumn(name)) {
        const QString word = name[0].text.toUpper();
        if (word == QLatin1String("USER")) return QStringLiteral("ORA_USER()");
        if (word == QLatin1String("UID")) return QStringLiteral("ORA_UID()");
        if (word == QLatin1String("ROWNUM")) {
            // core() switches the flag off for its block, so ROWNUM in the WHERE of a subquery is
            // refused even if that subquery sits in an outer select list.
            if (!inSelectList_)
                throw OracleError(ora::InvalidSqlStatement,
                                  QStringLiteral("ROWNUM is supported as ROWNUM = 1, ROWNUM < n "
                                                 "and ROWNUM <= n in the WHERE of a query, and "
                                                 "in the select list"));
            return QStringLiteral("ROW_NUMBER() OVER ()");
        }
        // The words left over all ask for the current date or time and share one function.
        return QStringLiteral("SYSDATE()");
    }
    if (isSequenceReference(name)) {
        QStringList sequence = canonicalParts(name);
        // Drops NEXTVAL or CURRVAL, leaving the sequence with its schema if one was written. The
        // set is searched by the bare sequence name, the last part that remains.
        sequence.takeLast();
        const QString written = sqlString(sequence.join(u'.'));
        // The word written is not looked at here: a sequence in nextvalSequences_ goes to
        // ORA_NEXTVAL even where the source says CURRVAL. The counter gives each place written its
        // own number.
        if (nextvalSequences_.contains(sequence.last())) {
            // Once per row: the run of the statement and the place it names the sequence.
            return QStringLiteral("ORA_NEXTVAL(%1, :HOSTDB_STATEMENT, %2)")
                .arg(written)
                .arg(++sequenceOccurrences_);
        }
        return QStringLiteral("ORA_CURRVAL(") + written + u')';
    }
    if (name.size() >= 2) {
        // Oracle lets a routine without arguments be called without parentheses. The dots of the
        // resolved name become two underscores, as in routineCall(), so P.F is called as P__F().
        if (auto routine = catalog_.resolveRoutine(canonicalParts(name)))
            return QString(*routine).replace(u'.', QStringLiteral("__")) + QStringLiteral("()");
    }
    if (name.size() == 3 &&
        catalog_.isSessionPrivateTable(name[0].canonical(), name[1].canonical()))
        return QStringLiteral("temp.") + sqlIdentifier(NamePart{name[1].canonical(), false}) +
               u'.' + sqlIdentifier(name[2]);
    QStringList parts;
    for (const NamePart& p : name) parts.append(sqlIdentifier(p));
    return parts.join(u'.');
}

// Writes a call of a routine from the catalog and refuses a name that does not resolve, quoting
// its parts in the message as Oracle does, for example "P"."F": invalid identifier.
QString SqlWriter::routineCall(const Name& name, const std::vector<ExprPtr>& args,
                               bool tableFunction) {
    const QStringList parts = canonicalParts(name);
    const auto routine = catalog_.resolveRoutine(parts);
    if (!routine) {
        QStringList quoted;
        for (const QString& p : parts) quoted.append(u'"' + p + u'"');
        throw OracleError(ora::InvalidIdentifier,
                          quoted.join(u'.') + QStringLiteral(": invalid identifier"));
    }
    const QString sqlName = QString(*routine).replace(u'.', QStringLiteral("__"));
    // SQLite reads a table-valued function without arguments like a table name, so FROM gets no
    // empty parentheses.
    if (tableFunction && args.empty()) return sqlName;
    return sqlName + u'(' + list(args) + u')';
}

QString SqlWriter::call(const Expr& e) {
    const Name& name = e.name;
    // The catalog is asked first, so a routine there takes precedence over a built-in function of
    // the same name. Qualified or quoted names are never built-ins and have to resolve in
    // routineCall().
    const bool builtin =
        name.size() == 1 && !name[0].quoted && !catalog_.resolveRoutine(canonicalParts(name));
    if (!builtin) {
        if (e.over)
            throw OracleError(ora::InvalidSqlStatement,
                              QStringLiteral("OVER applies to analytic functions only"));
        return routineCall(name, e.args, false);
    }
    const QString function = name[0].text.toUpper();
    if (e.over && e.distinct) {
        // SQLite has no DISTINCT in window aggregates; for COUNT it is the number of distinct
        // ranks seen from both ends, less one for a NULL present in the partition.
        if (function != QLatin1String("COUNT") || e.args.size() != 1 || !e.over->orderBy.empty())
            throw OracleError(ora::InvalidSqlStatement,
                              QStringLiteral("DISTINCT is supported in COUNT(DISTINCT x) OVER "
                                             "(PARTITION BY ...) only"));
        // For the values 5, 5, 7 and NULL in one partition, a row with 5 has dense rank 2 from
        // below and 2 from above: 2 + 2 - 1 is 3 distinct values, NULL among them, and taking off
        // 1 for the NULL gives 2. With nothing but NULLs it is 1 + 1 - 1 - 1, which is 0.
        const QString x = expr(*e.args[0]);
        const QString partition =
            e.over->partitionBy.empty()
                ? QString()
                : QStringLiteral("PARTITION BY ") + list(e.over->partitionBy) + u' ';
        // %1 ends in a blank because ORDER BY follows it, while %3 is the same clause trimmed to
        // stand alone. Without PARTITION BY both are empty and the window is the whole result.
        return QStringLiteral(
                   "(DENSE_RANK() OVER (%1ORDER BY %2) + DENSE_RANK() OVER (%1ORDER BY "
                   "%2 DESC) - 1 - MAX(CASE WHEN %2 IS NULL THEN 1 ELSE 0 END) OVER "
                   "(%3))")
            .arg(partition, x, partition.trimmed());
    }
    QString out = function + u'(';
    if (e.distinct) out += QStringLiteral("DISTINCT ");
    out += list(e.args) + u')';
    if (e.over) out += u' ' + window(*e.over);
    return out;
}

}  // namespace hostdb::translate
