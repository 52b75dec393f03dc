#pragma once

// CHANGED 22:27 UTC: the batch marking joins LOTE_ENTRADA by its ID_ITEM_PEDIDO_LOTE (as the
// hostdb schema has it); HostDataset::FieldByName documents reads at Eof and on empty datasets.

// The host's inspection-certificate screen ("Certificado de Inspeção") as the certificate and
// transit-guide layouts read it. The host implements this interface over its own form and
// passes the address of its variable that holds it to a print export:
//
//     orvek::certificates::TF_CertificadoInspecao* form = &myForm;
//     status = ex_impressao_certificado_sanitario_crestvale(&form);
//
// Before the call the host fills key 0 of ORVEK.CLAUSULA_IN with the chosen orders, opens its
// report query and Q_Verifica_Imprime_Dados for the chosen company, positions Q_Empresa on the
// chosen company, sets the public fields as described below (DiversosVerificado false) and
// opens the print job; after the call it closes the job (and, when the export failed, shows
// the error instead of printing). Members are listed in the order the form declares them.
//
// Results: ORVEK_OK printed (the host closes the job); ORVEK_ABORTED the product check found no
// product: the library has shown "Não há produtos para imprimir!" (error, OK) through its own
// dialogs and nothing was printed or marked; ORVEK_FAILED any other error (a database error
// with its code, a field the report query lacks) with LibLastErrorText, the batch marking
// possibly done inside the host's transaction. On anything but ORVEK_OK the host closes the
// job without printing what was composed.
//
// The report query: the compact layouts (Crestvale, Tonderim, Ravelo) read Q_Relatorio. It must
// give DESCRICAO, NATUREZA_VOLUME, QUANTIDADE, PESO, NOTAS, CONSIGNATARIO, DESTINO,
// PONTO_EMBARQUE, CIDADE, REMETENTE, EMBARCADOR, MARCA, ESTABELECIMENTO_ORIGEM, SIF,
// SIF_EMPRESA, NOME_FANTASIA, MEIO_TRANSPORTE, PLACA_VEICULO, PLACAS, HORA_LACRE, NUMERO_LACRE,
// DATA_EMISSAO, OBSERVACAO_CERTIFICADO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, CODIGO_EMPRESA,
// producao_validade_produto, NUMERO_VOLUMES and EMBALAGEM.

// What the layouts' own statements read and write on the host's connection (the host's schema
// must give these tables and columns):
// - product check: ORVEK_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO),
//   ORVEK_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO),
//   ORVEK_VEN.PRODUTO (SEQUENCIAL_PRODUTO, COMESTIVEL: 1 edible, 0 or null not);
// - batch marking: ORVEK_FIS.EMPRESA (CODIGO_EMPRESA, SIF), ORVEK_VEN.PEDIDO
//   (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA), ORVEK_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO,
//   SEQUENCIAL_PEDIDO), ORVEK_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO),
//   ORVEK_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF text,
//   TIPO_DOCUMENTO "C"/"G", NUMERO_DOCUMENTO), in one anonymous block with a cursor FOR loop
//   and no commit;
// - ORVEK.CONFIG_ORVEK.CALCULO_FATURAMENTO compared with the text "METODO_C";
// - ORVEK.CLAUSULA_IN key 0 ("SELECT NUMERO FROM ORVEK.CLAUSULA_IN WHERE CHAVE=0").

#include "orvek/HostControls.h"
#include "orvek/HostTextPrinter.h"

#include <string>

namespace orvek::certificates {

class TF_CertificadoInspecao {
  public:
    virtual ~TF_CertificadoInspecao() = default;

    // The user's companies, on the chosen one: CIDADE ("city - state"), NOME_EMPRESA.
    virtual HostDataset& Q_Empresa() = 0;
    // Printer of most layouts (form defaults: 44 lines, 136 columns, Seis, S17cpp).
    virtual HostTextPrinter& RDprint1() = 0;
    // The item queries; one of them is the report query of a print (see above).
    virtual HostDataset& Q_Relatorio() = 0;
    virtual HostDataset& Q_RelatorioFrig() = 0;
    virtual HostDataset& Q_RelatorioFennick() = 0;
    // The orders of the chosen load list (over Q_Pedidos) with multiple selection.
    virtual HostGridSelection& DBGrid2() = 0;
    // SEQUENCIAL_PEDIDO, OBSERVACAO_CERTIFICADO of the load list's orders.
    virtual HostDataset& Q_Pedidos() = 0;
    // IMPRIME_DADOS_CERTIFICADO, SOMA_FRETE_NOTA of the chosen company.
    virtual HostDataset& Q_Verifica_Imprime_Dados() = 0;
    // The distinct inspection numbers (SIF) of the key-0 orders' batches.
    virtual HostDataset& Q_SIF() = 0;
    // Second printer (form defaults: 50 lines, 92 columns, Seis, S10cpp); same job.
    virtual HostTextPrinter& RDprint2() = 0;
    // "Documentos": 0 "Guia de Trânsito", 1 "Certificado Sanitário", 2 "Certificado Adicional".
    virtual HostRadioGroup& AdrockRadioGroup1() = 0;
    virtual HostEdit& edSerie() = 0;                  // default "0"
    virtual HostEdit& edGrau2() = 0;                  // temperature unit, default "GRAUS"
    virtual HostNumericEdit& edVias() = 0;            // copies, no decimals
    virtual HostEdit& edGrau1() = 0;                  // temperature value, default "0"
    virtual HostEdit& edit_notas() = 0;               // invoice numbers typed over NOTAS
    virtual HostEdit& edit_consignatario() = 0;       // consignee typed over CONSIGNATARIO
    virtual HostEdit& edit_destino() = 0;             // destination typed over DESTINO
    virtual HostCheckBox& CheckBox1() = 0;            // "Imprime Data de Validade"
    virtual HostTimeEdit& AdrockDateTimeEdit3() = 0;  // "Hora Lacre"
    // "Desdobramento de Transferência" page.
    virtual HostEdit& edtPontoEmbarque() = 0;
    virtual HostEdit& edtMarca() = 0;
    virtual HostEdit& edtEstabelecimentoOrigem() = 0;
    virtual HostEdit& edtRemetente() = 0;
    virtual HostEdit& edtEmbarcador() = 0;
    virtual HostCheckBox& CheckBox2() = 0;  // "Com Desdobramento de Transferência"
    virtual HostEdit& EdtSIF() = 0;         // "SIF"
    // Bound to Q_Pedidos' OBSERVACAO_CERTIFICADO (the current order's).
    virtual HostMemo& DBMemo1() = 0;
    virtual HostMemo& Memo1() = 0;       // "Observações Corpo"
    virtual HostEdit& edObsGeral() = 0;  // "Observação Geral", upper case
    virtual HostEdit& edit_embarcador() = 0;
    virtual HostEdit& edit_remetente() = 0;
    virtual HostDateEdit& edit_data_emissao() = 0;  // "Data Emissão"

    // Public fields shared by the host and the layouts during one print.
    // Column offset of the form-level footer blocks; set by the host.
    virtual int ColunaInicial() const = 0;
    virtual void SetColunaInicial(int valor) = 0;
    // Consignee and destination print as "DIVERSOS".
    virtual bool Diversos() const = 0;
    virtual void SetDiversos(bool valor) = 0;
    // VerificaDiversos has decided Diversos for this print; false when a print starts.
    virtual bool DiversosVerificado() const = 0;
    virtual void SetDiversosVerificado(bool valor) = 0;
    virtual std::string ConsignatarioInicial() const = 0;
    virtual void SetConsignatarioInicial(const std::string& valor) = 0;
    virtual std::string ConsignatarioAtual() const = 0;
    virtual void SetConsignatarioAtual(const std::string& valor) = 0;
    virtual std::string DestinoInicial() const = 0;
    virtual void SetDestinoInicial(const std::string& valor) = 0;
    virtual std::string DestinoAtual() const = 0;
    virtual void SetDestinoAtual(const std::string& valor) = 0;
    virtual double TotalQuantidade() const = 0;
    virtual void SetTotalQuantidade(double valor) = 0;
    virtual double TotalPeso() const = 0;
    virtual void SetTotalPeso(double valor) = 0;
    virtual std::string ConsignatarioPrimeiraLinha() const = 0;
    virtual void SetConsignatarioPrimeiraLinha(const std::string& valor) = 0;
    virtual std::string DestinoPrimeiraLinha() const = 0;
    virtual void SetDestinoPrimeiraLinha(const std::string& valor) = 0;
    virtual double SomaQuantidade() const = 0;
    virtual void SetSomaQuantidade(double valor) = 0;
    virtual double SomaPeso() const = 0;
    virtual void SetSomaPeso(double valor) = 0;
    virtual int NumeroDocumento() const = 0;
    virtual void SetNumeroDocumento(int valor) = 0;
    virtual int QuantidadePedidos() const = 0;
    virtual void SetQuantidadePedidos(int valor) = 0;
    // Page plan of the Tonderim and Ravelo guides; set by the host.
    virtual bool GuiaDozeItens() const = 0;
    virtual void SetGuiaDozeItens(bool valor) = 0;

  protected:
    TF_CertificadoInspecao() = default;
    TF_CertificadoInspecao(const TF_CertificadoInspecao&) = default;
    TF_CertificadoInspecao& operator=(const TF_CertificadoInspecao&) = default;
};

}  // namespace orvek::certificates
