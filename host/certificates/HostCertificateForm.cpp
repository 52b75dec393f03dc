/*
 * Builds the certificate screen, searches a company's orders and prints the chosen ones through an
 * export looked up by the client layout's name. Construction wires the queries, creates the
 * controls and their adapters, then loads the companies and searches for the first one. A print
 * checks the layout, the export and the selection, stores the orders in ORVEK.CLAUSULA_IN under
 * key 0, reloads the queries, state_ and the printer geometry, and then calls the export.
 * companyCodes_ and layouts_ run parallel to the items of their combo boxes, so an item index is
 * also an index into the list.
 */
#include "host/certificates/HostCertificateForm.h"

#include "host/certificates/CertificateQueries.h"
#include "host/certificates/LayoutSetup.h"

#include "orvek/Exports.h"
#include "platform/core/DateTime.h"
#include "platform/grid/DBGrid.h"
#include "platform/textprint/PrintOutput.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Create.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Lists.h"
#include "platform/ui/NumericEdits.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

namespace host::certificates {

using namespace platform::ui;
namespace tp = platform::textprint;

namespace {

// The control has to exist before its caption, because its pointer is handed over here as the
// label's focus target. That is why buildScreen creates the control first and makes the caption
// inside the call that places both.
Label* caption(Component* owner, WinControl* parent, const QString& text, Control* focus) {
    auto* label = Create<Label>(owner, QString(), parent, text);
    label->SetFocusControl(focus);
    return label;
}

// One row of a form grid: a caption and its control.
void addRow(QGridLayout* grid, int row, int column, Label* label, Control* control, int span = 1) {
    // A row uses two neighbouring grid columns, and span widens the control but not the caption.
    // With column 3 and span 1, the caption sits in column 3 and the control in column 4.
    grid->addWidget(label->Widget(), row, column);
    grid->addWidget(control->Widget(), row, column + 1, 1, span);
}

// Runs one statement and turns a failed prepare or exec into a std::runtime_error carrying the
// driver's text, which Imprime catches and shows. Binding is by name, so each name in binds must
// match a placeholder in the SQL, colon included. A statement without placeholders leaves binds
// empty.
void runOnHost(const QSqlDatabase& connection, const QString& sql,
               const QList<QPair<QString, QVariant>>& binds = {}) {
    QSqlQuery query(connection);
    if (!query.prepare(sql)) throw std::runtime_error(query.lastError().text().toStdString());
    for (const auto& [name, value] : binds) query.bindValue(name, value);
    if (!query.exec()) throw std::runtime_error(query.lastError().text().toStdString());
}

}  // namespace

// Printer2 is given Printer1's print job, so Printer1 must be built first. The language builds
// members in the order the class declares them, not in the order of this list, so moving the
// declarations can break this. The dataset adapters keep references to the queries: SQL that a
// layout sets through an adapter lands on the form's own query, which is why preparePrint puts the
// host's text back.
TF_CertificadoInspecao::TF_CertificadoInspecao(Component* owner, const QSqlDatabase& connection,
                                               QVector<CertificateLayout> layouts,
                                               ExportResolver resolver)
    : Form(owner),
      Printer1(QStringLiteral("RDprint1"), std::make_shared<tp::PrintJob>()),
      Printer2(QStringLiteral("RDprint2"), Printer1.Job()),
      database_(QStringLiteral("HostCertificado")),
      layouts_(std::move(layouts)),
      resolver_(std::move(resolver)),
      empresa_(QEmpresa),
      relatorio_(QRelatorio),
      relatorioFrig_(QRelatorioFrig),
      relatorioFennick_(QRelatorioFennick),
      pedidos_(QPedidos),
      verificaImprimeDados_(QVerificaImprimeDados),
      sif_(QSIF),
      printer1_(Printer1),
      printer2_(Printer2) {
    SetName(QStringLiteral("F_CertificadoInspecao"));
    SetCaption(QStringLiteral("Certificado de Inspeção"));
    // The connection must be in place before QEmpresa is opened further down, since prepareQueries
    // points the queries at database_.
    database_.adopt(connection);

    // The form's printers: RDprint1 for most layouts, RDprint2 for the wide-pitch ones.
    setUpCertificatePrinter(Printer1);
    Printer1.SetTitulo(QStringLiteral("Certificado de Inspeção"));
    // Only a starting geometry: preparePrint applies the chosen layout's setup to both printers
    // before each export call.
    applyGeometry(Printer2, defaultLayoutSetup().rdprint2);

    // The queries need their SQL and the controls must exist before the company loop, which opens
    // QEmpresa and fills cbEmpresa.
    prepareQueries();
    buildScreen();

    QEmpresa.Open();
    for (QEmpresa.First(); !QEmpresa.Eof(); QEmpresa.Next()) {
        // The code and the combo item are added in the same pass, so item n of cbEmpresa belongs
        // to companyCodes_[n]. chosenCompany and SelectCompany depend on this; sorting or
        // filtering one of the two alone would pick the wrong company.
        companyCodes_ << static_cast<int>(
            QEmpresa.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
        controls.cbEmpresa->Items().Add(
            QStringLiteral("%1 - %2")
                .arg(companyCodes_.last())
                .arg(QEmpresa.FieldByName(QStringLiteral("NOME_EMPRESA")).AsString()));
    }
    // Selecting the first company also runs the order search, so the form opens with a filled
    // grid. Without companies no search runs here, and chosenOrders copes with QPedidos still
    // being closed.
    if (!companyCodes_.isEmpty()) SelectCompany(companyCodes_.first());
}

TF_CertificadoInspecao::~TF_CertificadoInspecao() {
    // The grid and the memo let go of the orders before the queries go.
    pedidosSource_.SetDataSet(nullptr);
    // The datasets are closed while the connection is still held, and only then is the connection
    // let go.
    database_.CloseDataSets();
    database_.release();
}

// Gives each query its name, database and host SQL but opens none of them. QEmpresa is opened by
// the constructor, QPedidos by Pesquisa, and the others by preparePrint. A new query on the form
// needs a row in this table, and one in preparePrint as well if a layout may replace its SQL.
void TF_CertificadoInspecao::prepareQueries() {
    const struct {
        platform::data::Query* query;
        const char* name;
        QStringList sql;
    } queries[] = {
        {&QEmpresa, "Q_Empresa", empresaSql()},
        {&QRelatorio, "Q_Relatorio", relatorioSql()},
        {&QRelatorioFrig, "Q_RelatorioFrig", relatorioFrigSql()},
        {&QRelatorioFennick, "Q_RelatorioFennick", relatorioFennickSql()},
        {&QPedidos, "Q_Pedidos", pedidosSql()},
        {&QVerificaImprimeDados, "Q_Verifica_Imprime_Dados", verificaImprimeDadosSql()},
        {&QSIF, "Q_SIF", sifSql()},
    };
    for (const auto& entry : queries) {
        entry.query->SetName(QString::fromLatin1(entry.name));
        entry.query->SetDatabase(&database_);
        entry.query->SQL() = entry.sql;
    }
    // DBGrid2 and DBMemo1 both hang on this source, so moving the cursor of QPedidos concerns the
    // grid and the order's note alike.
    pedidosSource_.SetDataSet(&QPedidos);
}

// Works in three stages whose order matters: the controls with their starting values, then the
// adapters that hold references to them, then the event handlers. Because the handlers come last,
// the starting values set on the way cannot trigger a search or a layout change.
void TF_CertificadoInspecao::buildScreen() {
    Controls& c = controls;
    // Fits a 1366 x 768 screen with its title bar and the desktop's panels.
    SetClientWidth(980);
    SetClientHeight(640);

    // Tool bar.
    c.Panel_ToolBar = Create<Panel>(this, "Panel_ToolBar", this);
    c.Panel_ToolBar->SetAlign(Align::alTop);
    c.Panel_ToolBar->SetBevelOuter(BevelKind::bvNone);
    auto* tools = new QHBoxLayout;
    tools->setContentsMargins(8, 6, 8, 6);
    c.Panel_ToolBar->SetContentLayout(tools);
    c.B_Visualiza = Create<Button>(this, "B_Visualiza", c.Panel_ToolBar, "&Visualizar");
    c.B_Imprime = Create<Button>(this, "B_Imprime", c.Panel_ToolBar, "&Imprimir");
    c.B_Sair = Create<Button>(this, "B_Sair", c.Panel_ToolBar, "&Sair");
    c.B_Sair->SetCancel(true);  // Esc
    tools->addWidget(c.B_Visualiza->Widget());
    tools->addWidget(c.B_Imprime->Widget());
    // The stretch takes the spare width, which keeps B_Sair at the right edge, away from the two
    // print buttons.
    tools->addStretch(1);
    tools->addWidget(c.B_Sair->Widget());

    auto* body = Create<Panel>(this, "Panel_Corpo", this);
    body->SetAlign(Align::alClient);
    body->SetBevelOuter(BevelKind::bvNone);
    auto* rows = new QVBoxLayout;
    rows->setContentsMargins(8, 4, 8, 8);
    body->SetContentLayout(rows);

    // Company and period.
    auto* filter = Create<Panel>(this, "Panel_Filtro", body);
    filter->SetBevelOuter(BevelKind::bvNone);
    auto* filterRow = new QHBoxLayout;
    filterRow->setContentsMargins(0, 0, 0, 0);
    filter->SetContentLayout(filterRow);
    c.cbEmpresa = Create<ComboBox>(this, "cbEmpresa", filter);
    c.cbEmpresa->SetStyle(ComboStyle::csDropDownList);
    c.edDataInicial = Create<DateEdit>(this, "edDataInicial", filter);
    c.edDataFinal = Create<DateEdit>(this, "edDataFinal", filter);
    // The period starts 60 days back and ends 30 days ahead. Opened on 15 July, the form searches
    // deliveries from 16 May to 14 August.
    const QDate today = platform::core::DateToQt(platform::core::Date());
    c.edDataInicial->SetDateValue(today.addDays(-60));
    c.edDataFinal->SetDateValue(today.addDays(30));
    c.B_Pesquisa = Create<Button>(this, "B_Pesquisa", filter, "&Pesquisar");
    filterRow->addWidget(caption(this, filter, QStringLiteral("Empresa"), c.cbEmpresa)->Widget());
    filterRow->addWidget(c.cbEmpresa->Widget(), 2);
    filterRow->addWidget(
        caption(this, filter, QStringLiteral("Entrega de"), c.edDataInicial)->Widget());
    filterRow->addWidget(c.edDataInicial->Widget());
    filterRow->addWidget(caption(this, filter, QStringLiteral("até"), c.edDataFinal)->Widget());
    filterRow->addWidget(c.edDataFinal->Widget());
    filterRow->addWidget(c.B_Pesquisa->Widget());
    rows->addWidget(filter->Widget());

    // The orders of the period.
    c.DBGrid2 = Create<platform::grid::DBGrid>(this, "DBGrid2", body);
    c.DBGrid2->SetDataSource(&pedidosSource_);
    // Several orders can go into one print: SelectOrders adds rows one by one and chosenOrders
    // reads back the whole selection.
    c.DBGrid2->SetMultiSelect(true);
    // The columns show the order number, but a print works with SEQUENCIAL_PEDIDO, which
    // chosenOrders reads from the dataset and which has no column here.
    c.DBGrid2->AddColumn(QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("Pedido"), 70);
    c.DBGrid2->AddColumn(QStringLiteral("NUMERO_ROMANEIO"), QStringLiteral("Romaneio"), 70);
    c.DBGrid2->AddColumn(QStringLiteral("CLIENTE"), QStringLiteral("Cliente"), 300);
    c.DBGrid2->AddColumn(QStringLiteral("DESTINO"), QStringLiteral("Destino"), 170);
    c.DBGrid2->AddColumn(QStringLiteral("DATA_ENTREGA"), QStringLiteral("Entrega"), 90);
    rows->addWidget(c.DBGrid2->Widget(), 3);

    // Document options.
    auto* options = Create<Panel>(this, "Panel_Opcoes", body);
    options->SetBevelOuter(BevelKind::bvNone);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 4, 0, 0);
    grid->setHorizontalSpacing(8);
    options->SetContentLayout(grid);

    // The positions carry meaning: followLayout treats item 0 as the guide and items 1 and 2 as
    // the certificates, and the layouts get the index through documentosAdapter_. Items must not
    // be reordered without changing followLayout.
    c.AdrockRadioGroup1 = Create<RadioGroup>(this, "AdrockRadioGroup1", options, "Documentos");
    c.AdrockRadioGroup1->Items().Add(QStringLiteral("Guia de Trânsito"));
    c.AdrockRadioGroup1->Items().Add(QStringLiteral("Certificado Sanitário"));
    c.AdrockRadioGroup1->Items().Add(QStringLiteral("Certificado Adicional"));
    c.AdrockRadioGroup1->SetItemIndex(1);
    grid->addWidget(c.AdrockRadioGroup1->Widget(), 0, 0, 4, 1);

    c.cbLayout = Create<ComboBox>(this, "cbLayout", options);
    c.cbLayout->SetStyle(ComboStyle::csDropDownList);
    // The items follow the order of layouts_, since Imprime, followLayout and SelectLayout use the
    // combo index directly on that list. With no layouts nothing is selected here, and Imprime
    // refuses to print.
    for (const CertificateLayout& layout : layouts_) c.cbLayout->Items().Add(layout.caption);
    if (!layouts_.isEmpty()) c.cbLayout->SetItemIndex(0);
    addRow(grid, 0, 1, caption(this, options, QStringLiteral("Layout do cliente"), c.cbLayout),
           c.cbLayout, 3);

    c.edNumeroDocumento = Create<NumEdit>(this, "edNumeroDocumento", options);
    c.edNumeroDocumento->SetDecimals(0);
    // A document number is an identifier, so it is shown without grouping: 12345 stays 12345.
    c.edNumeroDocumento->SetThousands(false);
    c.edNumeroDocumento->SetValue(1);
    addRow(grid, 1, 1, caption(this, options, QStringLiteral("Número"), c.edNumeroDocumento),
           c.edNumeroDocumento);
    c.edSerie = Create<Edit>(this, "edSerie", options);
    c.edSerie->SetText(QStringLiteral("0"));
    addRow(grid, 1, 3, caption(this, options, QStringLiteral("Série"), c.edSerie), c.edSerie);
    c.edVias = Create<NumEdit>(this, "edVias", options);
    c.edVias->SetDecimals(0);
    c.edVias->SetValue(1);
    addRow(grid, 2, 1, caption(this, options, QStringLiteral("Vias"), c.edVias), c.edVias);
    c.AdrockDateTimeEdit3 = Create<TimeEdit>(this, "AdrockDateTimeEdit3", options);
    addRow(grid, 2, 3, caption(this, options, QStringLiteral("Hora Lacre"), c.AdrockDateTimeEdit3),
           c.AdrockDateTimeEdit3);
    c.edGrau1 = Create<Edit>(this, "edGrau1", options);
    c.edGrau1->SetText(QStringLiteral("0"));
    addRow(grid, 3, 1, caption(this, options, QStringLiteral("Temperatura"), c.edGrau1), c.edGrau1);
    c.edGrau2 = Create<Edit>(this, "edGrau2", options);
    c.edGrau2->SetText(QStringLiteral("GRAUS"));
    addRow(grid, 3, 3, caption(this, options, QStringLiteral("Unidade"), c.edGrau2), c.edGrau2);

    // The left block's last row and check boxes, then the right-hand column: created in the
    // order the user reads them, which is their tab order.
    c.edit_data_emissao = Create<DateEdit>(this, "edit_data_emissao", options);
    addRow(grid, 4, 1, caption(this, options, QStringLiteral("Data Emissão"), c.edit_data_emissao),
           c.edit_data_emissao);
    c.EdtSIF = Create<Edit>(this, "EdtSIF", options);
    addRow(grid, 4, 3, caption(this, options, QStringLiteral("SIF"), c.EdtSIF), c.EdtSIF);
    c.CheckBox1 = Create<CheckBox>(this, "CheckBox1", options, "Imprime Data de Validade");
    grid->addWidget(c.CheckBox1->Widget(), 5, 1, 1, 2);
    c.chkGuiaDozeItens = Create<CheckBox>(this, "chkGuiaDozeItens", options, "Guia de doze itens");
    grid->addWidget(c.chkGuiaDozeItens->Widget(), 5, 3, 1, 2);

    c.edit_notas = Create<Edit>(this, "edit_notas", options);
    addRow(grid, 0, 5, caption(this, options, QStringLiteral("Notas"), c.edit_notas), c.edit_notas);
    c.edit_consignatario = Create<Edit>(this, "edit_consignatario", options);
    addRow(grid, 1, 5,
           caption(this, options, QStringLiteral("Consignatário"), c.edit_consignatario),
           c.edit_consignatario);
    c.edit_destino = Create<Edit>(this, "edit_destino", options);
    addRow(grid, 2, 5, caption(this, options, QStringLiteral("Destino"), c.edit_destino),
           c.edit_destino);
    c.edit_remetente = Create<Edit>(this, "edit_remetente", options);
    addRow(grid, 3, 5, caption(this, options, QStringLiteral("Remetente"), c.edit_remetente),
           c.edit_remetente);
    c.edit_embarcador = Create<Edit>(this, "edit_embarcador", options);
    addRow(grid, 4, 5, caption(this, options, QStringLiteral("Embarcador"), c.edit_embarcador),
           c.edit_embarcador);
    c.edObsGeral = Create<Edit>(this, "edObsGeral", options);
    c.edObsGeral->SetCharCase(CharCase::ecUpperCase);
    // The caption stands in column 0 and the field spans columns 1 to 6, the full width below the
    // three blocks above it.
    addRow(grid, 6, 0, caption(this, options, QStringLiteral("Observação Geral"), c.edObsGeral),
           c.edObsGeral, 6);
    // Columns 2, 4 and 6 hold the fields of the blocks that start at columns 1, 3 and 5. Spare
    // width is shared 1:1:2 between them, so the right-hand texts such as consignee and
    // destination get half of it.
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(4, 1);
    grid->setColumnStretch(6, 2);
    rows->addWidget(options->Widget());

    // Observations and the transfer split, side by side.
    auto* lower = Create<Panel>(this, "Panel_Observacoes", body);
    lower->SetBevelOuter(BevelKind::bvNone);
    auto* lowerRow = new QHBoxLayout;
    lowerRow->setContentsMargins(0, 4, 0, 0);
    lower->SetContentLayout(lowerRow);
    auto* obsPage = Create<GroupBox>(this, "GroupBoxObservacoes", lower, "Observações");
    auto* obsGrid = new QGridLayout;
    obsPage->SetContentLayout(obsGrid);
    c.Memo1 = Create<Memo>(this, "Memo1", obsPage);
    c.DBMemo1 = Create<DBMemo>(this, "DBMemo1", obsPage);
    c.DBMemo1->SetDataSource(&pedidosSource_);
    c.DBMemo1->SetDataField(QStringLiteral("OBSERVACAO_CERTIFICADO"));
    // The order's note is for reading only; extra text for the certificate body is typed into
    // Memo1.
    c.DBMemo1->SetReadOnly(true);
    // The casts give both pointers one type, which the braced list needs for the loop to compile
    // when their declared types differ.
    for (Memo* memo : {static_cast<Memo*>(c.Memo1), static_cast<Memo*>(c.DBMemo1)}) {
        // The font of the lines the layouts count (see kMemoCharactersPerLine).
        QFont font(QStringLiteral("Courier New"));
        font.setStyleHint(QFont::Monospace);
        font.setPointSize(8);
        memo->Widget()->setFont(font);
    }
    obsGrid->addWidget(
        caption(this, obsPage, QStringLiteral("Observações Corpo"), c.Memo1)->Widget(), 0, 0);
    obsGrid->addWidget(c.Memo1->Widget(), 1, 0);
    obsGrid->addWidget(
        caption(this, obsPage, QStringLiteral("Observação do pedido"), c.DBMemo1)->Widget(), 0, 1);
    obsGrid->addWidget(c.DBMemo1->Widget(), 1, 1);

    auto* splitPage =
        Create<GroupBox>(this, "GroupBoxDesdobramento", lower, "Desdobramento de Transferência");
    auto* splitGrid = new QGridLayout;
    splitPage->SetContentLayout(splitGrid);
    c.CheckBox2 =
        Create<CheckBox>(this, "CheckBox2", splitPage, "Com Desdobramento de Transferência");
    splitGrid->addWidget(c.CheckBox2->Widget(), 0, 0, 1, 2);
    c.edtPontoEmbarque = Create<Edit>(this, "edtPontoEmbarque", splitPage);
    addRow(splitGrid, 1, 0,
           caption(this, splitPage, QStringLiteral("Ponto de Embarque"), c.edtPontoEmbarque),
           c.edtPontoEmbarque);
    c.edtMarca = Create<Edit>(this, "edtMarca", splitPage);
    addRow(splitGrid, 2, 0, caption(this, splitPage, QStringLiteral("Marca"), c.edtMarca),
           c.edtMarca);
    c.edtEstabelecimentoOrigem = Create<Edit>(this, "edtEstabelecimentoOrigem", splitPage);
    addRow(splitGrid, 3, 0,
           caption(this, splitPage, QStringLiteral("Estabelecimento de Origem"),
                   c.edtEstabelecimentoOrigem),
           c.edtEstabelecimentoOrigem);
    c.edtRemetente = Create<Edit>(this, "edtRemetente", splitPage);
    addRow(splitGrid, 4, 0, caption(this, splitPage, QStringLiteral("Remetente"), c.edtRemetente),
           c.edtRemetente);
    c.edtEmbarcador = Create<Edit>(this, "edtEmbarcador", splitPage);
    addRow(splitGrid, 5, 0, caption(this, splitPage, QStringLiteral("Embarcador"), c.edtEmbarcador),
           c.edtEmbarcador);
    splitGrid->setColumnStretch(1, 1);
    // Rows 0 to 5 hold the controls; the empty row 6 takes the spare height so that they stay
    // together at the top.
    splitGrid->setRowStretch(6, 1);
    lowerRow->addWidget(obsPage->Widget(), 3);
    lowerRow->addWidget(splitPage->Widget(), 2);
    splitGrid->setColumnMinimumWidth(1, 180);
    lower->Widget()->setMinimumHeight(180);
    rows->addWidget(lower->Widget(), 2);

    // The layouts read the components through these.
    gridAdapter_ = std::make_unique<GridSelectionAdapter>(*c.DBGrid2);
    documentosAdapter_ = std::make_unique<RadioGroupAdapter>(*c.AdrockRadioGroup1);
    serieAdapter_ = std::make_unique<EditAdapter>(*c.edSerie);
    grau2Adapter_ = std::make_unique<EditAdapter>(*c.edGrau2);
    viasAdapter_ = std::make_unique<NumericEditAdapter>(*c.edVias);
    grau1Adapter_ = std::make_unique<EditAdapter>(*c.edGrau1);
    notasAdapter_ = std::make_unique<EditAdapter>(*c.edit_notas);
    consignatarioAdapter_ = std::make_unique<EditAdapter>(*c.edit_consignatario);
    destinoAdapter_ = std::make_unique<EditAdapter>(*c.edit_destino);
    checkBox1Adapter_ = std::make_unique<CheckBoxAdapter>(*c.CheckBox1);
    horaLacreAdapter_ = std::make_unique<TimeEditAdapter>(*c.AdrockDateTimeEdit3);
    pontoEmbarqueAdapter_ = std::make_unique<EditAdapter>(*c.edtPontoEmbarque);
    marcaAdapter_ = std::make_unique<EditAdapter>(*c.edtMarca);
    estabelecimentoOrigemAdapter_ = std::make_unique<EditAdapter>(*c.edtEstabelecimentoOrigem);
    // These two belong to the transfer split box (edtRemetente, edtEmbarcador). The similarly
    // named editRemetenteAdapter_ and editEmbarcadorAdapter_ below belong to the document options
    // (edit_remetente, edit_embarcador); swapping them would still compile but print the wrong
    // fields.
    remetenteAdapter_ = std::make_unique<EditAdapter>(*c.edtRemetente);
    embarcadorAdapter_ = std::make_unique<EditAdapter>(*c.edtEmbarcador);
    checkBox2Adapter_ = std::make_unique<CheckBoxAdapter>(*c.CheckBox2);
    sifEditAdapter_ = std::make_unique<EditAdapter>(*c.EdtSIF);
    dbMemo1Adapter_ = std::make_unique<MemoAdapter>(*c.DBMemo1);
    memo1Adapter_ = std::make_unique<MemoAdapter>(*c.Memo1);
    obsGeralAdapter_ = std::make_unique<EditAdapter>(*c.edObsGeral);
    editEmbarcadorAdapter_ = std::make_unique<EditAdapter>(*c.edit_embarcador);
    editRemetenteAdapter_ = std::make_unique<EditAdapter>(*c.edit_remetente);
    dataEmissaoAdapter_ = std::make_unique<DateEditAdapter>(*c.edit_data_emissao);

    c.B_Pesquisa->OnClick = [this](Component*) { Pesquisa(); };
    // Preview and print take the same path through Imprime and differ only in this flag.
    c.B_Visualiza->OnClick = [this](Component*) { Imprime(true); };
    c.B_Imprime->OnClick = [this](Component*) { Imprime(false); };
    c.B_Sair->OnClick = [this](Component*) { Close(); };
    // Changing the company searches at once, without B_Pesquisa. A result of 0 from chosenCompany
    // means no valid item, and then the grid is left as it is.
    c.cbEmpresa->OnChange = [this](Component*) {
        if (chosenCompany() > 0) SelectCompany(chosenCompany());
    };
    c.cbLayout->OnChange = [this](Component*) { followLayout(); };
    // Called by hand because cbLayout got its first item before its handler was attached. If the
    // first layout is a guide, this moves the document choice from the preset item 1 to item 0.
    followLayout();
}

// Keeps the document choice in line with the layout. A guide layout enables only item 0 and moves
// any other choice there. A certificate layout enables items 1 and 2 and moves the choice only if
// it stood on 0: a chosen 2 stays 2, a chosen 0 becomes 1. With no valid layout index nothing
// changes.
void TF_CertificadoInspecao::followLayout() {
    const int index = controls.cbLayout->ItemIndex();
    if (index < 0 || index >= layouts_.size()) return;
    // A guide layout prints only the guide; a certificate layout either certificate.
    const bool guide = layouts_.at(index).guide;
    RadioGroup* documentos = controls.AdrockRadioGroup1;
    documentos->SetItemEnabled(0, guide);
    documentos->SetItemEnabled(1, !guide);
    documentos->SetItemEnabled(2, !guide);
    if (guide && documentos->ItemIndex() != 0)
        documentos->SetItemIndex(0);
    else if (!guide && documentos->ItemIndex() == 0)
        documentos->SetItemIndex(1);
}

// A name that is not in layouts_ gives false, the same answer as a certificate layout, so false
// does not prove that the layout exists.
bool TF_CertificadoInspecao::LayoutIsGuide(const QString& exportName) const {
    for (const CertificateLayout& layout : layouts_)
        if (layout.exportName == exportName) return layout.guide;
    return false;
}

// Returns 0 when no company is chosen or the index lies outside companyCodes_; the combo's handler
// relies on real codes being above 0.
int TF_CertificadoInspecao::chosenCompany() const {
    const int index = controls.cbEmpresa->ItemIndex();
    return index >= 0 && index < companyCodes_.size() ? companyCodes_.at(index) : 0;
}

// Brings the combo, the current row of QEmpresa and the order list to the same company. An unknown
// code returns false before anything is touched.
bool TF_CertificadoInspecao::SelectCompany(int codigoEmpresa) {
    const int index = static_cast<int>(companyCodes_.indexOf(codigoEmpresa));
    if (index < 0) return false;
    // Skipping an unchanged index matters when the call comes from the combo's own OnChange: the
    // item is already right and is not set a second time.
    if (controls.cbEmpresa->ItemIndex() != index) controls.cbEmpresa->SetItemIndex(index);
    QEmpresa.Locate(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    Pesquisa();
    return true;
}

bool TF_CertificadoInspecao::SelectLayout(const QString& exportName) {
    for (int i = 0; i < layouts_.size(); ++i) {
        if (layouts_.at(i).exportName == exportName) {
            controls.cbLayout->SetItemIndex(i);
            // Called directly so that the document choice is right whether or not setting the
            // index raises OnChange. A second run changes nothing, since the first has already
            // settled the choice.
            followLayout();
            return true;
        }
    }
    return false;
}

// Closes the query first so that reopening it fetches rows for the new company and period. The
// three parameters are bound anew on each search, from whatever the controls show at that moment.
void TF_CertificadoInspecao::Pesquisa() {
    QPedidos.Close();
    QPedidos.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(chosenCompany());
    QPedidos.ParamByName(QStringLiteral("DATA_INICIAL"))
        .SetAsDate(controls.edDataInicial->DateValue());
    QPedidos.ParamByName(QStringLiteral("DATA_FINAL")).SetAsDate(controls.edDataFinal->DateValue());
    QPedidos.Open();
}

// Replaces the grid selection with the given order numbers and returns those not found among the
// orders of the current search. If only 10 of {10, 99} is listed, row 10 is selected and {99}
// comes back. It looks only in QPedidos as it stands, so the company and period must be searched
// beforehand.
QList<int> TF_CertificadoInspecao::SelectOrders(const QList<int>& numerosPedido) {
    controls.DBGrid2->ClearSelection();
    QList<int> missing;
    for (int numero : numerosPedido) {
        if (!QPedidos.Locate(QStringLiteral("NUMERO_PEDIDO"), numero)) {
            missing << numero;
            continue;
        }
        // A click with Ctrl adds the row to the selection, as the user does.
        controls.DBGrid2->ClickCell(QPedidos.RecNo() - 1, 0, Qt::ControlModifier);
    }
    return missing;
}

// Turns the selected grid rows into SEQUENCIAL_PEDIDO values by moving QPedidos to each record in
// turn. The cursor is not put back: it stays on the last selected row, which is also the row
// behind DBMemo1. A closed query gives an empty list.
QList<int> TF_CertificadoInspecao::chosenOrders() {
    QList<int> pedidos;
    if (!QPedidos.Active()) return pedidos;
    for (int recNo : controls.DBGrid2->SelectedRows()) {
        QPedidos.SetRecNo(recNo);
        pedidos << static_cast<int>(
            QPedidos.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).AsInteger());
    }
    return pedidos;
}

// Replaces the rows under key 0 with this print's orders; orders 501 and 502 become (0, 501) and
// (0, 502). Without the delete, orders of an earlier print would stay in the set. An empty list
// leaves key 0 without rows. Imprime calls this before preparePrint so that the orders are stored
// before the item queries are reopened.
void TF_CertificadoInspecao::fillKeyZero(const QList<int>& pedidos) {
    const QSqlDatabase connection = database_.connection();
    runOnHost(connection, QStringLiteral("DELETE ORVEK.CLAUSULA_IN WHERE CHAVE = 0"));
    for (int pedido : pedidos) {
        runOnHost(
            connection,
            QStringLiteral("INSERT INTO ORVEK.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :NUMERO)"),
            {{QStringLiteral(":NUMERO"), pedido}});
    }
}

// Puts queries, company row, state_ and printers into a known start for one print, so that nothing
// carries over from the one before. Errors are not caught here; Imprime handles them before any
// export is called.
void TF_CertificadoInspecao::preparePrint(int quantidadePedidos, const CertificateLayout& layout) {
    // The item queries get the host's SQL back: a layout may have left its own on them.
    const struct {
        platform::data::Query* query;
        QStringList sql;
    } itemQueries[] = {{&QRelatorio, relatorioSql()},
                       {&QRelatorioFrig, relatorioFrigSql()},
                       {&QRelatorioFennick, relatorioFennickSql()},
                       {&QSIF, sifSql()}};
    for (const auto& entry : itemQueries) {
        entry.query->Close();
        entry.query->SQL() = entry.sql;
        entry.query->Open();
    }
    QVerificaImprimeDados.Close();
    QVerificaImprimeDados.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        .SetAsInteger(chosenCompany());
    QVerificaImprimeDados.Open();
    // The layouts can move this dataset through empresa_, so the chosen company's row is located
    // again for each print.
    QEmpresa.Locate(QStringLiteral("CODIGO_EMPRESA"), chosenCompany());

    // The public fields as a print starts: the host's totals of the whole shipment, the first
    // row's consignee and destination, nothing decided about "DIVERSOS" yet.
    state_ = PrintState{};
    state_.numeroDocumento = static_cast<int>(controls.edNumeroDocumento->Value());
    state_.quantidadePedidos = quantidadePedidos;
    state_.guiaDozeItens = controls.chkGuiaDozeItens->Checked();
    // The totals come from QRelatorio even when the layout walks QRelatorioFrig. Rows of 10 units
    // at 200.0 and 5 units at 100.5 give 15 and 300.5. The sums start at zero because state_ has
    // just been reset.
    for (QRelatorio.First(); !QRelatorio.Eof(); QRelatorio.Next()) {
        state_.totalQuantidade += QRelatorio.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat();
        state_.totalPeso += QRelatorio.FieldByName(QStringLiteral("PESO")).AsFloat();
    }
    // The loop above ends at Eof, so the cursor goes back to the first row for the layout.
    QRelatorio.First();
    // The first row of the dataset the layout walks gives the consignee and destination that
    // VerificaDiversos compares the next rows with.
    platform::data::Query& walked = layout.largeTemplate ? QRelatorioFrig : QRelatorio;
    walked.First();
    // With no rows, the consignee and destination keep the values of a fresh PrintState.
    if (!walked.IsEmpty()) {
        state_.consignatarioInicial =
            toUtf8(walked.FieldByName(QStringLiteral("CONSIGNATARIO")).AsString());
        state_.destinoInicial = toUtf8(walked.FieldByName(QStringLiteral("DESTINO")).AsString());
    }
    // Both pairs start out equal, copied from the same row.
    state_.consignatarioPrimeiraLinha = state_.consignatarioInicial;
    state_.destinoPrimeiraLinha = state_.destinoInicial;

    // Every print starts on the sheets its layout expects, whatever an earlier print left on
    // the printers.
    const LayoutSetup setup = layoutSetup(layout);
    applyGeometry(Printer1, setup.rdprint1);
    applyGeometry(Printer2, setup.rdprint2);
}

// Ends a print before any export has run: keeps the message in lastMessage_, shows it as a warning
// and returns -1, which Imprime passes on as its own result.
int TF_CertificadoInspecao::refuse(const QString& message) {
    lastMessage_ = message;
    MessageDlg(message, MsgDlgType::mtWarning, mbOK);
    return -1;
}

// Checks come first, cheapest to undo: until fillKeyZero runs, nothing in the database, the
// queries or state_ has been changed by the print. The result is -1 for a refusal, ORVEK_FAILED
// when preparation throws, and otherwise the status from runPrintExport. lastMessage_ is cleared
// at the start, so a text left in it belongs to this call.
int TF_CertificadoInspecao::Imprime(bool preview) {
    lastMessage_.clear();
    const int layoutIndex = controls.cbLayout->ItemIndex();
    if (layoutIndex < 0 || layoutIndex >= layouts_.size())
        return refuse(QStringLiteral("Escolha o layout do cliente."));
    const CertificateLayout& layout = layouts_.at(layoutIndex);
    // A missing resolver yields an empty PrintExport, so it ends in the same refusal as a name the
    // resolver cannot supply.
    const PrintExport printExport = resolver_ ? resolver_(layout.exportName) : PrintExport{};
    if (!printExport.call)
        return refuse(
            QStringLiteral("A biblioteca carregada não tem o layout %1.").arg(layout.exportName));
    const QList<int> pedidos = chosenOrders();
    // A layout whose setup has ordersFromGrid may start without a selection; it then runs with key
    // 0 empty and quantidadePedidos at 0.
    if (pedidos.isEmpty() && !layoutSetup(layout).ordersFromGrid)
        return refuse(QStringLiteral("Selecione os pedidos a imprimir."));

    try {
        fillKeyZero(pedidos);
        preparePrint(static_cast<int>(pedidos.size()), layout);
    } catch (const std::exception& error) {
        lastMessage_ = QString::fromUtf8(error.what());
        MessageDlg(lastMessage_, MsgDlgType::mtError, mbOK);
        return ORVEK_FAILED;
    }

    // runPrintExport receives Printer1 and the preview flag but not Printer2, so the second
    // printer is told here.
    Printer2.OpcoesPreview().SetPreview(preview);
    // The export takes the address of a pointer to the interface class. A pointer to the derived
    // form's pointer does not convert to that, so this local variable of the base type is needed,
    // and it has to live until the call returns.
    orvek::certificates::TF_CertificadoInspecao* form = this;
    QString error;
    const int status = runPrintExport(Printer1, printExport, &form, preview, output, error);
    // Only ORVEK_FAILED comes with an error text to show; other statuses go back to the caller
    // without a message.
    if (status == ORVEK_FAILED) {
        lastMessage_ = error;
        MessageDlg(error, MsgDlgType::mtError, mbOK);
    }
    return status;
}

}  // namespace host::certificates
