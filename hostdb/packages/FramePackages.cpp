/*
 * Registers the routines that keep a session's current company and program, and those that answer
 * questions about rights and error texts. The setters write to the session's packageState and the
 * getters read it back, so the values last as long as that state and differ between sessions. The
 * GET_NO_ functions combine the stored program with the user's name to query the rights table, so
 * SET_PROGRAMA has to run first for rights of a specific program to apply. PERMISSAO_EMPRESA takes
 * its company as an argument and does not look at the stored one.
 */
#include "hostdb/packages/FramePackages.h"

#include "hostdb/core/OracleError.h"
#include "hostdb/core/PackageRegistry.h"
#include "hostdb/core/Session.h"
#include "hostdb/packages/RoutineArguments.h"

namespace hostdb {

namespace {

// Setters and getters both build their keys here, so that they meet on the same entry.
QString key(const char* name) {
    return QString::fromLatin1(name);
}

// The user's denied rights for the current program: 1 denied, 0 allowed.
QVariant deniedRight(Session& s, const char* column) {
    // Without a current program the bind holds a null value, which equals nothing in SQL, so just
    // the '*' row can match.
    Binds binds;
    binds.insert(QStringLiteral("USUARIO"), s.state().userName);
    binds.insert(QStringLiteral("PROGRAMA"),
                 s.state().packageState.value(key(packagestate::kPrograma)));
    // A column name cannot be a bind, so it is put into the text; the callers pass fixed literals.
    const ResultSet rs = s.query(
        QStringLiteral("SELECT PROGRAMA, %1 FROM ORVEK.PERMISSAO_USUARIO "
                       "WHERE USUARIO = :USUARIO AND (PROGRAMA = :PROGRAMA OR PROGRAMA = '*')")
            .arg(QString::fromLatin1(column)),
        binds);
    QVariant general;
    for (const QVariantList& row : rs.rows) {
        // The program's own row wins over '*' in whichever order the rows arrive: with '*' at 1
        // and the program at 0 the answer is 0.
        if (row.value(0).toString() != u"*") return row.value(1).toLongLong() == 1 ? 1 : 0;
        general = row.value(1);
    }
    // With no row at all, general is still invalid and converts to 0, which means allowed.
    return general.toLongLong() == 1 ? 1 : 0;
}

}  // namespace

void registerFramePackages(PackageRegistry& registry) {
    registry.addProcedure(
        QStringLiteral("ORVEK.SET_NLS_PARAMETERS"), [](Session& s, QVariantList&) {
            auto& state = s.state().packageState;
            state.insert(key(packagestate::kNlsDateFormat), QStringLiteral("DD/MM/YYYY"));
            state.insert(key(packagestate::kNlsNumericCharacters), QStringLiteral(",."));
        });

    registry.addProcedure(
        QStringLiteral("ORVEK.PKG_ORVEK.SET_EMPRESA"), [](Session& s, QVariantList& args) {
            if (args.size() != 1) throw wrongArguments(QStringLiteral("SET_EMPRESA"));
            s.state().packageState.insert(key(packagestate::kEmpresa),
                                          wholeNumber(args[0], QStringLiteral("SET_EMPRESA")));
        });
    registry.addFunction(QStringLiteral("ORVEK.PKG_ORVEK.GET_EMPRESA"),
                         [](Session& s, const QVariantList&) -> QVariant {
                             const auto& state = s.state().packageState;
                             const auto found = state.constFind(key(packagestate::kEmpresa));
                             // Company 1 is the answer only while none was set; a stored value is
                             // returned as it is, even a null one.
                             if (found == state.constEnd()) return QVariant(qlonglong{1});
                             return *found;
                         });

    registry.addProcedure(
        QStringLiteral("ORVEK.PKG_ORVEK.SET_PROGRAMA"), [](Session& s, QVariantList& args) {
            if (args.size() != 1) throw wrongArguments(QStringLiteral("SET_PROGRAMA"));
            // Normalized before it is stored: ' abc ' becomes 'ABC', and a blank name is kept as
            // NULL. deniedRight compares this form with the PROGRAMA column.
            const QString program = args[0].toString().trimmed().toUpper();
            s.state().packageState.insert(key(packagestate::kPrograma),
                                          program.isEmpty() ? QVariant() : QVariant(program));
        });
    registry.addFunction(QStringLiteral("ORVEK.PKG_ORVEK.GET_PROGRAMA"),
                         [](Session& s, const QVariantList&) {
                             // Gives an invalid QVariant, so NULL, when no program was set.
                             return s.state().packageState.value(key(packagestate::kPrograma));
                         });

    // This and the next two differ only in the column read; 1 means the action is denied.
    registry.addFunction(
        QStringLiteral("ORVEK.PKG_ORVEK.GET_NO_INSERT"),
        [](Session& s, const QVariantList&) { return deniedRight(s, "NO_INSERT"); });
    registry.addFunction(
        QStringLiteral("ORVEK.PKG_ORVEK.GET_NO_UPDATE"),
        [](Session& s, const QVariantList&) { return deniedRight(s, "NO_UPDATE"); });
    registry.addFunction(
        QStringLiteral("ORVEK.PKG_ORVEK.GET_NO_DELETE"),
        [](Session& s, const QVariantList&) { return deniedRight(s, "NO_DELETE"); });

    registry.addFunction(QStringLiteral("ORVEK.PKG_ERRO.MENSAGEM_ERRO"),
                         [](Session&, const QVariantList& args) -> QVariant {
                             if (args.size() != 1)
                                 throw wrongArguments(QStringLiteral("MENSAGEM_ERRO"));
                             // Tested before toString(), which would turn NULL into an empty text.
                             if (!args[0].isValid() || args[0].isNull()) return {};
                             return translateErrorMessage(args[0].toString());
                         });

    registry.addFunction(
        QStringLiteral("ORVEK.PERMISSAO_EMPRESA"),
        [](Session& s, const QVariantList& args) -> QVariant {
            if (args.size() != 1) throw wrongArguments(QStringLiteral("PERMISSAO_EMPRESA"));
            const QVariant company = wholeNumber(args[0], QStringLiteral("PERMISSAO_EMPRESA"));
            // No company means no permission, answered without a query.
            if (company.isNull()) return QVariant(qlonglong{0});
            Binds binds;
            binds.insert(QStringLiteral("USUARIO"), s.state().userName);
            binds.insert(QStringLiteral("EMPRESA"), company);
            const ResultSet rs =
                s.query(QStringLiteral("SELECT COUNT(*) FROM ORVEK.USUARIO_EMPRESA "
                                       "WHERE USUARIO = :USUARIO AND CODIGO_EMPRESA = :EMPRESA"),
                        binds);
            // COUNT(*) returns one row even when nothing matches; the isEmpty test only guards the
            // index.
            const bool allowed = !rs.rows.isEmpty() && rs.rows[0].value(0).toLongLong() > 0;
            return QVariant(qlonglong{allowed ? 1 : 0});
        });
}

}  // namespace hostdb
