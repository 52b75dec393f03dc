#pragma once

#include <QString>

namespace platform::data {
class Query;
}

namespace frame {

// Every occurrence of `de` replaced by `para`, scanning left to right with the exact letter
// case; the inserted text is never scanned again. An empty `de` leaves the text unchanged.
QString SubstituiTexto(const QString& texto, const QString& de, const QString& para);
// SubstituiTexto on every line of the query's SQL, in place.
void SubstituiTextoSQL(platform::data::Query& query, const QString& de, const QString& para);
// The lines of the text, each trimmed, joined with one blank, the whole trimmed.
QString JuntaLinhas(const QString& texto);

// A value typed by a user or read from outside, as a literal of a composed condition text:
// between single quotes with every embedded quote doubled (O'Hara -> 'O''Hara').
QString SqlLiteral(const QString& value);

// True for a plain SQL name: a letter, then letters, digits, '_', '$' or '#', at most 30
// characters; with `dotted`, also "SCHEMA.NAME" of such parts.
bool IsSqlIdentifier(const QString& name, bool dotted = false);

}  // namespace frame
