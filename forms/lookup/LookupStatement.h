#pragma once
// The text work of the global look-ups: the caller's statement wrapped as an inline view with
// marker lines, and the WHERE and ORDER BY lines that a search and a title click put after the
// markers. The caller's SQL is never parsed; a typed value always ends up as a quoted literal.

#include "platform/data/TextLines.h"

#include <QString>

namespace forms {

inline const QString kMarcaWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString kMarcaOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// How a search compares the typed value with the column.
enum class LookupCaseMode { Maiusculas, Minusculas, Identico };

// Only the letters a to z change case; accented letters keep theirs.
QString AsciiUpperCase(const QString& text);
QString AsciiLowerCase(const QString& text);

// A column name between double quotes, embedded double quotes doubled.
QString QuotedColumnName(const QString& name);

// "SELECT * FROM (", the statement, ")", the two markers and, with an order field, its
// ORDER BY line.
platform::data::TextLines ComposeLookupStatement(const QString& sql, const QString& orderField);

// The predicate of a search: the operator's text and the trimmed value as a quoted literal
// (quotes doubled), followed by one blank. Contendo/Iniciado/Finalizado give LIKE patterns;
// "=", "<", "<=", ">", ">=", "<>" compare.
QString LookupPredicate(const QString& operador, const QString& valor);

// The WHERE line of a search on `column` with the typed value in the given case mode.
QString LookupWhereLine(const QString& column, const QString& operador, const QString& typed,
                        LookupCaseMode mode);

// Replaces the WHERE line after the last WHERE marker by `whereLine` (the marker stays).
void ReplaceLookupWhere(platform::data::TextLines& sql, const QString& whereLine);

// Replaces everything from the last ORDER BY marker on by the marker and an ascending order on
// the field.
void ReplaceLookupOrderBy(platform::data::TextLines& sql, const QString& fieldName);

}  // namespace forms
