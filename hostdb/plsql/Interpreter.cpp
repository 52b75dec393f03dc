/*
 * Executes a parsed PL/SQL block by walking its statement tree, asking the session for whatever
 * cannot be settled locally. runBlock() builds a Frame, fills it from the declarations and runs
 * the statements; names are looked up from the current Frame outwards. Expressions stay source
 * text: render() swaps references for bind parameters, and evaluate() and condition() query the
 * result unless a shortcut applies. EXIT, CONTINUE and RETURN travel up as Flow values, errors as
 * OracleError until a handler matches. Implicit cursor state, assigned binds and the stack of
 * handled errors are shared by the nested blocks of one run.
 */
#include "hostdb/plsql/Interpreter.h"

#include "hostdb/core/PackageRegistry.h"
#include "hostdb/plsql/PlsqlErrors.h"
#include "hostdb/plsql/ValueConversion.h"

#include <optional>

namespace hostdb::plsql {

namespace {

// A user-defined exception in flight: an OracleError that also knows which declaration
// it was raised from, so that only its own handler (or OTHERS) catches it.
class RaisedException : public OracleError {
  public:
    RaisedException(int code, const QString& message, QString id)
        : OracleError(code, message), id_(std::move(id)) {}
    const QString& id() const { return id_; }

  private:
    QString id_;
};

// A copy of the error a handler is working on, needed because the exception object is gone once
// runBlock() leaves its catch clause. The code is positive, as in OracleError: 20001 here is what
// SQLCODE reports as -20001.
struct Caught {
    int code = 0;
    QString message;
    QString userId;  // set for user-defined exceptions
};

// A record keeps its data in `fields` and `values`, two lists matched by index, and leaves `value`
// unused; other types use `value` alone.
struct Variable {
    VarType type;
    QVariant value;
    bool constant = false;
    bool notNull = false;
    QStringList fields;  // records
    QVariantList values;
};

struct Frame;

// `home` is the frame that declares the cursor, so the query sees the names in scope there and not
// those at the OPEN. `next` is the index of the row the next FETCH takes, and `count` the number
// of rows handed out so far. `found` is empty until the first fetch, which makes %FOUND NULL.
struct CursorState {
    const Declaration* declaration = nullptr;
    Frame* home = nullptr;
    bool open = false;
    ResultSet rows;
    int next = 0;
    qint64 count = 0;
    std::optional<bool> found;
};

// One scope: a block, a loop's variable or a cursor's parameters. Frames live on the C++ stack and
// point at their parents, and a CursorState points back at its own frame, so a frame must stay at
// its address while anything inside it runs.
struct Frame {
    Frame* parent = nullptr;
    QHash<QString, Variable> variables;
    QHash<QString, CursorState> cursors;
};

// How a statement ended. Anything but Normal stops the statement lists it passes through until a
// loop claims it; an empty label means the nearest loop. RETURN is claimed by no loop and so ends
// the whole run.
enum class FlowKind { Normal, Exit, Continue, Return };
struct Flow {
    FlowKind kind = FlowKind::Normal;
    QString label;
};

// The flag is needed because a NULL QVariant cannot show that it came from a BOOLEAN, which
// render() has to write as a condition and not as a bind parameter.
struct RefValue {
    QVariant value;
    bool boolean = false;
};

// Text for exceptions that RAISE or a CASE statement throws by code alone. A code that is not
// listed gets an empty message but is still thrown.
QString standardMessage(int code) {
    switch (code) {
        case ora::NoDataFound:
            return QStringLiteral("no data found");
        case ora::TooManyRows:
            return QStringLiteral("exact fetch returns more than requested number of rows");
        case ora::DivisorIsZero:
            return QStringLiteral("divisor is equal to zero");
        case ora::UniqueConstraint:
            return QStringLiteral("unique constraint violated");
        case ora::NumericOrValueError:
            return QStringLiteral("PL/SQL: numeric or value error");
        case ora::InvalidNumber:
            return QStringLiteral("invalid number");
        case 1001:
            return QStringLiteral("invalid cursor");
        case 6511:
            return QStringLiteral("PL/SQL: cursor already open");
        case ora::InvalidUserPassword:
            return QStringLiteral("invalid username/password; logon denied");
        case 51:
            return QStringLiteral("timeout occurred while waiting for a resource");
        case 6501:
            return QStringLiteral("PL/SQL: program error");
        case 6500:
            return QStringLiteral("PL/SQL: storage error");
        case 6504:
            return QStringLiteral(
                "PL/SQL: Return types of Result Set variables or query do not match");
        case 6592:
            return QStringLiteral("CASE not found while executing CASE statement");
        default:
            return QString();
    }
}

OracleError invalidCursor() {
    return OracleError(1001, QStringLiteral("invalid cursor"));
}

}  // namespace

// Holds references to the session, program and binds, so the caller must keep all three alive as
// long as the interpreter. Assignments go straight into `binds`, even if the block fails later;
// BlockRunner passes a working copy, which leaves its caller's binds untouched on failure.
struct Interpreter::Impl {
    Session& session;
    const Program& program;
    Binds& binds;
    TransactionHooks hooks;
    QSet<QString> assigned;
    // SQL%FOUND and SQL%ROWCOUNT, empty (NULL) until a SELECT INTO or DML statement sets them.
    std::optional<bool> sqlFound;
    std::optional<qint64> sqlRowCount;
    // One entry for each handler now running, innermost last. SQLCODE, SQLERRM and a bare RAISE
    // look at the last entry; an empty stack means no handler is active.
    std::vector<Caught> handling;

    Impl(Session& s, const Program& p, Binds& b, TransactionHooks h)
        : session(s), program(p), binds(b), hooks(std::move(h)) {}

    const Token& tok(int i) const { return program.tokens[static_cast<size_t>(i)]; }

    // ---- names --------------------------------------------------------------------------
    static Variable& variable(Frame& frame, const QString& name) {
        // The innermost declaration wins, so a nested block's name hides the same name outside.
        // The reference points into the frame's hash and holds while statements run, because
        // variables are inserted when a frame is set up and not by assignments.
        for (Frame* f = &frame; f != nullptr; f = f->parent) {
            auto it = f->variables.find(name);
            if (it != f->variables.end()) return it.value();
        }
        throw undeclaredIdentifier(name);
    }
    static CursorState& cursor(Frame& frame, const QString& name) {
        for (Frame* f = &frame; f != nullptr; f = f->parent) {
            auto it = f->cursors.find(name);
            if (it != f->cursors.end()) return it.value();
        }
        throw undeclaredIdentifier(name);
    }

    // Reads the live binds, so an assignment made earlier in the block is seen here. A name that
    // was not supplied is an error; a supplied NULL is not.
    QVariant bindValue(const QString& name) const {
        auto it = binds.constFind(name);
        if (it == binds.constEnd())
            throw OracleError(ora::NotAllVariablesBound, QStringLiteral("not all variables bound"));
        return it.value();
    }

    // An empty optional becomes a NULL that is still marked as BOOLEAN.
    static RefValue boolean(std::optional<bool> b) {
        return RefValue{b ? QVariant(*b) : QVariant(), true};
    }

    RefValue refValue(const Ref& ref, Frame& frame) {
        switch (ref.kind) {
            case Ref::Kind::Variable: {
                const Variable& v = variable(frame, ref.name);
                // A whole record has no single value to bind, so using it in an expression is a
                // type error.
                if (v.type.base == VarType::Base::Record)
                    throw compileError(QStringLiteral("PLS-00382: expression '%1' is of wrong type")
                                           .arg(ref.name));
                return RefValue{v.value, v.type.base == VarType::Base::Boolean};
            }
            case Ref::Kind::Field: {
                const Variable& v = variable(frame, ref.name);
                const qsizetype i = v.fields.indexOf(ref.member);
                if (i < 0) throw undeclaredComponent(ref.member);
                // QList::value() gives an invalid QVariant, hence NULL, for an index past the end
                // of the values.
                return RefValue{v.values.value(i), false};
            }
            case Ref::Kind::Bind:
                return RefValue{bindValue(ref.name), false};
            case Ref::Kind::SqlAttribute:
                if (ref.member == QLatin1String("FOUND")) return boolean(sqlFound);
                if (ref.member == QLatin1String("NOTFOUND"))
                    return boolean(sqlFound ? std::optional<bool>(!*sqlFound) : std::nullopt);
                // The implicit cursor is closed by the time its statement ends, so SQL%ISOPEN is
                // false in every case. Whatever attribute is left after these tests is answered
                // with the row count.
                if (ref.member == QLatin1String("ISOPEN")) return boolean(false);
                return RefValue{sqlRowCount ? QVariant(*sqlRowCount) : QVariant(), false};
            case Ref::Kind::CursorAttribute: {
                const CursorState& c = cursor(frame, ref.name);
                if (ref.member == QLatin1String("ISOPEN")) return boolean(c.open);
                // %ISOPEN is answered above because it is the one attribute a closed cursor has;
                // the others raise ORA-01001.
                if (!c.open) throw invalidCursor();
                if (ref.member == QLatin1String("FOUND")) return boolean(c.found);
                if (ref.member == QLatin1String("NOTFOUND"))
                    return boolean(c.found ? std::optional<bool>(!*c.found) : std::nullopt);
                return RefValue{QVariant(c.count), false};
            }
            case Ref::Kind::Boolean:
                return boolean(ref.name == QLatin1String("TRUE"));
            case Ref::Kind::SqlCode:
                return RefValue{QVariant(sqlCode()), false};
            case Ref::Kind::SqlErrm:
                return RefValue{QVariant(sqlErrm()), false};
            case Ref::Kind::Drop:
                break;
        }
        return {};
    }

    // Gives 0 outside a handler, 1 for a user-defined exception without a code of its own, 100 for
    // NO_DATA_FOUND and otherwise the negated code, so an error stored as 20001 reads -20001.
    qlonglong sqlCode() const {
        if (handling.empty()) return 0;
        const Caught& c = handling.back();
        if (!c.userId.isEmpty() && program.exceptions.value(c.userId).code == 0) return 1;
        if (c.code == ora::NoDataFound) return 100;
        return -c.code;
    }
    QString sqlErrm() const {
        if (handling.empty()) return QStringLiteral("ORA-0000: normal, successful completion");
        const Caught& c = handling.back();
        // The same test as in sqlCode(), so that code and text agree: such an exception travels
        // with code 6510, which must not show here.
        if (!c.userId.isEmpty() && program.exceptions.value(c.userId).code == 0)
            return QStringLiteral("User-Defined Exception");
        return OracleError(c.code, c.message).text();
    }

    // ---- text and values ----------------------------------------------------------------
    struct Rendered {
        QString sql;
        Binds binds;
    };

    // The fragment's text with every reference replaced: values become bind parameters
    // (:HDB_P1, :HDB_P2 ...), BOOLEAN values become conditions SQL understands.
    Rendered render(const Fragment& f, Frame& frame) {
        // Walks the references in text order, with `at` as the offset where the uncopied source
        // begins, so they must be sorted and must not overlap. Each value gets a parameter of its
        // own even when a name repeats: x + x becomes :HDB_P1 + :HDB_P2, both bound to the value
        // of x.
        Rendered r;
        const QString& text = program.text;
        qsizetype at = tok(f.first).begin;
        int n = 0;
        for (const Ref& ref : f.refs) {
            r.sql += text.mid(at, tok(ref.first).begin - at);
            at = tok(ref.last).end;
            // A dropped reference leaves a space, so that the words on either side do not run
            // together.
            if (ref.kind == Ref::Kind::Drop) {
                r.sql += u' ';
                continue;
            }
            const RefValue v = refValue(ref, frame);
            if (v.boolean) {
                const auto b = toBoolean(v.value);
                // A NULL BOOLEAN must be neither true nor false in SQL, and a comparison with NULL
                // gives just that: NOT (1=NULL) is still unknown, whereas NOT (1=0) would be true.
                r.sql += !b   ? QStringLiteral("(1=NULL)")
                         : *b ? QStringLiteral("(1=1)")
                              : QStringLiteral("(1=0)");
                continue;
            }
            const QString name = QStringLiteral("HDB_P%1").arg(++n);
            r.binds.insert(name, v.value);
            r.sql += u':' + name;
        }
        r.sql += text.mid(at, tok(f.last).end - at);
        return r;
    }

    // True when the fragment is nothing but one reference, so that its value can be taken without
    // SQL. A dropped reference has no value and does not count.
    bool wholeRef(const Fragment& f) const {
        return f.refs.size() == 1 && f.refs.front().first == f.first &&
               f.refs.front().last == f.last && f.refs.front().kind != Ref::Kind::Drop;
    }

    // Literals need no round trip through SQL: 12, -20001, 'text', NULL.
    std::optional<QVariant> literal(const Fragment& f) const {
        if (!f.refs.isEmpty()) return std::nullopt;
        // A minus sign and its number are two tokens, so -20001 needs this case. A longer
        // expression such as 1 - 2 is not a literal and goes on to SQL.
        if (f.last == f.first + 1 && tok(f.first).isSymbol("-") &&
            tok(f.last).type == Token::Type::Number)
            return numberLiteral(u'-' + tok(f.last).text);
        if (f.first != f.last) return std::nullopt;
        const Token& t = tok(f.first);
        if (t.type == Token::Type::Number) return numberLiteral(t.text);
        // Oracle treats '' as NULL.
        if (t.type == Token::Type::String) return t.text.isEmpty() ? QVariant() : QVariant(t.text);
        if (t.isWord("NULL")) return QVariant();
        return std::nullopt;
    }

    // Tries the cheap ways first, a literal and then a single reference, and otherwise selects the
    // expression from DUAL, so that operators and functions are computed by the session. The
    // BOOLEAN mark is lost here; code that needs TRUE, FALSE or NULL calls condition().
    QVariant evaluate(const Fragment& f, Frame& frame) {
        if (auto value = literal(f)) return *value;
        if (wholeRef(f)) return refValue(f.refs.front(), frame).value;
        const Rendered r = render(f, frame);
        const ResultSet rs = session.query(
            QStringLiteral("SELECT ") + r.sql + QStringLiteral(" FROM DUAL"), r.binds);
        if (rs.rows.isEmpty()) return {};
        return rs.rows.front().value(0);
    }

    // Three-valued: an empty optional means NULL. The shortcuts cover a lone BOOLEAN, NOT before
    // one, and a NULL test of a single reference; other text goes to SQL, as does a lone reference
    // that is not BOOLEAN.
    std::optional<bool> condition(const Fragment& f, Frame& frame) {
        if (wholeRef(f)) {
            const RefValue v = refValue(f.refs.front(), frame);
            if (v.boolean) return toBoolean(v.value);
        }
        if (f.refs.size() == 1 && f.refs.front().kind != Ref::Kind::Drop) {
            const Ref& ref = f.refs.front();
            // NOT x
            if (ref.first == f.first + 1 && ref.last == f.last && tok(f.first).isWord("NOT")) {
                const RefValue v = refValue(ref, frame);
                if (v.boolean) {
                    const auto b = toBoolean(v.value);
                    return b ? std::optional<bool>(!*b) : std::nullopt;
                }
            }
            // x IS [NOT] NULL
            if (ref.first == f.first && tok(f.last).isWord("NULL") &&
                tok(ref.last + 1).isWord("IS")) {
                // With x as token 5, x IS NULL ends at token 7 (5 + 2) and x IS NOT NULL at token
                // 8 (5 + 3). Any other length means there is more to the condition, and it is left
                // to SQL.
                const bool negated = tok(ref.last + 2).isWord("NOT");
                if (ref.last + (negated ? 3 : 2) == f.last) {
                    const QVariant v = refValue(ref, frame).value;
                    // An empty string counts as NULL, in line with literal() and assign().
                    const bool isNull =
                        !v.isValid() || v.isNull() ||
                        (v.typeId() == QMetaType::QString && v.toString().isEmpty());
                    return negated ? !isNull : isNull;
                }
            }
        }
        // The condition as a value (1, 0 or NULL), so that it is evaluated once: a sequence or
        // a routine it calls advances or runs once.
        const Rendered r = render(f, frame);
        const ResultSet rs =
            session.query(QStringLiteral("SELECT (%1) FROM DUAL").arg(r.sql), r.binds);
        if (rs.rows.isEmpty()) return std::nullopt;
        const QVariant v = rs.rows.front().value(0);
        if (!v.isValid() || v.isNull()) return std::nullopt;
        return v.toLongLong() != 0;
    }

    // IF, WHILE, EXIT WHEN and searched CASE treat a NULL condition like FALSE.
    bool isTrue(const Fragment& f, Frame& frame) { return condition(f, frame).value_or(false); }

    // ---- assignment ---------------------------------------------------------------------
    bool isBooleanTarget(const Target& t, Frame& frame) {
        return t.kind == Target::Kind::Variable &&
               variable(frame, t.name).type.base == VarType::Base::Boolean;
    }

    // A BOOLEAN variable gets its value from condition(), which yields true, false or NULL for
    // text such as a > b. Other targets, record fields and binds included, take the plain value.
    QVariant valueFor(const Target& t, const Fragment& f, Frame& frame) {
        if (isBooleanTarget(t, frame)) {
            const auto b = condition(f, frame);
            return b ? QVariant(*b) : QVariant();
        }
        return evaluate(f, frame);
    }

    SessionFormats formats() const { return SessionFormats::of(&session); }

    // Converts first and tests afterwards, so that a value which turns to NULL in the conversion
    // is refused for NOT NULL too. If either step throws, the old value stays. CONSTANT is not
    // tested here, since elaborate() and openQuery() store the first value of constants through
    // this method.
    void setVariable(Variable& v, const QVariant& value) const {
        QVariant converted = coerce(value, v.type, formats());
        if (v.notNull && (!converted.isValid() || converted.isNull()))
            throw valueError(QStringLiteral("NULL assigned to a NOT NULL variable"));
        v.value = std::move(converted);
    }

    void assign(const Target& t, const QVariant& value, Frame& frame) {
        switch (t.kind) {
            case Target::Kind::Variable:
                setVariable(variable(frame, t.name), value);
                return;
            case Target::Kind::Field: {
                Variable& record = variable(frame, t.name);
                qsizetype i = record.fields.indexOf(t.member);
                if (i < 0) {
                    // A record type with declared fields accepts no new names. One without a field
                    // list gains the field on its first assignment, with a NULL slot that keeps
                    // both lists the same length.
                    if (!record.type.fields.isEmpty()) throw undeclaredComponent(t.member);
                    record.fields.append(t.member);
                    record.values.append(QVariant());
                    i = record.fields.size() - 1;
                }
                // Field values are stored without conversion, except that an empty string becomes
                // NULL.
                record.values[i] = (!value.isValid() || (value.typeId() == QMetaType::QString &&
                                                         value.toString().isEmpty()))
                                       ? QVariant()
                                       : value;
                return;
            }
            case Target::Kind::Bind:
                // The name is noted even when the value is the same as before; BlockRunner copies
                // the noted binds back to its caller when the block succeeds.
                binds.insert(t.name, value);
                assigned.insert(t.name);
                return;
        }
    }

    // A fetched row into INTO targets: one record, or one target per column.
    void assignRow(const std::vector<Target>& targets, const ResultSet& rs, int row, Frame& frame) {
        const QVariantList& values = rs.rows.at(row);
        // A lone record takes the row as a unit, with its values as fetched. Field names come from
        // the type if it declares them, otherwise from the column names in upper case, so columns
        // id and name become ID and NAME.
        if (targets.size() == 1 && targets.front().kind == Target::Kind::Variable) {
            Variable& v = variable(frame, targets.front().name);
            if (v.type.base == VarType::Base::Record) {
                if (!v.type.fields.isEmpty() && v.type.fields.size() != values.size())
                    throw compileError(QStringLiteral(
                        "PLS-00386: type mismatch found between FETCH cursor and INTO variables"));
                v.fields.clear();
                for (const Column& c : rs.columns) v.fields.append(c.name.toUpper());
                if (!v.type.fields.isEmpty()) v.fields = v.type.fields;
                v.values = values;
                return;
            }
        }
        // The counts are compared before anything is assigned. After that the targets are filled
        // from left to right, so a value that fails conversion leaves the earlier targets changed.
        if (values.size() > static_cast<qsizetype>(targets.size()))
            throw compileError(QStringLiteral("PL/SQL: ORA-00913: too many values"));
        if (values.size() < static_cast<qsizetype>(targets.size()))
            throw compileError(QStringLiteral("PL/SQL: ORA-00947: not enough values"));
        for (size_t i = 0; i < targets.size(); ++i)
            assign(targets[i], values.at(static_cast<qsizetype>(i)), frame);
    }

    // ---- blocks -------------------------------------------------------------------------
    void elaborate(const Block& block, Frame& frame) {
        // Declarations take effect in order: an initial value can use the names declared above it.
        // The variable is inserted after its value is computed, so x := x in a nested block reads
        // the outer x. A cursor is merely linked to its declaration here; its query runs at OPEN
        // or in a cursor loop.
        for (const auto& d : block.declarations) {
            switch (d->kind) {
                case Declaration::Kind::Variable: {
                    Variable v;
                    v.type = d->type;
                    v.constant = d->constant;
                    v.notNull = d->notNull;
                    if (d->type.base == VarType::Base::Record) {
                        v.fields = d->type.fields;
                        for (qsizetype i = 0; i < v.fields.size(); ++i) v.values.append(QVariant());
                    } else if (!d->initial.isEmpty()) {
                        QVariant initial;
                        if (d->type.base == VarType::Base::Boolean) {
                            const auto b = condition(d->initial, frame);
                            initial = b ? QVariant(*b) : QVariant();
                        } else {
                            initial = evaluate(d->initial, frame);
                        }
                        setVariable(v, initial);
                    }
                    frame.variables.insert(d->name, v);
                    break;
                }
                case Declaration::Kind::Cursor: {
                    CursorState c;
                    c.declaration = d.get();
                    c.home = &frame;
                    frame.cursors.insert(d->name, c);
                    break;
                }
                // Nothing to store: handles() and raise() look exceptions up in program.exceptions
                // by id.
                case Declaration::Kind::Exception:
                    break;
            }
        }
    }

    // A user-defined exception matches by id, or by code if it has one, so that a database error
    // with that code reaches the same handler. One without a code matches by id alone, because the
    // 6510 it travels with does not tell which exception it is. Predefined exceptions match by
    // code.
    bool handles(const Handler& h, const Caught& c) const {
        if (h.others) return true;
        for (const QString& id : h.exceptionIds) {
            const ExceptionDef def = program.exceptions.value(id);
            if (def.userDefined) {
                if (c.userId == id) return true;
                if (def.code != 0 && c.code == def.code) return true;
            } else if (c.code == def.code) {
                return true;
            }
        }
        return false;
    }

    // Runs the body and, if it throws, the first handler that matches. Handling an error undoes
    // none of the SQL the body ran before it; the rollback happens in BlockRunner, when an error
    // leaves the whole program.
    Flow runBlock(const Block& block, Frame* parent) {
        Frame frame;
        frame.parent = parent;
        elaborate(block, frame);  // errors here belong to the enclosing block
        const Handler* handler = nullptr;
        Caught caught;
        try {
            return execute(block.body, frame);
        } catch (const OracleError& e) {
            caught.code = e.code();
            caught.message = e.message();
            if (const auto* raised = dynamic_cast<const RaisedException*>(&e))
                caught.userId = raised->id();
            for (const Handler& h : block.handlers) {
                if (handles(h, caught)) {
                    handler = &h;
                    break;
                }
            }
            // Rethrows the original object, so that a RaisedException keeps its id for the
            // enclosing block.
            if (handler == nullptr) throw;
        }
        // The handler runs after the try statement has ended, so an error it raises goes to the
        // enclosing block and not to its sibling handlers. It shares the body's frame and sees the
        // variables as the body left them.
        handling.push_back(caught);
        // Removes the entry on return and on exception alike; otherwise SQLCODE would go on
        // reporting an error that is over.
        struct Pop {
            std::vector<Caught>& stack;
            ~Pop() { stack.pop_back(); }
        } pop{handling};
        return execute(handler->body, frame);
    }

    // ---- statements ---------------------------------------------------------------------
    Flow execute(const Statements& list, Frame& frame) {
        for (const auto& s : list) {
            Flow f = execute(*s, frame);
            if (f.kind != FlowKind::Normal) return f;
        }
        return {};
    }

    // One pass of a loop body; false when the loop ends, with `out` the flow to pass on.
    bool loopPass(const Statement& s, Frame& frame, Flow& out) {
        // An EXIT or CONTINUE with another loop's label ends this loop and is passed on in `out`.
        // For CONTINUE outer inside a loop inner, the inner pass returns false, the statement list
        // around it stops, and the outer loop's own pass then finds its label and goes on to its
        // next round. RETURN is passed on whatever the labels.
        Flow f = execute(s.body, frame);
        const bool mine = f.label.isEmpty() || f.label == s.label;
        if (f.kind == FlowKind::Exit && mine) return false;
        if (f.kind == FlowKind::Continue && mine) return true;
        if (f.kind != FlowKind::Normal) {
            out = f;
            return false;
        }
        return true;
    }

    // Runs the cursor's query with its parameters bound and returns the whole result. The
    // parameters live in a frame whose parent is the one declaring the cursor, so the query cannot
    // see names local to the place that opens it.
    ResultSet openQuery(CursorState& c, const std::vector<Fragment>& args, Frame& frame) {
        const Declaration& d = *c.declaration;
        if (args.size() > d.params.size())
            throw compileError(QStringLiteral("PLS-00306: wrong number or types of arguments in "
                                              "call to '%1'")
                                   .arg(d.name));
        Frame params;
        params.parent = c.home;
        for (size_t i = 0; i < d.params.size(); ++i) {
            const CursorParam& p = d.params[i];
            QVariant value;
            // Given arguments are evaluated in the caller's frame, defaults in the parameters'
            // frame. With two parameters and one argument, the second parameter must have a
            // default, or the call is refused.
            if (i < args.size())
                value = evaluate(args[i], frame);
            else if (!p.defaultValue.isEmpty())
                value = evaluate(p.defaultValue, params);
            else
                throw compileError(QStringLiteral("PLS-00306: wrong number or types of arguments "
                                                  "in call to '%1'")
                                       .arg(d.name));
            Variable v;
            v.type = p.type;
            v.constant = true;
            setVariable(v, value);
            params.variables.insert(p.name, v);
        }
        const Rendered r = render(d.query, params);
        return session.query(r.sql, r.binds);
    }

    // The whole result is read before the first pass, so changes the body makes do not alter the
    // rows it goes through. An empty `s.cursor` means the query stands in the loop itself, and
    // there is no cursor state to keep.
    Flow cursorLoop(const Statement& s, Frame& frame) {
        CursorState* named = nullptr;
        ResultSet rs;
        if (s.cursor.isEmpty()) {
            const Rendered r = render(s.expr, frame);
            rs = session.query(r.sql, r.binds);
        } else {
            named = &cursor(frame, s.cursor);
            if (named->open) throw OracleError(6511, QStringLiteral("PL/SQL: cursor already open"));
            rs = openQuery(*named, s.args, frame);
            // Set after the query has run: if it throws, the cursor is still closed, and the guard
            // that would close it does not exist yet.
            named->open = true;
            named->count = 0;
            named->found.reset();
        }
        // Closes a named cursor however the loop is left: after the last row, by EXIT or RETURN,
        // or by an error. For a query written in the loop the pointer is null.
        struct Close {
            CursorState* c;
            ~Close() {
                if (c != nullptr) {
                    c->open = false;
                    c->rows = {};
                }
            }
        } close{named};
        Frame loop;
        loop.parent = &frame;
        Variable record;
        record.type.base = VarType::Base::Record;
        for (const Column& c : rs.columns) record.fields.append(c.name.toUpper());
        loop.variables.insert(s.name, record);
        // The reference holds for the whole loop, because nothing more is inserted into this
        // frame: a block in the body makes a frame of its own.
        Variable& current = loop.variables[s.name];
        Flow out;
        for (const QVariantList& row : rs.rows) {
            current.values = row;
            if (named != nullptr) {
                ++named->count;
                named->found = true;
            }
            if (!loopPass(s, loop, out)) break;
        }
        return out;
    }

    // Both bounds are evaluated once, before the first pass, so the body cannot change the number
    // of passes by assigning to variables they use. They are rounded to whole numbers, and a NULL
    // bound is an error.
    Flow numericLoop(const Statement& s, Frame& frame) {
        const QVariant low = roundNumber(toNumber(evaluate(s.low, frame), formats()), 0);
        const QVariant high = roundNumber(toNumber(evaluate(s.high, frame), formats()), 0);
        if (low.isNull() || high.isNull() || !low.isValid() || !high.isValid())
            throw valueError(QStringLiteral("invalid LOOP range"));
        const qlonglong from = low.toLongLong();
        const qlonglong to = high.toLongLong();
        Frame loop;
        loop.parent = &frame;
        Variable index;
        index.type.base = VarType::Base::Integer;
        index.constant = true;
        loop.variables.insert(s.name, index);
        Variable& current = loop.variables[s.name];
        Flow out;
        // The bounds are written low to high in both directions: REVERSE 1 .. 3 runs 3, 2, 1, and
        // 3 .. 1 makes no pass with or without REVERSE.
        if (from > to) return out;
        for (qlonglong i = s.reverse ? to : from; s.reverse ? i >= from : i <= to;
             s.reverse ? --i : ++i) {
            current.value = QVariant(i);
            if (!loopPass(s, loop, out)) break;
        }
        return out;
    }

    // Equality as SQL sees it: NULL equals nothing, numbers compare as numbers.
    bool sameValue(const QVariant& a, const QVariant& b) const {
        const auto isNull = [](const QVariant& v) {
            return !v.isValid() || v.isNull() ||
                   (v.typeId() == QMetaType::QString && v.toString().isEmpty());
        };
        if (isNull(a) || isNull(b)) return false;
        const auto isNumber = [](const QVariant& v) {
            return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double ||
                   v.typeId() == QMetaType::Int;
        };
        // One number is enough to compare both sides as numbers: 10 equals '10.0', while the two
        // texts '10' and '10.0' differ.
        if (isNumber(a) || isNumber(b))
            return toNumber(a, formats()).toDouble() == toNumber(b, formats()).toDouble();
        // One date is enough here too; the other side is converted with the session's formats.
        if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime)
            return toDate(a, formats()).toDateTime() == toDate(b, formats()).toDateTime();
        return a.toString() == b.toString();
    }

    // The selector is evaluated once, and the WHEN expressions in order until one matches, so
    // those after it do not run. A NULL selector matches no WHEN.
    Flow caseStatement(const Statement& s, Frame& frame) {
        const bool simple = !s.expr.isEmpty();
        const QVariant selector = simple ? evaluate(s.expr, frame) : QVariant();
        for (size_t i = 0; i < s.conditions.size(); ++i) {
            const bool match = simple ? sameValue(selector, evaluate(s.conditions[i], frame))
                                      : isTrue(s.conditions[i], frame);
            if (match) return execute(s.branches[i], frame);
        }
        // ELSE is stored as the last branch, after the branches that belong to conditions. Without
        // it, an unmatched CASE raises ORA-06592, whereas an unmatched IF simply goes on.
        if (s.hasElse) return execute(s.branches.back(), frame);
        throw OracleError(6592, standardMessage(6592));
    }

    Flow call(const Statement& s, Frame& frame) {
        QVariantList args;
        for (const Fragment& f : s.args) args.append(evaluate(f, frame));
        // The arguments of a builtin have been evaluated by now, so an error in one of them is
        // still raised, but no routine runs and nothing is written back.
        if (s.kind == Statement::Kind::BuiltinCall) return {};
        const QVariantList before = args;
        session.packages().callProcedure(s.name, session, args);
        // Comes before the write-back: if the routine ended the transaction, the hook sets a new
        // savepoint, which must be in place should an assignment below throw.
        if (hooks.afterRoutine) hooks.afterRoutine();
        for (size_t i = 0; i < s.argTargets.size(); ++i) {
            const auto& target = s.argTargets[i];
            const qsizetype at = static_cast<qsizetype>(i);
            if (!target || at >= args.size()) continue;
            const QVariant& after = args.at(at);
            const QVariant& old = before.at(at);
            // An unchanged argument is not assigned, so a bind that was merely passed in does not
            // count as assigned. The types are compared too, because QVariant can find the integer
            // 1 and the double 1.0 equal.
            if (after.metaType() == old.metaType() && after == old) continue;
            assign(*target, after, frame);
        }
        return {};
    }

    [[noreturn]] void raise(const Statement& s) {
        // RAISE without a name throws the error now being handled once more, with its id, so that
        // an outer handler for the same exception still matches.
        if (s.name.isEmpty()) {
            if (handling.empty())
                throw compileError(
                    QStringLiteral("PLS-00367: a RAISE statement with no exception "
                                   "name must be inside an exception handler"));
            const Caught c = handling.back();
            if (!c.userId.isEmpty()) throw RaisedException(c.code, c.message, c.userId);
            throw OracleError(c.code, c.message);
        }
        const ExceptionDef def = program.exceptions.value(s.name);
        // Predefined exceptions travel as plain OracleErrors, just like errors from the database,
        // and handlers match them by code.
        if (!def.userDefined) throw OracleError(def.code, standardMessage(def.code));
        // An exception without a code gets 6510, Oracle's code for an unhandled user-defined
        // exception. A caller sees it if nothing catches the exception; named handlers go by the
        // id.
        if (def.code == 0)
            throw RaisedException(6510, QStringLiteral("PL/SQL: unhandled user-defined exception"),
                                  s.name);
        throw RaisedException(def.code, standardMessage(def.code), s.name);
    }

    // Codes from -20999 to -20000 are accepted and stored positive: -20001 becomes an OracleError
    // with code 20001. -19999 is refused with ORA-21000, and so is a NULL number, which is taken
    // as 0. The message is cut to 2048 characters.
    [[noreturn]] void raiseApplicationError(const Statement& s, Frame& frame) {
        const QVariant number = toNumber(evaluate(s.args.at(0), frame), formats());
        const QVariant message = toText(evaluate(s.args.at(1), frame), formats());
        const qlonglong code = number.isValid() ? number.toLongLong() : 0;
        if (code > -20000 || code < -20999)
            throw OracleError(21000, QStringLiteral("error number argument to "
                                                    "raise_application_error of %1 is out of range")
                                         .arg(code));
        throw OracleError(static_cast<int>(-code), message.toString().left(2048));
    }

    Flow execute(const Statement& s, Frame& frame) {
        using K = Statement::Kind;
        switch (s.kind) {
            case K::Null:
                return {};
            case K::Assign:
                assign(s.target, valueFor(s.target, s.expr, frame), frame);
                return {};
            case K::If:
                for (size_t i = 0; i < s.conditions.size(); ++i) {
                    if (isTrue(s.conditions[i], frame)) return execute(s.branches[i], frame);
                }
                if (s.hasElse) return execute(s.branches.back(), frame);
                return {};
            case K::Case:
                return caseStatement(s, frame);
            case K::CursorLoop:
                return cursorLoop(s, frame);
            case K::NumericLoop:
                return numericLoop(s, frame);
            case K::WhileLoop: {
                Flow out;
                while (isTrue(s.expr, frame)) {
                    if (!loopPass(s, frame, out)) break;
                }
                return out;
            }
            case K::Loop: {
                Flow out;
                // The work is done in loopPass(), which returns false on EXIT, RETURN or a flow
                // meant for an outer loop.
                while (loopPass(s, frame, out)) {
                }
                return out;
            }
            case K::Exit:
            case K::Continue:
                if (s.expr.isEmpty() || isTrue(s.expr, frame))
                    return Flow{s.kind == K::Exit ? FlowKind::Exit : FlowKind::Continue, s.label};
                return {};
            case K::SelectInto: {
                const Rendered r = render(s.expr, frame);
                const ResultSet rs = session.query(r.sql, r.binds);
                // The attributes are set before the throw, so that a handler can read SQL%NOTFOUND
                // and SQL%ROWCOUNT.
                if (rs.rows.isEmpty()) {
                    sqlFound = false;
                    sqlRowCount = 0;
                    throw noDataFound();
                }
                sqlFound = true;
                sqlRowCount = 1;
                // SQL%ROWCOUNT is 1 for too many rows as well, and no target has been assigned at
                // this point.
                if (rs.rows.size() > 1) throw tooManyRows();
                assignRow(s.targets, rs, 0, frame);
                return {};
            }
            case K::Dml: {
                const Rendered r = render(s.expr, frame);
                const qint64 count = session.execute(r.sql, r.binds);
                sqlRowCount = count;
                // A statement that affects no rows is no error, unlike SELECT INTO: it leaves
                // SQL%FOUND false and SQL%ROWCOUNT 0.
                sqlFound = count > 0;
                return {};
            }
            case K::Call:
            case K::BuiltinCall:
                return call(s, frame);
            case K::Block:
                return runBlock(*s.block, &frame);
            case K::Raise:
                // No return follows because raise() and raiseApplicationError() are [[noreturn]].
                raise(s);
            case K::RaiseApplicationError:
                raiseApplicationError(s, frame);
            case K::Commit:
                // Goes through the hook and not straight to the session, because ending the
                // transaction also ends BlockRunner's savepoint, which the hook sets anew. The
                // commit and rollback hooks must be set; call() tests afterRoutine before using
                // it.
                hooks.commit();
                return {};
            case K::Rollback:
                hooks.rollback();
                return {};
            case K::Savepoint:
                session.savepoint(s.name);
                return {};
            case K::RollbackToSavepoint:
                session.rollbackToSavepoint(s.name);
                return {};
            case K::Return:
                return Flow{FlowKind::Return, {}};
            case K::Open: {
                CursorState& c = cursor(frame, s.cursor);
                if (c.open) throw OracleError(6511, QStringLiteral("PL/SQL: cursor already open"));
                c.rows = openQuery(c, s.args, frame);
                // Set after the query has succeeded, so a failing OPEN leaves the cursor closed
                // and able to be opened again.
                c.open = true;
                c.next = 0;
                c.count = 0;
                c.found.reset();
                return {};
            }
            case K::Fetch: {
                CursorState& c = cursor(frame, s.cursor);
                if (!c.open) throw invalidCursor();
                // Past the last row FETCH raises nothing: it makes %FOUND false and leaves the
                // targets and %ROWCOUNT as they were, so a loop has to test %NOTFOUND to end.
                if (c.next >= c.rows.rows.size()) {
                    c.found = false;
                    return {};
                }
                assignRow(s.targets, c.rows, c.next++, frame);
                ++c.count;
                c.found = true;
                return {};
            }
            case K::Close: {
                CursorState& c = cursor(frame, s.cursor);
                if (!c.open) throw invalidCursor();
                c.open = false;
                // Drops the rows. `count` and `found` keep their values but cannot be read until
                // the next OPEN resets them.
                c.rows = {};
                return {};
            }
        }
        return {};
    }
};

Interpreter::Interpreter(Session& session, const Program& program, Binds& binds,
                         TransactionHooks hooks)
    : impl_(std::make_unique<Impl>(session, program, binds, std::move(hooks))) {}

// Defined here, where Impl is complete, because std::unique_ptr needs the full type to delete it.
Interpreter::~Interpreter() = default;

void Interpreter::run() {
    try {
        // The returned flow is dropped: a RETURN that gets this far has ended the block normally.
        // The conversion below also strips the id, which has a meaning in its own program alone; a
        // block run through a host routine could otherwise match a handler of the calling block
        // that happens to have the same id.
        impl_->runBlock(*impl_->program.block, nullptr);
    } catch (const RaisedException& e) {
        // Outside the block a user-defined exception is an ordinary error.
        throw OracleError(e.code(), e.message());
    }
}

// Complete once run() has returned. It holds the binds written by assignments, INTO targets and
// the arguments a routine changed.
const QSet<QString>& Interpreter::assignedBinds() const {
    return impl_->assigned;
}

}  // namespace hostdb::plsql
