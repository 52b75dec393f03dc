#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace forms {

// How a criterion's value is written for the kind of the field it filters.
enum class CriterionFieldKind { Text, DateTime, Number };

// One row of the criteria grid as the user filled it in.
struct Criterion {
    QString conector;  // "E" or "OU"; ignored on the first row
    QString campo;     // a field name of the list's query
    QString operador;  // "IGUAL", "CONTENDO", "ENTRE", "NULO"...
    QString valor1;
    QString valor2;
};

// Why a set of criteria could not be written as SQL.
enum class CriteriaFault {
    None,
    InvalidDate,    // a date value that is not "dd/mm/yyyy"
    InvalidNumber,  // a number field with a value that is not a number literal
    UnknownOperator,
};

struct ComposedCriteria {
    CriteriaFault fault = CriteriaFault::None;
    // The filter section: the WHERE marker, "WHERE " and one line per criterion (empty when
    // there are no criteria).
    QStringList lines;
};

// The filter section for the criteria. `kindOf` tells the kind of a field by its name.
ComposedCriteria ComposeCriteria(const QList<Criterion>& criteria,
                                 const std::function<CriterionFieldKind(const QString&)>& kindOf);

// A list query's SQL split at its markers: the statement before the filter section and the
// sort section (the ORDER BY marker and every line after it). hasFilterMarker tells whether
// the query carries the WHERE marker, without which no filter section can be placed.
struct QuerySections {
    QStringList base;
    QStringList sort;
    bool hasFilterMarker = false;
};
QuerySections SplitQuerySections(const QStringList& sql);

// A value as a text literal: quoted with embedded quotes doubled, and any comment opener
// inside it split into two concatenated literals, so that no value can look like one of the
// query's marker lines to a later filter or sort.
QString CriterionTextLiteral(const QString& value);

// A date typed in the short date format "dd/mm/yyyy" (one-digit day and month accepted); an
// invalid date otherwise.
QDate ReadShortDate(const QString& text);
// The date as the filters write it: "TO_DATE('dd/mm/yyyy', 'DD-MM-YYYY')".
QString DateLiteral(const QDate& date);

// True for an optional sign, digits, and an optional decimal point followed by digits.
bool IsNumberLiteral(const QString& text);

}  // namespace forms
