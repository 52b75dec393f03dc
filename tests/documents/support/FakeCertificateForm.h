/*
 * Implements the host's form and printer interfaces over plain public members. A test writes a
 * member directly, and the layout reads or changes the same member through the overridden
 * accessors, so both sides see one state. Controls, datasets and printers are handed out by
 * reference, which ties their life to the form; running values such as totals and consignees go
 * through get and set pairs. The printers forward to one shared print job, opened by OpenJob and
 * finished by CloseJob.
 */
#pragma once

// The host's inspection-certificate form for the layout tests: every member a test sets, the
// two printers on one print job of the platform's text printer, and the composed pages.

#include "FakeHostControls.h"
#include "orvek/certificates/CertificateForm.h"
#include "platform/textprint/RDprint.h"

#include <QString>

#include <memory>

namespace documents::test {

// A printer object of the form over the platform's text printer; texts arrive as UTF-8.
class FakePrinter : public orvek::HostTextPrinter {
  public:
    // Printers given the same job share its ownership and its output callback.
    FakePrinter(const QString& name, std::shared_ptr<platform::textprint::PrintJob> job);

    // Public, so that the form's constructor and the tests can reach the platform printer without
    // the enumeration conversions of the overrides.
    platform::textprint::RDprint rd;
    // Filled through rd.OnErro and not cleared by this class, so messages from several jobs add
    // up.
    QStringList errors;  // position-check messages
    // A line whose first text makes the printer fail, as a printer component's error does
    // (0: none).
    int failAtLine = 0;

    int TamanhoQteLinhas() const override { return rd.TamanhoQteLinhas(); }
    void SetTamanhoQteLinhas(int v) override { rd.SetTamanhoQteLinhas(v); }
    int TamanhoQteColunas() const override { return rd.TamanhoQteColunas(); }
    void SetTamanhoQteColunas(int v) override { rd.SetTamanhoQteColunas(v); }
    // Knows two densities: whatever is not Oito is reported, and set, as Seis.
    orvek::TTamanhoLPP TamanhoQteLPP() const override;
    void SetTamanhoQteLPP(orvek::TTamanhoLPP v) override;
    orvek::TFonteTamanhoPadrao FonteTamanhoPadrao() const override;
    void SetFonteTamanhoPadrao(orvek::TFonteTamanhoPadrao v) override;
    void Abrir() override { rd.Abrir(); }
    void Fechar() override { rd.Fechar(); }
    void Novapagina() override { rd.Novapagina(); }
    void Imp(int linha, int coluna, const std::string& texto) override;
    void ImpF(int linha, int coluna, const std::string& texto, orvek::TFonte fonte) override;
    void ImpD(int linha, int coluna, const std::string& texto, orvek::TFonte fonte) override;
};

// Carries a font set over style by style, matching by number; an empty set gives a
// default-constructed one.
platform::textprint::TFonte ToPlatform(orvek::TFonte fonte);

class FakeCertificateForm : public orvek::certificates::TF_CertificadoInspecao {
  public:
    FakeCertificateForm();

    // Opens the job as the host does before the export; Close hands back the composed pages.
    void OpenJob();
    // Returns a copy; the same pages also stay in composed until the next close.
    platform::textprint::DisplayList CloseJob();

    // Must stay declared above rdprint1 and rdprint2. Members are initialised in declaration
    // order, and the constructor passes this pointer to both printers; declared below them, it
    // would be read before it exists.
    std::shared_ptr<platform::textprint::PrintJob> job;
    platform::textprint::DisplayList composed;

    // The string given to each dataset is the prefix of its missing-field error, as in "Q_Empresa:
    // Field 'X' not found".
    FakeDataset q_Empresa{"Q_Empresa"};
    FakePrinter rdprint1;
    FakeDataset q_Relatorio{"Q_Relatorio"};
    FakeDataset q_RelatorioFrig{"Q_RelatorioFrig"};
    FakeDataset q_RelatorioFennick{"Q_RelatorioFennick"};
    // Its dataset pointer starts null. Point it at one of the datasets and fill selected before a
    // layout walks the selection, because GotoSelected uses the pointer unchecked.
    FakeGridSelection dbGrid2;
    FakeDataset q_Pedidos{"Q_Pedidos"};
    FakeDataset q_Verifica_Imprime_Dados{"Q_Verifica_Imprime_Dados"};
    FakeDataset q_SIF{"Q_SIF"};
    FakePrinter rdprint2;
    // Starts on index 1, so a test that wants the first item has to set 0.
    FakeRadioGroup radioDocumentos;
    FakeEdit serie, grau2, grau1, notas, consignatario, destino;
    // Its Text comes from std::to_string, which writes six decimals: a value of 2 reads as
    // "2.000000".
    FakeNumericEdit vias;
    FakeCheckBox imprimeValidade;
    FakeTimeEdit horaLacre;
    FakeEdit pontoEmbarque, marca, estabelecimentoOrigem, remetenteDesdobramento,
        embarcadorDesdobramento;
    FakeCheckBox desdobramento;
    FakeEdit sif;
    // Lines are cut at CR LF alone: "A\r\nB" is two lines, while a lone line feed stays inside its
    // line.
    FakeMemo dbMemo1, memo1;
    FakeEdit obsGeral, embarcador, remetente;
    FakeDateEdit dataEmissao;

    // The values from here to guiaDozeItens are the layout's working state. Nothing in this class
    // resets them, so a second run on the same form begins with what the first one left.
    int colunaInicial = 0;
    bool diversos = false;
    bool diversosVerificado = false;
    std::string consignatarioInicial, consignatarioAtual, destinoInicial, destinoAtual;
    double totalQuantidade = 0, totalPeso = 0;
    std::string consignatarioPrimeiraLinha, destinoPrimeiraLinha;
    double somaQuantidade = 0, somaPeso = 0;
    int numeroDocumento = 0;
    // Begins at 1, unlike the other counters and totals, so a test of a single order need not set
    // it.
    int quantidadePedidos = 1;
    bool guiaDozeItens = false;

    orvek::HostDataset& Q_Empresa() override { return q_Empresa; }
    // Hands out the adapter, so the layout's calls pass through the conversions, while the test
    // inspects rdprint1.rd behind it.
    orvek::HostTextPrinter& RDprint1() override { return rdprint1; }
    orvek::HostDataset& Q_Relatorio() override { return q_Relatorio; }
    orvek::HostDataset& Q_RelatorioFrig() override { return q_RelatorioFrig; }
    orvek::HostDataset& Q_RelatorioFennick() override { return q_RelatorioFennick; }
    orvek::HostGridSelection& DBGrid2() override { return dbGrid2; }
    orvek::HostDataset& Q_Pedidos() override { return q_Pedidos; }
    orvek::HostDataset& Q_Verifica_Imprime_Dados() override { return q_Verifica_Imprime_Dados; }
    orvek::HostDataset& Q_SIF() override { return q_SIF; }
    orvek::HostTextPrinter& RDprint2() override { return rdprint2; }
    orvek::HostRadioGroup& AdrockRadioGroup1() override { return radioDocumentos; }
    orvek::HostEdit& edSerie() override { return serie; }
    orvek::HostEdit& edGrau2() override { return grau2; }
    orvek::HostNumericEdit& edVias() override { return vias; }
    orvek::HostEdit& edGrau1() override { return grau1; }
    orvek::HostEdit& edit_notas() override { return notas; }
    orvek::HostEdit& edit_consignatario() override { return consignatario; }
    orvek::HostEdit& edit_destino() override { return destino; }
    // CheckBox1 and CheckBox2 differ just by number in the interface; here the first is
    // imprimeValidade and the second desdobramento.
    orvek::HostCheckBox& CheckBox1() override { return imprimeValidade; }
    orvek::HostTimeEdit& AdrockDateTimeEdit3() override { return horaLacre; }
    orvek::HostEdit& edtPontoEmbarque() override { return pontoEmbarque; }
    orvek::HostEdit& edtMarca() override { return marca; }
    orvek::HostEdit& edtEstabelecimentoOrigem() override { return estabelecimentoOrigem; }
    // Easy to confuse with edit_remetente: this one returns remetenteDesdobramento, the other
    // returns remetente. The pair edtEmbarcador and edit_embarcador is split the same way.
    orvek::HostEdit& edtRemetente() override { return remetenteDesdobramento; }
    orvek::HostEdit& edtEmbarcador() override { return embarcadorDesdobramento; }
    orvek::HostCheckBox& CheckBox2() override { return desdobramento; }
    orvek::HostEdit& EdtSIF() override { return sif; }
    orvek::HostMemo& DBMemo1() override { return dbMemo1; }
    orvek::HostMemo& Memo1() override { return memo1; }
    orvek::HostEdit& edObsGeral() override { return obsGeral; }
    orvek::HostEdit& edit_embarcador() override { return embarcador; }
    orvek::HostEdit& edit_remetente() override { return remetente; }
    orvek::HostDateEdit& edit_data_emissao() override { return dataEmissao; }

    int ColunaInicial() const override { return colunaInicial; }
    void SetColunaInicial(int v) override { colunaInicial = v; }
    bool Diversos() const override { return diversos; }
    void SetDiversos(bool v) override { diversos = v; }
    bool DiversosVerificado() const override { return diversosVerificado; }
    void SetDiversosVerificado(bool v) override { diversosVerificado = v; }
    // Texts are returned as copies, so a caller changes the form's value through the setter and
    // not through the result.
    std::string ConsignatarioInicial() const override { return consignatarioInicial; }
    void SetConsignatarioInicial(const std::string& v) override { consignatarioInicial = v; }
    std::string ConsignatarioAtual() const override { return consignatarioAtual; }
    void SetConsignatarioAtual(const std::string& v) override { consignatarioAtual = v; }
    std::string DestinoInicial() const override { return destinoInicial; }
    void SetDestinoInicial(const std::string& v) override { destinoInicial = v; }
    std::string DestinoAtual() const override { return destinoAtual; }
    void SetDestinoAtual(const std::string& v) override { destinoAtual = v; }
    double TotalQuantidade() const override { return totalQuantidade; }
    void SetTotalQuantidade(double v) override { totalQuantidade = v; }
    double TotalPeso() const override { return totalPeso; }
    void SetTotalPeso(double v) override { totalPeso = v; }
    std::string ConsignatarioPrimeiraLinha() const override { return consignatarioPrimeiraLinha; }
    void SetConsignatarioPrimeiraLinha(const std::string& v) override {
        consignatarioPrimeiraLinha = v;
    }
    std::string DestinoPrimeiraLinha() const override { return destinoPrimeiraLinha; }
    void SetDestinoPrimeiraLinha(const std::string& v) override { destinoPrimeiraLinha = v; }
    double SomaQuantidade() const override { return somaQuantidade; }
    void SetSomaQuantidade(double v) override { somaQuantidade = v; }
    double SomaPeso() const override { return somaPeso; }
    void SetSomaPeso(double v) override { somaPeso = v; }
    int NumeroDocumento() const override { return numeroDocumento; }
    void SetNumeroDocumento(int v) override { numeroDocumento = v; }
    int QuantidadePedidos() const override { return quantidadePedidos; }
    void SetQuantidadePedidos(int v) override { quantidadePedidos = v; }
    bool GuiaDozeItens() const override { return guiaDozeItens; }
    void SetGuiaDozeItens(bool v) override { guiaDozeItens = v; }
};

}  // namespace documents::test
