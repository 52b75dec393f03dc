#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace hostdb::functions {

// Oracle's format models with the host's Brazilian settings: day and month names in
// Portuguese, Sunday as day 1 of the week, G = '.', D = ',', L = "R$".
// Errors are thrown as OracleError with Oracle's codes.

// TO_CHAR(date, mask): YYYY RRRR YYY YY Y RR MM MON MONTH DD DDD D DY DAY HH HH12 HH24 MI SS
// SSSSS AM PM Q WW W J, FM, "quoted text" and punctuation.
QString formatDateMask(const QDateTime& value, const QString& mask);
// TO_DATE(text, mask). Punctuation in the text matches any punctuation of the mask; fields
// the mask lacks default to the first day of `today`'s month, at midnight.
QDateTime parseDateMask(const QString& text, const QString& mask,
                        const QDate& today = QDate::currentDate());

// TO_CHAR(number, mask): 9 0 G D , . L $ S MI PR and FM. Too many digits give '#'s.
QString formatNumberMask(double value, const QString& mask);
// TO_NUMBER(text, mask).
double parseNumberMask(const QString& text, const QString& mask);

// Date arithmetic as Oracle does it.
QDateTime truncDate(const QDateTime& value, const QString& unit);  // 'DD' when unit is empty
QDateTime roundDate(const QDateTime& value, const QString& unit);
QDateTime addMonths(const QDateTime& value, int months);  // month ends stay month ends
double monthsBetween(const QDateTime& a, const QDateTime& b);

}  // namespace hostdb::functions
