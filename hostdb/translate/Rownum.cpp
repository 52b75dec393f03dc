/*
 * Turns conditions on ROWNUM in a block's WHERE into a row limit. rewriteRownum splits the WHERE
 * into its AND-combined parts, collects the counts of those that mention ROWNUM in one
 * RownumLimit, and puts the rest back. The smallest count becomes the limit, set on the block
 * itself or, if the block groups, orders or uses DISTINCT, on an inner select that takes over its
 * FROM and WHERE. A condition of another form, such as ROWNUM under OR, raises an OracleError.
 */
#include "hostdb/translate/Rownum.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/translate/AstWalk.h"
#include "hostdb/translate/OuterJoins.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <optional>

namespace hostdb::translate {

namespace {

// Only the bare word counts: a quoted "ROWNUM" or a qualified T.ROWNUM is an ordinary column.
bool isRownum(const Expr& e) {
    return e.kind == Expr::Kind::Column && e.name.size() == 1 && !e.name[0].quoted &&
           e.name[0].text.toUpper() == QLatin1String("ROWNUM");
}

bool mentionsRownum(Expr& e) {
    bool found = false;
    // The callback cannot end the walk, so the flag keeps its value once it is set.
    forEachNode(e, [&](Expr& node) { found = found || isRownum(node); });
    return found;
}

ExprPtr number(const QString& text) {
    auto e = std::make_unique<Expr>(Expr::Kind::Number);
    e->text = text;
    return e;
}

ExprPtr string(const QString& text) {
    auto e = std::make_unique<Expr>(Expr::Kind::String);
    e->text = text;
    return e;
}

// Turns a comparison round so that ROWNUM stands on the left: 5 > ROWNUM becomes ROWNUM < 5. = and
// <> read the same both ways and are returned unchanged.
QString mirrored(const QString& op) {
    if (op == QLatin1String("<")) return QStringLiteral(">");
    if (op == QLatin1String(">")) return QStringLiteral("<");
    if (op == QLatin1String("<=")) return QStringLiteral(">=");
    if (op == QLatin1String(">=")) return QStringLiteral("<=");
    return op;
}

// How many rows a condition on ROWNUM lets through: rows are numbered as they are read, and
// the first row that fails is numbered again for the next one, so the count is the number of
// leading positions 1, 2, ... for which the condition holds. nullopt: every row.
std::optional<qint64> countFor(const QString& op, double value) {
    // Zero is a real count (no rows at all), so "no limit" needs a value of its own.
    const qint64 unbounded = -1;
    qint64 count = unbounded;
    if (op == QLatin1String("<=")) {
        // ROWNUM <= 2.7 lets 2 rows through. The lower bound of 0 keeps a negative result from
        // being read as unbounded.
        count = static_cast<qint64>(std::max(0.0, std::floor(value)));
    } else if (op == QLatin1String("<")) {
        // ROWNUM < 5 gives 4 and ROWNUM < 2.5 gives 3 - 1 = 2. ROWNUM < 0 would give -1, the mark
        // for unbounded, without the lower bound of 0.
        count = static_cast<qint64>(std::max(0.0, std::ceil(value) - 1));
    } else if (op == QLatin1String("=")) {
        // ROWNUM = 2 never holds: the first row is number 1, fails, and the next row is number 1
        // again.
        count = value == 1 ? 1 : 0;
    } else if (op == QLatin1String(">=")) {
        // From 1 downwards every row passes. ROWNUM >= 2 already fails for the first row, so none
        // does.
        count = value <= 1 ? unbounded : 0;
    } else if (op == QLatin1String(">")) {
        count = value < 1 ? unbounded : 0;
    } else if (op == QLatin1String("<>")) {
        // ROWNUM <> 4 stops after 3 rows, because the fourth position fails for every row that
        // follows. A value that is no position, such as 0 or 2.5, limits nothing.
        count =
            value >= 1 && value == std::floor(value) ? static_cast<qint64>(value) - 1 : unbounded;
    }
    if (count == unbounded) return std::nullopt;
    return count;
}

// What a ROWNUM condition limits the block to, as literal counts (the smallest kept) and as
// expressions for bound values (ORA_ROWNUM_LIMIT at run time).
struct RownumLimit {
    std::optional<qint64> literal;
    std::vector<ExprPtr> computed;

    void add(std::optional<qint64> count) {
        // An absent count means no limit and changes nothing. Counts of 10, 5 and 7 leave 5.
        if (count) literal = literal ? std::min(*literal, *count) : *count;
    }
};

// Adds the limit of `rownum op value`; false when the condition is no such comparison.
bool addComparison(const QString& op, ExprPtr& value, RownumLimit& limit) {
    // A literal is counted at once, whereas a bind's value is known only at run time.
    if (value->kind == Expr::Kind::Number) {
        limit.add(countFor(op, value->text.toDouble()));
        return true;
    }
    if (value->kind == Expr::Kind::Bind || value->kind == Expr::Kind::String ||
        value->kind == Expr::Kind::Null) {
        // ROWNUM <= :N becomes ORA_ROWNUM_LIMIT('<=', :N). The operator must already be turned so
        // that ROWNUM is on its left. The value is moved out of the condition, which the caller
        // must not use afterwards.
        auto call = std::make_unique<Expr>(Expr::Kind::Call);
        call->name = Name{NamePart{QStringLiteral("ORA_ROWNUM_LIMIT"), false}};
        call->args.push_back(string(op));
        call->args.push_back(std::move(value));
        limit.computed.push_back(std::move(call));
        return true;
    }
    return false;
}

// Adds what a condition on ROWNUM limits; false when it is not one this rewrite reads.
bool addLimit(Expr& condition, RownumLimit& limit) {
    if (condition.kind == Expr::Kind::Paren) return addLimit(*condition.args[0], limit);
    // BETWEEN is read as two limits: BETWEEN 1 AND 5 gives no limit and 5, so 5 rows; BETWEEN 2
    // AND 5 gives 0 and 5, so none. NOT BETWEEN is not handled and ends in the false below.
    if (condition.kind == Expr::Kind::Between && !condition.negated &&
        isRownum(*condition.args[0])) {
        return addComparison(QStringLiteral(">="), condition.args[1], limit) &&
               addComparison(QStringLiteral("<="), condition.args[2], limit);
    }
    if (condition.kind != Expr::Kind::Binary || condition.args.size() != 2) return false;
    static const QSet<QString> comparisons = {"=", "<>", "<", "<=", ">", ">="};
    if (!comparisons.contains(condition.text)) return false;
    // The other side must be free of ROWNUM, since a count can be worked out only from a value
    // that stays the same from row to row.
    if (isRownum(*condition.args[0]) && !mentionsRownum(*condition.args[1]))
        return addComparison(condition.text, condition.args[1], limit);
    if (isRownum(*condition.args[1]) && !mentionsRownum(*condition.args[0]))
        return addComparison(mirrored(condition.text), condition.args[0], limit);
    return false;
}

// Looks through the whole expression, so MAX(SAL) + 1 counts too. Any call with an OVER clause is
// a window function, whatever its name.
bool isAggregateOrWindow(Expr& e) {
    static const QSet<QString> aggregates = {QStringLiteral("COUNT"),   QStringLiteral("SUM"),
                                             QStringLiteral("MIN"),     QStringLiteral("MAX"),
                                             QStringLiteral("AVG"),     QStringLiteral("STDDEV"),
                                             QStringLiteral("VARIANCE")};
    bool found = false;
    forEachNode(e, [&](Expr& node) {
        if (node.kind == Expr::Kind::ListAgg) found = true;
        if (node.kind == Expr::Kind::Call &&
            (node.over ||
             (node.name.size() == 1 && aggregates.contains(node.name[0].text.toUpper()))))
            found = true;
    });
    return found;
}

// True when the block combines or compares rows after reading them. A limit set on such a block
// would count its result rows instead of the rows read.
bool needsInnerSelect(SelectCore& core) {
    if (core.distinct || !core.groupBy.empty() || core.having) return true;
    for (SelectItem& item : core.items)
        if (isAggregateOrWindow(*item.expr)) return true;
    return false;
}

// SELECT <items over columns> FROM (SELECT <columns> FROM ... WHERE ... LIMIT n) ...
void limitBeforeGrouping(SelectCore& core, ExprPtr limit, std::vector<OrderItem>* orderBy,
                         const std::function<bool(const Name&)>& isPlainColumn) {
    // FROM and WHERE move inside together with the limit; grouping, HAVING, DISTINCT and the
    // select list stay outside. The outer block can then reach only what the inner select lists,
    // so each column it uses has to be passed through.
    auto inner = std::make_unique<SelectCore>();
    inner->from = std::move(core.from);
    inner->where = std::move(core.where);
    inner->limit = std::move(limit);
    inner->limitBeforeOuter = true;

    QHash<QString, QString> aliasOf;
    // Gives a column an alias C1, C2, ... on first use, lists it in the inner select and makes the
    // node name that alias. The same spelling reuses its alias, while SAL and E.SAL get one each.
    // The inner item must copy the name before the node's is overwritten.
    auto replace = [&](Expr& node) {
        QStringList key;
        for (const NamePart& p : node.name) key.append(p.canonical());
        const QString k = key.join(u'.');
        QString alias = aliasOf.value(k);
        if (alias.isEmpty()) {
            alias = QStringLiteral("C%1").arg(aliasOf.size() + 1);
            aliasOf.insert(k, alias);
            SelectItem column;
            column.expr = std::make_unique<Expr>(Expr::Kind::Column);
            column.expr->name = node.name;
            column.alias = NamePart{alias, false};
            inner->items.push_back(std::move(column));
        }
        node.name = Name{NamePart{alias, false}};
    };

    // Subqueries of the select list may name the limited tables (correlation); those
    // references read the inner select's columns too.
    QSet<QString> limitedTables;
    // Read from inner->from, because core.from has already been moved there.
    for (const TableRefPtr& ref : inner->from) collectAliases(*ref, limitedTables);
    auto projectCorrelated = [&](Query& nested) {
        walkQuery(nested, [&](SelectCore& c, Query&) {
            // A nested block that has a table of the same name or alias means its own, so its
            // references are left alone.
            QSet<QString> own;
            for (const TableRefPtr& ref : c.from) collectAliases(*ref, own);
            auto visit = [&](Expr& root) {
                forEachNode(root, [&](Expr& node) {
                    // Only qualified names can be matched to a limited table here. A name already
                    // replaced has one part and is passed over if it is met again.
                    if (node.kind != Expr::Kind::Column || node.name.size() < 2) return;
                    const QString table = node.name[node.name.size() - 2].canonical();
                    if (limitedTables.contains(table) && !own.contains(table)) replace(node);
                });
            };
            for (SelectItem& item : c.items) visit(*item.expr);
            if (c.where) visit(*c.where);
            for (ExprPtr& e : c.groupBy) visit(*e);
            if (c.having) visit(*c.having);
        });
    };
    auto project = [&](Expr& root) {
        forEachNode(root, [&](Expr& node) {
            // A subquery inside the expression needs the other treatment: only its references to
            // the limited tables change, not its own columns.
            if (node.query) projectCorrelated(*node.query);
            if (node.kind == Expr::Kind::Column && isPlainColumn(node.name)) replace(node);
        });
    };
    for (SelectItem& item : core.items) {
        // The star would have to be spelled out as single columns to be passed through, and they
        // are not known here.
        if (item.expr->kind == Expr::Kind::Star)
            throw OracleError(ora::InvalidSqlStatement,
                              QStringLiteral("ROWNUM with * in a grouped select is not supported"));
        // Done before project renames the node: the result column of SELECT ENAME would otherwise
        // be called C1. The alias is quoted to keep the exact name.
        if (item.alias.text.isEmpty() && item.expr->kind == Expr::Kind::Column &&
            isPlainColumn(item.expr->name))
            item.alias = NamePart{item.expr->name.back().canonical(), true};
        project(*item.expr);
    }
    for (ExprPtr& e : core.groupBy) project(*e);
    if (core.having) project(*core.having);
    if (orderBy) {
        // ORDER BY may name result columns by alias; those stay as they are.
        QSet<QString> aliases;
        // Built after the select list was handled, so it also holds the aliases added there. ORDER
        // BY ENAME then keeps naming the result column ENAME.
        for (const SelectItem& item : core.items)
            if (!item.alias.text.isEmpty()) aliases.insert(item.alias.canonical());
        for (OrderItem& item : *orderBy) {
            const Expr& e = *item.expr;
            if (e.kind == Expr::Kind::Column && e.name.size() == 1 &&
                aliases.contains(e.name[0].canonical()))
                continue;
            project(*item.expr);
        }
    }
    // SELECT COUNT(*) FROM T uses no column, but the inner select still needs an item: it becomes
    // SELECT COUNT(*) over SELECT 1 FROM T with the limit.
    if (inner->items.empty()) {
        SelectItem one;
        one.expr = number(QStringLiteral("1"));
        inner->items.push_back(std::move(one));
    }

    auto query = std::make_unique<Query>();
    query->terms.push_back(QueryTerm{std::move(inner), nullptr});
    auto ref = std::make_unique<TableRef>(TableRef::Kind::Subquery);
    ref->query = std::move(query);
    core.from.clear();
    core.from.push_back(std::move(ref));
}

// SELECT * FROM (SELECT <items> FROM ... WHERE ... LIMIT n) ORDER BY <keys>: a block with *
// keeps its items inside; its ORDER BY names the inner columns by their names.
void limitBeforeOrdering(SelectCore& core, ExprPtr limit, std::vector<OrderItem>& orderBy) {
    // Expects a block without grouping, HAVING or window functions, which the caller checks with
    // needsInnerSelect; the reset of core further down would drop them.
    auto inner = std::make_unique<SelectCore>();
    inner->distinct = core.distinct;
    inner->items = std::move(core.items);
    inner->from = std::move(core.from);
    inner->where = std::move(core.where);
    inner->limit = std::move(limit);
    inner->limitBeforeOuter = true;
    // The table aliases are hidden inside the derived table, so ORDER BY E.SAL has to become ORDER
    // BY SAL.
    for (OrderItem& item : orderBy) {
        forEachNode(*item.expr, [](Expr& node) {
            if (node.kind == Expr::Kind::Column && node.name.size() > 1)
                node.name = Name{node.name.back()};
        });
    }
    // Clears the outer block only after its parts were moved into the inner one.
    core = SelectCore();
    SelectItem all;
    all.expr = std::make_unique<Expr>(Expr::Kind::Star);
    core.items.push_back(std::move(all));
    auto query = std::make_unique<Query>();
    query->terms.push_back(QueryTerm{std::move(inner), nullptr});
    auto ref = std::make_unique<TableRef>(TableRef::Kind::Subquery);
    ref->query = std::move(query);
    core.from.push_back(std::move(ref));
}

}  // namespace

void rewriteRownum(SelectCore& core, std::vector<OrderItem>* orderBy,
                   const std::function<bool(const Name&)>& isPlainColumn) {
    // ROWNUM used only in the select list needs no limit and is left as it is.
    if (!core.where || !mentionsRownum(*core.where)) return;
    std::vector<ExprPtr> kept;
    RownumLimit limits;
    // Only parts joined by AND can be taken out one by one: each must hold by itself, so removing
    // a ROWNUM part and limiting the rows keeps the meaning.
    for (ExprPtr& conjunct : splitConjuncts(std::move(core.where))) {
        if (!mentionsRownum(*conjunct)) {
            kept.push_back(std::move(conjunct));
            continue;
        }
        if (!addLimit(*conjunct, limits))
            throw OracleError(ora::InvalidSqlStatement,
                              QStringLiteral("ROWNUM is supported in WHERE compared with a number "
                                             "or a bind variable (and AND-combined), and in the "
                                             "select list"));
    }
    // Put back before either rewrite below, which moves this WHERE into the inner select. The
    // limit then counts only rows that meet the other conditions.
    core.where = joinConjuncts(std::move(kept));
    // Several conditions all hold: the smallest count.
    ExprPtr limit;
    if (limits.computed.empty()) {
        // The case of ROWNUM >= 1, for example: the condition is already out of the WHERE and
        // nothing takes its place.
        if (!limits.literal) return;  // every row passes
        limit = number(QString::number(*limits.literal));
    } else if (limits.computed.size() == 1 && !limits.literal) {
        limit = std::move(limits.computed.front());
    } else {
        // At least two arguments arrive here, because a single bound value without a literal was
        // handled above. That matters, since MIN of one argument would be an aggregate. ROWNUM <=
        // :N AND ROWNUM < 5 gives MIN(ORA_ROWNUM_LIMIT('<=', :N), 4).
        limit = std::make_unique<Expr>(Expr::Kind::Call);
        limit->name = Name{NamePart{QStringLiteral("MIN"), false}};
        limit->args = std::move(limits.computed);
        if (limits.literal) limit->args.push_back(number(QString::number(*limits.literal)));
    }
    // Rows are numbered as they are read: before grouping, DISTINCT, analytic functions and
    // the ORDER BY of their own block.
    const bool ordered = orderBy && !orderBy->empty();
    bool star = false;
    for (const SelectItem& item : core.items) star = star || item.expr->kind == Expr::Kind::Star;
    // A * cannot be replaced by C1, C2, ..., so the whole select list goes inside. A * combined
    // with DISTINCT or grouping takes the next branch and is refused there.
    if (ordered && star && !needsInnerSelect(core)) {
        limitBeforeOrdering(core, std::move(limit), *orderBy);
    } else if (needsInnerSelect(core) || ordered) {
        // An ORDER BY alone is enough to come here: ROWNUM <= 5 with ORDER BY SAL takes 5 rows as
        // they are read and then sorts those, not the 5 lowest salaries.
        limitBeforeGrouping(core, std::move(limit), orderBy, isPlainColumn);
    } else {
        core.limit = std::move(limit);
    }
}

}  // namespace hostdb::translate
