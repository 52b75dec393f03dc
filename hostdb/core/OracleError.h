#pragma once

#include <QString>

#include <stdexcept>

namespace hostdb {

// An error as the host's Oracle database reports it: a positive code shown as "ORA-%05d"
// followed by the message. RAISE_APPLICATION_ERROR(-20001, 'x') becomes code 20001.
class OracleError : public std::runtime_error {
public:
    OracleError(int code, const QString& message);

    int code() const { return code_; }
    const QString& message() const { return message_; }
    // "ORA-00942: table or view does not exist"
    QString text() const;

private:
    int code_;
    QString message_;
};

// Codes used across the engine.
namespace ora {
inline constexpr int UniqueConstraint = 1;          // ORA-00001
inline constexpr int InvalidSqlStatement = 900;     // ORA-00900
inline constexpr int MissingExpression = 936;       // ORA-00936
inline constexpr int InvalidIdentifier = 904;       // ORA-00904
inline constexpr int TableDoesNotExist = 942;       // ORA-00942
inline constexpr int CannotInsertNull = 1400;       // ORA-01400
inline constexpr int InvalidUserPassword = 1017;    // ORA-01017
inline constexpr int NoDataFound = 1403;            // ORA-01403
inline constexpr int TooManyRows = 1422;            // ORA-01422
inline constexpr int DivisorIsZero = 1476;          // ORA-01476
inline constexpr int InvalidNumber = 1722;          // ORA-01722
inline constexpr int ParentKeyNotFound = 2291;      // ORA-02291
inline constexpr int ChildRecordFound = 2292;       // ORA-02292
inline constexpr int NotAllVariablesBound = 1008;   // ORA-01008
inline constexpr int InvalidRolePassword = 1979;    // ORA-01979
inline constexpr int RoleNotGranted = 1924;         // ORA-01924
inline constexpr int SequenceDoesNotExist = 2289;   // ORA-02289
inline constexpr int CurrvalNotYetDefined = 8002;   // ORA-08002
inline constexpr int IdentifierMustBeDeclared = 6550;  // PLS-00201 reported as ORA-06550
inline constexpr int NumericOrValueError = 6502;    // ORA-06502
inline constexpr int DateFormatNotRecognized = 1821;  // ORA-01821
inline constexpr int LiteralDoesNotMatchFormat = 1861;  // ORA-01861
inline constexpr int ResourceBusy = 54;             // ORA-00054
}  // namespace ora

}  // namespace hostdb
