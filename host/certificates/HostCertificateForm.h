#pragma once

#include "host/certificates/HostAdapters.h"
#include "host/certificates/PrintRun.h"

#include "orvek/certificates/CertificateForm.h"
#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace platform::grid {
class DBGrid;
}
namespace platform::ui {
class Button;
class CheckBox;
class ComboBox;
class DBMemo;
class DateEdit;
class Edit;
class Label;
class Memo;
class NumEdit;
class Panel;
class RadioGroup;
class TimeEdit;
}  // namespace platform::ui

namespace host::certificates {

// A certificate or guide layout of a library, as the form offers it.
struct CertificateLayout {
    QString
        exportName;   // the library's export, e.g. "ex_impressao_certificado_sanitario_crestvale"
    QString caption;  // "Crestvale - Certificado Sanitário"
    // A layout of the large template: it walks Q_RelatorioFrig and prints on a larger sheet.
    bool largeTemplate = false;
    bool guide = false;  // prints only the transit guide (else certificates)
};

// The stand-in host's inspection-certificate screen ("Certificado de Inspeção"): the company
// and period, the orders of the period in a grid with multiple selection, the document options
// and texts, the customer layout, Print and Preview. It is the form the certificate layouts
// read (orvek::certificates::TF_CertificadoInspecao): each member of that interface is one of
// its platform components, and the public fields of a print live here.
class TF_CertificadoInspecao final : public platform::ui::Form,
                                     public orvek::certificates::TF_CertificadoInspecao {
  public:
    using PrintExport = certificates::PrintExport;
    // Finds the print export for a layout; an empty `call` when the library lacks it.
    using ExportResolver = std::function<PrintExport(const QString& exportName)>;

    TF_CertificadoInspecao(platform::ui::Component* owner, const QSqlDatabase& connection,
                           QVector<CertificateLayout> layouts, ExportResolver resolver);
    ~TF_CertificadoInspecao() override;

    // The screen's components, named as the host names them.
    struct Controls {
        platform::ui::Panel* Panel_ToolBar = nullptr;
        platform::ui::Button* B_Visualiza = nullptr;
        platform::ui::Button* B_Imprime = nullptr;
        platform::ui::Button* B_Sair = nullptr;
        platform::ui::ComboBox* cbEmpresa = nullptr;
        platform::ui::DateEdit* edDataInicial = nullptr;
        platform::ui::DateEdit* edDataFinal = nullptr;
        platform::ui::Button* B_Pesquisa = nullptr;
        platform::grid::DBGrid* DBGrid2 = nullptr;
        platform::ui::ComboBox* cbLayout = nullptr;
        platform::ui::NumEdit* edNumeroDocumento = nullptr;
        platform::ui::RadioGroup* AdrockRadioGroup1 = nullptr;
        platform::ui::Edit* edSerie = nullptr;
        platform::ui::Edit* edGrau2 = nullptr;
        platform::ui::NumEdit* edVias = nullptr;
        platform::ui::Edit* edGrau1 = nullptr;
        platform::ui::Edit* edit_notas = nullptr;
        platform::ui::Edit* edit_consignatario = nullptr;
        platform::ui::Edit* edit_destino = nullptr;
        platform::ui::CheckBox* CheckBox1 = nullptr;
        platform::ui::TimeEdit* AdrockDateTimeEdit3 = nullptr;
        platform::ui::Edit* edtPontoEmbarque = nullptr;
        platform::ui::Edit* edtMarca = nullptr;
        platform::ui::Edit* edtEstabelecimentoOrigem = nullptr;
        platform::ui::Edit* edtRemetente = nullptr;
        platform::ui::Edit* edtEmbarcador = nullptr;
        platform::ui::CheckBox* CheckBox2 = nullptr;
        platform::ui::Edit* EdtSIF = nullptr;
        platform::ui::DBMemo* DBMemo1 = nullptr;
        platform::ui::Memo* Memo1 = nullptr;
        platform::ui::Edit* edObsGeral = nullptr;
        platform::ui::Edit* edit_embarcador = nullptr;
        platform::ui::Edit* edit_remetente = nullptr;
        platform::ui::DateEdit* edit_data_emissao = nullptr;
        platform::ui::CheckBox* chkGuiaDozeItens = nullptr;
    };
    Controls controls;

    // The host's queries (on the host's connection) and printers (one job).
    platform::data::Query QEmpresa;
    platform::data::Query QRelatorio;
    platform::data::Query QRelatorioFrig;
    platform::data::Query QRelatorioFennick;
    platform::data::Query QPedidos;
    platform::data::Query QVerificaImprimeDados;
    platform::data::Query QSIF;
    platform::textprint::RDprint Printer1;
    platform::textprint::RDprint Printer2;

    // --- what the screen does ---
    // Lists the orders of the chosen company and period in the grid.
    void Pesquisa();
    // Chooses the company by its code; false when the user may not work in it.
    bool SelectCompany(int codigoEmpresa);
    // Chooses the layout by its export name; false when the form does not offer it. The
    // document choice follows the layout: a guide layout prints the guide only, a certificate
    // layout the certificate or the additional certificate.
    bool SelectLayout(const QString& exportName);
    // Whether the offered layout prints only the transit guide.
    bool LayoutIsGuide(const QString& exportName) const;
    // Selects in the grid the orders with these order numbers; returns the numbers not found.
    QList<int> SelectOrders(const QList<int>& numerosPedido);

    // Prints the chosen orders with the chosen layout: fills key 0 of ORVEK.CLAUSULA_IN, opens
    // the report queries, sets the public fields, opens the job, calls the layout's export and
    // closes the job, which previews or prints the pages (or hands them to `output` when set).
    // A failed export shows its error and prints nothing. Returns the export's status, or -1
    // when the print did not start (nothing chosen; the user was told why).
    int Imprime(bool preview);
    // Where a closed job's pages go instead of the preview or the printer (tests, the
    // command-line print).
    std::function<void(const platform::textprint::DisplayList& pages)> output;
    // The message of the last print that failed or did not start (also shown to the user).
    const QString& lastMessage() const { return lastMessage_; }

    // --- orvek::certificates::TF_CertificadoInspecao ---
    orvek::HostDataset& Q_Empresa() override { return empresa_; }
    orvek::HostTextPrinter& RDprint1() override { return printer1_; }
    orvek::HostDataset& Q_Relatorio() override { return relatorio_; }
    orvek::HostDataset& Q_RelatorioFrig() override { return relatorioFrig_; }
    orvek::HostDataset& Q_RelatorioFennick() override { return relatorioFennick_; }
    orvek::HostGridSelection& DBGrid2() override { return *gridAdapter_; }
    orvek::HostDataset& Q_Pedidos() override { return pedidos_; }
    orvek::HostDataset& Q_Verifica_Imprime_Dados() override { return verificaImprimeDados_; }
    orvek::HostDataset& Q_SIF() override { return sif_; }
    orvek::HostTextPrinter& RDprint2() override { return printer2_; }
    orvek::HostRadioGroup& AdrockRadioGroup1() override { return *documentosAdapter_; }
    orvek::HostEdit& edSerie() override { return *serieAdapter_; }
    orvek::HostEdit& edGrau2() override { return *grau2Adapter_; }
    orvek::HostNumericEdit& edVias() override { return *viasAdapter_; }
    orvek::HostEdit& edGrau1() override { return *grau1Adapter_; }
    orvek::HostEdit& edit_notas() override { return *notasAdapter_; }
    orvek::HostEdit& edit_consignatario() override { return *consignatarioAdapter_; }
    orvek::HostEdit& edit_destino() override { return *destinoAdapter_; }
    orvek::HostCheckBox& CheckBox1() override { return *checkBox1Adapter_; }
    orvek::HostTimeEdit& AdrockDateTimeEdit3() override { return *horaLacreAdapter_; }
    orvek::HostEdit& edtPontoEmbarque() override { return *pontoEmbarqueAdapter_; }
    orvek::HostEdit& edtMarca() override { return *marcaAdapter_; }
    orvek::HostEdit& edtEstabelecimentoOrigem() override { return *estabelecimentoOrigemAdapter_; }
    orvek::HostEdit& edtRemetente() override { return *remetenteAdapter_; }
    orvek::HostEdit& edtEmbarcador() override { return *embarcadorAdapter_; }
    orvek::HostCheckBox& CheckBox2() override { return *checkBox2Adapter_; }
    orvek::HostEdit& EdtSIF() override { return *sifEditAdapter_; }
    orvek::HostMemo& DBMemo1() override { return *dbMemo1Adapter_; }
    orvek::HostMemo& Memo1() override { return *memo1Adapter_; }
    orvek::HostEdit& edObsGeral() override { return *obsGeralAdapter_; }
    orvek::HostEdit& edit_embarcador() override { return *editEmbarcadorAdapter_; }
    orvek::HostEdit& edit_remetente() override { return *editRemetenteAdapter_; }
    orvek::HostDateEdit& edit_data_emissao() override { return *dataEmissaoAdapter_; }

    int ColunaInicial() const override { return state_.colunaInicial; }
    void SetColunaInicial(int valor) override { state_.colunaInicial = valor; }
    bool Diversos() const override { return state_.diversos; }
    void SetDiversos(bool valor) override { state_.diversos = valor; }
    bool DiversosVerificado() const override { return state_.diversosVerificado; }
    void SetDiversosVerificado(bool valor) override { state_.diversosVerificado = valor; }
    std::string ConsignatarioInicial() const override { return state_.consignatarioInicial; }
    void SetConsignatarioInicial(const std::string& v) override { state_.consignatarioInicial = v; }
    std::string ConsignatarioAtual() const override { return state_.consignatarioAtual; }
    void SetConsignatarioAtual(const std::string& v) override { state_.consignatarioAtual = v; }
    std::string DestinoInicial() const override { return state_.destinoInicial; }
    void SetDestinoInicial(const std::string& v) override { state_.destinoInicial = v; }
    std::string DestinoAtual() const override { return state_.destinoAtual; }
    void SetDestinoAtual(const std::string& v) override { state_.destinoAtual = v; }
    double TotalQuantidade() const override { return state_.totalQuantidade; }
    void SetTotalQuantidade(double v) override { state_.totalQuantidade = v; }
    double TotalPeso() const override { return state_.totalPeso; }
    void SetTotalPeso(double v) override { state_.totalPeso = v; }
    std::string ConsignatarioPrimeiraLinha() const override {
        return state_.consignatarioPrimeiraLinha;
    }
    void SetConsignatarioPrimeiraLinha(const std::string& v) override {
        state_.consignatarioPrimeiraLinha = v;
    }
    std::string DestinoPrimeiraLinha() const override { return state_.destinoPrimeiraLinha; }
    void SetDestinoPrimeiraLinha(const std::string& v) override { state_.destinoPrimeiraLinha = v; }
    double SomaQuantidade() const override { return state_.somaQuantidade; }
    void SetSomaQuantidade(double v) override { state_.somaQuantidade = v; }
    double SomaPeso() const override { return state_.somaPeso; }
    void SetSomaPeso(double v) override { state_.somaPeso = v; }
    int NumeroDocumento() const override { return state_.numeroDocumento; }
    void SetNumeroDocumento(int v) override { state_.numeroDocumento = v; }
    int QuantidadePedidos() const override { return state_.quantidadePedidos; }
    void SetQuantidadePedidos(int v) override { state_.quantidadePedidos = v; }
    bool GuiaDozeItens() const override { return state_.guiaDozeItens; }
    void SetGuiaDozeItens(bool v) override { state_.guiaDozeItens = v; }

  private:
    struct PrintState {
        int colunaInicial = 0;
        bool diversos = false;
        bool diversosVerificado = false;
        std::string consignatarioInicial;
        std::string consignatarioAtual;
        std::string destinoInicial;
        std::string destinoAtual;
        double totalQuantidade = 0;
        double totalPeso = 0;
        std::string consignatarioPrimeiraLinha;
        std::string destinoPrimeiraLinha;
        double somaQuantidade = 0;
        double somaPeso = 0;
        int numeroDocumento = 0;
        int quantidadePedidos = 0;
        bool guiaDozeItens = false;
    };

    void buildScreen();
    void followLayout();
    void prepareQueries();
    int chosenCompany() const;
    QList<int> chosenOrders();
    void fillKeyZero(const QList<int>& pedidos);
    void preparePrint(int quantidadePedidos, const CertificateLayout& layout);
    int refuse(const QString& message);

    platform::data::Database database_;
    platform::data::DataSource pedidosSource_;
    QVector<CertificateLayout> layouts_;
    ExportResolver resolver_;
    QList<int> companyCodes_;
    PrintState state_;
    QString lastMessage_;

    DatasetAdapter empresa_;
    DatasetAdapter relatorio_;
    DatasetAdapter relatorioFrig_;
    DatasetAdapter relatorioFennick_;
    DatasetAdapter pedidos_;
    DatasetAdapter verificaImprimeDados_;
    DatasetAdapter sif_;
    TextPrinterAdapter printer1_;
    TextPrinterAdapter printer2_;
    // Built with the screen.
    std::unique_ptr<GridSelectionAdapter> gridAdapter_;
    std::unique_ptr<RadioGroupAdapter> documentosAdapter_;
    std::unique_ptr<EditAdapter> serieAdapter_;
    std::unique_ptr<EditAdapter> grau2Adapter_;
    std::unique_ptr<NumericEditAdapter> viasAdapter_;
    std::unique_ptr<EditAdapter> grau1Adapter_;
    std::unique_ptr<EditAdapter> notasAdapter_;
    std::unique_ptr<EditAdapter> consignatarioAdapter_;
    std::unique_ptr<EditAdapter> destinoAdapter_;
    std::unique_ptr<CheckBoxAdapter> checkBox1Adapter_;
    std::unique_ptr<TimeEditAdapter> horaLacreAdapter_;
    std::unique_ptr<EditAdapter> pontoEmbarqueAdapter_;
    std::unique_ptr<EditAdapter> marcaAdapter_;
    std::unique_ptr<EditAdapter> estabelecimentoOrigemAdapter_;
    std::unique_ptr<EditAdapter> remetenteAdapter_;
    std::unique_ptr<EditAdapter> embarcadorAdapter_;
    std::unique_ptr<CheckBoxAdapter> checkBox2Adapter_;
    std::unique_ptr<EditAdapter> sifEditAdapter_;
    std::unique_ptr<MemoAdapter> dbMemo1Adapter_;
    std::unique_ptr<MemoAdapter> memo1Adapter_;
    std::unique_ptr<EditAdapter> obsGeralAdapter_;
    std::unique_ptr<EditAdapter> editEmbarcadorAdapter_;
    std::unique_ptr<EditAdapter> editRemetenteAdapter_;
    std::unique_ptr<DateEditAdapter> dataEmissaoAdapter_;
};

}  // namespace host::certificates
