/*
 * Finds out which column a name stands for and what type an expression has, while a caller walks a
 * statement block by block. push, pushTable and pushColumns each add one level to scopes_, filled
 * from the WITH list, the catalog or a derived table's own columns; resolve searches those levels
 * from the last to the first. typeOf and columnsOf call each other, since a subquery's type needs
 * its columns and a select item's column needs its type. columnsOf removes the levels it adds.
 * Callers push WITH tables before the FROM lists that name them, and match each push with a pop.
 */
#include "hostdb/translate/QueryScopes.h"

#include "hostdb/translate/SqlWriter.h"

#include <QSet>

namespace hostdb::translate {

namespace {

using Shape = QueryScopes::Shape;

// Kinds other than these four give Unknown. Callers store the declaration beside the shape, so its
// name and length are still at hand.
Shape shapeOf(const DeclaredType& type) {
    switch (type.kind) {
        case DeclaredType::Kind::Number:
            return Shape::Number;
        case DeclaredType::Kind::Text:
            return Shape::Text;
        case DeclaredType::Kind::Char:
            return Shape::Char;
        case DeclaredType::Kind::Date:
            return Shape::Date;
        default:
            return Shape::Unknown;
    }
}

// An existing declaration is returned whole, length included; otherwise a bare one is built from
// the shape. A || B has only the shape Text, so it becomes VARCHAR2 without a length. Bind, Null
// and Unknown leave the declaration at its default.
DeclaredType declaredOf(const QueryScopes::ExprType& t) {
    if (t.declared.kind != DeclaredType::Kind::Unknown) return t.declared;
    DeclaredType d;
    switch (t.shape) {
        case Shape::Number:
            d.kind = DeclaredType::Kind::Number;
            d.name = QStringLiteral("NUMBER");
            break;
        case Shape::Text:
            d.kind = DeclaredType::Kind::Text;
            d.name = QStringLiteral("VARCHAR2");
            break;
        case Shape::Char:
        case Shape::CharLiteral:
            d.kind = DeclaredType::Kind::Char;
            d.name = QStringLiteral("CHAR");
            break;
        case Shape::Date:
            d.kind = DeclaredType::Kind::Date;
            d.name = QStringLiteral("DATE");
            break;
        default:
            break;
    }
    return d;
}

QueryScopes::ExprType typed(Shape shape) {
    return QueryScopes::ExprType{shape, {}};
}

const QSet<QString>& textFunctions() {
    static const QSet<QString> names = {
        "TO_CHAR", "SUBSTR", "UPPER",         "LOWER",          "INITCAP", "LPAD",
        "RPAD",    "LTRIM",  "RTRIM",         "TRIM",           "REPLACE", "TRANSLATE",
        "CHR",     "CONCAT", "REGEXP_SUBSTR", "REGEXP_REPLACE", "USER",    "LISTAGG"};
    return names;
}

// MAX, MIN, TRUNC and ROUND are absent because their result depends on the argument;
// sameTypeArgument covers them.
const QSet<QString>& numberFunctions() {
    static const QSet<QString> names = {
        "TO_NUMBER",  "LENGTH",  "INSTR",      "ABS",          "MOD",          "SIGN",
        "FLOOR",      "CEIL",    "POWER",      "SQRT",         "EXP",          "LN",
        "LOG",        "COUNT",   "SUM",        "AVG",          "BITAND",       "MONTHS_BETWEEN",
        "ROW_NUMBER", "RANK",    "DENSE_RANK", "REGEXP_INSTR", "REGEXP_COUNT", "ASCII",
        "STDDEV",     "VARIANCE"};
    return names;
}

const QSet<QString>& dateFunctions() {
    static const QSet<QString> names = {"SYSDATE", "TO_DATE", "ADD_MONTHS", "LAST_DAY", "NEXT_DAY"};
    return names;
}

// Functions whose result has the type of one of their arguments (index).
int sameTypeArgument(const QString& name) {
    static const QSet<QString> first = {"NVL",    "COALESCE",    "GREATEST",   "LEAST", "MAX",
                                        "MIN",    "FIRST_VALUE", "LAST_VALUE", "LAG",   "LEAD",
                                        "NULLIF", "TRUNC",       "ROUND"};
    if (first.contains(name)) return 0;
    // NVL2(X, A, B) yields A or B but not X, so the type comes from argument 1.
    if (name == QLatin1String("NVL2")) return 1;
    // DECODE(X, 1, 'ONE') has its first result at index 2, after the tested value and the first
    // search value.
    if (name == QLatin1String("DECODE")) return 2;
    return -1;
}

}  // namespace

void QueryScopes::pushWith(const std::vector<CommonTable>& with) {
    // Tables are added one at a time, so the query of a later one can read the earlier ones
    // through with_.
    for (const CommonTable& t : with) {
        QVector<ColumnInfo> columns = columnsOf(*t.query);
        // The column list in WITH T (A, B) renames by position. The shorter of the two lists sets
        // the end, so surplus columns keep their own names and surplus names are dropped.
        for (qsizetype i = 0; i < columns.size() && i < t.columns.size(); ++i)
            columns[i].name = t.columns[i];
        with_.emplace_back(t.name.canonical(), columns);
    }
}

// The count is the size of the list given to pushWith, which adds one entry per table. A count
// that is too large stops at an empty list.
void QueryScopes::popWith(std::size_t count) {
    while (count-- > 0 && !with_.empty()) with_.pop_back();
}

void QueryScopes::push(const std::vector<TableRefPtr>& from) {
    // The level is built completely before it joins scopes_. A derived table in the list is
    // therefore resolved against the outer blocks only, not against its neighbours in the same
    // FROM, and the levels columnsOf pushes meanwhile do not mix with this one.
    std::vector<Entry> entries;
    for (const TableRefPtr& ref : from) addRef(*ref, entries);
    scopes_.push_back(std::move(entries));
}

// Wraps the target in a temporary TableRef so that it takes the same path through addRef as a FROM
// item. The name needs at least one part, because addRef reads its last one.
void QueryScopes::pushTable(const Name& tableName, const NamePart& alias) {
    TableRef ref(TableRef::Kind::Table);
    ref.name = tableName;
    ref.alias = alias;
    std::vector<Entry> entries;
    addRef(ref, entries);
    scopes_.push_back(std::move(entries));
}

// Skips the catalog and leaves the entry marked as known, so a name the table lacks is reported as
// no column rather than as an uncertain one.
void QueryScopes::pushColumns(const TableInfo& table) {
    Entry entry;
    entry.alias = table.name;
    entry.tableName = table.name;
    entry.schema = table.schema;
    entry.columns = table.columns;
    scopes_.push_back({entry});
}

void QueryScopes::pop() {
    if (!scopes_.empty()) scopes_.pop_back();
}

std::optional<TableInfo> QueryScopes::table(const Name& name) const {
    // Only TABLE and SCHEMA.TABLE can be looked up; an empty or longer name gives nullopt.
    if (name.empty() || name.size() > 2) return std::nullopt;
    const QString schema = name.size() == 2 ? name[0].canonical() : QString();
    // SYS.DUAL is looked up as plain DUAL, without its schema.
    if (schema == QLatin1String("SYS") && name.back().canonical() == QLatin1String("DUAL"))
        return catalog_.table(QString(), QStringLiteral("DUAL"));
    return catalog_.table(schema, name.back().canonical());
}

bool QueryScopes::known(const Name& name) const {
    // Only a name without a schema can mean a common table expression; SCOTT.T goes straight to
    // the catalog.
    if (name.size() == 1) {
        for (const auto& entry : with_)
            if (entry.first == name[0].canonical()) return true;
    }
    return table(name).has_value();
}

void QueryScopes::addRef(const TableRef& ref, std::vector<Entry>& entries) {
    Entry entry;
    entry.alias = ref.alias.text.isEmpty() ? QString() : ref.alias.canonical();
    switch (ref.kind) {
        case TableRef::Kind::Table: {
            entry.tableName = ref.name.back().canonical();
            if (ref.name.size() == 2) entry.schema = ref.name[0].canonical();
            // Without an alias the table's own name qualifies its columns. With one, only the
            // alias does: after FROM EMP E, resolve matches E.SAL but not EMP.SAL.
            if (entry.alias.isEmpty()) entry.alias = entry.tableName;
            if (ref.name.size() == 1) {
                // Searched from the end, so a table of an inner WITH hides an outer one of the
                // same name. The return below also makes it hide a catalog table.
                for (auto it = with_.rbegin(); it != with_.rend(); ++it) {
                    if (it->first == entry.tableName) {
                        entry.columns = it->second;
                        entries.push_back(entry);
                        return;
                    }
                }
            }
            if (const auto info = table(ref.name)) {
                entry.columns = info->columns;
                // Filled in from the catalog so that a three-part name such as SCOTT.EMP.SAL also
                // matches a table written as plain EMP.
                if (entry.schema.isEmpty()) entry.schema = info->schema;
            } else {
                // The entry is kept although nothing is known of its columns: resolve needs it to
                // answer "uncertain" instead of "no column".
                entry.known = false;
            }
            break;
        }
        case TableRef::Kind::Subquery:
            entry.columns = columnsOf(*ref.query);
            break;
        case TableRef::Kind::Function:
            entry.known = false;
            break;
        case TableRef::Kind::Join:
            // A join has no entry of its own. Its two sides are added in turn, recursively, so
            // every table in it stands at the same level.
            addRef(*ref.left, entries);
            addRef(*ref.right, entries);
            return;
    }
    entries.push_back(entry);
}

QueryScopes::Resolution QueryScopes::resolve(const Name& name) {
    Resolution r;
    if (name.empty() || name.size() > 3) return r;
    const QString column = name.back().canonical();
    // The test comes before the decrement, so the body sees size - 1 down to 0 and the unsigned
    // index does not wrap inside it.
    for (std::size_t level = scopes_.size(); level-- > 0;) {
        bool uncertain = false;
        for (const Entry& entry : scopes_[level]) {
            if (name.size() == 2 && entry.alias != name[0].canonical()) continue;
            if (name.size() == 3 &&
                (entry.tableName != name[1].canonical() || entry.schema != name[0].canonical()))
                continue;
            // Only noted here, because a known table later in the same FROM may still have the
            // column and then gives a certain answer.
            if (!entry.known) {
                uncertain = true;
                continue;
            }
            // The first match in FROM order wins; a name that two tables share is not reported as
            // ambiguous.
            for (const ColumnInfo& c : entry.columns) {
                if (c.name.compare(column, Qt::CaseInsensitive) == 0 ||
                    (name.back().quoted && c.name == name.back().text)) {
                    r.column = true;
                    r.type = c.type;
                    r.level = level;
                    return r;
                }
            }
        }
        // The search stops at this level. Going on to an outer block could bind the name to a
        // column that the inner, unknown table hides.
        if (uncertain) {
            // A table whose columns are unknown may hold the name: take it as its column.
            r.column = true;
            r.certain = false;
            r.level = level;
            return r;
        }
    }
    return r;
}

// Works bottom-up from literals and declarations and answers Unknown where neither helps. Column
// names are resolved against the levels pushed at the time of the call, so the block's FROM must
// already be in place.
QueryScopes::ExprType QueryScopes::typeOf(const Expr& e) {
    switch (e.kind) {
        case Expr::Kind::Number:
            return typed(Shape::Number);
        case Expr::Kind::String: {
            // The literal carries its own length, counted in characters: 'ABC' is a CHAR of length
            // 3.
            ExprType t = typed(Shape::CharLiteral);
            t.declared.kind = DeclaredType::Kind::Char;
            t.declared.name = QStringLiteral("CHAR");
            t.declared.length = static_cast<int>(e.text.size());
            t.declared.lengthInChars = true;
            return t;
        }
        case Expr::Kind::Null:
            return typed(Shape::Null);
        case Expr::Kind::Bind:
            return typed(Shape::Bind);
        case Expr::Kind::DateLiteral:
            return typed(Shape::Date);
        case Expr::Kind::Paren:
            return typeOf(*e.args[0]);
        case Expr::Kind::Column: {
            // Sequence references and pseudo columns are tested before resolve, which could
            // otherwise take them for columns, above all when a table with unknown columns is in
            // scope.
            if (isSequenceReference(e.name)) return typed(Shape::Number);
            if (isPseudoColumn(e.name)) {
                const QString word = e.name[0].canonical();
                if (word == QLatin1String("USER")) return typed(Shape::Text);
                if (word == QLatin1String("UID") || word == QLatin1String("ROWNUM"))
                    return typed(Shape::Number);
                // Every other word isPseudoColumn accepts counts as a date, so one of another type
                // needs its own branch above.
                return typed(Shape::Date);
            }
            const Resolution r = resolve(e.name);
            if (!r.column) return typed(Shape::Unknown);
            return ExprType{shapeOf(r.type), r.type};
        }
        case Expr::Kind::Unary:
            return typed(e.text == QLatin1String("NOT") ? Shape::Unknown : Shape::Number);
        case Expr::Kind::Binary: {
            const QString& op = e.text;
            if (op == QLatin1String("||")) return typed(Shape::Text);
            if (op == QLatin1String("*") || op == QLatin1String("/")) return typed(Shape::Number);
            if (op == QLatin1String("+") || op == QLatin1String("-")) {
                // Date arithmetic: date - date is a number of days, while date + 1, 1 + date and
                // date - 1 are dates. Without a date on either side the result is a number.
                const Shape left = typeOf(*e.args[0]).shape;
                const Shape right = typeOf(*e.args[1]).shape;
                if (left == Shape::Date && right == Shape::Date) return typed(Shape::Number);
                if (left == Shape::Date || (right == Shape::Date && op == QLatin1String("+")))
                    return typed(Shape::Date);
                return typed(Shape::Number);
            }
            return typed(Shape::Unknown);
        }
        case Expr::Kind::Call: {
            // A quoted or qualified name may be a user's own function, so the built-in lists are
            // not consulted.
            if (e.name.size() != 1 || e.name[0].quoted) return typed(Shape::Unknown);
            const QString name = e.name[0].canonical();
            if (textFunctions().contains(name)) return typed(Shape::Text);
            if (dateFunctions().contains(name)) return typed(Shape::Date);
            const int same = sameTypeArgument(name);
            // A call with too few arguments does not index past the end; it falls through to the
            // checks below.
            if (same >= 0 && static_cast<std::size_t>(same) < e.args.size()) {
                const ExprType t = typeOf(*e.args[static_cast<std::size_t>(same)]);
                // TRUNC and ROUND of a text that is no date are numbers; of a date, dates.
                if ((name == QLatin1String("TRUNC") || name == QLatin1String("ROUND")) &&
                    t.shape != Shape::Date)
                    return typed(Shape::Number);
                // The result of a function is no longer a literal, so CharLiteral becomes Char,
                // while the declaration and its length stay.
                return ExprType{t.shape == Shape::CharLiteral ? Shape::Char : t.shape, t.declared};
            }
            if (numberFunctions().contains(name)) return typed(Shape::Number);
            return typed(Shape::Unknown);
        }
        case Expr::Kind::Case: {
            // The first result alone decides the type. An operand before the WHEN list shifts it
            // from index 1 to index 2.
            const std::size_t first = e.hasOperand ? 2 : 1;
            if (first < e.args.size()) return typeOf(*e.args[first]);
            return typed(Shape::Unknown);
        }
        case Expr::Kind::Subquery: {
            // Evaluated on top of the current levels, so a correlated subquery can name columns of
            // the blocks around it.
            const QVector<ColumnInfo> columns = columnsOf(*e.query);
            if (columns.isEmpty()) return typed(Shape::Unknown);
            return ExprType{shapeOf(columns[0].type), columns[0].type};
        }
        case Expr::Kind::Cast: {
            const DeclaredType t = DeclaredType::parse(e.text);
            return ExprType{shapeOf(t), t};
        }
        case Expr::Kind::Extract:
            return typed(Shape::Number);
        case Expr::Kind::Trim:
        case Expr::Kind::ListAgg:
            return typed(Shape::Text);
        default:
            return typed(Shape::Unknown);
    }
}

// Only the first term of a UNION or similar is read, since it names the result columns.
QVector<ColumnInfo> QueryScopes::columnsOf(const Query& query) {
    if (query.terms.empty()) return {};
    // The WITH tables must be visible before the FROM list is pushed, and stay so until the
    // popWith below. A return added in between would leave them behind for later lookups.
    pushWith(query.with);
    QVector<ColumnInfo> columns;
    const QueryTerm& term = query.terms.front();
    if (term.nested) {
        columns = columnsOf(*term.nested);
    } else {
        const SelectCore& core = *term.core;
        push(core.from);
        for (const SelectItem& item : core.items) {
            const Expr& e = *item.expr;
            if (e.kind == Expr::Kind::Star) {
                const QString qualifier = e.name.empty() ? QString() : e.name.back().canonical();
                // The last level is the one just pushed for this FROM. T.* takes only the entry
                // whose alias is T, and a table with unknown columns adds nothing.
                for (const Entry& entry : scopes_.back())
                    if (qualifier.isEmpty() || entry.alias == qualifier) columns += entry.columns;
                continue;
            }
            columns.append(ColumnInfo{oracleColumnName(item), declaredOf(typeOf(e))});
        }
        pop();
    }
    popWith(query.with.size());
    return columns;
}

}  // namespace hostdb::translate
