// The order header's client and representative: their look-ups, keys and exits, the region and
// representative drawn from the client, the address checks, and the step that starts item
// entry once a new order's header is complete.
#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "frame/global/ClausulaIn.h"
#include "frame/global/DatabaseRoutines.h"
#include "frame/global/FormRoutines.h"
#include "frame/global/SqlText.h"
#include "orders/digitacao/DetalhePedidoCampos.h"
#include "orders/digitacao/DigitacaoPedidoDetalheSql.h"
#include "orders/digitacao/TF_DigitacaoPedido.h"
#include "orders/digitacao/TF_DigitacaoPedidoDetalhe.h"
#include "platform/core/Conversions.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"

namespace orders {

using namespace platform::ui;
using namespace orders::digitacao;
using namespace orders::detalhe;
using platform::data::dsEdit;
using platform::data::dsInsert;

namespace {

// Key under which the region list is stored. The statements in B_ClienteClick and DBEdit4Exit
// carry the same number as plain text, "CHAVE = 2", so a change here has to be made in both of
// them as well.
constexpr int kChaveRegioes = 2;

// A code the statement text carries as a whole number: 0 when it is none.
qlonglong NumeroInteiro(const platform::data::Field& campo) {
    // toLongLong accepts only a complete whole number: " 15 " gives 15 after trimming, while
    // "12.5" or an empty text fails and gives 0. Whatever the field holds, what enters the
    // statement is a plain integer.
    bool ok = false;
    const qlonglong valor = campo.AsString().trimmed().toLongLong(&ok);
    return ok ? valor : 0;
}

bool TemRegiao() {
    // A null region and a region 0 both mean that no region was chosen, so callers need only this
    // one test.
    return !Campo("SEQUENCIAL_REGIAO_VENDA").IsNull() &&
           Campo("SEQUENCIAL_REGIAO_VENDA").AsFloat() != 0;
}

void Foca(Control* controle, Control* alternativa = nullptr) {
    // A control that cannot take the focus is passed over.
    if (controle->CanFocus())
        controle->SetFocus();
    else if (alternativa && alternativa->CanFocus())
        alternativa->SetFocus();
}

// The permission is looked up again on each call, so the answer is the current one at the cost of
// a query. A user without a row counts as not allowed to see the orders of others.
bool VisualizaTodos() {
    TF_DigitacaoPedido& lista = *F_DigitacaoPedido;
    lista.BuscaPermissaoUsuario();
    return !lista.Q_VerificaPermissao.IsEmpty() &&
           lista.Q_VerificaPermissao.FieldByName(QStringLiteral("VISUALIZAR_PEDIDOS"))
                   .AsInteger() != 0;
}

// The base of the client look-ups. It ends inside the WHERE clause, so callers add further
// conditions with " AND " and put the order clause last. DISTINCT is needed because of the join
// with the representatives: a client linked to three of them would otherwise appear three times.
const QString kColunasCliente = QStringLiteral(
    "SELECT /*PRG#270*/ DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", "
    "E.NOME \"Razão Social\", E.CPF_CNPJ \"CNPJ\" "
    "FROM ORVEK_VEN.V_ENTIDADE E, ORVEK_FIN.CLIENTE C, ORVEK_FIN.CLIENTE_REPRESENTANTE CR "
    "WHERE C.ID_ENTIDADE = E.ID_ENTIDADE AND CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE");
// A link with an exclusion date or an exclusion user counts as ended.
const QString kVinculoAtivo =
    QStringLiteral(" AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL");
const QString kOrdemFantasia = QStringLiteral(" ORDER BY E.FANTASIA");

}  // namespace

// Loads the entity and the client for the entity code on the order. Opening Q_Cliente also runs
// Q_ClienteAfterOpen, which adjusts the section panel and the price table. Q_Entidade is shared:
// DBEdit1Exit loads the representative's entity into it, so its contents belong to whichever of
// the two ran last.
void TF_DigitacaoPedidoDetalhe::ReabreCliente() {
    Q_Entidade.Close();
    Q_Entidade.ParamByName(QStringLiteral("CODIGO_ENTIDADE"))
        .SetValue(Campo("CODIGO_ENTIDADE_CLIENTE").Value());
    Q_Entidade.Open();
    Q_Cliente.Close();
    Q_Cliente.ParamByName(QStringLiteral("CODIGO_ENTIDADE"))
        .SetValue(Campo("CODIGO_ENTIDADE_CLIENTE").Value());
    Q_Cliente.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        .SetValue(Campo("CODIGO_EMPRESA").Value());
    Q_Cliente.Open();
}

// Writes the regions of the current representative to the list that the client statements read
// through ORVEK.CLAUSULA_IN. It must run before such a statement is opened, and it clears the list
// first, because regions of an earlier representative would otherwise still match.
void TF_DigitacaoPedidoDetalhe::GravaRegioesRepresentante() {
    frame::LimpaClausulaIn(kChaveRegioes);
    frame::LibraryQuery regioes;
    regioes.SQL() = SqlRegioesRepresentante();
    regioes.ParamByName(QStringLiteral("REPRESENTANTE"))
        .SetValue(Campo("CODIGO_REPRESENTANTE").Value());
    regioes.Open();
    // A representative without regions gets the single entry 0, so the list is not left empty. The
    // loop below then has no rows to add.
    if (regioes.IsEmpty()) frame::GravaClausulaIn(kChaveRegioes, platform::core::Variant(0.0));
    for (regioes.First(); !regioes.Eof(); regioes.Next())
        frame::GravaClausulaIn(kChaveRegioes, platform::core::Variant(regioes.Fields(0).AsFloat()));
}

// Builds the client look-up from the mode and from what the order already holds, then carries the
// choice into the order. Outside mode "R" a known representative narrows the list; in mode "R" the
// region narrows it as well.
void TF_DigitacaoPedidoDetalhe::B_ClienteClick(Component*) {
    Foca(DBEdit4);
    const qlonglong representante = NumeroInteiro(Campo("CODIGO_REPRESENTANTE"));
    QString sql;
    bool exitAgora = false;
    if (vFiltro_digitacao_pedido != u"R") {
        sql = kColunasCliente;
        // Without a representative the list is not limited to active links, so it also offers
        // clients whose links have ended.
        if (!Campo("CODIGO_REPRESENTANTE").IsNull())
            sql += kVinculoAtivo +
                   QStringLiteral(" AND CR.CODIGO_REPRESENTANTE = %1").arg(representante);
    } else if (Campo("CODIGO_ENTIDADE_REPRESENTANTE").IsNull()) {
        sql = kColunasCliente;
    } else {
        // With the representative already known, the chosen client only has to be checked and
        // loaded, which DBEdit4Exit does. On the other paths the region and perhaps the
        // representative still have to be found from the client.
        exitAgora = true;
        sql = kColunasCliente + kVinculoAtivo +
              QStringLiteral(" AND CR.CODIGO_REPRESENTANTE = %1").arg(representante);
        if (TemRegiao()) {
            sql += QStringLiteral(" AND C.SEQUENCIAL_REGIAO_VENDA = %1")
                       .arg(NumeroInteiro(Campo("SEQUENCIAL_REGIAO_VENDA")));
        } else {
            // The list has to be stored before the look-up opens, because the statement reads it
            // while running.
            GravaRegioesRepresentante();
            sql += QStringLiteral(
                " AND C.SEQUENCIAL_REGIAO_VENDA IN (SELECT NUMERO FROM ORVEK.CLAUSULA_IN WHERE "
                "CHAVE = 2)");
        }
    }
    sql += kOrdemFantasia;
    const platform::core::Variant escolhido =
        forms::F_PesquisaGlobal5->Open(sql, 1, 2, 3, forms::pgWordSearch);
    // Leaving the look-up without a choice gives null and changes nothing in the order.
    if (escolhido.IsNull()) return;
    Campo("CODIGO_ENTIDADE_CLIENTE").SetValue(escolhido.ToQVariant());
    // Writing the field by code does not raise the exit event, so the follow-up is called
    // directly.
    if (exitAgora)
        DBEdit4Exit(DBEdit4);
    else
        BuscaRegiaoRepresentanteCliente();
}

void TF_DigitacaoPedidoDetalhe::DBEdit4KeyDown(Component*, quint16& key, ShiftState) {
    // F3 does nothing while the button is disabled, so the keyboard cannot get round the lock on
    // an existing order's client. Escape goes back to the representative, or to the panel when
    // that field cannot take the focus.
    if (key == VK_F3) {
        if (B_Cliente->Enabled()) B_Cliente->Click();
    } else if (key == VK_ESCAPE) {
        Foca(DBEdit1, Panel_AgenteCliente);
    }
}

void TF_DigitacaoPedidoDetalhe::DBEdit4Enter(Component*) {
    vcodClienteAntigo = Campo("CODIGO_ENTIDADE_CLIENTE").AsFloat();
}

// Checks and loads the client when the field is left, and is also called directly after a look-up.
// It confirms the link with the representative, copies the client's data, region and defaults into
// the order, and in a new order moves on to the first unsettled field or to item entry. Each
// refusal shows a message and calls Abort, so the later steps run only for an accepted client.
void TF_DigitacaoPedidoDetalhe::DBEdit4Exit(Component*) {
    if (DBEdit4->Text().trimmed().isEmpty()) {
        // An emptied field takes the client code and name with it, but only while the order can be
        // written. The checks below are skipped, since there is no client to check.
        if (Editando()) {
            Campo("CODIGO_CLIENTE").Clear();
            Campo("NOME_CLIENTE").Clear();
        }
        vUf_Cliente.clear();
        return;
    }
    // The method called here may find the representative and then call this handler again. The
    // representative it has set by then keeps the nested call out of this branch, which ends the
    // recursion.
    if (Campo("CODIGO_ENTIDADE_REPRESENTANTE").IsNull() &&
        !Campo("CODIGO_ENTIDADE_CLIENTE").IsNull() && Alterado())
        BuscaRegiaoRepresentanteCliente();
    vcodClienteNovo = Campo("CODIGO_ENTIDADE_CLIENTE").AsFloat();

    // A lambda because the answer is needed twice, with the order's values as they stand at each
    // point: once before the link is checked and once before the client is loaded.
    const auto preenchido = [] {
        return !Campo("CODIGO_ENTIDADE_REPRESENTANTE").IsNull() &&
               !Campo("CODIGO_ENTIDADE_CLIENTE").IsNull() && Alterado();
    };
    if (preenchido()) {
        // The client must be one of the representative's, in the mode's regions.
        frame::LibraryQuery vinculo;
        vinculo.SQL() = SqlClienteDoRepresentante();
        vinculo.ParamByName(QStringLiteral("REPRESENTANTE"))
            .SetValue(Campo("CODIGO_REPRESENTANTE").Value());
        vinculo.ParamByName(QStringLiteral("ENTIDADE_CLIENTE"))
            .SetValue(Campo("CODIGO_ENTIDADE_CLIENTE").Value());
        if (vFiltro_digitacao_pedido != u"R") {
            vinculo.Open();
            if (vinculo.IsEmpty()) {
                MessageDlg(QStringLiteral("Este Cliente não é deste Representante!"),
                           MsgDlgType::mtWarning, mbOK);
                Foca(DBEdit4);
                Abort();
            }
        } else {
            // An unchanged client in a known region is checked against that region alone.
            // Otherwise the representative's whole region list counts, because a new client may
            // belong to another of them. With region 7, going from client 100 to 100 tests region
            // 7; going from 100 to 205 tests the list.
            const bool mesmaRegiao = TemRegiao() && vcodClienteAntigo == vcodClienteNovo;
            QStringList sql = SqlClienteDoRepresentante();
            if (mesmaRegiao) {
                sql << QStringLiteral("   AND C.SEQUENCIAL_REGIAO_VENDA = :REGIAO");
            } else {
                GravaRegioesRepresentante();
                sql << QStringLiteral(
                    "   AND C.SEQUENCIAL_REGIAO_VENDA IN (SELECT NUMERO FROM ORVEK.CLAUSULA_IN "
                    "WHERE CHAVE = 2)");
            }
            // The statement is replaced, so its parameters are bound again. REGIAO may be bound
            // only when the condition that names it was added.
            vinculo.SQL() = sql;
            vinculo.ParamByName(QStringLiteral("REPRESENTANTE"))
                .SetValue(Campo("CODIGO_REPRESENTANTE").Value());
            vinculo.ParamByName(QStringLiteral("ENTIDADE_CLIENTE"))
                .SetValue(Campo("CODIGO_ENTIDADE_CLIENTE").Value());
            if (mesmaRegiao)
                vinculo.ParamByName(QStringLiteral("REGIAO"))
                    .SetValue(Campo("SEQUENCIAL_REGIAO_VENDA").Value());
            vinculo.Open();
            if (vinculo.IsEmpty()) {
                MessageDlg(QStringLiteral("Este Cliente não é deste Representante ou o Cliente "
                                          "não pertence a Região de Venda informada!"),
                           MsgDlgType::mtWarning, mbOK);
                Campo("CODIGO_ENTIDADE_CLIENTE").Clear();
                Foca(DBEdit4);
                Abort();
            }
        }

        // Nothing is loaded while the screen is closing. The test on the order's values is
        // repeated because they must still hold after the checks above.
        if (!sair && preenchido()) {
            // The species chosen for the previous client may not be allowed for this one, so it is
            // dropped before the new client is loaded.
            Campo("ID_ESPECIE_COBRANCA").Clear();
            ReabreCliente();
            // Gives null when the client was not found, so the code and name are emptied rather
            // than left over from the previous client.
            const auto cliente = [this](const char* nome) {
                return Q_Cliente.IsEmpty()
                           ? QVariant()
                           : Q_Cliente.FieldByName(QString::fromLatin1(nome)).Value();
            };
            Campo("CODIGO_CLIENTE").SetValue(cliente("CODIGO_CLIENTE"));
            Campo("NOME_CLIENTE").SetValue(cliente("NOME"));
            vUf_Cliente = cliente("UF").toString();
            Tab_Exp->SetTabVisible(vUf_Cliente == u"EX");
            if (!Q_Cliente.IsEmpty())
                Label20->SetCaption(cliente("TIPO_LIMITE_PEDIDO").toString() == u"D"
                                        ? QStringLiteral("Limite p/ Dia")
                                        : QStringLiteral("Limite p/ Pedido"));
            Cliente_OK = true;
            // Needs the client code written above, because the address is searched by it.
            AbreLocalEntrega();

            // The region is kept only when it is known and the client has not changed; in other
            // cases it is read from the client's record. An order in region 7 whose client changes
            // to one of region 9 therefore ends up with region 9 and that region's name.
            if (!(TemRegiao() && vcodClienteAntigo == vcodClienteNovo)) {
                const platform::core::Variant regiao = frame::BuscaValorCampo(
                    QStringLiteral("ORVEK_FIN.CLIENTE"), QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
                    QStringLiteral("CODIGO_CLIENTE"),
                    platform::core::Variant::FromQVariant(Campo("CODIGO_CLIENTE").Value()));
                // Tested before the field is written, so a client without a region does not wipe
                // out the region the order already has.
                if (regiao.IsNull()) {
                    MessageDlg(QStringLiteral(" Este cliente não tem uma região de venda "
                                              "cadastrada.\r Cadastre uma região para o cliente "
                                              "ou informe uma região \r na tela de seleção de "
                                              "pedidos."),
                               MsgDlgType::mtInformation, mbOK);
                    Abort();
                }
                Campo("SEQUENCIAL_REGIAO_VENDA").SetValue(regiao.ToQVariant());
                Campo("REGIAO_VENDA")
                    .SetValue(frame::BuscaValorCampo(
                                  QStringLiteral("ORVEK_FIN.REGIAO_VENDA"), QStringLiteral("NOME"),
                                  QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), regiao)
                                  .ToQVariant());
            }
            // A client with commercial sections gets its table from the section.
            const bool semSecao =
                !Q_Cliente.IsEmpty() &&
                Q_Cliente.FieldByName(QStringLiteral("TEM_SECAO")).AsInteger() == 0;
            // Only a client that was found and has no sections settles this step here. For one
            // with sections the flag is left as it was, so a new order can stop at it in the walk
            // below.
            if (semSecao) Secao_OK = true;
            PadroesDoCliente(semSecao);
            if (!Campo("CODIGO_CLIENTE").IsNull()) ConfereEnderecos();
            pnlSituacaoPagamento->SetVisible(Campo("TIPO_ESPECIE_COBRANCA").AsString() == u"CT");

            if (F_DigitacaoPedido->MainTable.State() == dsInsert && Agente_OK) {
                // The order of this table is the order in which the user is led through the
                // header. The first pair with a false flag decides and the rest are not looked at:
                // with the client and section settled and the category not, the focus goes to
                // DBEdit9. If no flag is false, the add button is clicked and item entry starts.
                // The walk needs an accepted representative, hence the test of Agente_OK.
                const std::pair<bool, Control*> ordem[] = {
                    {Cliente_OK, DBEdit1},
                    {Secao_OK, DBEdit4},
                    {Categoria_OK, DBEdit9},
                    {TabelaPreco_OK, DBEdit3},
                    {CondicaoPagamento_OK, DBEdit5},
                    {EspeciePagamento_OK, DBEdit6},
                    {NotaDevolucao_Ok, DBEdit11},
                    {DataEntrega_OK, DBNotaDevolucao},
                    {QuantidadePrevista_OK, edtQuantidadePrevista},
                };
                Control* falta = nullptr;
                for (const auto& [pronto, controle] : ordem) {
                    if (pronto) continue;
                    falta = controle;
                    break;
                }
                if (falta)
                    Foca(falta);
                else
                    B_Adiciona->Click();
            }
        }
        AtualizaGrupoMixProduto();
    }
    // Another client makes the earlier credit limit update out of date, so its flag is cleared and
    // the default freight mode is looked up again. This stands outside the block above and depends
    // only on the two codes.
    if (vcodClienteAntigo != vcodClienteNovo) {
        vExecutouAtualizacaoLimiteCredCliente = false;
        BuscaModalidadeFretePadrao();
    }
    // Cliente_OK stays true after a successful load, so this check is repeated on later exits even
    // if the client did not change. A client without an entity number is not checked; any answer
    // other than 1 counts as inactive.
    if (Cliente_OK) {
        const platform::core::Variant entidade = frame::BuscaValorCampo(
            QStringLiteral("ORVEK_FIN.CLIENTE"), QStringLiteral("ID_ENTIDADE"),
            QStringLiteral("CODIGO_CLIENTE"),
            platform::core::Variant::FromQVariant(Campo("CODIGO_CLIENTE").Value()));
        if (!entidade.IsNull() &&
            frame::EntidadeAtiva(platform::core::VarToStr(entidade).toDouble()) != 1) {
            MessageDlg(QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. "
                                      "Verificar o Cadastro de Entidades! "),
                       MsgDlgType::mtError, mbOK);
            Abort();
        }
    }
}

// Runs the same address check on the entity and on the client. Each has its own statement and key,
// but both are bound to the parameter CLIENTE. A fault in the first ends the check through Abort,
// so the second runs only when the first gave no warning.
void TF_DigitacaoPedidoDetalhe::ConfereEnderecos() {
    const auto confere = [](const QStringList& sql, const QVariant& chave,
                            const QString& cepAusente, const QString& semCidade) {
        frame::LibraryQuery endereco;
        endereco.SQL() = sql;
        endereco.ParamByName(QStringLiteral("CLIENTE")).SetValue(chave);
        endereco.Open();
        if (endereco.IsEmpty()) return;
        // If the statement returns several addresses, only the last one is examined. No address at
        // all passes without a warning.
        endereco.Last();
        // The return type is written out because a plain lambda would return the field by value;
        // this one hands back a reference to the query's own field.
        const auto valor = [&endereco](const char* nome) -> const platform::data::Field& {
            return endereco.FieldByName(QString::fromLatin1(nome));
        };
        QString aviso;
        // The tests go from the postal code to its city and then to the city's IBGE code, because
        // each depends on the one before. Only the first gap is reported; semCidade ends in "CEP:
        // ", so the code is appended to it.
        if (valor("CEP").IsNull())
            aviso = cepAusente;
        else if (valor("ID_CIDADE").IsNull())
            aviso = semCidade + valor("CEP").AsString();
        else if (valor("CODIGO_MUNICIPIO_IBGE").IsNull())
            aviso = QStringLiteral(
                        "Verifique o cadastro de cidade!\rCódigo do município no IBGE "
                        "não informado!\rCidade: ") +
                    valor("ID_CIDADE").AsString() + QStringLiteral(" - ") +
                    valor("DESCRICAO").AsString();
        if (aviso.isEmpty()) return;
        MessageDlg(aviso, MsgDlgType::mtWarning, mbOK);
        Abort();
    };
    // The entity by the entity code typed, the client by its client code.
    confere(SqlEnderecoEntidade(), Campo("CODIGO_ENTIDADE_CLIENTE").Value(),
            QStringLiteral("Verifique o cadastro de entidade!\rCEP da entidade do cliente não "
                           "informado!"),
            QStringLiteral("Verifique o cadastro de CEP!\rCidade não informada para o CEP da "
                           "entidade do cliente!\rCEP: "));
    confere(SqlEnderecoCliente(), Campo("CODIGO_CLIENTE").Value(),
            QStringLiteral("Verifique o detalhe do cliente no cadastro de entidade!\rCEP do "
                           "cliente não informado!"),
            QStringLiteral("Verifique o cadastro de CEP!\rCidade não informada para o CEP do "
                           "cliente!\rCEP: "));
}

// Runs after each opening of Q_Cliente, both from FormShow and from ReabreCliente. While the order
// can be written, a client with sections gets the section panel, and in a new order the price
// table field is locked for it.
void TF_DigitacaoPedidoDetalhe::Q_ClienteAfterOpen(platform::data::DataSet& DataSet) {
    if (Editando()) {
        const bool secoes =
            !DataSet.IsEmpty() && DataSet.FieldByName(QStringLiteral("TEM_SECAO")).AsInteger() > 0;
        Panel_Secao->SetVisible(secoes);
        if (F_DigitacaoPedido->MainTable.State() == dsInsert)
            HabilitaCampo(DBEdit5, B_TabelaPreco, !secoes);
    }
    // Set outside the editing test, so it is also right for an order that is only viewed. Without
    // a client row it returns to 0 and does not keep the previous client's requirement.
    vExigeInfPedidoCompraXML =
        DataSet.IsEmpty()
            ? 0
            : static_cast<int>(
                  DataSet.FieldByName(QStringLiteral("EXIGE_INF_PEDIDO_COMPRA_XML")).AsInteger());
}

// Works from the client towards the representative: it loads the client, takes over its region and
// looks for representatives that serve both. It is used when a client is chosen before the
// representative is known. A missing region or a missing representative ends it through Abort.
void TF_DigitacaoPedidoDetalhe::BuscaRegiaoRepresentanteCliente() {
    if (!Campo("CODIGO_ENTIDADE_CLIENTE").IsNull() && Alterado() && !sair) {
        ReabreCliente();
        if (!Q_Cliente.IsEmpty()) {
            Campo("CODIGO_CLIENTE")
                .SetValue(Q_Cliente.FieldByName(QStringLiteral("CODIGO_CLIENTE")).Value());
            Campo("NOME_CLIENTE").SetValue(Q_Cliente.FieldByName(QStringLiteral("NOME")).Value());
            vUf_Cliente = Q_Cliente.FieldByName(QStringLiteral("UF")).AsString();
        }
    }
    // Searched by the client code written just above, so that block has to come first. When it was
    // skipped, the code already on the order is used.
    const platform::core::Variant regiao = frame::BuscaValorCampo(
        QStringLiteral("ORVEK_FIN.CLIENTE"), QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
        QStringLiteral("CODIGO_CLIENTE"),
        platform::core::Variant::FromQVariant(Campo("CODIGO_CLIENTE").Value()));
    if (regiao.IsNull()) {
        MessageDlg(QStringLiteral(" Este cliente não tem uma região de venda cadastrada.\r "
                                  "Cadastre uma região para o cliente ou informe uma região \r na "
                                  "tela de seleção de pedidos."),
                   MsgDlgType::mtInformation, mbOK);
        Abort();
    }
    Campo("SEQUENCIAL_REGIAO_VENDA").SetValue(regiao.ToQVariant());
    Campo("REGIAO_VENDA")
        .SetValue(frame::BuscaValorCampo(QStringLiteral("ORVEK_FIN.REGIAO_VENDA"),
                                         QStringLiteral("NOME"),
                                         QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), regiao)
                      .ToQVariant());
    frame::LibraryQuery representantes;
    representantes.SQL() = SqlRepresentantesDoCliente();
    representantes.ParamByName(QStringLiteral("REGIAO")).SetValue(regiao.ToQVariant());
    representantes.ParamByName(QStringLiteral("ENTIDADE_CLIENTE"))
        .SetValue(Campo("CODIGO_ENTIDADE_CLIENTE").Value());
    representantes.Open();
    if (representantes.IsEmpty()) {
        MessageDlg(QStringLiteral("Não existe Representante relacionado com este cliente!"),
                   MsgDlgType::mtWarning, mbOK);
        Foca(DBEdit4, Panel_AgenteCliente);
        Abort();
    }
    // The representative is filled in only when QTDE_AGENTE is 1 and DBEdit1 holds text; with 2
    // the choice is left to the user. DBEdit1Exit must run before DBEdit4Exit, because it fills
    // CODIGO_REPRESENTANTE, which the second uses to check the link with the client.
    if (!DBEdit1->Text().trimmed().isEmpty() &&
        representantes.FieldByName(QStringLiteral("QTDE_AGENTE")).AsInteger() == 1) {
        Campo("CODIGO_ENTIDADE_REPRESENTANTE")
            .SetValue(representantes.FieldByName(QStringLiteral("ENTIDADE_REPRESENTANTE")).Value());
        DBEdit1Exit(DBEdit1);
        DBEdit4Exit(DBEdit4);
    }
}

// Builds the representative look-up from the mode. Outside "R" it offers members of the user's
// sales teams; in "R" it offers representatives by region, narrowed by the region and client
// already on the order.
void TF_DigitacaoPedidoDetalhe::b_representanteClick(Component*) {
    Foca(DBEdit1);
    QString sql;
    const bool temCliente = !Campo("CODIGO_ENTIDADE_CLIENTE").IsNull();
    if (vFiltro_digitacao_pedido != u"R") {
        sql = QStringLiteral(
            "SELECT /*PRG#270*/ DISTINCT e.codigo_entidade \"Código\", r.nome_fantasia \"Nome "
            "Fantasia\", r.razao_social \"Razão Social\" FROM orvek_ven.v_entidade e, "
            "orvek_fin.representante r, orvek_ven.equipe_venda_membro m, "
            "orvek_ven.equipe_venda_usuario u, orvek_ven.equipe_venda eqp "
            "WHERE r.id_entidade = e.id_entidade AND m.codigo_representante = "
            "r.codigo_representante AND u.id_equipe_venda = m.id_equipe_venda AND "
            "eqp.id_equipe_venda = m.id_equipe_venda AND u.username = USER");
        // An empty team and the team "0" both mean that none was chosen, so the list then covers
        // all the user's teams. The code is text placed in the statement, so it goes through
        // SqlLiteral.
        const QString equipe = Campo("CODIGO_EQUIPE_VENDA").AsString();
        if (!equipe.isEmpty() && equipe != u"0")
            sql += QStringLiteral(" AND eqp.codigo_equipe_venda = ") + frame::SqlLiteral(equipe);
    } else {
        sql = QStringLiteral(
            "SELECT /*PRG#270*/ DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Nome "
            "Fantasia\" FROM ORVEK_FIN.REPRESENTANTE R, ORVEK_VEN.V_ENTIDADE E, "
            "ORVEK_FIN.REGIAO_REPRESENTANTE RR, ORVEK_FIN.REGIAO_USUARIO RU, "
            "ORVEK_FIN.REGIAO_VENDA RV WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND "
            "RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE AND RU.SEQUENCIAL_REGIAO_VENDA = "
            "RR.SEQUENCIAL_REGIAO_VENDA AND RV.SEQUENCIAL_REGIAO_VENDA = "
            "RR.SEQUENCIAL_REGIAO_VENDA");
        if (TemRegiao())
            sql += QStringLiteral(" AND RV.SEQUENCIAL_REGIAO_VENDA = %1")
                       .arg(NumeroInteiro(Campo("SEQUENCIAL_REGIAO_VENDA")));
        // A user allowed to see the orders of others is not held to the regions assigned to him;
        // for the rest the list is limited to their own regions.
        if (!VisualizaTodos()) sql += QStringLiteral(" AND RU.USUARIO = USER");
        if (temCliente)
            sql += QStringLiteral(
                       " AND R.CODIGO_REPRESENTANTE IN (SELECT CR.CODIGO_REPRESENTANTE FROM "
                       "ORVEK_FIN.CLIENTE_REPRESENTANTE CR, ORVEK_FIN.CLIENTE C, "
                       "ORVEK_VEN.ENTIDADE EC WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND "
                       "C.ID_ENTIDADE = EC.ID_ENTIDADE AND CR.USUARIO_EXCLUSAO IS NULL AND "
                       "CR.DATA_EXCLUSAO IS NULL AND EC.CODIGO_ENTIDADE = %1)")
                       .arg(NumeroInteiro(Campo("CODIGO_ENTIDADE_CLIENTE")));
    }
    const platform::core::Variant escolhido =
        forms::F_PesquisaGlobal5->Open(sql, 1, 2, 3, forms::pgWordSearch);
    if (escolhido.IsNull()) return;
    Campo("CODIGO_ENTIDADE_REPRESENTANTE").SetValue(escolhido.ToQVariant());
    // The representative is checked and loaded first, so that DBEdit4Exit can then test the client
    // against the new one. In mode "R" without a client there is nothing to test, and the second
    // call is left out.
    DBEdit1Exit(DBEdit1);
    if (vFiltro_digitacao_pedido != u"R" || temCliente) DBEdit4Exit(DBEdit4);
}

void TF_DigitacaoPedidoDetalhe::DBEdit1KeyDown(Component*, quint16& key, ShiftState) {
    if (key == VK_F3 && b_representante->Enabled()) b_representante->Click();
}

// Checks the representative against the region or the team, depending on the mode, and then loads
// its data into the order. Modes other than "R" and "E" have no such check. The result is kept in
// Agente_OK, without which DBEdit4Exit does not lead a new order on to item entry.
void TF_DigitacaoPedidoDetalhe::DBEdit1Exit(Component*) {
    const platform::data::Field& codigo = Campo("CODIGO_ENTIDADE_REPRESENTANTE");
    // A code of 0 counts as no representative, the same as null, and takes the clearing branch at
    // the end.
    const bool informado = !codigo.IsNull() && codigo.AsFloat() != 0;
    if (informado && Alterado() && !sair) {
        if (vFiltro_digitacao_pedido == u"R") {
            const bool todos = VisualizaTodos();
            const bool regiao = TemRegiao();
            frame::LibraryQuery confere;
            confere.SQL() = SqlRepresentanteNaRegiao();
            confere.ParamByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"))
                .SetValue(codigo.Value());
            // A null region stands for no region chosen, and the null user below for one who may
            // see everything. The statement has to cope with null in both, and the warning is
            // picked by the same two values.
            confere.ParamByName(QStringLiteral("REGIAO"))
                .SetValue(regiao ? Campo("SEQUENCIAL_REGIAO_VENDA").Value() : QVariant());
            confere.ParamByName(QStringLiteral("USUARIO"))
                .SetValue(todos ? QVariant() : QVariant(frame::UsuarioBanco()));
            confere.Open();
            if (confere.IsEmpty()) {
                QString aviso;
                if (regiao && todos)
                    aviso = QStringLiteral(
                        "Este representante não está relacionado com a região "
                        "de venda ou \rnão há permissões na região de venda "
                        "para o usuário ! ");
                else if (regiao)
                    aviso = QStringLiteral(
                        "Este representante não está relacionado com pelo a "
                        "região de venda ou \rnão há permissões nas região de "
                        "venda para o usuário ! ");
                else
                    aviso = QStringLiteral(
                        "Este representante não está relacionado com pelo "
                        "menos uma região de venda ou \rnão há permissões nas "
                        "regiões de venda para o usuário ! ");
                MessageDlg(aviso, MsgDlgType::mtWarning, mbOK);
                if (regiao) Foca(DBEdit1);
                Abort();
            }
        } else if (vFiltro_digitacao_pedido == u"E") {
            const QString equipe = Campo("CODIGO_EQUIPE_VENDA").AsString();
            frame::LibraryQuery confere;
            confere.SQL() = SqlRepresentanteNaEquipe();
            confere.ParamByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"))
                .SetValue(codigo.Value());
            // A missing team, written as empty or "0", is bound as null, matching the way
            // b_representanteClick leaves the team out of its list.
            confere.ParamByName(QStringLiteral("EQUIPE"))
                .SetValue(equipe.isEmpty() || equipe == u"0" ? QVariant() : QVariant(equipe));
            confere.Open();
            if (confere.IsEmpty()) {
                MessageDlg(QStringLiteral("Este representante não existe ou não está "
                                          "relacionado\rcom a Equipe de Venda informada !"),
                           MsgDlgType::mtWarning, mbOK);
                // The focus goes back only for a user who is not a representative; for one who is,
                // the field may be read-only and the user could not correct it there.
                if (!vRepresentanteDigitando) Foca(DBEdit1);
                Abort();
            }
        }
    }
    // Loading is not tied to a change or to sair, so the representative's data is read again on
    // each exit with a code present.
    if (informado) {
        Q_Entidade.Close();
        Q_Entidade.ParamByName(QStringLiteral("CODIGO_ENTIDADE")).SetValue(codigo.Value());
        Q_Entidade.Open();
        frame::LibraryQuery dados;
        dados.SQL() = SqlDadosRepresentante();
        dados.ParamByName(QStringLiteral("ID_ENTIDADE"))
            .SetValue(Q_Entidade.IsEmpty()
                          ? QVariant()
                          : Q_Entidade.FieldByName(QStringLiteral("ID_ENTIDADE")).Value());
        dados.Open();
        // When the entity or its representative row is missing, the three fields below become null
        // instead of keeping the values of the previous representative.
        const auto dado = [&dados](const char* nome) {
            return dados.IsEmpty() ? QVariant()
                                   : dados.FieldByName(QString::fromLatin1(nome)).Value();
        };
        Campo("CODIGO_REPRESENTANTE").SetValue(dado("CODIGO_REPRESENTANTE"));
        Campo("NOME_FANTASIA_REPRESENTANTE").SetValue(dado("FANTASIA"));
        Campo("FORMA_PEDIDO").SetValue(dado("VENDA_PADRAO"));
        // The team is derived from the representative only when none was given, so it does not
        // replace the team the check above was made with. CODIGO_REPRESENTANTE has to be written
        // first, because the search uses it.
        if (vFiltro_digitacao_pedido == u"E" && Campo("CODIGO_EQUIPE_VENDA").AsString().isEmpty()) {
            Campo("CODIGO_EQUIPE_VENDA")
                .SetValue(EquipeVendaRepresentante(Campo("CODIGO_REPRESENTANTE").AsFloat()));
            dbEquipeVendaExit(dbEquipeVenda);
        }
        Agente_OK = !Q_Entidade.IsEmpty();
        // Agente_OK is tested first, so ID_ENTIDADE is not read from an empty result. An answer
        // other than 1 means the entity is inactive.
        if (Agente_OK &&
            frame::EntidadeAtiva(Q_Entidade.FieldByName(QStringLiteral("ID_ENTIDADE")).AsFloat()) !=
                1) {
            MessageDlg(QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. "
                                      "Verificar o Cadastro de Entidades! "),
                       MsgDlgType::mtError, mbOK);
            Abort();
        }
    } else {
        // A cleared representative clears what came with it.
        for (const char* nome :
             {"CODIGO_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE", "FORMA_PEDIDO"})
            if (!Campo(nome).IsNull()) Campo(nome).Clear();
        // Without a representative the header is incomplete, so neither DBEdit4Exit nor
        // VerificaCabecalhoCompleto will start item entry.
        Agente_OK = false;
    }
}

// Starts item entry once the last open part of a new order's header is settled. It only clicks the
// button and does not move the focus: a single false flag, such as an unsettled price table, makes
// the call do nothing. Existing orders leave at once, so changing their header does not open a new
// item.
void TF_DigitacaoPedidoDetalhe::VerificaCabecalhoCompleto() {
    if (F_DigitacaoPedido->MainTable.State() != dsInsert) return;
    if (Agente_OK && Cliente_OK && Categoria_OK && DataEntrega_OK && TabelaPreco_OK &&
        CondicaoPagamento_OK && EspeciePagamento_OK && NotaDevolucao_Ok && QuantidadePrevista_OK)
        B_Adiciona->Click();
}

}  // namespace orders
