#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace platform::core {

// The number and date settings every text the libraries produce or read follows. The libraries
// run with the Brazilian settings (decimal comma, thousands point, short date "dd/mm/yyyy");
// other settings exist only so that a caller (or a test) can show the difference.
struct FormatSettings {
    QChar DecimalSeparator;
    QChar ThousandSeparator;
    QChar DateSeparator;
    QChar TimeSeparator;
    QString ShortDateFormat;
    QString LongDateFormat;
    QString ShortTimeFormat;
    QString LongTimeFormat;
    QString TimeAMString;
    QString TimePMString;
    QString CurrencyString;
    int CurrencyDecimals = 2;
    QStringList ShortMonthNames;  // 12 names, January first
    QStringList LongMonthNames;
    QStringList ShortDayNames;  // 7 names, Sunday first
    QStringList LongDayNames;
    int TwoDigitYearCenturyWindow = 50;
};

// The settings the libraries use: Brazilian Portuguese.
const FormatSettings& DefaultFormatSettings();

// Point-decimal settings (English, United States), for comparisons only.
const FormatSettings& PointDecimalFormatSettings();

}  // namespace platform::core
