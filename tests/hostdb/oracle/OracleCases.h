#pragma once

// Statements with the answer Oracle documents for them: the rows (values joined by "|") or the
// ORA code. Each case group runs on a small table whose physical order (the order rows were
// inserted in: 30, 10, 20) differs from its key order, so that an answer that depends on the
// order rows are read in tells the two apart.

#include "TestDatabase.h"

#include "hostdb/core/OracleError.h"

#include <QDateTime>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace hostdb::test {

struct OracleCase {
    QString statement;
    Binds binds;
    QStringList rows;  // expected rows, each "v1|v2|..."; empty for no rows
    int oraCode = 0;   // expected error instead of rows
};

// A value as the case table writes it: numbers as Oracle prints them without a format
// ("1.01", "-0.5"), texts as they are, NULL as "<null>", dates "dd/MM/yyyy" (with the time
// when it is not midnight).
QString caseText(const QVariant& value);
// The rows of a result as the case table writes them.
QStringList caseRows(const ResultSet& result);

//   ORVEK_VEN.CASO_EMP (EMPNO NUMBER(4) PK, ENAME VARCHAR2(10), NOME VARCHAR2(10 CHAR),
//                       CODIGO VARCHAR2(6), HIREDATE DATE, SAL NUMBER(7,2), SIGLA CHAR(3))
//     30 CARLA '05' 01/06/1982 1250.1 'AB'
//     10 ANA   '7'  17/12/1980  800.2 'A'
//     20 BETO  '10' 20/02/1981 1600.3 'XYZ'
//   ORVEK_VEN.CASO_COD (CODIGO VARCHAR2(6)): '1', 'X1'
//   ORVEK_VEN.CASO_VALOR (V NUMBER(10,2)): ten rows of 0.1
//   ORVEK_VEN.CASO_LOG (ID NUMBER(5) PK)
//   ORVEK_VEN.SQ_CASO, starting at 1
class OracleCasesTest : public HostDbTest {
  protected:
    void SetUp() override;
    // The session's settings as the host sets them at log-on (decimal comma, DD/MM/YYYY).
    void brazilianSettings();
    // Runs every case and compares rows or error code.
    void expectCases(const std::vector<OracleCase>& cases);
    void expectCases(Connection& connection, const std::vector<OracleCase>& cases);
    // The value of :R after running `block` (a bind assigned by the block).
    QString blockResult(const QString& block, Binds binds = {});
    QStringList rows(const QString& sql, const Binds& binds = {});
    QString scalar(const QString& sql, const Binds& binds = {});
};

}  // namespace hostdb::test
