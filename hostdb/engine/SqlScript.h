#pragma once

#include <QString>
#include <QStringList>

namespace hostdb {

// Splits SQL*Plus-style script text into statements. A statement ends with ";" at the end of
// a line (outside quotes and comments) or with a line holding only "/". Anonymous blocks and
// stored code (BEGIN, DECLARE, CREATE ... PROCEDURE/FUNCTION/PACKAGE/TRIGGER) end only with
// the "/" line, since their body holds semicolons. Ending semicolons of plain statements are
// dropped; blocks keep theirs.
class SqlScript {
  public:
    // Adds one line; returns true when it completed a statement, to be taken with take().
    bool addLine(const QString& line);
    QString take();
    // True while a statement has begun but not ended.
    bool pending() const;

    static QStringList split(const QString& script);

  private:
    bool isBlock() const;
    QString buffer_;
};

}  // namespace hostdb
