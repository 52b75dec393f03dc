#pragma once

#include <QString>
#include <QStringList>

namespace forms {

// The comment lines that mark where a list's query may be changed at run time: the filter
// section starts at the WHERE marker, the sort section at the ORDER BY marker.
inline const QString kClausulaWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString kClausulaOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// The last line holding the marker, or -1. A marker on the first line does not count: the
// statement itself starts there.
int LastMarkerLine(const QStringList& lines, const QString& marker);

// A field name as a quoted SQL identifier: between double quotes, embedded double quotes
// doubled, so that no name read from a dataset can change the statement around it.
QString QuotedIdentifier(const QString& name);

}  // namespace forms
