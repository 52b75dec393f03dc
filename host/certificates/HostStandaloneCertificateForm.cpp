/*
 * Builds the screen on which a certificate without an order is typed, and runs its print. Product
 * lines go into an in-memory dataset that feeds both the grid and the print export, while the
 * company data comes from a query on the caller's connection. The export reads the typed texts,
 * the datasets and the printer through adapters, some built in the constructor and the rest in
 * `buildScreen`. `Imprime` turns the chosen layout into an export and hands it the form as an
 * interface pointer.
 */
#include "host/certificates/HostStandaloneCertificateForm.h"

#include "host/certificates/CertificateQueries.h"

#include "orvek/Exports.h"
#include "platform/data/Field.h"
#include "platform/grid/DBGrid.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Create.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Lists.h"
#include "platform/ui/NumericEdits.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace host::certificates {

using namespace platform::ui;

namespace {

// The typed edits: number, caption.
const std::pair<int, const char*> kEdits[] = {
    {2, "Consignatário"},
    {3, "Meio de Transporte"},
    {4, "Destino"},
    {5, "Hora Lacre"},
    {6, "Número do Lacre"},
    {7, "Vias"},
    {9, "Série"},
    {8, "Nota Fiscal"},
    {10, "Temperatura"},
    {11, "Unidade"},
    {12, "Ponto de Embarque"},
    {13, "Remetente"},
    {14, "Estabelecimento de Origem"},
    {15, "Embarcador"},
};

}  // namespace

// The dataset and printer adapters are built from `QCertificadoAvulsa`, `QEmpresa` and `Printer1`.
// Members are constructed in the order the class declares them, so those three must stay declared
// ahead of their adapters.
TF_CertificadoInspecaoAvulsa::TF_CertificadoInspecaoAvulsa(
    Component* owner, const QSqlDatabase& connection, QVector<CertificateLayout> layouts,
    TF_CertificadoInspecao::ExportResolver resolver)
    : Form(owner),
      Printer1(QStringLiteral("RDprint1")),
      database_(QStringLiteral("HostCertificadoAvulsa")),
      layouts_(std::move(layouts)),
      resolver_(std::move(resolver)),
      produtos_(QCertificadoAvulsa),
      empresa_(QEmpresa),
      printer1_(Printer1) {
    SetName(QStringLiteral("F_CertificadoInspecaoAvulsa"));
    SetCaption(QStringLiteral("Certificado Inspeção Avulsa"));
    database_.adopt(connection);
    setUpCertificatePrinter(Printer1);

    QCertificadoAvulsa.SetName(QStringLiteral("Q_Certificado_Avulsa"));
    // The field definitions must be complete before `CreateDataSet`, which builds the dataset from
    // them. The grid columns and `AdicionaProduto` use the same four field names, so a rename has
    // to reach all three places.
    QCertificadoAvulsa.FieldDefs().Add(QStringLiteral("DESCRICAO"), platform::data::ftString, 100);
    QCertificadoAvulsa.FieldDefs().Add(QStringLiteral("PESO"), platform::data::ftFloat);
    QCertificadoAvulsa.FieldDefs().Add(QStringLiteral("VOLUME"), platform::data::ftFloat);
    QCertificadoAvulsa.FieldDefs().Add(QStringLiteral("NATUREZA"), platform::data::ftString, 20);
    QCertificadoAvulsa.CreateDataSet();
    produtosSource_.SetDataSet(&QCertificadoAvulsa);

    QEmpresa.SetName(QStringLiteral("Q_Empresa"));
    QEmpresa.SetDatabase(&database_);
    QEmpresa.SQL() = empresaSql();
    buildScreen();
    QEmpresa.Open();
}

// Order matters: the product source lets go of its dataset while both still exist, and the
// datasets are closed before the adopted connection is released.
TF_CertificadoInspecaoAvulsa::~TF_CertificadoInspecaoAvulsa() {
    produtosSource_.SetDataSet(nullptr);
    database_.CloseDataSets();
    database_.release();
}

// Gives null for a number that is not in `kEdits`, such as 1 or 16. The private `edit()` uses
// `at()` instead and throws for such a number.
Edit* TF_CertificadoInspecaoAvulsa::Edits(int number) const {
    const auto found = edits_.find(number);
    return found == edits_.end() ? nullptr : found->second;
}

void TF_CertificadoInspecaoAvulsa::buildScreen() {
    SetClientWidth(860);
    SetClientHeight(620);
    auto* tools = Create<Panel>(this, "Panel_ToolBar", this);
    tools->SetAlign(Align::alTop);
    tools->SetBevelOuter(BevelKind::bvNone);
    auto* toolRow = new QHBoxLayout;
    toolRow->setContentsMargins(8, 6, 8, 6);
    tools->SetContentLayout(toolRow);
    B_Visualiza = Create<Button>(this, "B_Visualiza", tools, "&Visualizar");
    B_Imprime = Create<Button>(this, "B_Imprime", tools, "&Imprimir");
    cbLayout = Create<ComboBox>(this, "cbLayout", tools);
    cbLayout->SetStyle(ComboStyle::csDropDownList);
    // Captions are added in the order of `layouts_`, so a combo index is also an index into
    // `layouts_`. `SelectLayout` and `Imprime` rely on this; sorting or filtering the items would
    // pick the wrong export.
    for (const CertificateLayout& layout : layouts_) cbLayout->Items().Add(layout.caption);
    if (!layouts_.isEmpty()) cbLayout->SetItemIndex(0);
    B_Sair = Create<Button>(this, "B_Sair", tools, "&Sair");
    B_Sair->SetCancel(true);  // Esc
    toolRow->addWidget(B_Visualiza->Widget());
    toolRow->addWidget(B_Imprime->Widget());
    toolRow->addSpacing(16);
    toolRow->addWidget(cbLayout->Widget(), 1);
    toolRow->addSpacing(16);
    toolRow->addWidget(B_Sair->Widget());

    auto* body = Create<Panel>(this, QString(), this);
    body->SetAlign(Align::alClient);
    body->SetBevelOuter(BevelKind::bvNone);
    auto* rows = new QVBoxLayout;
    rows->setContentsMargins(8, 4, 8, 8);
    body->SetContentLayout(rows);

    auto* fields = Create<Panel>(this, QString(), body);
    fields->SetBevelOuter(BevelKind::bvNone);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    fields->SetContentLayout(grid);
    int index = 0;
    for (const auto& [number, text] : kEdits) {
        auto* edit = Create<Edit>(this, QStringLiteral("Edit%1").arg(number), fields);
        auto* label = Create<Label>(this, QString(), fields, QString::fromUtf8(text));
        label->SetFocusControl(edit);
        // Each row holds two label and edit pairs, placed by position in `kEdits` and not by edit
        // number. The fourth entry has index 3, so its label lands in row 1, column 2, and its
        // edit in column 3.
        grid->addWidget(label->Widget(), index / 2, (index % 2) * 2);
        grid->addWidget(edit->Widget(), index / 2, (index % 2) * 2 + 1);
        // Both maps share the edit number as key. The interface getters `Edit2` to `Edit15` look
        // it up with `at()`, so each number they use needs an entry in `kEdits`.
        edits_[number] = edit;
        editAdapters_[number] = std::make_unique<EditAdapter>(*edit);
        ++index;
    }
    edits_.at(9)->SetText(QStringLiteral("0"));
    edits_.at(7)->SetText(QStringLiteral("1"));
    edits_.at(11)->SetText(QStringLiteral("GRAUS"));
    // Only the two edit columns take up extra width; the label columns keep their own size.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    rows->addWidget(fields->Widget());

    // The product lines.
    auto* entry = Create<Panel>(this, QString(), body);
    entry->SetBevelOuter(BevelKind::bvNone);
    auto* entryRow = new QHBoxLayout;
    entryRow->setContentsMargins(0, 6, 0, 0);
    entry->SetContentLayout(entryRow);
    // Each row carries the address of a member pointer, and the loop stores the new edit through
    // it. The click handlers below read those members.
    const struct {
        Edit** edit;
        const char* name;
        const char* caption;
    } entryEdits[] = {{&edDescricao, "edDescricao", "Produto"},
                      {&edPeso, "edPeso", "Peso"},
                      {&edVolume, "edVolume", "Volumes"},
                      {&edNatureza, "edNatureza", "Natureza"}};
    for (const auto& [target, name, text] : entryEdits) {
        auto* edit = Create<Edit>(this, QString::fromLatin1(name), entry);
        auto* label = Create<Label>(this, QString(), entry, QString::fromUtf8(text));
        label->SetFocusControl(edit);
        entryRow->addWidget(label->Widget());
        // The description edit gets 3 of the 6 stretch shares, the other three edits one each.
        entryRow->addWidget(edit->Widget(), target == &edDescricao ? 3 : 1);
        *target = edit;
    }
    B_Adiciona = Create<Button>(this, "B_Adiciona", entry, "&Adicionar");
    B_Remove = Create<Button>(this, "B_Remove", entry, "&Remover");
    entryRow->addWidget(B_Adiciona->Widget());
    entryRow->addWidget(B_Remove->Widget());
    rows->addWidget(entry->Widget());

    GridProdutos = Create<platform::grid::DBGrid>(this, "GridProdutos", body);
    GridProdutos->SetDataSource(&produtosSource_);
    GridProdutos->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Produto"), 380);
    GridProdutos->AddColumn(QStringLiteral("PESO"), QStringLiteral("Peso"), 100);
    GridProdutos->AddColumn(QStringLiteral("VOLUME"), QStringLiteral("Volumes"), 80);
    GridProdutos->AddColumn(QStringLiteral("NATUREZA"), QStringLiteral("Natureza"), 100);
    rows->addWidget(GridProdutos->Widget(), 2);

    Memo1Control = Create<Memo>(this, "Memo1", body);
    QFont font(QStringLiteral("Courier New"));
    // If Courier New is not installed, the hint makes Qt prefer another fixed-width font, so typed
    // columns still line up.
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(8);
    Memo1Control->Widget()->setFont(font);
    Memo1Control->Widget()->setMinimumWidth(450);
    auto* memoLabel = Create<Label>(this, QString(), body, "Observação");
    memoLabel->SetFocusControl(Memo1Control);
    rows->addWidget(memoLabel->Widget());
    rows->addWidget(Memo1Control->Widget(), 1);
    memo1_ = std::make_unique<MemoAdapter>(*Memo1Control);

    B_Adiciona->OnClick = [this](Component*) {
        AdicionaProduto(edDescricao->Text(), NumEdit::ParseValue(edPeso->Text()),
                        NumEdit::ParseValue(edVolume->Text()), edNatureza->Text());
        for (Edit* edit : {edDescricao, edPeso, edVolume, edNatureza}) edit->Clear();
    };
    B_Remove->OnClick = [this](Component*) {
        // Deletes the dataset's current record; the check keeps a click on an empty list from
        // reaching `Delete`.
        if (!QCertificadoAvulsa.IsEmpty()) QCertificadoAvulsa.Delete();
    };
    B_Visualiza->OnClick = [this](Component*) { Imprime(true); };
    B_Imprime->OnClick = [this](Component*) { Imprime(false); };
    B_Sair->OnClick = [this](Component*) { Close(); };
}

// A description that is empty or only spaces adds nothing and gives no message. Otherwise the text
// is stored as typed, untrimmed, and the new record is completed by `Post`.
void TF_CertificadoInspecaoAvulsa::AdicionaProduto(const QString& descricao, double peso,
                                                   double volume, const QString& natureza) {
    if (descricao.trimmed().isEmpty()) return;
    QCertificadoAvulsa.Append();
    QCertificadoAvulsa.FieldByName(QStringLiteral("DESCRICAO")).SetAsString(descricao);
    QCertificadoAvulsa.FieldByName(QStringLiteral("PESO")).SetAsFloat(peso);
    QCertificadoAvulsa.FieldByName(QStringLiteral("VOLUME")).SetAsFloat(volume);
    QCertificadoAvulsa.FieldByName(QStringLiteral("NATUREZA")).SetAsString(natureza);
    QCertificadoAvulsa.Post();
}

// The first layout with this export name wins. Without a match the current choice stays as it was.
bool TF_CertificadoInspecaoAvulsa::SelectLayout(const QString& exportName) {
    for (int i = 0; i < layouts_.size(); ++i) {
        if (layouts_.at(i).exportName != exportName) continue;
        cbLayout->SetItemIndex(i);
        return true;
    }
    return false;
}

int TF_CertificadoInspecaoAvulsa::Imprime(bool preview) {
    lastMessage_.clear();
    const int layoutIndex = cbLayout->ItemIndex();
    // The resolver is called only when it is set and the index is valid: with three layouts, 0 to
    // 2. Every other case yields an empty `PrintExport`, so an absent choice and a layout the
    // library lacks end in the same refusal and -1.
    const PrintExport printExport = layoutIndex >= 0 && layoutIndex < layouts_.size() && resolver_
                                        ? resolver_(layouts_.at(layoutIndex).exportName)
                                        : PrintExport{};
    if (!printExport.call) {
        lastMessage_ = QStringLiteral("A biblioteca carregada não tem este layout.");
        MessageDlg(lastMessage_, MsgDlgType::mtWarning, mbOK);
        return -1;
    }
    setUpCertificatePrinter(Printer1);
    // The class has two bases, so this conversion may shift the address to the interface part. The
    // export gets the address of this local pointer, which therefore must have the interface type
    // and live until the run returns.
    orvek::certificates::TF_CertificadoInspecaoAvulsa* form = this;
    QString error;
    const int status = runPrintExport(Printer1, printExport, &form, preview, output, error);
    // Only `ORVEK_FAILED` brings up the error dialog; any other status goes back to the caller
    // without a message.
    if (status == ORVEK_FAILED) {
        lastMessage_ = error;
        MessageDlg(error, MsgDlgType::mtError, mbOK);
    }
    return status;
}

}  // namespace host::certificates
