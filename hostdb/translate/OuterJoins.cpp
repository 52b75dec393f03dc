/*
 * Turns (+) conditions into LEFT JOINs in three steps: WHERE is split at its ANDs, each marked
 * condition is filed under the FROM item it makes optional, and the FROM list is rebuilt with
 * those items joined once the tables they need are placed. For FROM a, b WHERE a.id = b.id(+) AND
 * b.k(+) = 1, both conditions go to item 1, which depends on item 0, giving a LEFT JOIN b with
 * both in ON and no WHERE. Items are known by their index in core.from, which therefore keeps its
 * size until the end.
 */
#include "hostdb/translate/OuterJoins.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/translate/AstWalk.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>
#include <set>

namespace hostdb::translate {

namespace {

bool hasOuterMarker(Expr& e) {
    bool found = false;
    forEachNode(e, [&](Expr& node) {
        if (node.kind == Expr::Kind::Column && node.outerJoin) found = true;
    });
    return found;
}

// What one optional FROM item has gathered: its ON conditions, and the indexes of the other items
// these name, which must be placed before it.
struct OuterTable {
    std::vector<ExprPtr> conditions;
    std::set<std::size_t> dependsOn;
};

}  // namespace

void collectAliases(const TableRef& ref, QSet<QString>& aliases) {
    switch (ref.kind) {
        case TableRef::Kind::Join:
            collectAliases(*ref.left, aliases);
            collectAliases(*ref.right, aliases);
            return;
        case TableRef::Kind::Table:
            // An alias hides the table's own name, so only one of the two is entered.
            aliases.insert(ref.alias.text.isEmpty() ? ref.name.back().canonical()
                                                    : ref.alias.canonical());
            return;
        default:
            if (!ref.alias.text.isEmpty()) aliases.insert(ref.alias.canonical());
    }
}

std::vector<ExprPtr> splitConjuncts(ExprPtr condition) {
    std::vector<ExprPtr> out;
    if (!condition) return out;
    // A parenthesis is a node of its own and stops the split: (a AND b) AND c gives two
    // conditions, not three.
    if (condition->kind == Expr::Kind::Binary && condition->text == QLatin1String("AND")) {
        for (ExprPtr& side : condition->args)
            for (ExprPtr& c : splitConjuncts(std::move(side))) out.push_back(std::move(c));
        return out;
    }
    out.push_back(std::move(condition));
    return out;
}

ExprPtr joinConjuncts(std::vector<ExprPtr> conjuncts) {
    ExprPtr result;
    for (ExprPtr& c : conjuncts) {
        // Null entries are skipped, so they never become an operand of AND.
        if (!c) continue;
        if (!result) {
            result = std::move(c);
            continue;
        }
        auto both = std::make_unique<Expr>(Expr::Kind::Binary);
        both->text = QStringLiteral("AND");
        both->args.push_back(std::move(result));
        both->args.push_back(std::move(c));
        result = std::move(both);
    }
    return result;
}

void rewriteOuterJoins(SelectCore& core) {
    // Without a marker the tree is left untouched. Past this point its parts are moved out, so a
    // core for which an error is thrown must not be used again.
    if (!core.where || !hasOuterMarker(*core.where)) return;

    // Which FROM item answers to each table name or alias.
    QHash<QString, std::size_t> owner;
    for (std::size_t i = 0; i < core.from.size(); ++i) {
        QSet<QString> aliases;
        collectAliases(*core.from[i], aliases);
        for (const QString& a : aliases) owner.insert(a, i);
    }
    auto itemOf = [&](const Expr& column) -> std::optional<std::size_t> {
        if (column.name.size() < 2) {
            // An unqualified column: unambiguous only when one table is the other side.
            return std::nullopt;
        }
        // The part before the column is the table: s.t.c looks up t.
        const auto it = owner.constFind(column.name[column.name.size() - 2].canonical());
        if (it == owner.constEnd()) return std::nullopt;
        return it.value();
    };

    std::vector<ExprPtr> kept;
    std::map<std::size_t, OuterTable> outer;
    for (ExprPtr& conjunct : splitConjuncts(std::move(core.where))) {
        if (!hasOuterMarker(*conjunct)) {
            kept.push_back(std::move(conjunct));
            continue;
        }
        std::optional<std::size_t> outerItem;
        std::set<std::size_t> others;
        bool unqualifiedMarked = false;
        forEachNode(*conjunct, [&](Expr& node) {
            if (node.kind == Expr::Kind::Column) {
                const auto item = itemOf(node);
                if (node.outerJoin) {
                    if (!item) {
                        unqualifiedMarked = true;
                    } else if (outerItem && *outerItem != *item) {
                        throw OracleError(1468, QStringLiteral("a predicate may reference only "
                                                               "one outer-joined table"));
                    } else {
                        outerItem = item;
                    }
                    // The mark is cleared as it is used, since the condition becomes an ordinary
                    // ON term. The OR test below needs the marks under it still set, so an OR has
                    // to be reached before its columns.
                    node.outerJoin = false;
                } else if (item) {
                    others.insert(*item);
                }
            } else if (node.kind == Expr::Kind::Binary && node.text == QLatin1String("OR")) {
                if (hasOuterMarker(node))
                    throw OracleError(1719, QStringLiteral("outer join operator (+) not allowed "
                                                           "in operand of OR or IN"));
            }
        });
        if (unqualifiedMarked && !outerItem) {
            // col(+) = t.x with two tables: the marked column belongs to the other one.
            if (core.from.size() == 2 && others.size() == 1)
                outerItem = *others.begin() == 0 ? 1 : 0;
            else
                throw OracleError(918, QStringLiteral("column ambiguously defined"));
        }
        // An unmarked column of the same table, as in b.x(+) = b.y, must not make the item wait
        // for itself.
        others.erase(*outerItem);
        OuterTable& table = outer[*outerItem];
        table.conditions.push_back(std::move(conjunct));
        table.dependsOn.insert(others.begin(), others.end());
    }
    core.where = joinConjuncts(std::move(kept));

    // Tables keep their order as far as they can; an outer table joins as soon as the tables
    // its conditions name are in place (the column order of SELECT * depends on it).
    std::vector<TableRefPtr> from;
    std::set<std::size_t> placed;
    std::vector<std::size_t> waiting;
    auto joinWaiting = [&] {
        for (bool progress = true; progress;) {
            progress = false;
            for (auto it = waiting.begin(); it != waiting.end(); ++it) {
                const std::set<std::size_t>& needs = outer[*it].dependsOn;
                // A LEFT JOIN needs a left side, so an optional table listed first waits: FROM b,
                // a with b optional becomes a LEFT JOIN b.
                if (from.empty() ||
                    !std::includes(placed.begin(), placed.end(), needs.begin(), needs.end()))
                    continue;
                auto join = std::make_unique<TableRef>(TableRef::Kind::Join);
                join->joinType = QStringLiteral("LEFT JOIN");
                join->left = std::move(from.back());
                join->right = std::move(core.from[*it]);
                join->on = joinConjuncts(std::move(outer[*it].conditions));
                from.back() = std::move(join);
                placed.insert(*it);
                waiting.erase(it);
                progress = true;
                // The erase has invalidated the iterator, so the scan starts over; the newly
                // placed table may also have freed an earlier one.
                break;
            }
        }
    };
    for (std::size_t i = 0; i < core.from.size(); ++i) {
        if (outer.count(i) == 0) {
            from.push_back(std::move(core.from[i]));
            placed.insert(i);
        } else {
            waiting.push_back(i);
        }
        joinWaiting();
    }
    // Left over are tables that wait for each other, as with a.x = b.x(+) AND a.y(+) = b.y.
    if (!waiting.empty())
        throw OracleError(1416, QStringLiteral("two tables cannot be outer-joined to each other"));
    core.from = std::move(from);
}

}  // namespace hostdb::translate
