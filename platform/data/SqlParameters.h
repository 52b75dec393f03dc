#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace platform::data {

// Where a statement's text names a parameter (":NAME", ":1").
struct ParameterUse {
    qsizetype start = 0;   // index of the colon
    qsizetype length = 0;  // colon included
    QString name;          // as written, without the colon
};

// A statement's text read for its parameters. Text in quotes and comments is skipped, and
// ":=" (a PL/SQL assignment) is no parameter.
struct ParsedStatement {
    QList<ParameterUse> uses;
    QStringList names;  // distinct names (without regard to case) in order of first use
    // The text the driver gets: every parameter written as ":NAME" in upper case, so that a
    // name used twice in any case binds once; characters in comments that a driver's own
    // placeholder scan would take for quotes or parameters are blanked.
    QString executable;
    bool blank = true;  // nothing but blanks and comments
};

ParsedStatement parseStatement(const QString& text);

}  // namespace platform::data
