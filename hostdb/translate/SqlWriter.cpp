#include "hostdb/translate/SqlWriter.h"

#include "hostdb/core/OracleError.h"

#include <QSet>

namespace hostdb::translate {

namespace {

// Words SQLite does not accept as bare identifiers (Oracle allows some of them as names).
const QSet<QString>& sqliteReservedWords() {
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
constexpr int precAdd = 6;
constexpr int precMultiply = 7;
constexpr int precUnary = 8;
constexpr int precPrimary = 9;

int precedence(const Expr& e) {
    switch (e.kind) {
        case Expr::Kind::Binary:
            if (e.text == QLatin1String("OR")) return precOr;
            if (e.text == QLatin1String("AND")) return precAnd;
            if (e.text == QLatin1String("+") || e.text == QLatin1String("-")) return precAdd;
            if (e.text == QLatin1String("*")) return precMultiply;
            if (e.text == QLatin1String("||") || e.text == QLatin1String("/")) return precPrimary;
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

QString castType(const QString& written, int* scale) {
    *scale = -1;
    const qsizetype paren = written.indexOf(u'(');
    const QString base = (paren < 0 ? written : written.left(paren)).trimmed();
    if (base == QLatin1String("NUMBER") || base == QLatin1String("DECIMAL") ||
        base == QLatin1String("NUMERIC") || base == QLatin1String("FLOAT")) {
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
    if (base == QLatin1String("INTEGER") || base == QLatin1String("INT") ||
        base == QLatin1String("SMALLINT"))
        return QStringLiteral("INTEGER");
    if (base == QLatin1String("DATE") || base == QLatin1String("TIMESTAMP"))
        return QStringLiteral("DATE");
    if (base == QLatin1String("CHAR") || base == QLatin1String("NCHAR"))
        return QStringLiteral("CHAR");
    throw OracleError(902, QStringLiteral("invalid datatype"));
}

}  // namespace

QString sqlIdentifier(const NamePart& part) {
    if (part.quoted || part.text.contains(u'#') || part.text.contains(u'$') ||
        sqliteReservedWords().contains(part.text.toUpper())) {
        QString text = part.quoted ? part.text : part.text.toUpper();
        return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
    }
    return part.text;
}

QString sqlString(const QString& text) {
    QString escaped = text;
    escaped.replace(u'\'', QStringLiteral("''"));
    return u'\'' + escaped + u'\'';
}

QStringList canonicalParts(const Name& name) {
    QStringList parts;
    for (const NamePart& p : name) parts.append(p.canonical());
    return parts;
}

bool isPseudoColumn(const Name& name) {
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
    if (name.size() < 2 || name.back().quoted) return false;
    const QString last = name.back().text.toUpper();
    return last == QLatin1String("NEXTVAL") || last == QLatin1String("CURRVAL");
}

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
        if (i > 0) out += u' ' + q.setOperators[static_cast<qsizetype>(i - 1)] + u' ';
        const QueryTerm& term = q.terms[i];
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
    if (!q.orderBy.empty()) out += QStringLiteral(" ORDER BY ") + orderList(q.orderBy);
    const Expr* limit = q.limit.get();
    if (!limit && !compound && !q.offset && q.terms[0].core) limit = q.terms[0].core->limit.get();
    if (limit) out += QStringLiteral(" LIMIT ") + expr(*limit);
    if (q.offset) {
        if (!limit) out += QStringLiteral(" LIMIT -1");
        out += QStringLiteral(" OFFSET ") + expr(*q.offset);
    }
    return out;
}

QString SqlWriter::core(const SelectCore& c, bool nameColumns) {
    const bool outerSelectList = inSelectList_;
    inSelectList_ = false;
    QString out = QStringLiteral("SELECT ");
    if (c.distinct) out += QStringLiteral("DISTINCT ");
    for (std::size_t i = 0; i < c.items.size(); ++i) {
        if (i > 0) out += QStringLiteral(", ");
        out += selectItem(c.items[i], nameColumns);
    }
    out += QStringLiteral(" FROM ");
    for (std::size_t i = 0; i < c.from.size(); ++i) {
        if (i > 0) out += QStringLiteral(", ");
        out += tableRef(*c.from[i]);
    }
    if (c.where) out += QStringLiteral(" WHERE ") + expr(*c.where);
    if (!c.groupBy.empty()) out += QStringLiteral(" GROUP BY ") + list(c.groupBy);
    if (c.having) out += QStringLiteral(" HAVING ") + expr(*c.having);
    inSelectList_ = outerSelectList;
    return out;
}

QString SqlWriter::selectItem(const SelectItem& item, bool nameColumns) {
    inSelectList_ = true;
    QString out = expr(*item.expr);
    inSelectList_ = false;
    if (item.expr->kind == Expr::Kind::Star) return out;
    const bool synthesized = item.writtenText.isEmpty() && item.alias.text.isEmpty();
    if (nameColumns && !synthesized) {
        const Expr& e = *item.expr;
        const bool routine = e.kind == Expr::Kind::Column && e.name.size() >= 2 &&
                             !isSequenceReference(e.name) &&
                             catalog_.resolveRoutine(canonicalParts(e.name));
        const QString name = item.alias.text.isEmpty() && routine ? item.writtenText.toUpper()
                                                                  : oracleColumnName(item);
        out += QStringLiteral(" AS ") + sqlIdentifier(NamePart{name, true});
    } else if (!item.alias.text.isEmpty()) {
        out += QStringLiteral(" AS ") + sqlIdentifier(item.alias);
    }
    return out;
}

QString SqlWriter::tableName(const Name& name) const {
    if (name.size() == 2 && name[0].canonical() == QLatin1String("SYS") &&
        name[1].canonical() == QLatin1String("DUAL"))
        return QStringLiteral("DUAL");
    if (name.size() == 2 &&
        catalog_.isSessionPrivateTable(name[0].canonical(), name[1].canonical()))
        return QStringLiteral("temp.") + sqlIdentifier(NamePart{name[1].canonical(), false});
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
            out = u'(' + query(*ref.query, true) + u')';
            break;
        case TableRef::Kind::Function: {
            const Expr& c = *ref.call;
            out = routineCall(c.name, c.args, true);
            break;
        }
        case TableRef::Kind::Join:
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

QString SqlWriter::insert(const InsertStatement& s) {
    QString out = QStringLiteral("INSERT INTO ") + tableName(s.table);
    if (!s.alias.text.isEmpty()) out += QStringLiteral(" AS ") + sqlIdentifier(s.alias);
    if (!s.columns.empty()) {
        QStringList columns;
        for (const NamePart& c : s.columns) columns.append(sqlIdentifier(c));
        out += QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + u')';
    }
    if (s.query) {
        out += u' ' + query(*s.query, false);
    } else {
        out += QStringLiteral(" VALUES ");
        for (std::size_t r = 0; r < s.values.size(); ++r) {
            QStringList values;
            for (std::size_t i = 0; i < s.values[r].size(); ++i) {
                const Expr& value = *s.values[r][i];
                values.append(i < s.columns.size() ? storedValue(value, s.table, s.columns[i])
                                                   : expr(value));
            }
            out += (r > 0 ? QStringLiteral(", (") : QStringLiteral("(")) +
                   values.join(QStringLiteral(", ")) + u')';
        }
    }
    return out;
}

QString SqlWriter::storedValue(const Expr& value, const Name& table, const NamePart& column) {
    // A bound value is converted into the column's type at run time, as Oracle converts a text
    // bound into a NUMBER or DATE column; literals and expressions already have their type.
    if (value.kind != Expr::Kind::Bind || table.empty() || table.size() > 2) return expr(value);
    const QString tableNameOnly = table.back().canonical();
    QString schema = table.size() == 2 ? table[0].canonical() : QString();
    if (catalog_.isSessionPrivateTable(schema, tableNameOnly)) schema = QStringLiteral("temp");
    return QStringLiteral("ORA_TO_COLUMN(") + expr(value) + QStringLiteral(", ") +
           (schema.isEmpty() ? QStringLiteral("NULL") : sqlString(schema)) + QStringLiteral(", ") +
           sqlString(tableNameOnly) + QStringLiteral(", ") + sqlString(column.canonical()) + u')';
}

QString SqlWriter::update(const UpdateStatement& s) {
    QString out = QStringLiteral("UPDATE ") + tableName(s.table);
    if (!s.alias.text.isEmpty()) out += QStringLiteral(" AS ") + sqlIdentifier(s.alias);
    out += QStringLiteral(" SET ");
    for (std::size_t i = 0; i < s.assignments.size(); ++i) {
        const Assignment& a = s.assignments[i];
        if (i > 0) out += QStringLiteral(", ");
        if (a.columns.size() == 1) {
            out += sqlIdentifier(a.columns[0]);
        } else {
            QStringList columns;
            for (const NamePart& c : a.columns) columns.append(sqlIdentifier(c));
            out += u'(' + columns.join(QStringLiteral(", ")) + u')';
        }
        out +=
            QStringLiteral(" = ") +
            (a.columns.size() == 1 ? storedValue(*a.value, s.table, a.columns[0]) : expr(*a.value));
    }
    if (s.where) out += QStringLiteral(" WHERE ") + expr(*s.where);
    return out;
}

QString SqlWriter::remove(const DeleteStatement& s) {
    QString out = QStringLiteral("DELETE FROM ") + tableName(s.table);
    if (!s.alias.text.isEmpty()) out += QStringLiteral(" AS ") + sqlIdentifier(s.alias);
    if (s.where) out += QStringLiteral(" WHERE ") + expr(*s.where);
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

QString SqlWriter::child(const Expr& e, int minimumPrecedence) {
    const QString text = expr(e);
    return precedence(e) < minimumPrecedence ? u'(' + text + u')' : text;
}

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

QString SqlWriter::window(const Window& w) {
    QStringList parts;
    if (!w.partitionBy.empty()) parts.append(QStringLiteral("PARTITION BY ") + list(w.partitionBy));
    if (!w.orderBy.empty()) parts.append(QStringLiteral("ORDER BY ") + orderList(w.orderBy));
    if (!w.frame.isEmpty()) parts.append(w.frame);
    return QStringLiteral("OVER (") + parts.join(u' ') + u')';
}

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
            return child(*e.args[0], precCompare + 1) +
                   (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) +
                   list(e.args, 1) + u')';
        case Expr::Kind::InQuery:
            return child(*e.args[0], precCompare + 1) +
                   (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) +
                   query(*e.query, false) + u')';
        case Expr::Kind::Between:
            return child(*e.args[0], precCompare + 1) +
                   (e.negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ")) +
                   child(*e.args[1], precCompare + 1) + QStringLiteral(" AND ") +
                   child(*e.args[2], precCompare + 1);
        case Expr::Kind::Like: {
            QString out = child(*e.args[0], precCompare + 1) +
                          (e.negated ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ")) +
                          child(*e.args[1], precCompare + 1);
            if (e.args.size() > 2)
                out += QStringLiteral(" ESCAPE ") + child(*e.args[2], precCompare + 1);
            return out;
        }
        case Expr::Kind::IsNull:
            return child(*e.args[0], precCompare + 1) +
                   (e.negated ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL"));
        case Expr::Kind::Tuple:
            return u'(' + list(e.args) + u')';
        case Expr::Kind::Paren:
            return u'(' + expr(*e.args[0]) + u')';
        case Expr::Kind::Cast: {
            int scale = -1;
            const QString type = castType(e.text, &scale);
            const QString cast = QStringLiteral("ORA_CAST(") + expr(*e.args[0]) +
                                 QStringLiteral(", ") + sqlString(type) + u')';
            if (scale >= 0)
                return QStringLiteral("ROUND(") + cast + QStringLiteral(", ") +
                       QString::number(scale) + u')';
            return cast;
        }
        case Expr::Kind::Extract:
            return QStringLiteral("ORA_EXTRACT(") + sqlString(e.text) + QStringLiteral(", ") +
                   expr(*e.args[0]) + u')';
        case Expr::Kind::Trim:
            return QStringLiteral("ORA_TRIM(") + sqlString(e.text) + QStringLiteral(", ") +
                   (e.args[0] ? expr(*e.args[0]) : QStringLiteral("NULL")) + QStringLiteral(", ") +
                   expr(*e.args[1]) + u')';
        case Expr::Kind::ListAgg:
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
    if (e.kind != Expr::Kind::Binary) return 0;
    const QString& op = e.text;
    if (op == QLatin1String("AND")) return 1;
    if (op == QLatin1String("OR")) return 2;
    if (op == QLatin1String("+") || op == QLatin1String("-") || op == QLatin1String("||")) return 3;
    if (op == QLatin1String("*") || op == QLatin1String("/")) return 4;
    return 5;  // comparisons do not chain
}

bool isComparison(const Expr& e) {
    static const QStringList operators = {
        QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("<"),
        QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">=")};
    return e.kind == Expr::Kind::Binary && operators.contains(e.text);
}

// SQLite converts a text compared with a column by the column's affinity, as Oracle would; a
// text (bound or literal) compared with anything else -- a number, an expression, a function --
// is compared by its characters. Such comparisons go through ORA_CMP, which reads the text as a
// number or date when the other side is one, as Oracle does.
bool needsOracleComparison(const Expr& left, const Expr& right) {
    const auto textual = [](const Expr& x) {
        return x.kind == Expr::Kind::Bind || x.kind == Expr::Kind::String;
    };
    const auto typedByItself = [](const Expr& x) {
        return x.kind == Expr::Kind::Column || x.kind == Expr::Kind::Subquery ||
               x.kind == Expr::Kind::Null;
    };
    return (textual(left) && !typedByItself(right)) || (textual(right) && !typedByItself(left));
}

}  // namespace

// Written iteratively along the left spine, so long chains (a || b || ... , x AND y AND ...)
// cost no stack depth.
QString SqlWriter::binaryChain(const Expr& e) {
    if (isComparison(e) && needsOracleComparison(*e.args[0], *e.args[1])) {
        return QStringLiteral("ORA_CMP(") + expr(*e.args[0]) + QStringLiteral(", ") +
               expr(*e.args[1]) + QStringLiteral(") ") + e.text + QStringLiteral(" 0");
    }
    std::vector<const Expr*> spine;
    const Expr* leftmost = &e;
    const int group = chainGroup(e);
    while (chainGroup(*leftmost) == group && (spine.empty() || group != 5)) {
        spine.push_back(leftmost);
        leftmost = leftmost->args[0].get();
    }
    QString out = expr(*leftmost);
    int outPrecedence = precedence(*leftmost);
    for (auto it = spine.rbegin(); it != spine.rend(); ++it) {
        const Expr& node = **it;
        if (node.text == QLatin1String("||") || node.text == QLatin1String("/")) {
            out = (node.text == QLatin1String("||") ? QStringLiteral("ORA_CONCAT(")
                                                    : QStringLiteral("ORA_DIV(")) +
                  out + QStringLiteral(", ") + expr(*node.args[1]) + u')';
            outPrecedence = precPrimary;
            continue;
        }
        const int p = precedence(node);
        if (outPrecedence < p) out = u'(' + out + u')';
        out += u' ' + node.text + u' ' + child(*node.args[1], p + 1);
        outPrecedence = p;
    }
    return out;
}

QString SqlWriter::column(const Expr& e) {
    if (e.outerJoin)
        throw OracleError(1719, QStringLiteral("outer join operator (+) not allowed here"));
    const Name& name = e.name;
    if (isPseudoColumn(name)) {
        const QString word = name[0].text.toUpper();
        if (word == QLatin1String("USER")) return QStringLiteral("ORA_USER()");
        if (word == QLatin1String("UID")) return QStringLiteral("ORA_UID()");
        if (word == QLatin1String("ROWNUM")) {
            if (!inSelectList_)
                throw OracleError(ora::InvalidSqlStatement,
                                  QStringLiteral("ROWNUM is supported as ROWNUM = 1, ROWNUM < n "
                                                 "and ROWNUM <= n in the WHERE of a query, and "
                                                 "in the select list"));
            return QStringLiteral("ROW_NUMBER() OVER ()");
        }
        return QStringLiteral("SYSDATE()");
    }
    if (isSequenceReference(name)) {
        QStringList sequence = canonicalParts(name);
        const QString which = sequence.takeLast();
        return (which == QLatin1String("NEXTVAL") ? QStringLiteral("ORA_NEXTVAL(")
                                                  : QStringLiteral("ORA_CURRVAL(")) +
               sqlString(sequence.join(u'.')) + u')';
    }
    if (name.size() >= 2) {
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
    if (tableFunction && args.empty()) return sqlName;
    return sqlName + u'(' + list(args) + u')';
}

QString SqlWriter::call(const Expr& e) {
    const Name& name = e.name;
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
        const QString x = expr(*e.args[0]);
        const QString partition =
            e.over->partitionBy.empty()
                ? QString()
                : QStringLiteral("PARTITION BY ") + list(e.over->partitionBy) + u' ';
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
