#pragma once

#include "hostdb/core/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace hostdb {
class Session;
}

// The implicit conversions between numbers, dates and texts, one routine each, used by the SQL
// functions, by the conversion of values stored into columns and by PL/SQL assignments alike.
namespace hostdb::functions {

// What a session's settings say of texts: the decimal separator and the date format
// (ORVEK.SET_NLS_PARAMETERS sets "," and "DD/MM/YYYY"). Without settings: "." and
// "DD/MM/YYYY HH24:MI:SS".
struct SessionFormats {
    QChar decimal = u'.';
    QString dateFormat;  // empty when the session set none

    static SessionFormats of(Session* session);
    QString effectiveDateFormat() const;
    // The session's clock, for the date fields a format leaves out.
    QDate today() const;

  private:
    Session* session_ = nullptr;
};

// A text as a number: the session's decimal separator, or the other of '.' and ',' when the text
// holds only one separator (texts written by code, "17.5", arrive under Brazilian settings
// too). No group separators. nullopt when the text is no number.
std::optional<Decimal> textToDecimal(const QString& text, const SessionFormats& formats);
// Oracle's text of a number (".5", "-1,25" under Brazilian settings).
QString decimalToText(const Decimal& value, const SessionFormats& formats);
QString numberToText(double value, const SessionFormats& formats);

// A text as a date: by the session's date format, or in ISO form ("2024-02-29 13:05:00") or as
// "29/02/2024 [13:05[:00]]". Throws OracleError (the error of the session's format when it has
// one, else ORA-01861) when none reads it.
QDateTime textToDate(const QString& text, const SessionFormats& formats);
QString dateToText(const QDateTime& value, const SessionFormats& formats);

// Rounding of doubles through their decimal value (2.675 -> 2.68 at 2 places).
double roundDecimal(double value, int places);
double truncDecimal(double value, int places);

}  // namespace hostdb::functions
