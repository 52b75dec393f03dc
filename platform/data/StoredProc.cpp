/*
 * Builds an anonymous PL/SQL block from the procedure's name and its parameters and runs it
 * through runStatement, which binds the values and writes outputs back into the same parameters.
 */
#include "platform/data/StoredProc.h"

#include "platform/data/DataErrors.h"
#include "platform/data/Database.h"
#include "platform/data/StatementRunner.h"

#include <QRegularExpression>

namespace platform::data {

namespace {

// One to three dotted parts pass: "A.B.C" does, "A.B.C.D" and "1A" do not.
bool isPlainName(const QString& name) {
    static const QRegularExpression identifier(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*(\\.[A-Za-z_][A-Za-z0-9_$#]*){0,2}$"));
    return identifier.match(name).hasMatch();
}

}  // namespace

QString StoredProc::statementText() const {
    const QString name = name_.trimmed();
    // The name becomes statement text: only a (schema.)(package.)procedure name may.
    if (!isPlainName(name))
        throw DataSetError(QStringLiteral("Invalid stored procedure name '%1'").arg(name_));
    QStringList arguments;
    QString result;
    for (int i = 0; i < params_.Count(); ++i) {
        const Param& param = params_.Items(i);
        // A dot is refused because parseStatement ends a parameter's name there.
        if (!isPlainName(param.Name()) || param.Name().contains(QLatin1Char('.')))
            throw DataSetError(QStringLiteral("Invalid parameter name '%1'").arg(param.Name()));
        if (param.ParamType() == ptResult)
            result = QLatin1Char(':') + param.Name() + QStringLiteral(" := ");
        else
            arguments.append(QLatin1Char(':') + param.Name());
    }
    QString call = name;
    if (!arguments.isEmpty())
        call += QLatin1Char('(') + arguments.join(QStringLiteral(", ")) + QLatin1Char(')');
    // With a result R and inputs A and B, procedure F gives "BEGIN :R := F(:A, :B); END;"; without
    // arguments the parentheses are left out.
    return QStringLiteral("BEGIN ") + result + call + QStringLiteral("; END;");
}

void StoredProc::ExecProc() {
    // Built first, so a bad name raises before any connection is opened.
    const QString text = statementText();
    class Database& database = connectedDatabase(database_, databaseName_);
    runStatement(database, text, params_);
}

}  // namespace platform::data
