#pragma once

#include <QStringList>

#include <functional>

namespace platform::data {
class Query;
}

namespace forms {

// Runs a composed filter statement once on a test query, as a check that the database accepts
// it: the SQL replaces the query's, `bind` gives its parameters their values, and the query is
// opened and closed again (the statements tried this way return no row). What the database
// raises reaches the caller; the query is left closed either way.
void RunTestStatement(platform::data::Query& test, const QStringList& sql,
                      const std::function<void(platform::data::Query&)>& bind);

}  // namespace forms
