/*
 * Probes a statement: installs the SQL, lets the caller bind, then opens it, closing before any
 * failure from the opening is passed on.
 */
#include "forms/filter/TestRun.h"

#include "platform/data/Query.h"

namespace forms {

void RunTestStatement(platform::data::Query& test, const QStringList& sql,
                      const std::function<void(platform::data::Query&)>& bind) {
    test.Close();
    test.SQL() = sql;
    bind(test);
    try {
        test.Open();
    } catch (...) {
        test.Close();
        throw;
    }
    test.Close();
}

}  // namespace forms
