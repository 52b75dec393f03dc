/*
 * Puts the host's datasets, form controls and text printer behind the adapter classes that work in
 * orvek types, so a layout can read and drive them without Qt types. Calls are mostly passed
 * straight on; the work lies in converting strings, field values and font sets on the way. The
 * adapters act on the live objects, so opening a dataset, moving its cursor or setting a text
 * through them changes what the form itself sees.
 */
#include "host/certificates/HostAdapters.h"

#include "host/certificates/LayoutSetup.h"

#include "platform/core/DateTime.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataTypes.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/grid/DBGrid.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Lists.h"
#include "platform/ui/NumericEdits.h"

#include <QRegularExpression>

#include <stdexcept>

namespace host::certificates {

namespace tp = platform::textprint;

// Text crosses the boundary as UTF-8 in std::string; toStdString and fromStdString both use that
// encoding, so accented letters survive the round trip.
std::string toUtf8(const QString& text) {
    return text.toStdString();
}

QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

void setUpCertificatePrinter(platform::textprint::RDprint& printer) {
    applyGeometry(printer, defaultLayoutSetup().rdprint1);
}

// Splits the text at its line breaks, then wraps each piece by words. With width 10, "ABCDE
// FGHIJKL" gives "ABCDE " and "FGHIJKL"; the blank stays at the end of the first line. An empty
// text gives no lines at all, not one empty line.
QStringList wrapMemoLines(const QString& text, int width) {
    QStringList lines;
    if (text.isEmpty()) return lines;
    // "\r\n" has to be the first alternative, otherwise a Windows line break would count as two
    // and add an empty line.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (QString rest : text.split(lineBreak)) {
        // An empty line between two breaks is kept, since it takes up a line on the paper.
        if (rest.isEmpty()) {
            lines << QString();
            continue;
        }
        while (rest.size() > width) {
            // Break after the last blank within the width (a blank right past it still lets
            // the whole width stay on this line).
            int cut = -1;
            for (int i = width; i >= 0; --i) {
                if (i < rest.size() && rest.at(i) == QLatin1Char(' ')) {
                    cut = i + 1;
                    break;
                }
            }
            // A word longer than the width has no blank to break at and is cut hard: with width
            // 10, "ABCDEFGHIJKL" gives "ABCDEFGHIJ" and "KL".
            if (cut <= 0) cut = width;
            // Blanks right after the break stay with the line they end.
            while (cut < rest.size() && rest.at(cut) == QLatin1Char(' ')) ++cut;
            lines << rest.left(cut);
            rest = rest.mid(cut);
        }
        // Nothing is left when the blanks taken along above ended the text; adding it would make a
        // false empty line.
        if (!rest.isEmpty()) lines << rest;
    }
    // A text ending with a line break shows no further line.
    if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// --- DatasetAdapter ---

DatasetAdapter::DatasetAdapter(platform::data::DataSet& dataSet) : dataSet_(dataSet) {}

// Both members refer to the same object: dataSet_ serves navigation and fields, query_ the SQL and
// parameters. The adapter does not own the query, which must outlive it.
DatasetAdapter::DatasetAdapter(platform::data::Query& query) : dataSet_(query), query_(&query) {}

// Reading the SQL of a dataset that is no query gives an empty list, whereas SetSql and SetParam
// throw, because a replacement silently lost would print the wrong rows.
std::vector<std::string> DatasetAdapter::Sql() const {
    std::vector<std::string> lines;
    if (!query_) return lines;
    for (const QString& line : query_->SQL()) lines.push_back(toUtf8(line));
    return lines;
}

void DatasetAdapter::SetSql(const std::vector<std::string>& linhas) {
    if (!query_) throw std::logic_error(dataSet_.Name().toStdString() + " has no SQL to replace");
    QStringList lines;
    for (const std::string& line : linhas) lines << fromUtf8(line);
    // Replaces the whole text in one assignment, so no line of the earlier SQL remains.
    query_->SQL() = lines;
}

void DatasetAdapter::SetParam(const std::string& nome, const orvek::HostValue& valor) {
    if (!query_) throw std::logic_error(dataSet_.Name().toStdString() + " has no parameters");
    auto& param = query_->ParamByName(fromUtf8(nome));
    // Null is tested first so that it clears the parameter. After that the text decides: a value
    // that has one is bound as a string, even if it also carries a number, and the number is used
    // only when the text is empty.
    if (valor.IsNull())
        param.Clear();
    else if (valor.AsString().empty())
        param.SetAsFloat(valor.AsFloat());
    else
        param.SetAsString(fromUtf8(valor.AsString()));
}

void DatasetAdapter::Open() {
    dataSet_.Open();
}
void DatasetAdapter::Close() {
    dataSet_.Close();
}
bool DatasetAdapter::Active() const {
    return dataSet_.Active();
}
void DatasetAdapter::First() {
    dataSet_.First();
}
void DatasetAdapter::Next() {
    dataSet_.Next();
}
bool DatasetAdapter::Eof() const {
    return dataSet_.Eof();
}
bool DatasetAdapter::IsEmpty() const {
    return dataSet_.IsEmpty();
}
int DatasetAdapter::RecordCount() const {
    return dataSet_.RecordCount();
}

// Gives a number together with its text where the field has both, so a layout can calculate with
// one and print the other. Null is returned before any conversion, which keeps it distinct from
// zero and from an empty text.
orvek::HostValue DatasetAdapter::FieldByName(const std::string& nome) const {
    const platform::data::Field& field = dataSet_.FieldByName(fromUtf8(nome));
    if (field.IsNull()) return orvek::HostValue::Null();
    const auto type = field.DataType();
    // A date travels as the platform's date number, with the field's own text beside it.
    if (platform::data::isDateType(type))
        return orvek::HostValue::Number(platform::core::DateTimeFromQt(field.AsDateTime()),
                                        toUtf8(field.AsString()));
    if (platform::data::isNumericType(type))
        return orvek::HostValue::Number(field.AsFloat(), toUtf8(field.AsString()));
    return orvek::HostValue::Text(toUtf8(field.AsString()));
}

// --- controls ---

std::string EditAdapter::Text() const {
    return toUtf8(edit_.Text());
}
void EditAdapter::SetText(const std::string& texto) {
    edit_.SetText(fromUtf8(texto));
}

double NumericEditAdapter::Value() const {
    return edit_.Value();
}
std::string NumericEditAdapter::Text() const {
    return toUtf8(edit_.Text());
}

double DateEditAdapter::Date() const {
    return edit_.Date();
}

double TimeEditAdapter::Time() const {
    return edit_.Time();
}

bool CheckBoxAdapter::Checked() const {
    return box_.Checked();
}

int RadioGroupAdapter::ItemIndex() const {
    return group_.ItemIndex();
}

std::string MemoAdapter::Text() const {
    return toUtf8(memo_.Text());
}
void MemoAdapter::SetText(const std::string& texto) {
    memo_.SetText(fromUtf8(texto));
}
// Returns the lines as wrapped, not as stored: one long line set through SetLines may come back as
// several.
std::vector<std::string> MemoAdapter::Lines() const {
    std::vector<std::string> lines;
    for (const QString& line : wrapMemoLines(memo_.Text())) lines.push_back(toUtf8(line));
    return lines;
}
// Joined with "\r\n", which wrapMemoLines splits again, so {"A", "B"} reads back the same. An
// empty last line is lost: {"A", ""} is stored as "A\r\n" and reads back as {"A"}.
void MemoAdapter::SetLines(const std::vector<std::string>& linhas) {
    QStringList lines;
    for (const std::string& line : linhas) lines << fromUtf8(line);
    memo_.SetText(lines.join(QStringLiteral("\r\n")));
}

int GridSelectionAdapter::SelectedCount() const {
    return static_cast<int>(grid_.SelectedRows().size());
}
// The index counts the selected rows from 0, not the grid's rows: with three selected, 0 to 2 are
// valid and anything else throws. The dataset's cursor is moved to that record and stays there, so
// fields read afterwards come from it.
void GridSelectionAdapter::GotoSelected(int indice) {
    const std::vector<int> rows = grid_.SelectedRows();
    if (indice < 0 || indice >= static_cast<int>(rows.size()))
        throw std::out_of_range("List index out of bounds (" + std::to_string(indice) + ")");
    grid_.DataSource()->DataSet()->SetRecNo(rows[static_cast<size_t>(indice)]);
}

// --- printer ---

namespace {

// Rebuilds the style set member by member, matching the two enums by position. They must list the
// same styles in the same order, and the loop ends at comp15, so a style added after it would not
// be carried over.
tp::TFonte toPlatform(orvek::TFonte fonte) {
    tp::TFonte result;
    for (int i = 0; i <= static_cast<int>(orvek::TTipoFonte::comp15); ++i) {
        if (fonte.Contains(static_cast<orvek::TTipoFonte>(i)))
            result += static_cast<tp::TTipoFonte>(i);
    }
    return result;
}

}  // namespace

int TextPrinterAdapter::TamanhoQteLinhas() const {
    return printer_.TamanhoQteLinhas();
}
void TextPrinterAdapter::SetTamanhoQteLinhas(int linhas) {
    printer_.SetTamanhoQteLinhas(linhas);
}
int TextPrinterAdapter::TamanhoQteColunas() const {
    return printer_.TamanhoQteColunas();
}
void TextPrinterAdapter::SetTamanhoQteColunas(int colunas) {
    printer_.SetTamanhoQteColunas(colunas);
}
// The line spacing and font pitch enums are converted by position as well, in both directions, so
// their values must stay aligned with the platform's.
orvek::TTamanhoLPP TextPrinterAdapter::TamanhoQteLPP() const {
    return static_cast<orvek::TTamanhoLPP>(printer_.TamanhoQteLPP());
}
void TextPrinterAdapter::SetTamanhoQteLPP(orvek::TTamanhoLPP lpp) {
    printer_.SetTamanhoQteLPP(static_cast<tp::TTamanhoLPP>(lpp));
}
orvek::TFonteTamanhoPadrao TextPrinterAdapter::FonteTamanhoPadrao() const {
    return static_cast<orvek::TFonteTamanhoPadrao>(printer_.FonteTamanhoPadrao());
}
void TextPrinterAdapter::SetFonteTamanhoPadrao(orvek::TFonteTamanhoPadrao pitch) {
    printer_.SetFonteTamanhoPadrao(static_cast<tp::TFonteTamanhoPadrao>(pitch));
}
void TextPrinterAdapter::Abrir() {
    printer_.Abrir();
}
void TextPrinterAdapter::Fechar() {
    printer_.Fechar();
}
void TextPrinterAdapter::Novapagina() {
    printer_.Novapagina();
}
void TextPrinterAdapter::Imp(int linha, int coluna, const std::string& texto) {
    printer_.Imp(linha, coluna, fromUtf8(texto));
}
// Same as Imp with a set of font styles, which toPlatform converts first; ImpD takes its styles
// the same way.
void TextPrinterAdapter::ImpF(int linha, int coluna, const std::string& texto,
                              orvek::TFonte fonte) {
    printer_.ImpF(linha, coluna, fromUtf8(texto), toPlatform(fonte));
}
void TextPrinterAdapter::ImpD(int linha, int coluna, const std::string& texto,
                              orvek::TFonte fonte) {
    printer_.ImpD(linha, coluna, fromUtf8(texto), toPlatform(fonte));
}

}  // namespace host::certificates
