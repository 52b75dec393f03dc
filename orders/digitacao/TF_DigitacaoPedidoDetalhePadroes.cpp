// The defaults an accepted client proposes for the order: category, price table, payment
// condition and payment species, each taken only when it is unambiguous, and the default
// payment species of a condition, category, client and company.
#include "frame/global/DatabaseRoutines.h"
#include "frame/global/FormRoutines.h"
#include "orders/digitacao/DetalhePedidoCampos.h"
#include "orders/digitacao/TF_DigitacaoPedido.h"
#include "orders/digitacao/TF_DigitacaoPedidoDetalhe.h"
#include "platform/core/Conversions.h"
#include "platform/core/FormatFloat.h"

namespace orders {

using namespace platform::ui;
using namespace orders::detalhe;
using platform::data::dsEdit;
using platform::data::dsInsert;

namespace {

// The helpers and lambdas below write the order's row through this function. A name that matches
// no column is skipped without any error, so a new call must spell the column exactly as the
// list's statement does.
void Escreve(const char* nome, const QVariant& valor) {
    // Display columns the list's statement does not carry are left alone.
    if (platform::data::Field* campo =
            F_DigitacaoPedido->MainTable.FindField(QString::fromLatin1(nome)))
        campo->SetValue(valor);
}

// Each candidate list of the category by the company's filter mode (none outside 0-3).
QString SqlCategorias(int modo) {
    // Both subselects keep the same columns in the same order because modes 2 and 3 join them with
    // UNION. The literal TIPO, 'R' here and 'C' in the client's one, exists so that the result can
    // be sorted by source.
    const QString representante = QStringLiteral(
        "SELECT CP.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", CP.DESCRICAO \"Descrição\", "
        "NVL(L.\"DEFAULT\", 0) \"Padrão\", NVL(CP.CATEGORIA_DEFAULT, 0) \"Principal\", 'R' TIPO "
        "FROM ORVEK_VEN.CATEGORIA_PEDIDO CP JOIN ORVEK_VEN.CATEGORIA_PEDIDO_REPRESENTANTE L "
        "ON L.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO "
        "WHERE L.CODIGO_REPRESENTANTE = :REPRESENTANTE");
    const QString cliente = QStringLiteral(
        "SELECT CP.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", CP.DESCRICAO \"Descrição\", "
        "NVL(L.\"DEFAULT\", 0) \"Padrão\", NVL(CP.CATEGORIA_DEFAULT, 0) \"Principal\", 'C' TIPO "
        "FROM ORVEK_VEN.CATEGORIA_PEDIDO CP JOIN ORVEK_VEN.CATEGORIA_PEDIDO_CLIENTE L "
        "ON L.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO "
        "WHERE L.CODIGO_CLIENTE = :CLIENTE");
    // The window count puts the number of distinct categories on each row, so the caller learns it
    // from the first row alone. DISTINCT matters in the joined modes: category 7 in both lists
    // yields two rows, since TIPO keeps UNION from merging them, yet the count is 1.
    const QString contagem = QStringLiteral(
        "SELECT /*PRG#270*/ X.*, COUNT(DISTINCT X.\"Código\") OVER () CATEGORIA_PEDIDO FROM (");
    // The order of rows decides the proposal, because the caller reads only the first one. Within
    // a source, the link's own default comes first and the category's general default breaks ties.
    switch (modo) {
        case 0:
            return contagem + representante +
                   QStringLiteral(") X ORDER BY X.\"Padrão\" DESC, X.\"Principal\" DESC");
        case 1:
            return contagem + cliente +
                   QStringLiteral(") X ORDER BY X.\"Padrão\" DESC, X.\"Principal\" DESC");
        // Both modes read both lists and differ only in which source leads: 'R' sorts after 'C',
        // so mode 2 with DESC puts the representative's rows first and mode 3 with ASC the
        // client's.
        case 2:
        case 3:
            return contagem + representante + QStringLiteral(" UNION ") + cliente +
                   QStringLiteral(") X ORDER BY X.TIPO %1, X.\"Padrão\" DESC, X.\"Principal\" DESC")
                       .arg(modo == 2 ? QStringLiteral("DESC") : QStringLiteral("ASC"));
        default:
            // The empty text tells the caller to run no query at all.
            return {};
    }
}

// The species of client :CLIENTE usable with condition :CONDICAO, the default ones first.
QStringList SqlEspeciesPermitidas() {
    // The two totals are computed after the WHERE, so they cover only species permitted for the
    // condition and repeat on each row. ESPECIE_COBRANCA is how many there are and TOTAL_PADRAO
    // how many are marked default, as long as PADRAO holds 0 or 1. NVL in the ORDER BY is needed
    // because Oracle puts nulls first in a descending sort, which would push unmarked species
    // ahead of the default.
    return {
        QStringLiteral("SELECT /*PRG#270*/ E.ID_ESPECIE_COBRANCA, E.DESCRICAO, EC.PADRAO, E.TIPO, "
                       "E.VALIDA_MINIMO_PARCELAS, E.VALOR_MINIMO_PARCELA,"),
        QStringLiteral("       COUNT(DISTINCT E.ID_ESPECIE_COBRANCA) OVER () ESPECIE_COBRANCA,"),
        QStringLiteral("       SUM(NVL(EC.PADRAO, 0)) OVER () TOTAL_PADRAO"),
        QStringLiteral("  FROM ORVEK_FIN.ESPECIE_COBRANCA E"),
        QStringLiteral("  JOIN ORVEK_FIN.ESPECIE_COBRANCA_CLIENTE EC ON EC.ID_ESPECIE_COBRANCA = "
                       "E.ID_ESPECIE_COBRANCA"),
        QStringLiteral(" WHERE EC.CODIGO_CLIENTE = :CLIENTE"),
        QStringLiteral("   AND ORVEK_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA("
                       "E.ID_ESPECIE_COBRANCA, :CONDICAO) = 1"),
        QStringLiteral(" ORDER BY NVL(EC.PADRAO, 0) DESC")};
}

// Turns the minimum instalment into display text. The amount counts only when its flag is 1;
// otherwise the text says there is none, whatever amount is stored. DescricaoEspecie builds the
// same text from a different source, so the two must change together.
QString ParcelaMinima(const platform::data::DataSet& especie) {
    if (especie.FieldByName(QStringLiteral("VALIDA_MINIMO_PARCELAS")).AsInteger() != 1)
        return QStringLiteral("Não há");
    return platform::core::FormatFloat(
        QStringLiteral(",0.00"),
        especie.FieldByName(QStringLiteral("VALOR_MINIMO_PARCELA")).AsFloat());
}

// Copies the current row of the given query, which must be open, positioned on a row and carry the
// five columns read here and in ParcelaMinima. The id and its display texts are written together
// so that the row never shows one species' description beside another's id.
void TomaEspecie(const platform::data::DataSet& especie) {
    Escreve("ID_ESPECIE_COBRANCA",
            especie.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value());
    Escreve("DESCRICAO_ESPECIE_COBRANCA", especie.FieldByName(QStringLiteral("DESCRICAO")).Value());
    Escreve("TIPO_ESPECIE_COBRANCA", especie.FieldByName(QStringLiteral("TIPO")).Value());
    Escreve("DESCR_VALOR_MIN_PARCELA", ParcelaMinima(especie));
}

}  // namespace

// The steps run in this order because later ones read what earlier ones wrote: the condition query
// filters by the table number, and the species searches use the condition and the category. The
// client and representative codes must already be on the order. With semSecao false the price
// table is left alone. Most steps run only when their field is null or Alterado() holds, and stop
// when sair is set.
void TF_DigitacaoPedidoDetalhe::PadroesDoCliente(bool semSecao) {
    TF_DigitacaoPedido& lista = *F_DigitacaoPedido;
    // Read once, before anything is written; steps 1 and 4 both depend on it.
    const bool inserindo = lista.MainTable.State() == dsInsert;

    // 1. Category.
    if ((Campo("SEQUENCIAL_CATEGORIA_PEDIDO").IsNull() || Alterado()) && !sair) {
        const QString sql = SqlCategorias(vFiltroCategoriaVenda);
        if (!sql.isEmpty()) {
            frame::LibraryQuery categorias;
            categorias.SQL().SetText(sql);
            // Which parameters exist depends on the mode's text, so each is bound only when its
            // name appears there: mode 0 has just the representative, mode 1 just the client,
            // modes 2 and 3 both.
            if (sql.contains(QStringLiteral(":REPRESENTANTE")))
                categorias.ParamByName(QStringLiteral("REPRESENTANTE"))
                    .SetValue(Campo("CODIGO_REPRESENTANTE").Value());
            if (sql.contains(QStringLiteral(":CLIENTE")))
                categorias.ParamByName(QStringLiteral("CLIENTE"))
                    .SetValue(Campo("CODIGO_CLIENTE").Value());
            categorias.Open();
            // A category is taken when it is the only distinct one or when the first row is a
            // default. With three categories and one default, the count is 3 but the sort brings
            // Padrão 1 to the top, so it is taken; with three and no default, nothing is written.
            // Outside insertion a category already chosen is kept, even if Alterado() led here.
            if (!categorias.IsEmpty() &&
                (categorias.FieldByName(QStringLiteral("CATEGORIA_PEDIDO")).AsInteger() == 1 ||
                 categorias.FieldByName(QStringLiteral("Padrão")).AsInteger() == 1) &&
                (inserindo || Campo("SEQUENCIAL_CATEGORIA_PEDIDO").IsNull())) {
                Campo("SEQUENCIAL_CATEGORIA_PEDIDO")
                    .SetValue(categorias.FieldByName(QStringLiteral("Código")).Value());
                Escreve("DESCRICAO_CATEGORIA",
                        categorias.FieldByName(QStringLiteral("Descrição")).Value());
            }
        }
        // Computed from the field and not from the query, so a category that was already on the
        // order counts as well, also when the mode gave no statement.
        Categoria_OK = Campo("SEQUENCIAL_CATEGORIA_PEDIDO").AsFloat() != 0;
    }

    // 2. Price table, for a client without commercial sections.
    const bool descentralizada = ParametroInteiro("TABELA_PRECO_DESCENTRALIZADA") == 1;
    // Appended to both table queries. The :EMPRESA parameter exists only when this text is
    // present, which is why each query binds it under the same descentralizada test.
    const QString daEmpresa =
        descentralizada ? QStringLiteral(" AND T.CODIGO_EMPRESA = :EMPRESA") : QString();
    // Shared by the client's and the representative's queries, so both must select the five
    // columns read here. Besides the order's columns it updates flags of the list form, which have
    // to follow the table in use.
    const auto tomaTabela = [this](const platform::data::DataSet& t) {
        Escreve("NUMERO_TABELA", t.FieldByName(QStringLiteral("NUMERO_TABELA")).Value());
        Escreve("DESCRICAO_TABELA_PRECO", t.FieldByName(QStringLiteral("DESCRICAO")).Value());
        Escreve("SEQUENCIAL_TABELA_PRECO",
                t.FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).Value());
        const QString tipo = t.FieldByName(QStringLiteral("TIPO_QTDE_NEGOCIADA")).AsString();
        const int variacao =
            static_cast<int>(t.FieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA")).AsInteger());
        Escreve("TIPO_QTDE_NEGOCIADA", tipo);
        Escreve("VARIACAO_UNIDADE_VENDIDA", variacao);
        TabelaPreco_OK = true;
        F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto = tipo == u"P" && variacao == 1;
        F_DigitacaoPedido->vQtdeNegociadaPorItem = tipo == u"I" && variacao == 1;
    };
    if (semSecao && (Campo("NUMERO_TABELA").IsNull() || Alterado()) && !sair) {
        frame::LibraryQuery tabelas;
        // NVL treats a null CANCELADO as not cancelled; a plain comparison with null would drop
        // those tables. The client's default table sorts first, which matters because only the
        // first row is taken.
        tabelas.SQL().SetText(
            QStringLiteral("SELECT /*PRG#270*/ T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, "
                           "T.DESCRICAO, T.TIPO_QTDE_NEGOCIADA, T.VARIACAO_UNIDADE_VENDIDA "
                           "FROM ORVEK_FIN.CLIENTE_TABELA_PRECO C JOIN ORVEK_VEN.TABELA_PRECO T "
                           "ON T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO "
                           "WHERE C.CODIGO_CLIENTE = :CLIENTE AND NVL(T.CANCELADO, 0) <> 1") +
            daEmpresa + QStringLiteral(" ORDER BY NVL(C.PADRAO, 0) DESC"));
        tabelas.ParamByName(QStringLiteral("CLIENTE")).SetValue(Campo("CODIGO_CLIENTE").Value());
        if (descentralizada)
            tabelas.ParamByName(QStringLiteral("EMPRESA"))
                .SetValue(frame::EmpresaAtual().ToQVariant());
        tabelas.Open();
        // The first table is proposed even when there are several, and the count only decides
        // whether the user may change it: one table closes the field, three leave the default
        // proposed and the field open. With none the field is opened for typing.
        if (!tabelas.IsEmpty()) {
            tomaTabela(tabelas);
            HabilitaCampo(DBEdit5, B_TabelaPreco, tabelas.RecordCount() >= 2);
        } else {
            HabilitaCampo(DBEdit5, B_TabelaPreco, true);
        }
        // The representative's tables are consulted only if the order still has no number after
        // the client's search, so a table just taken or already present is not replaced.
        if (Campo("NUMERO_TABELA").IsNull()) {
            frame::LibraryQuery doAgente;
            doAgente.SQL().SetText(
                QStringLiteral(
                    "SELECT /*PRG#270*/ T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO, "
                    "T.TIPO_QTDE_NEGOCIADA, T.VARIACAO_UNIDADE_VENDIDA, COUNT(*) OVER () "
                    "QTDE_TABELA FROM ORVEK_VEN.TABELA_PRECO T JOIN "
                    "ORVEK_VEN.TABELA_PRECO_REPRESENTANTE TP ON TP.SEQUENCIAL_TABELA_PRECO = "
                    "T.SEQUENCIAL_TABELA_PRECO WHERE TP.CODIGO_REPRESENTANTE = :REPRESENTANTE "
                    "AND NVL(T.CANCELADO, 0) <> 1") +
                daEmpresa);
            doAgente.ParamByName(QStringLiteral("REPRESENTANTE"))
                .SetValue(Campo("CODIGO_REPRESENTANTE").Value());
            if (descentralizada)
                doAgente.ParamByName(QStringLiteral("EMPRESA"))
                    .SetValue(frame::EmpresaAtual().ToQVariant());
            doAgente.Open();
            // Unlike the client's tables, several from the representative are not resolved by a
            // default: with two or more nothing is written and the field keeps the state set by
            // the client's branch above.
            if (doAgente.IsEmpty()) {
                HabilitaCampo(DBEdit5, B_TabelaPreco, true);
            } else if (doAgente.FieldByName(QStringLiteral("QTDE_TABELA")).AsInteger() == 1) {
                tomaTabela(doAgente);
                HabilitaCampo(DBEdit5, B_TabelaPreco, false);
            }
        }
    }

    // 3. Payment condition: the client situation's conditions usable with the order's table.
    if ((Campo("CODIGO_CONDICAO_PAGAMENTO").IsNull() || Alterado()) && !sair) {
        // The table's TIPO_PRECO decides how a condition qualifies: 'CA' needs a link between
        // table and condition, 'CO' needs at least one item price under that condition, and 'UN'
        // accepts each condition of the client's situation. EXISTS keeps many item prices from
        // multiplying the rows, and DISTINCT removes repeated ones, so that a record count of 1
        // can mean a single choice.
        QStringList sql{
            QStringLiteral("SELECT /*PRG#270*/ DISTINCT P.CODIGO_CONDICAO_PAGAMENTO, P.DESCRICAO, "
                           "P.SEQUENCIAL_CONDICAO_PAGAMENTO, S.PRINCIPAL"),
            QStringLiteral("  FROM ORVEK_FIN.CLIENTE C, ORVEK_FIN.CONDICAO_SITUACAO S, "
                           "ORVEK_VEN.CONDICAO_PAGAMENTO P"),
            QStringLiteral(" WHERE C.CODIGO_CLIENTE = :CLIENTE"),
            QStringLiteral("   AND C.SEQUENCIAL_SITUACAO_CLIENTE = S.SEQUENCIAL_SITUACAO_CLIENTE"),
            QStringLiteral(
                "   AND S.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO"),
            QStringLiteral("   AND (EXISTS (SELECT 1 FROM ORVEK_VEN.TABELA_PRECO T, "
                           "ORVEK_VEN.TABELA_PRECO_CONDICAO TC"),
            QStringLiteral("                 WHERE TO_CHAR(T.NUMERO_TABELA) = :TABELA AND "
                           "T.TIPO_PRECO = 'CA'"),
            QStringLiteral("                   AND TC.SEQUENCIAL_TABELA_PRECO = "
                           "T.SEQUENCIAL_TABELA_PRECO"),
            QStringLiteral("                   AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = "
                           "P.SEQUENCIAL_CONDICAO_PAGAMENTO)"),
            QStringLiteral("        OR EXISTS (SELECT 1 FROM ORVEK_VEN.TABELA_PRECO T, "
                           "ORVEK_VEN.ITEM_PRECO IP"),
            QStringLiteral("                 WHERE TO_CHAR(T.NUMERO_TABELA) = :TABELA AND "
                           "T.TIPO_PRECO = 'CO'"),
            QStringLiteral("                   AND IP.SEQUENCIAL_TABELA_PRECO = "
                           "T.SEQUENCIAL_TABELA_PRECO"),
            QStringLiteral("                   AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = "
                           "P.SEQUENCIAL_CONDICAO_PAGAMENTO)"),
            QStringLiteral("        OR EXISTS (SELECT 1 FROM ORVEK_VEN.TABELA_PRECO T"),
            QStringLiteral("                 WHERE TO_CHAR(T.NUMERO_TABELA) = :TABELA AND "
                           "T.TIPO_PRECO = 'UN'))"),
            QStringLiteral(" ORDER BY P.CODIGO_CONDICAO_PAGAMENTO")};
        frame::LibraryQuery condicoes;
        condicoes.SQL() = sql;
        condicoes.ParamByName(QStringLiteral("CLIENTE")).SetValue(Campo("CODIGO_CLIENTE").Value());
        // Bound as text because the statement compares it with TO_CHAR of the table number.
        condicoes.ParamByName(QStringLiteral("TABELA"))
            .SetAsString(Campo("NUMERO_TABELA").AsString());
        condicoes.Open();
        // Code, description and sequential go together: the first two are what the user sees,
        // while the sequential is the key the species searches below filter by.
        const auto tomaCondicao = [](const platform::data::DataSet& c) {
            Escreve("CODIGO_CONDICAO_PAGAMENTO",
                    c.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO")).Value());
            Escreve("DESCRICAO_CONDICAO_PAGAMENTO",
                    c.FieldByName(QStringLiteral("DESCRICAO")).Value());
            Escreve("SEQUENCIAL_CONDICAO_PAGAMENTO",
                    c.FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")).Value());
        };
        // A single condition leaves nothing to choose, so it is taken and the field closed.
        if (condicoes.RecordCount() == 1) {
            tomaCondicao(condicoes);
            HabilitaCampo(DBEdit6, B_CondicaoPagamento, false);
            CondicaoPagamento_OK = true;
        } else {
            bool principal = false;
            // With several conditions, the first one marked PRINCIPAL in order of code is
            // proposed. For codes 10, 20 and 30 with 20 and 30 marked, 20 is taken. With no rows
            // the loop does not run, and the field is opened just as when none is marked.
            for (condicoes.First(); !condicoes.Eof(); condicoes.Next()) {
                if (condicoes.FieldByName(QStringLiteral("PRINCIPAL")).AsInteger() != 1) continue;
                tomaCondicao(condicoes);
                principal = true;
                break;
            }
            if (!principal) HabilitaCampo(DBEdit6, B_CondicaoPagamento, true);
        }
    }

    // 4. The client's single species, else (species searched by the company) its default, else
    // the representative's single species.
    if (lista.MainTable.State() == dsEdit || inserindo) {
        // This step does not look at whether a species is already filled or at sair; it needs only
        // a table in edit or insert state, since it writes fields directly.
        frame::LibraryQuery doCliente;
        doCliente.SQL().SetText(QStringLiteral(
            "SELECT /*PRG#270*/ ID_ESPECIE_COBRANCA FROM ORVEK_FIN.ESPECIE_COBRANCA_CLIENTE "
            "WHERE CODIGO_CLIENTE = :CLIENTE"));
        doCliente.ParamByName(QStringLiteral("CLIENTE")).SetValue(Campo("CODIGO_CLIENTE").Value());
        doCliente.Open();
        // The id must be set before DescricaoEspecie runs, because that method looks the texts up
        // by the id on the order. The editor and its button are then locked, as there is no
        // alternative to offer.
        const auto especieUnica = [this](const platform::data::DataSet& unica) {
            Campo("ID_ESPECIE_COBRANCA")
                .SetValue(unica.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value());
            DescricaoEspecie();
            DBEdit11->SetReadOnly(true);
            B_EspeciePagamento->SetEnabled(false);
        };
        // Two or more client species match none of these branches and are left to step 5, which
        // can narrow them by condition and default. The branches for an empty list differ by the
        // company's parameter: nonzero searches for a default, zero tries the representative's
        // species.
        if (doCliente.RecordCount() == 1) {
            especieUnica(doCliente);
        } else if (doCliente.IsEmpty() && ParametroInteiro("BUSCA_ESPECIE_COBRANCA_VENDA") != 0) {
            // Reached only when the client has no species linked, so the method's first search,
            // which joins that same link table, finds nothing here. The result therefore comes
            // from the client's last matching order or from the company's default parameter.
            Campo("ID_ESPECIE_COBRANCA")
                .SetValue(buscaEspecieCobrancaPadrao(
                    Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").AsFloat(),
                    Campo("SEQUENCIAL_CATEGORIA_PEDIDO").AsFloat(),
                    Campo("CODIGO_CLIENTE").AsFloat(), Campo("CODIGO_EMPRESA").AsFloat()));
            DescricaoEspecie();
            DBEdit11->SetReadOnly(true);
            B_EspeciePagamento->SetEnabled(false);
        } else if (doCliente.IsEmpty()) {
            frame::LibraryQuery doAgente;
            doAgente.SQL().SetText(QStringLiteral(
                "SELECT /*PRG#270*/ ID_ESPECIE_COBRANCA FROM ORVEK_FIN.ESPECIE_COBRANCA_REPRES "
                "WHERE CODIGO_REPRESENTANTE = :REPRESENTANTE"));
            doAgente.ParamByName(QStringLiteral("REPRESENTANTE"))
                .SetValue(Campo("CODIGO_REPRESENTANTE").Value());
            doAgente.Open();
            // More than one species for the representative is ambiguous and leaves the order as it
            // was.
            if (doAgente.RecordCount() == 1) especieUnica(doAgente);
        }
    }

    // 5. The species default among the client's species usable with the condition.
    if ((Campo("ID_ESPECIE_COBRANCA").IsNull() || Alterado()) && !sair) {
        especie_pagamento_cliente_padrao = 0;
        frame::LibraryQuery especies;
        especies.SQL() = SqlEspeciesPermitidas();
        especies.ParamByName(QStringLiteral("CLIENTE")).SetValue(Campo("CODIGO_CLIENTE").Value());
        especies.ParamByName(QStringLiteral("CONDICAO"))
            .SetValue(Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").Value());
        especies.Open();
        // The totals travel on the rows, so an empty result has none to read and zero must be
        // supplied here; the same holds for padrao below.
        const int quantas =
            especies.IsEmpty()
                ? 0
                : static_cast<int>(
                      especies.FieldByName(QStringLiteral("ESPECIE_COBRANCA")).AsInteger());
        const int padrao =
            especies.IsEmpty()
                ? 0
                : static_cast<int>(
                      especies.FieldByName(QStringLiteral("TOTAL_PADRAO")).AsInteger());
        especie_pagamento_cliente = quantas;
        especie_pagamento_cliente_padrao = padrao;
        // Counts only species the condition permits: a client with three species, of which the
        // condition allows one, gets that one and a closed field.
        if (quantas == 1) {
            TomaEspecie(especies);
            HabilitaCampo(DBEdit11, B_EspeciePagamento, false);
            EspeciePagamento_OK = true;
        } else {
            // With exactly one default the sort has placed it on the first row, where the query
            // still stands, so it can be taken without searching. With two defaults among three
            // species, padrao is 2 and none is proposed.
            if (padrao == 1) TomaEspecie(especies);
            // The field is open to the user only when the company does not search the species
            // itself.
            HabilitaCampo(DBEdit11, B_EspeciePagamento,
                          ParametroInteiro("BUSCA_ESPECIE_COBRANCA_VENDA") == 0);
            // The representative is consulted only to settle several permitted species without a
            // default. With no permitted species, or with more than one default, this search is
            // skipped.
            if (quantas > 1 && padrao == 0) {
                frame::LibraryQuery doAgente;
                doAgente.SQL().SetText(QStringLiteral(
                    "SELECT /*PRG#270*/ E.ID_ESPECIE_COBRANCA, E.DESCRICAO, E.TIPO, "
                    "E.VALIDA_MINIMO_PARCELAS, E.VALOR_MINIMO_PARCELA FROM "
                    "ORVEK_FIN.ESPECIE_COBRANCA E JOIN ORVEK_FIN.ESPECIE_COBRANCA_REPRES ECR ON "
                    "ECR.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA WHERE "
                    "ECR.CODIGO_REPRESENTANTE = :REPRESENTANTE"));
                doAgente.ParamByName(QStringLiteral("REPRESENTANTE"))
                    .SetValue(Campo("CODIGO_REPRESENTANTE").Value());
                doAgente.Open();
                if (doAgente.RecordCount() == 1) TomaEspecie(doAgente);
            }
        }
    }
}

// Fills the texts for a species of which only the id was set, as step 4 does; TomaEspecie is the
// counterpart for when a query row already carries them.
void TF_DigitacaoPedidoDetalhe::DescricaoEspecie() {
    const std::unique_ptr<platform::data::Params> especie = frame::BuscaValoresRegistro(
        QStringLiteral("ORVEK_FIN.ESPECIE_COBRANCA"),
        QStringLiteral("DESCRICAO,VALIDA_MINIMO_PARCELAS,VALOR_MINIMO_PARCELA"),
        QStringLiteral("ID_ESPECIE_COBRANCA"),
        platform::core::Variant::FromQVariant(Campo("ID_ESPECIE_COBRANCA").Value()));
    // When no species matches the id, the display columns keep their present contents.
    if (!especie) return;
    Escreve("DESCRICAO_ESPECIE_COBRANCA",
            especie->ParamByName(QStringLiteral("DESCRICAO")).AsString());
    // The flag and the amount are read as text here, so the flag is compared with "1" and the
    // amount converted before formatting, where ParcelaMinima reads numbers from its fields.
    const bool valida =
        especie->ParamByName(QStringLiteral("VALIDA_MINIMO_PARCELAS")).AsString() == u"1";
    Escreve("DESCR_VALOR_MIN_PARCELA",
            valida ? platform::core::FormatFloat(
                         QStringLiteral(",0.00"),
                         especie->ParamByName(QStringLiteral("VALOR_MINIMO_PARCELA"))
                             .AsString()
                             .toDouble())
                   : QStringLiteral("Não há"));
}

// Tries three sources in turn: the client's species permitted for the condition, the species of
// the client's latest matching order, and the company's default parameter. The category and
// company matter only to the second. codigoCategoria is compared with SEQUENCIAL_CATEGORIA_PEDIDO,
// so callers must pass the sequential. The method only returns a value; the caller writes it to
// the order.
double TF_DigitacaoPedidoDetalhe::buscaEspecieCobrancaPadrao(double sequencialCondicaoPagamento,
                                                             double codigoCategoria,
                                                             double codigoCliente,
                                                             double codigoEmpresa) {
    frame::LibraryQuery especies;
    especies.SQL() = SqlEspeciesPermitidas();
    especies.ParamByName(QStringLiteral("CLIENTE")).SetAsFloat(codigoCliente);
    especies.ParamByName(QStringLiteral("CONDICAO")).SetAsFloat(sequencialCondicaoPagamento);
    especies.Open();
    double especie = 0;
    if (!especies.IsEmpty()) {
        // Takes the first row however many there are: with species 4 unmarked and 9 marked default
        // the result is 9. Step 5 is stricter, as it takes nothing from several species unless
        // exactly one is the default.
        especie = especies.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).AsFloat();
    } else {
        frame::LibraryQuery ultimo;
        // The inner query repeats all the outer filters so that the latest date belongs to an
        // order of the same client, category, company and situation. Without them, a newer order
        // in another category could supply a date that no row outside matches.
        ultimo.SQL().SetText(QStringLiteral(
            "SELECT /*PRG#270*/ P.ID_ESPECIE_COBRANCA FROM ORVEK_VEN.PEDIDO P "
            "WHERE P.CODIGO_CLIENTE = :CLIENTE AND P.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA "
            "AND P.SITUACAO = 'F' AND P.CODIGO_EMPRESA = :EMPRESA "
            "AND P.DATA_CRIACAO = (SELECT MAX(P2.DATA_CRIACAO) FROM ORVEK_VEN.PEDIDO P2 "
            "WHERE P2.CODIGO_CLIENTE = :CLIENTE AND P2.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA "
            "AND P2.SITUACAO = 'F' AND P2.CODIGO_EMPRESA = :EMPRESA)"));
        ultimo.ParamByName(QStringLiteral("CLIENTE")).SetAsFloat(codigoCliente);
        ultimo.ParamByName(QStringLiteral("CATEGORIA")).SetAsFloat(codigoCategoria);
        ultimo.ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(codigoEmpresa);
        ultimo.Open();
        if (!ultimo.IsEmpty()) especie = ultimo.Fields(0).AsFloat();
    }
    // Zero stands for no species found, so it covers both an empty search and an order whose
    // species reads as zero, and leads to the company's parameter.
    if (especie != 0) return especie;
    return ParametroInteiro("ID_ESPECIE_COBRANCA_PADRAO");
}

}  // namespace orders
