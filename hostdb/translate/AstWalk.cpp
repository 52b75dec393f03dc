/*
 * Walks a parsed statement by mutual recursion: queries lead to cores, cores to table references
 * and expressions, and an expression that holds a subquery leads back to walkQuery. The visitor
 * gets a core after the subqueries inside it, so a rewrite works on inner parts already rewritten.
 * Nodes are passed by mutable reference and may be changed in place. forEachNode is a separate
 * walk that stays within one query level.
 */
#include "hostdb/translate/AstWalk.h"

namespace hostdb::translate {

namespace {

void walkTableRef(TableRef& ref, const CoreVisitor& visit) {
    if (ref.query) walkQuery(*ref.query, visit);
    if (ref.call) walkExpr(*ref.call, visit);
    if (ref.left) walkTableRef(*ref.left, visit);
    if (ref.right) walkTableRef(*ref.right, visit);
    if (ref.on) walkExpr(*ref.on, visit);
}

void walkOrder(std::vector<OrderItem>& items, const CoreVisitor& visit) {
    for (OrderItem& item : items) walkExpr(*item.expr, visit);
}

void walkCore(SelectCore& core, const CoreVisitor& visit) {
    for (SelectItem& item : core.items) walkExpr(*item.expr, visit);
    for (TableRefPtr& ref : core.from) walkTableRef(*ref, visit);
    if (core.where) walkExpr(*core.where, visit);
    for (ExprPtr& e : core.groupBy) walkExpr(*e, visit);
    if (core.having) walkExpr(*core.having, visit);
}

}  // namespace

void walkQuery(Query& query, const CoreVisitor& visit) {
    for (CommonTable& table : query.with) walkQuery(*table.query, visit);
    for (QueryTerm& term : query.terms) {
        if (term.nested) {
            walkQuery(*term.nested, visit);
        } else {
            walkCore(*term.core, visit);
            // Runs after walkCore has finished its loops, so the visitor may restructure this
            // core's lists. It must not add or remove query.terms, which is still being iterated.
            // ORDER BY, LIMIT and OFFSET are walked later, as the visitor left them.
            visit(*term.core, query);
        }
    }
    walkOrder(query.orderBy, visit);
    if (query.limit) walkExpr(*query.limit, visit);
    if (query.offset) walkExpr(*query.offset, visit);
}

void walkExpr(Expr& expr, const CoreVisitor& visit) {
    if (expr.query) walkQuery(*expr.query, visit);
    // Argument slots may be null and are skipped; the window and order lists are dereferenced
    // unchecked and must hold no null.
    for (ExprPtr& arg : expr.args)
        if (arg) walkExpr(*arg, visit);
    if (expr.over) {
        for (ExprPtr& e : expr.over->partitionBy) walkExpr(*e, visit);
        walkOrder(expr.over->orderBy, visit);
    }
    walkOrder(expr.order, visit);
}

void walkInsert(InsertStatement& s, const CoreVisitor& visit) {
    for (std::vector<ExprPtr>& row : s.values)
        for (ExprPtr& e : row) walkExpr(*e, visit);
    if (s.query) walkQuery(*s.query, visit);
}

void walkUpdate(UpdateStatement& s, const CoreVisitor& visit) {
    for (Assignment& a : s.assignments) walkExpr(*a.value, visit);
    if (s.where) walkExpr(*s.where, visit);
}

void walkDelete(DeleteStatement& s, const CoreVisitor& visit) {
    if (s.where) walkExpr(*s.where, visit);
}

void forEachNode(Expr& expr, const std::function<void(Expr&)>& visit) {
    // The node is visited before its children are read, so arguments the visitor puts in are
    // walked too. expr.query is not followed: a subquery node is seen, its inside is not.
    visit(expr);
    for (ExprPtr& arg : expr.args)
        if (arg) forEachNode(*arg, visit);
    if (expr.over) {
        for (ExprPtr& e : expr.over->partitionBy) forEachNode(*e, visit);
        for (OrderItem& item : expr.over->orderBy) forEachNode(*item.expr, visit);
    }
    for (OrderItem& item : expr.order) forEachNode(*item.expr, visit);
}

}  // namespace hostdb::translate
