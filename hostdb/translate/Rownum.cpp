#include "hostdb/translate/Rownum.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/translate/AstWalk.h"
#include "hostdb/translate/OuterJoins.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace hostdb::translate {

namespace {

bool isRownum(const Expr& e) {
    return e.kind == Expr::Kind::Column && e.name.size() == 1 && !e.name[0].quoted &&
           e.name[0].text.toUpper() == QLatin1String("ROWNUM");
}

bool mentionsRownum(Expr& e) {
    bool found = false;
    forEachNode(e, [&](Expr& node) { found = found || isRownum(node); });
    return found;
}

ExprPtr number(const QString& text) {
    auto e = std::make_unique<Expr>(Expr::Kind::Number);
    e->text = text;
    return e;
}

// The LIMIT a ROWNUM comparison stands for, or null when the condition is something else.
ExprPtr limitOf(Expr& condition) {
    if (condition.kind != Expr::Kind::Binary || condition.args.size() != 2) return nullptr;
    QString op = condition.text;
    std::size_t valueSide = 1;
    if (isRownum(*condition.args[1]) && !isRownum(*condition.args[0])) {
        valueSide = 0;
        if (op == QLatin1String("<"))
            op = QStringLiteral(">");
        else if (op == QLatin1String(">"))
            op = QStringLiteral("<");
        else if (op == QLatin1String("<="))
            op = QStringLiteral(">=");
        else if (op == QLatin1String(">="))
            op = QStringLiteral("<=");
    } else if (!isRownum(*condition.args[0])) {
        return nullptr;
    }
    ExprPtr& value = condition.args[valueSide];
    if (value->kind != Expr::Kind::Number && value->kind != Expr::Kind::Bind) return nullptr;
    const bool literal = value->kind == Expr::Kind::Number;
    const double n = literal ? value->text.toDouble() : 0;
    if (op == QLatin1String("=")) {
        if (literal) return number(n == 1 ? QStringLiteral("1") : QStringLiteral("0"));
        // ROWNUM = :n holds for the first row only when :n is 1.
        auto e = std::make_unique<Expr>(Expr::Kind::Case);
        auto test = std::make_unique<Expr>(Expr::Kind::Binary);
        test->text = QStringLiteral("=");
        test->args.push_back(std::move(value));
        test->args.push_back(number(QStringLiteral("1")));
        e->args.push_back(std::move(test));
        e->args.push_back(number(QStringLiteral("1")));
        e->args.push_back(number(QStringLiteral("0")));
        e->hasElse = true;
        return e;
    }
    if (op == QLatin1String("<=")) {
        if (literal) return number(QString::number(std::max(0.0, std::floor(n))));
        return std::move(value);
    }
    if (op == QLatin1String("<")) {
        if (literal) return number(QString::number(std::max(0.0, std::ceil(n) - 1)));
        auto e = std::make_unique<Expr>(Expr::Kind::Binary);
        e->text = QStringLiteral("-");
        e->args.push_back(std::move(value));
        e->args.push_back(number(QStringLiteral("1")));
        return e;
    }
    return nullptr;
}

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

bool needsInnerSelect(SelectCore& core) {
    if (core.distinct || !core.groupBy.empty() || core.having) return true;
    for (SelectItem& item : core.items)
        if (isAggregateOrWindow(*item.expr)) return true;
    return false;
}

// SELECT <items over columns> FROM (SELECT <columns> FROM ... WHERE ... LIMIT n) ...
void limitBeforeGrouping(SelectCore& core, ExprPtr limit, std::vector<OrderItem>* orderBy,
                         const std::function<bool(const Name&)>& isPlainColumn) {
    auto inner = std::make_unique<SelectCore>();
    inner->from = std::move(core.from);
    inner->where = std::move(core.where);
    inner->limit = std::move(limit);

    QHash<QString, QString> aliasOf;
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
    for (const TableRefPtr& ref : inner->from) collectAliases(*ref, limitedTables);
    auto projectCorrelated = [&](Query& nested) {
        walkQuery(nested, [&](SelectCore& c, Query&) {
            QSet<QString> own;
            for (const TableRefPtr& ref : c.from) collectAliases(*ref, own);
            auto visit = [&](Expr& root) {
                forEachNode(root, [&](Expr& node) {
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
            if (node.query) projectCorrelated(*node.query);
            if (node.kind == Expr::Kind::Column && isPlainColumn(node.name)) replace(node);
        });
    };
    for (SelectItem& item : core.items) {
        if (item.expr->kind == Expr::Kind::Star)
            throw OracleError(ora::InvalidSqlStatement,
                              QStringLiteral("ROWNUM with * in a grouped select is not supported"));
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

}  // namespace

void rewriteRownum(SelectCore& core, std::vector<OrderItem>* orderBy,
                   const std::function<bool(const Name&)>& isPlainColumn) {
    if (!core.where || !mentionsRownum(*core.where)) return;
    std::vector<ExprPtr> kept;
    ExprPtr limit;
    for (ExprPtr& conjunct : splitConjuncts(std::move(core.where))) {
        if (ExprPtr l = mentionsRownum(*conjunct) ? limitOf(*conjunct) : nullptr) {
            limit = std::move(l);
            continue;
        }
        if (mentionsRownum(*conjunct))
            throw OracleError(ora::InvalidSqlStatement,
                              QStringLiteral("ROWNUM is supported as ROWNUM = 1, ROWNUM < n and "
                                             "ROWNUM <= n in WHERE, and in the select list"));
        kept.push_back(std::move(conjunct));
    }
    core.where = joinConjuncts(std::move(kept));
    if (needsInnerSelect(core)) {
        limitBeforeGrouping(core, std::move(limit), orderBy, isPlainColumn);
    } else {
        core.limit = std::move(limit);
    }
}

}  // namespace hostdb::translate
