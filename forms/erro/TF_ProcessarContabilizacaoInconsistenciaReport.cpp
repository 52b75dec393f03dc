// The printed list of accounting inconsistencies: A4 portrait, one line per inconsistency with
// its whole description growing downward.

#include "forms/erro/TF_ProcessarContabilizacaoInconsistencia.h"

namespace forms {

namespace {

using namespace platform::report;

// Left edge and width (millimetres) of each column, heads and detail alike.
struct ReportColumn {
    // The dataset column, which also ends the names of the head and detail controls built for it,
    // so it must be unique in the table.
    const char* field;
    const char* head;
    double left;
    double width;
};
// Each column starts 1 mm after the previous one ends: DATA runs from 16 to 16 + 19 = 35 and CHAVE
// starts at 36. Widening one means moving all those to its right; the last ends at 119 + 78 = 197.
const ReportColumn kColumns[] = {
    {"CODIGO_EMPRESA", "Empresa", 0, 15}, {"DATA", "Data", 16, 19},
    {"CHAVE", "Chave", 36, 32},           {"ESPECIE", "Espécie", 69, 22},
    {"DOCUMENTO", "Documento", 92, 26},   {"DESCRICAO_ERRO", "Descrição", 119, 78},
};

QFont boldFont(int pointSize) {
    QFont font = DefaultReportFont();
    font.setPointSize(pointSize);
    font.setBold(true);
    return font;
}

// Adds a label 4.5 mm high to the band and returns it, so the caller can change the height or
// alignment or keep its address, as the company and period labels do.
Label& addLabel(Band& band, const QString& name, const QString& caption, double left, double top,
                double width, const QFont& font = DefaultReportFont()) {
    Label& label = band.Add<Label>(name);
    label.SetCaption(caption);
    label.SetBounds(left, top, width, 4.5);
    label.SetFont(font);
    return label;
}

// Draws a rule from the left edge; the shape is 0.5 mm high and `type` picks which part of it is
// drawn.
void addLine(Band& band, const QString& name, double top, double width, ShapeType type) {
    Shape& line = band.Add<Shape>(name);
    line.SetType(type);
    line.SetBounds(0, top, width, 0.5);
}

}  // namespace

// Builds the bands from top to bottom and ties the report to ppDBInconsistencia. It also sets
// pplbEmpresa and pplbPeriodo, which must not be used before it has run.
void TF_ProcessarContabilizacaoInconsistencia::BuildRelatorio() {
    Relatorio.SetTitle(QStringLiteral("Relação Inconsistências Contabilização"));
    Relatorio.Page().SetPaperSize(QPageSize::A4);
    Relatorio.Page().SetOrientation(TPrinterOrientation::poPortrait);
    Relatorio.SetDataPipeline(&ppDBInconsistencia);
    // Read after the paper size and orientation are set, because the title, the rules and the
    // right-hand controls are measured from it.
    const double width = Relatorio.Page().PrintableWidth();

    Band& header = Relatorio.AddBand(BandType::btPageHeader, QStringLiteral("ppHeaderBand1"));
    header.SetHeight(22);
    Label& titulo = addLabel(header, QStringLiteral("ppLabelTitulo"),
                             QStringLiteral("Relação Inconsistências Contabilização"), 0, 0, width,
                             boldFont(12));
    titulo.SetHeight(7);
    titulo.SetTextAlignment(Alignment::taCenter);
    addLine(header, QStringLiteral("ppLineTitulo"), 8, width, ShapeType::stTopLine);
    addLabel(header, QStringLiteral("ppLabelEmpresa"), QStringLiteral("Empresa:"), 0, 10, 16,
             boldFont(8));
    // Left blank here and reachable through the member, so the text can be set later; width - 17
    // takes it to the right edge.
    pplbEmpresa = &addLabel(header, QStringLiteral("pplbEmpresa"), QString(), 17, 10, width - 17);
    addLabel(header, QStringLiteral("ppLabelPeriodo"), QStringLiteral("Período:"), 0, 15.5, 16,
             boldFont(8));
    pplbPeriodo = &addLabel(header, QStringLiteral("pplbPeriodo"), QString(), 17, 15.5, 80);

    Band& heads = Relatorio.AddBand(BandType::btColumnHeader, QStringLiteral("ppColumnHeader"));
    heads.SetHeight(7);
    addLine(heads, QStringLiteral("ppLineCabecalhoTopo"), 0, width, ShapeType::stTopLine);
    // Heads and detail loop over the same table, which keeps each head above its values.
    for (const ReportColumn& column : kColumns) {
        addLabel(heads, QStringLiteral("ppLabel") + QString::fromLatin1(column.field),
                 QString::fromUtf8(column.head), column.left, 1.2, column.width, boldFont(8));
    }
    // At 6.5 mm plus its own 0.5 mm, this rule ends exactly at the band's height of 7.
    addLine(heads, QStringLiteral("ppLineCabecalhoBase"), 6.5, width, ShapeType::stTopLine);

    Band& detail = Relatorio.AddBand(BandType::btDetail, QStringLiteral("ppDetailBand1"));
    detail.SetHeight(5);
    for (const ReportColumn& column : kColumns) {
        const QString field = QString::fromLatin1(column.field);
        DBText* text = nullptr;
        // Only the description gets a memo control; the shared DBText pointer lets both kinds take
        // their field and bounds below.
        if (field == QLatin1String("DESCRICAO_ERRO")) {
            text = &detail.Add<DBMemo>(QStringLiteral("ppDBMemo") + field);
        } else {
            text = &detail.Add<DBText>(QStringLiteral("ppDBText") + field);
        }
        text->SetDataField(field);
        text->SetBounds(column.left, 0.5, column.width, 4);
        if (field == QLatin1String("DATA")) text->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    }

    Band& footer = Relatorio.AddBand(BandType::btPageFooter, QStringLiteral("ppFooterBand1"));
    footer.SetHeight(8);
    addLine(footer, QStringLiteral("ppLineRodape"), 0.5, width, ShapeType::stTopLine);
    addLabel(footer, QStringLiteral("ppLabelRodape"),
             QStringLiteral("Orvek - Sistemas Corporativos - RB"), 0, 2, 80);
    addLabel(footer, QStringLiteral("ppLabelEmissao"), QStringLiteral("Emissão:"), 120, 2, 14);
    // The date and the page number are system variables, so the report supplies them when printing
    // instead of this method fixing them.
    SystemVariable& emissao = footer.Add<SystemVariable>(QStringLiteral("ppSystemVariableData"));
    emissao.SetVarType(SystemVarType::vtPrintDate);
    emissao.SetBounds(135, 2, 22, 4.5);
    addLabel(footer, QStringLiteral("ppLabelPagina"), QStringLiteral("Pag.:"), 165, 2, 10);
    SystemVariable& pagina = footer.Add<SystemVariable>(QStringLiteral("ppSystemVariablePagina"));
    pagina.SetVarType(SystemVarType::vtPageNo);
    // Takes what is left of the line, so the printable width has to stay above 176 mm.
    pagina.SetBounds(176, 2, width - 176, 4.5);
}

}  // namespace forms
