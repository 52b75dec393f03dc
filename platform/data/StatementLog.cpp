/*
 * Appends statements and transaction steps to one in-memory list in order of arrival, masking
 * secrets before an entry is stored so that the readers can return entries as they stand.
 */
#include "platform/data/StatementLog.h"

#include <QRegularExpression>

namespace platform::data {

QVariant LoggedStatement::param(const QString& name) const {
    for (const auto& [paramName, value] : params)
        if (paramName.compare(name, Qt::CaseInsensitive) == 0) return value;
    return QVariant();
}

StatementLog& StatementLog::instance() {
    static StatementLog log;
    return log;
}

// The entry is taken by value, so masking leaves the caller's own values alone. A null secret
// stays null, and a capacity of zero or less sets no limit.
void StatementLog::record(LoggedStatement entry) {
    if (!enabled_) return;
    entry.sql = maskSecrets(entry.sql);
    for (auto& [name, value] : entry.params) {
        if (isSecretParameter(name) && !value.isNull()) value = QStringLiteral("***");
    }
    entries_.append(std::move(entry));
    while (capacity_ > 0 && entries_.size() > capacity_) entries_.removeFirst();
}

QList<LoggedStatement> StatementLog::statements() const {
    QList<LoggedStatement> result;
    for (const LoggedStatement& entry : entries_)
        if (entry.kind == LoggedStatement::Statement) result.append(entry);
    return result;
}

QStringList StatementLog::sqlTexts() const {
    QStringList texts;
    for (const LoggedStatement& entry : entries_)
        if (entry.kind == LoggedStatement::Statement) texts.append(entry.sql);
    return texts;
}

// The words match anywhere in the name, so "P_SENHA_NOVA" counts as secret.
bool isSecretParameter(const QString& name) {
    static const QRegularExpression secret(QStringLiteral("SENHA|PASSWORD|TOKEN"),
                                           QRegularExpression::CaseInsensitiveOption);
    return secret.match(name).hasMatch();
}

QString maskSecrets(const QString& sql) {
    // "IDENTIFIED BY abc;" becomes "IDENTIFIED BY ***;": an unquoted secret ends at a blank or
    // semicolon.
    static const QRegularExpression identifiedBy(
        QStringLiteral("(IDENTIFIED\\s+BY\\s+)(\"[^\"]*\"|'[^']*'|[^\\s;]+)"),
        QRegularExpression::CaseInsensitiveOption);
    QString masked = sql;
    masked.replace(identifiedBy, QStringLiteral("\\1***"));
    return masked;
}

}  // namespace platform::data
