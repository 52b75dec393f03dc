/*
 * Carries out the steps around a print and decides the values that go on the paper. The key-0 rows
 * of ORVEK.CLAUSULA_IN are the state shared here: GravaPedidosDaGrade writes the selected orders
 * there, and VerificaProdutos and MarcaLotes read them back inside their SQL, so key 0 must be
 * filled before either runs. The text helpers read an open report query on its current row, which
 * InstalaSql prepares, and choose between that row, the form's edits and fixed texts. Failures
 * reach the caller as exceptions, except in DataFaturamento, which turns platform exceptions into
 * an empty answer.
 */
#include "documents/certificates/CertificateRoutines.h"

#include "documents/certificates/CertificateTexts.h"
#include "frame/datamodule/LibraryQuery.h"
#include "frame/global/ClausulaIn.h"
#include "frame/global/DatabaseRoutines.h"
#include "platform/core/Exception.h"
#include "platform/core/Text.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"

#include <QRegularExpression>

namespace documents {

// Goes from the key-0 orders to their invoices, the invoice items and the products. NVL turns a
// missing COMESTIVEL into 0, so a product without the flag counts as not edible.
bool VerificaProdutos() {
    frame::LibraryQuery query;
    query.SQL().Add(
        QStringLiteral("SELECT /*PRG#8641*/ DISTINCT NVL(PROD.COMESTIVEL, 0) COMESTIVEL"));
    query.SQL().Add(QStringLiteral("  FROM ORVEK_MAT.NOTA_SAIDA NOTA,"));
    query.SQL().Add(QStringLiteral("       ORVEK_VEN.ITEM_SAIDA_PRODUTO ITEM,"));
    query.SQL().Add(QStringLiteral("       ORVEK_VEN.PRODUTO PROD"));
    query.SQL().Add(
        QStringLiteral(" WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA"));
    query.SQL().Add(QStringLiteral("   AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO"));
    query.SQL().Add(QStringLiteral(
        "   AND NOTA.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM ORVEK.CLAUSULA_IN WHERE CHAVE=0)"));
    query.Open();
    if (query.IsEmpty()) {
        platform::ui::MessageDlg(QStringLiteral("Não há produtos para imprimir!"),
                                 platform::ui::MsgDlgType::mtError, platform::ui::mbOK);
        // Abort ends the routine here, so the read below runs only when there is a row.
        platform::ui::Abort();
    }
    query.First();
    return query.FieldByName(QStringLiteral("COMESTIVEL")).AsInteger() == 1;
}

// Runs as one block on the server: the cursor finds the batches and each pass updates one by its
// ID_LOTE_ENTRADA. The two binds stand inside the loop but are set once, so every batch gets the
// same document type and number. When no batch matches, the loop body does not run and nothing
// changes.
void MarcaLotes(TF_CertificadoInspecao& form) {
    frame::LibraryQuery query;
    query.SQL().Add(QStringLiteral("BEGIN"));
    query.SQL().Add(QStringLiteral("  FOR REG IN (SELECT LE.ID_LOTE_ENTRADA"));
    query.SQL().Add(QStringLiteral("                FROM ORVEK_FIS.EMPRESA E,"));
    query.SQL().Add(QStringLiteral("                     ORVEK_VEN.PEDIDO P,"));
    query.SQL().Add(QStringLiteral("                     ORVEK_VEN.ITEM_PEDIDO IP,"));
    query.SQL().Add(QStringLiteral("                     ORVEK_VEN.ITEM_PEDIDO_LOTE IPL,"));
    query.SQL().Add(QStringLiteral("                     ORVEK_PCP.LOTE_ENTRADA LE"));
    query.SQL().Add(QStringLiteral("               WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"));
    query.SQL().Add(
        QStringLiteral("                 AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"));
    query.SQL().Add(QStringLiteral(
        "                 AND IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO"));
    query.SQL().Add(
        QStringLiteral("                 AND LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE"));
    // Compared as text, so the digits must agree exactly: a numeric SIF of 123 becomes "123" and
    // does not match a CODIGO_SIF of "0123". Without this condition the batches of other plants in
    // the same orders would be stamped too.
    query.SQL().Add(QStringLiteral("                 AND TO_CHAR(E.SIF) = LE.CODIGO_SIF"));
    query.SQL().Add(QStringLiteral(
        "                 AND P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM ORVEK.CLAUSULA_IN WHERE "
        "CHAVE=0)) LOOP"));
    query.SQL().Add(QStringLiteral("    UPDATE ORVEK_PCP.LOTE_ENTRADA"));
    query.SQL().Add(QStringLiteral("       SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,"));
    query.SQL().Add(QStringLiteral("           NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO"));
    query.SQL().Add(QStringLiteral("     WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;"));
    query.SQL().Add(QStringLiteral("  END LOOP;"));
    query.SQL().Add(QStringLiteral("END;"));
    const bool guia = form.AdrockRadioGroup1().ItemIndex() == 0;
    query.ParamByName(QStringLiteral("TIPO_DOCUMENTO"))
        .SetAsString(guia ? QStringLiteral("G") : QStringLiteral("C"));
    query.ParamByName(QStringLiteral("NUMERO_DOCUMENTO")).SetAsInteger(form.NumeroDocumento());
    query.ExecSQL();
}

// Key 0 is cleared first so that orders from an earlier selection do not join this one.
void GravaPedidosDaGrade(TF_CertificadoInspecao& form) {
    frame::LimpaClausulaIn(0);
    orvek::HostGridSelection& grade = form.DBGrid2();
    THostQuery pedidos(form.Q_Pedidos());
    for (int i = 0; i < grade.SelectedCount(); ++i) {
        // The order number is read from Q_Pedidos, not from the grid, so the grid has to move to
        // the selected row before each read. The query is left on the last selected row
        // afterwards.
        grade.GotoSelected(i);
        frame::GravaClausulaIn(
            0, platform::core::Variant(
                   pedidos.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).AsFloat()));
    }
}

QString TextoNotas(TF_CertificadoInspecao& form, const THostQuery& relatorio) {
    return TextoEditOuCampo(form.edit_notas(), relatorio, QStringLiteral("NOTAS"));
}

// Typed text wins over the Diversos flag, and the flag wins over the caller's line. With "ABC"
// typed and the flag set, "ABC" is printed; with the edit empty, "DIVERSOS".
QString TextoConsignatario(TF_CertificadoInspecao& form, const QString& primeiraLinha) {
    const QString editado = Text(form.edit_consignatario());
    if (!editado.isEmpty()) return editado;
    if (form.Diversos()) return QStringLiteral("DIVERSOS");
    return primeiraLinha;
}

// Same precedence as TextoConsignatario, but the last resort is the report's DESTINO.
QString TextoDestino(TF_CertificadoInspecao& form, const THostQuery& relatorio) {
    const QString editado = Text(form.edit_destino());
    if (!editado.isEmpty()) return editado;
    if (form.Diversos()) return QStringLiteral("DIVERSOS");
    return Campo(relatorio, "DESTINO");
}

// The check box alone decides, not the edit's content, so this rule differs from TextoEditOuCampo,
// where an empty edit falls back to the field.
QString TextoDesdobramento(TF_CertificadoInspecao& form, const orvek::HostEdit& edit,
                           const THostQuery& relatorio, const QString& campo) {
    if (form.CheckBox2().Checked()) return Text(edit);
    return relatorio.FieldByName(campo).AsString();
}

// With no establishment on the row, a marca of "ABC" and a SIF of 123 give "ABC - S.I.F 123".
QString EstabelecimentoOuSif(const THostQuery& relatorio, const QString& marca) {
    const QString estabelecimento = Campo(relatorio, "ESTABELECIMENTO_ORIGEM");
    if (!estabelecimento.isEmpty()) return estabelecimento;
    return marca + QStringLiteral(" - S.I.F ") + Campo(relatorio, "SIF");
}

QString TextoEstabelecimentoOrigem(TF_CertificadoInspecao& form, const THostQuery& relatorio) {
    if (form.CheckBox2().Checked()) return Text(form.edtEstabelecimentoOrigem());
    return EstabelecimentoOuSif(relatorio, Campo(relatorio, "MARCA"));
}

QString TextoEditOuCampo(const orvek::HostEdit& edit, const THostQuery& relatorio,
                         const QString& campo) {
    const QString editado = Text(edit);
    if (!editado.isEmpty()) return editado;
    return relatorio.FieldByName(campo).AsString();
}

// Trimming serves the test only. An edit holding three blanks gives the report's field here, while
// TextoEditOuCampo would return the blanks; " ABC " comes back with its outer blanks.
QString TextoEditPreenchidoOuCampo(const orvek::HostEdit& edit, const THostQuery& relatorio,
                                   const QString& campo) {
    const QString editado = Text(edit);
    if (!platform::core::Trim(editado).isEmpty()) return editado;
    return relatorio.FieldByName(campo).AsString();
}

// With both edits empty the result is one blank, not an empty string, so a caller cannot use
// isEmpty to detect that nothing was typed.
QString Temperatura(TF_CertificadoInspecao& form) {
    return Text(form.edGrau1()) + QLatin1Char(' ') + Text(form.edGrau2());
}

QString Vias(TF_CertificadoInspecao& form) {
    return FormataVias(form.edVias().Value());
}

platform::core::TDateTime HoraLacre(TF_CertificadoInspecao& form) {
    return form.AdrockDateTimeEdit3().Time();
}

// An unset date counts as zero, which is why the test is on the number; a value below zero also
// gives `padrao`.
platform::core::TDateTime DataEmissao(TF_CertificadoInspecao& form,
                                      platform::core::TDateTime padrao) {
    const double data = form.edit_data_emissao().Date();
    return data > 0 ? data : padrao;
}

// The old result is closed before its SQL is replaced. An empty result is not reported here, so
// callers that need a row must check for one.
void InstalaSql(THostQuery& relatorio, const QStringList& linhas) {
    relatorio.Close();
    relatorio.SetSQL(linhas);
    relatorio.Open();
    relatorio.First();
}

platform::core::TDateTime DataEmissaoDoRelatorio(TF_CertificadoInspecao& form,
                                                 const THostQuery& relatorio) {
    const auto& campo = relatorio.FieldByName(QStringLiteral("DATA_EMISSAO"));
    return DataEmissao(form, campo.IsNull() ? platform::core::Date() : campo.AsDateTime());
}

// The name is compared first, so the company query runs only for QUARVENA rows.
std::optional<RemetenteEmbarcador> RemetenteEmbarcadorQuarvena(const THostQuery& relatorio) {
    if (Campo(relatorio, "REMETENTE") != QStringLiteral("QUARVENA")) return std::nullopt;
    frame::LibraryQuery empresa;
    empresa.SQL().Add(QStringLiteral("Select Razao_Social"));
    empresa.SQL().Add(QStringLiteral("  from orvek_fis.empresa"));
    empresa.SQL().Add(QStringLiteral(" where codigo_empresa = 3"));
    empresa.Open();
    return RemetenteEmbarcador{empresa.FieldByName(QStringLiteral("Razao_Social")).AsString(),
                               QStringLiteral("FRIGORIFICO TIRRANO LTDA")};
}

// The QUARVENA rule comes first, so on such a row even typed edits are ignored. With `edits` false
// the form is not consulted at all.
RemetenteEmbarcador RemetenteEmbarcadorDaImpressao(TF_CertificadoInspecao& form,
                                                   const THostQuery& relatorio, bool edits) {
    if (auto quarvena = RemetenteEmbarcadorQuarvena(relatorio)) return *quarvena;
    if (!edits) return {Campo(relatorio, "REMETENTE"), Campo(relatorio, "EMBARCADOR")};
    return RemetenteEmbarcadorDigitados(form, relatorio);
}

RemetenteEmbarcador RemetenteEmbarcadorDigitados(TF_CertificadoInspecao& form,
                                                 const THostQuery& relatorio) {
    return {
        TextoEditPreenchidoOuCampo(form.edit_remetente(), relatorio, QStringLiteral("REMETENTE")),
        TextoEditPreenchidoOuCampo(form.edit_embarcador(), relatorio,
                                   QStringLiteral("EMBARCADOR"))};
}

DataFaturamentoLida DataFaturamento(const THostQuery& relatorio) {
    // The company code is the report's own number, not a text the user typed.
    const QString empresa = Campo(relatorio, "CODIGO_EMPRESA");
    // Only platform exceptions become "no row"; other exception types pass through. The
    // CODIGO_EMPRESA read stands before the try, so an error there also reaches the caller. A row
    // with a null date stays distinct from no row: `linha` is true and `data` is empty.
    try {
        frame::LibraryQuery query;
        query.SQL().Add(QStringLiteral("SELECT Orvek_ven.pkg_nota_saida.data_faturamento(") +
                        empresa + QStringLiteral(") Data_Faturamento ") +
                        QStringLiteral("  FROM dual "));
        query.Open();
        if (query.IsEmpty()) return {};
        const platform::data::Field& campo = query.FieldByName(QStringLiteral("Data_Faturamento"));
        if (campo.IsNull()) return {.linha = true, .data = std::nullopt};
        return {.linha = true, .data = platform::core::DateTimeFromQt(campo.AsDateTime())};
    } catch (const platform::core::Exception&) {
        return {};
    }
}

// The number stays text so that leading zeros survive: "0123" is returned as it is, while "123"
// and "12A4" throw.
QString NumeroInspecao(const QString& configurado) {
    static const QRegularExpression quatroDigitos(QStringLiteral("^[0-9]{4}$"));
    if (!quatroDigitos.match(configurado).hasMatch()) {
        throw platform::core::Exception(
            QStringLiteral("Número de inspeção da empresa não configurado corretamente!"));
    }
    return configurado;
}

// The match is exact, so "metodo_c" in lower case gives false.
bool MetodoC() {
    const platform::core::Variant valor =
        frame::ValorConfiguracao(QStringLiteral("calculo_faturamento"));
    return !valor.IsNull() && valor.AsString() == QStringLiteral("METODO_C");
}

}  // namespace documents
