/*
 * Walks a statement's tree depth first and keeps the shared scope stack in step with the block
 * being read, so that the callbacks resolve names against the right tables. query() and core()
 * reach each other through expr() and tableRef(), so a subquery at any depth still sees the blocks
 * around it. Each push has its pop in the same method, which leaves the stack as it was when a
 * walk returns normally.
 */
#include "hostdb/translate/NameWalk.h"

namespace hostdb::translate {

void NameWalk::query(const Query& q) {
    for (const CommonTable& t : q.with) query(*t.query);
    scopes_.pushWith(q.with);
    for (const QueryTerm& term : q.terms) {
        if (term.nested)
            query(*term.nested);
        else
            core(*term.core);
    }
    // ORDER BY of a single block names that block's columns.
    const bool single = q.terms.size() == 1 && q.terms[0].core;
    // core() has popped this FROM already, so the sort keys need it pushed again; after a UNION no
    // block's tables are put in scope here.
    if (single) scopes_.push(q.terms[0].core->from);
    order(q.orderBy);
    if (single) scopes_.pop();
    if (q.limit) expr(*q.limit);
    if (q.offset) expr(*q.offset);
    scopes_.popWith(q.with.size());
}

void NameWalk::core(const SelectCore& c) {
    // Derived tables see no column of their own block.
    for (const TableRefPtr& ref : c.from) tableRef(*ref, false);
    scopes_.push(c.from);
    // The second pass visits ON conditions alone, as these may name the tables just pushed.
    for (const TableRefPtr& ref : c.from) tableRef(*ref, true);
    for (const SelectItem& item : c.items) expr(*item.expr);
    if (c.where) expr(*c.where);
    for (const ExprPtr& e : c.groupBy) expr(*e);
    if (c.having) expr(*c.having);
    if (c.limit) expr(*c.limit);
    scopes_.pop();
}

void NameWalk::tableRef(const TableRef& ref, bool conditions) {
    switch (ref.kind) {
        case TableRef::Kind::Table:
            if (!conditions && table_) table_(ref.name, scopes_);
            return;
        case TableRef::Kind::Subquery:
            if (!conditions) query(*ref.query);
            return;
        case TableRef::Kind::Function:
            if (!conditions) expr(*ref.call);
            return;
        case TableRef::Kind::Join:
            tableRef(*ref.left, conditions);
            tableRef(*ref.right, conditions);
            if (conditions && ref.on) expr(*ref.on);
            return;
    }
}

void NameWalk::expr(const Expr& e) {
    if (e.kind == Expr::Kind::Column) visit_(e, scopes_);
    if (e.query) query(*e.query);
    // An argument may be null: the parser leaves TRIM's character set empty when none is written.
    for (const ExprPtr& arg : e.args)
        if (arg) expr(*arg);
    if (e.over) {
        for (const ExprPtr& p : e.over->partitionBy) expr(*p);
        order(e.over->orderBy);
    }
    order(e.order);
}

void NameWalk::order(const std::vector<OrderItem>& items) {
    for (const OrderItem& item : items) expr(*item.expr);
}

void NameWalk::insert(const InsertStatement& s) {
    // No table is pushed, so VALUES cannot refer to columns of the target.
    if (table_) table_(s.table, scopes_);
    for (const std::vector<ExprPtr>& row : s.values)
        for (const ExprPtr& e : row) expr(*e);
    if (s.query) query(*s.query);
}

void NameWalk::update(const UpdateStatement& s) {
    if (table_) table_(s.table, scopes_);
    scopes_.pushTable(s.table, s.alias);
    // The assigned columns themselves are not reported, only the values.
    for (const Assignment& a : s.assignments) expr(*a.value);
    if (s.where) expr(*s.where);
    scopes_.pop();
}

void NameWalk::remove(const DeleteStatement& s) {
    if (table_) table_(s.table, scopes_);
    scopes_.pushTable(s.table, s.alias);
    if (s.where) expr(*s.where);
    scopes_.pop();
}

}  // namespace hostdb::translate
