#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace platform::data {

// One statement as a dataset sent it to a database, or one transaction step.
struct LoggedStatement {
    enum Kind { Statement, Transaction };
    Kind kind = Statement;
    QString databaseName;  // the Database's name ("Data_Base"), empty when it has none
    QString sql;  // the statement's lines joined by line feeds; "COMMIT" etc. for transactions
    QList<QPair<QString, QVariant>> params;  // distinct parameters in order of first use

    // The value bound to a parameter, matched without regard to case; invalid when absent.
    QVariant param(const QString& name) const;
};

// The process-wide record of what the datasets sent to their databases, so that tests can
// assert the SQL the system composed. It lives in memory only, keeps at most `capacity`
// entries (the oldest are dropped) and never holds a secret: the text after "IDENTIFIED BY"
// is masked, and so is the value of a parameter whose name says it holds a password or a
// token (SENHA, PASSWORD, TOKEN).
class StatementLog {
  public:
    static StatementLog& instance();

    void record(LoggedStatement entry);
    const QList<LoggedStatement>& entries() const { return entries_; }
    // Only the SQL statements (no transaction steps).
    QList<LoggedStatement> statements() const;
    // The SQL texts of the statements, in order.
    QStringList sqlTexts() const;
    void clear() { entries_.clear(); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    int capacity() const { return capacity_; }
    void setCapacity(int entries) { capacity_ = entries; }

  private:
    QList<LoggedStatement> entries_;
    bool enabled_ = true;
    int capacity_ = 20000;
};

// Whether a parameter of that name holds a secret.
bool isSecretParameter(const QString& name);
// The statement text with any "IDENTIFIED BY <secret>" masked.
QString maskSecrets(const QString& sql);

}  // namespace platform::data
