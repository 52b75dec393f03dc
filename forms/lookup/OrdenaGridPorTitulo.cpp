/*
 * Rebuilds the text of the grid's query so that it sorts by the clicked column, then reopens it.
 * The old text is cut into base, condition and order; a new statement is joined from the first two
 * and a fresh order clause. The direction is not stored anywhere: it is read back from the comment
 * tag that the previous click left in the SQL. Text and parameters are saved before the first
 * change, since both the new statement and the way back after a failure need them.
 */
#include "forms/lookup/OrdenaGridPorTitulo.h"

#include "forms/lookup/LookupStatement.h"
#include "platform/core/Text.h"
#include "platform/data/Query.h"
#include "platform/grid/DBGrid.h"
#include "platform/ui/Abort.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"

#include <vector>

namespace forms {

namespace {

// A copy of one parameter, independent of the query's own list, so it can be put back after the
// SQL has been replaced.
struct KeptParam {
    QString name;
    platform::data::TFieldType type;
    QVariant value;
    bool bound;
};

std::vector<KeptParam> keepParams(platform::data::Query& query) {
    std::vector<KeptParam> kept;
    platform::data::Params& params = query.Params();
    for (int i = 0; i < params.Count(); ++i) {
        const platform::data::Param& param = params.Items(i);
        kept.push_back({param.Name(), param.DataType(), param.Value(), param.Bound()});
    }
    return kept;
}

// Matches by name, as the new statement may lack a parameter; those are skipped. An unbound
// parameter gets its type back but no value.
void restoreParams(platform::data::Query& query, const std::vector<KeptParam>& kept) {
    for (const KeptParam& saved : kept) {
        platform::data::Param* param = query.Params().FindParam(saved.name);
        if (!param) continue;
        param->SetDataType(saved.type);
        if (saved.bound) {
            param->SetValue(saved.value);
            // A null value is cleared explicitly after being set, so the parameter ends as null.
            if (!saved.value.isValid() || saved.value.isNull()) param->Clear();
        }
    }
}

const QString kLineBreak = QStringLiteral("\r\n");

// The text from a 0-based position to the end, less the final line break.
QString toEndLessLineBreak(const QString& text, qsizetype from) {
    qsizetype end = text.size();
    if (text.endsWith(kLineBreak)) end -= kLineBreak.size();
    return from < end ? text.mid(from, end - from) : QString();
}

}  // namespace

void OrdenaGridPorTitulo(platform::grid::DBGrid& grid, platform::grid::DBGridColumn& column) {
    platform::ui::BusyCursor busy;
    auto* query = grid.DataSource()
                      ? dynamic_cast<platform::data::Query*>(grid.DataSource()->DataSet())
                      : nullptr;
    if (!query) return;

    const QString text = query->SQL().Text();
    const std::vector<KeptParam> kept = keepParams(*query);

    // Split at the first "where" and the first "order by" anywhere in the text (a subquery's
    // where counts: that statement may fail and is then put back).
    const QString lower = text.toLower();
    // Both searches run on the lower-case copy, so the spelling of the keywords does not matter;
    // the positions are then used on the original text.
    const qsizetype where = lower.indexOf(QLatin1String("where"));
    const qsizetype orderBy = lower.indexOf(QLatin1String("order by"));
    qsizetype baseEnd = text.size();
    if (where >= 0) baseEnd = where;
    if (orderBy >= 0 && orderBy < baseEnd) baseEnd = orderBy;
    const QString base = text.left(baseEnd);

    QString condition;
    if (where >= 0) {
        // Skips the five letters of "where" and the one character after them; the 9 used for
        // "order by" below is likewise eight plus one.
        const qsizetype from = where + 6;
        condition = orderBy > where ? text.mid(from, std::max<qsizetype>(0, orderBy - from))
                                    : toEndLessLineBreak(text, from);
    }
    const QString currentOrder = orderBy >= 0 ? toEndLessLineBreak(text, orderBy + 9) : QString();

    QString statement = base;
    const QString trimmedCondition = platform::core::Trim(condition);
    if (!trimmedCondition.isEmpty()) statement += QStringLiteral(" where ") + trimmedCondition;

    const QString quoted = QuotedColumnName(column.FieldName());
    const QString ascending = QStringLiteral(" ASC /* ORDER ASC */");
    const QString descending = QStringLiteral(" DESC /* ORDER DESC */");
    // The first click finds no ascending tag for this column and sorts ASC, the second finds it
    // and sorts DESC, the third finds only the DESC tag and returns to ASC. Changing the exact
    // spelling of these pieces would break the toggle.
    const QString direction =
        text.contains(QStringLiteral(" order by ") + quoted + ascending) ? descending : ascending;
    if (currentOrder != quoted) statement += QStringLiteral(" order by ") + quoted + direction;

    query->Close();
    query->SQL().Clear();
    query->SQL().Add(statement);
    // Parameters have to be restored between the change of the SQL and Open, which runs the
    // statement with them.
    restoreParams(*query, kept);
    try {
        query->Open();
    } catch (const platform::ui::EAbort&) {
        // A silent abort is passed on without the error message.
        throw;
    } catch (...) {
        platform::ui::MessageDlg(QStringLiteral("Erro no filtro!"),
                                 platform::ui::MsgDlgType::mtError, platform::ui::mbOK);
        query->Close();
        query->SQL().SetText(text);
        restoreParams(*query, kept);
        query->Open();
        // Raises the silent abort, so the code that called this does not carry on as if the new
        // order were in place.
        platform::ui::Abort();
    }
}

}  // namespace forms
