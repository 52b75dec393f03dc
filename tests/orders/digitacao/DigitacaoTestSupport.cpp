/*
 * Drives a real order list form from tests, on a database that set-up fills with company 1's
 * settings. Orders and items are written straight through the schema builders, while searches go
 * through the form's own controls. Results are then read back from the form's dataset or from the
 * statement log. The form is created by the first call that needs it and is shared by the later
 * ones until tear-down.
 */
#include "DigitacaoTestSupport.h"

#include "platform/data/StatementLog.h"
#include "platform/ui/testing/Driver.h"

namespace orders::test {

using hostdb::test::TestCredentials;
namespace drive = platform::ui::testing;

void DigitacaoTest::SetUp() {
    OrdersTest::SetUp();
    db.database().setClock([] { return QDateTime(hoje(), QTime(10, 0)); });
    B::commercialSetting(sess(), 1, TestCredentials::user());
    // The user sees every order of the company unless a case says otherwise.
    hostExec(
        QStringLiteral("UPDATE ORVEK_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 1, "
                       "VISUALIZA_PEDIDOS_USUARIO = 0 WHERE USERNAME = USER"));
    // Leaves out the set-up's own statements, so that ultimaListagem() searches what the test
    // itself ran.
    platform::data::StatementLog::instance().clear();
}

void DigitacaoTest::TearDown() {
    // The form is destroyed first, while what the base fixture set up still stands.
    lista_.reset();
    OrdersTest::TearDown();
}

TF_DigitacaoPedido& DigitacaoTest::lista() {
    if (!lista_) lista_.reset(platform::ui::CreateForm<TF_DigitacaoPedido>(nullptr));
    return *lista_;
}

TF_DigitacaoPedido& DigitacaoTest::mostra() {
    lista().Show();
    drive::Settle();
    return lista();
}

void DigitacaoTest::pedido(qlonglong id, const QString& situacao, int fechado, const QDate& emissao,
                           const hostdb::Columns& mais) {
    B::Order o;
    o.id = id;
    o.situacao = situacao;
    o.fechado = fechado;
    o.emissao = emissao.isNull() ? hoje() : emissao;
    o.more = mais;
    B::order(sess(), o);
}

void DigitacaoTest::item(qlonglong id, qlonglong pedido, double quantidade, double valor,
                         bool unidade, bool expedido, const hostdb::Columns& mais) {
    B::Item i;
    i.id = id;
    i.pedido = pedido;
    i.quantidade = quantidade;
    i.valorUnitario = valor;
    // Product and unit of measure follow the same flag, so an item can't pair a unit product with
    // a weight unit.
    i.produto = unidade ? B::kProdutoUnidade : B::kProdutoPeso;
    i.tipoUnidadeMedida = unidade ? QStringLiteral("U") : QStringLiteral("P");
    i.expedido = expedido;
    i.more = mais;
    B::item(sess(), i);
}

void DigitacaoTest::busca(int campo, const QString& operador, const QString& texto) {
    TF_DigitacaoPedido& form = lista();
    drive::SelectItem(*form.ComboCampo, campo);
    drive::SelectItem(*form.ComboOperador, form.ComboOperador->Items().IndexOf(operador));
    form.Word_Search->SetText(texto);
    drive::Click(*form.B_Localiza);
}

QList<qlonglong> DigitacaoTest::listados() {
    QList<qlonglong> ids;
    auto& table = lista().MainTable;
    // Walks the form's own dataset, so the current record moves; the closing First() leaves it on
    // the first order and not past the end.
    for (table.First(); !table.Eof(); table.Next())
        ids << table.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).AsInteger();
    table.First();
    return ids;
}

QString DigitacaoTest::ultimaListagem() const {
    const QStringList texts = platform::data::StatementLog::instance().sqlTexts();
    // Newest first: a list opened twice gives its second text. An empty result means that no
    // matching statement was logged.
    for (auto it = texts.crbegin(); it != texts.crend(); ++it)
        if (it->contains(QStringLiteral("SITUACAO_PED,")) && it->contains(QStringLiteral("LISTA")))
            return *it;
    return {};
}

QVariant DigitacaoTest::valor(qlonglong id, const QString& campo) {
    auto& table = lista().MainTable;
    return table.Lookup(QStringLiteral("SEQUENCIAL_PEDIDO"), id, campo);
}

}  // namespace orders::test
