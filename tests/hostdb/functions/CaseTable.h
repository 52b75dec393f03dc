#pragma once

#include "RawSession.h"

#include "hostdb/core/OracleError.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <vector>

namespace hostdb::testing {

// One expression and the value Oracle gives for it.
struct ValueCase {
    QString expression;
    QVariant expected;
};

// One expression and the start of the error text Oracle raises for it.
struct ErrorCase {
    QString expression;
    QString errorStart;
};

inline QVariant text(const char* utf8) {
    return QVariant(QString::fromUtf8(utf8));
}
inline QVariant number(double v) {
    return QVariant(v);
}
inline QVariant date(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return QVariant(QDateTime(QDate(y, m, d), QTime(h, mi, s)));
}
inline const QVariant null{};

// A date literal for expressions: TO_DATE with the full Brazilian mask.
inline QString D(const char* ddmmyyyy) {
    return QStringLiteral("TO_DATE('%1', 'DD/MM/YYYY HH24:MI:SS')")
        .arg(QString::fromUtf8(ddmmyyyy));
}

inline void expectValues(RawSession& session, const std::vector<ValueCase>& cases) {
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.expression.toStdString());
        try {
            const QVariant actual = session.value(c.expression);
            EXPECT_EQ(differs(actual, c.expected).toStdString(), "");
        } catch (const OracleError& e) {
            ADD_FAILURE() << "raised " << e.text().toStdString();
        }
    }
}

inline void expectErrors(RawSession& session, const std::vector<ErrorCase>& cases) {
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.expression.toStdString());
        const QString error = session.errorOf(c.expression);
        EXPECT_TRUE(error.startsWith(c.errorStart))
            << "error was \"" << error.toStdString() << "\"";
    }
}

}  // namespace hostdb::testing
