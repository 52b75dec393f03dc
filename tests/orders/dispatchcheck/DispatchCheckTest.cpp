#include "OrdersTestSupport.h"

#include "host/standins/MiddlewareStandIn.h"
#include "hostdb/core/PackageRegistry.h"
#include "hostdb/schema/Builders.h"
#include "hostdb/schema/SatelliteBuilders.h"
#include "orders/dispatchcheck/TF_ExpedicaoLogin.h"
#include "orders/dispatchcheck/TF_ExpedicaoNovoConsultaClienteSefaz.h"
#include "platform/core/Clock.h"
#include "platform/ui/Abort.h"
#include "platform/ui/testing/Driver.h"
#include "platform/ui/testing/Screenshot.h"

#include <QCoreApplication>
#include <QDir>

#include <memory>

namespace orders {
namespace {

using host::standins::MiddlewareStandIn;
using host::standins::RegistrationEntry;
using host::standins::registrationReplyXml;
using hostdb::Builders;
using hostdb::SatelliteBuilders;
using hostdb::test::TestCredentials;
using platform::net::testing::ScriptedReply;
using namespace platform::ui;
namespace drive = platform::ui::testing;

const QString kJanela = QStringLiteral("F_ExpedicaoNovoConsultaClienteSefaz");
const qlonglong kRomaneio = 500;
const int kPergunta = 91;
const int kNaoPergunta = 92;

// Gives each test client its own 14-digit number: eight fixed digits, then the code padded to six,
// so 101 becomes 11222333000101. Rows, replies and expected file names all build it here, which is
// what makes a scripted reply match its client.
QString cnpjDo(qlonglong cliente) {
    return QStringLiteral("11222333%1").arg(cliente, 6, 10, QLatin1Char('0'));
}

// A colour other than the three expected ones comes out as its hex name, so a wrong colour shows
// in the compared text instead of being hidden.
QString nomeDaCor(const QColor& cor) {
    if (cor == TF_ExpedicaoNovoConsultaClienteSefaz::kPreto) return QStringLiteral("preto");
    if (cor == TF_ExpedicaoNovoConsultaClienteSefaz::kVerde) return QStringLiteral("verde");
    if (cor == TF_ExpedicaoNovoConsultaClienteSefaz::kVermelho) return QStringLiteral("vermelho");
    return cor.name();
}

// The table as the user reads it, each line with its colour.
QString tabela(TF_ExpedicaoNovoConsultaClienteSefaz& janela) {
    QString texto = QStringLiteral("label: ") + janela.lblConsultandoRomaneio->Caption() +
                    QStringLiteral("\nprogresso: %1/%2\n")
                        .arg(janela.barraProgressoConsulta->Position())
                        .arg(janela.barraProgressoConsulta->Max());
    for (int i = 0; i < janela.redtResultado->LineCount(); ++i) {
        // The colour name is left-aligned in eight places and followed by a space. "vermelho"
        // fills them exactly, while "verde" gets three more spaces; the expected lines in the
        // cases below count on this spacing.
        texto += QStringLiteral("%1 %2\n")
                     .arg(nomeDaCor(janela.redtResultado->LineColor(i)), -8)
                     .arg(janela.redtResultado->Lines()[i]);
    }
    return texto;
}

class DispatchCheckTest : public test::OrdersTest {
  protected:
    void SetUp() override {
        OrdersTest::SetUp();
        // The fixed day is visible in results: the occurrence's file name ends in 03122026.
        platform::core::Clock::set([] { return QDateTime(QDate(2026, 12, 3), QTime(9, 30)); });
        ASSERT_TRUE(middleware.start());
        SatelliteBuilders::nfeParameters(
            sess(), {1, QStringLiteral("00111222000133"), QStringLiteral("127.0.0.1"),
                     QString::number(middleware.port()), QStringLiteral("G1"),
                     QStringLiteral("nfe"), QStringLiteral("senha")});
        SatelliteBuilders::category(sess(), kPergunta, QVariant());  // asks (NULL counts as 1)
        SatelliteBuilders::category(sess(), kNaoPergunta, 0);
        // The default load list has place L; pedido() leaves the order's place null unless a case
        // gives one.
        SatelliteBuilders::loadList(sess(), kRomaneio, 1, QStringLiteral("L"));
    }
    void TearDown() override {
        // The window goes before the middleware it talks to. The clock is process-wide, so it has
        // to be reset or the fixed time would reach later tests.
        janela.reset();
        middleware.stop();
        platform::core::Clock::reset();
        OrdersTest::TearDown();
    }
    void cliente(qlonglong codigo, const QString& fantasia, const QString& tipo = "J") {
        SatelliteBuilders::Client c;
        c.codigo = codigo;
        c.cgc = cnpjDo(codigo);
        c.nomeFantazia = fantasia;
        c.tipoPessoa = tipo;
        SatelliteBuilders::client(sess(), c);
    }
    // The defaults put the order on the load list that executa() checks, in a category that asks;
    // a case overrides just what it is about.
    void pedido(qlonglong id, qlonglong cliente, qlonglong romaneio = kRomaneio,
                int categoria = kPergunta, const QString& local = QString()) {
        SatelliteBuilders::Order o;
        o.id = id;
        o.cliente = cliente;
        o.categoria = categoria;
        o.romaneio = romaneio;
        o.localExpedicao = local;
        SatelliteBuilders::order(sess(), o);
    }
    // Scripts the reply for one client in state SP. An empty cSit gives a reply without entries,
    // as for a status that found nobody; otherwise there is one entry with that situation.
    void responde(qlonglong cliente, const QString& cStat, const QString& cSit) {
        RegistrationEntry e;
        e.cnpj = cnpjDo(cliente);
        e.ie = QStringLiteral("1000%1").arg(cliente);
        e.cSit = cSit;
        e.xNome = QStringLiteral("Cliente %1").arg(cliente);
        middleware.setReply(cnpjDo(cliente), QStringLiteral("SP"),
                            registrationReplyXml(cStat, QStringLiteral("Motivo ") + cStat,
                                                 cSit.isEmpty() ? QList<RegistrationEntry>{}
                                                                : QList<RegistrationEntry>{e}));
    }
    // Destroys the previous window, if there is one, and keeps the new one in the fixture, so its
    // result fields can still be read after it was closed.
    TF_ExpedicaoNovoConsultaClienteSefaz& criaJanela() {
        janela.reset(CreateForm<TF_ExpedicaoNovoConsultaClienteSefaz>(nullptr));
        return *janela;
    }
    // Runs the check; `during` sees the shown window before the user closes it.
    void executa(const std::function<void(TF_ExpedicaoNovoConsultaClienteSefaz&)>& during = {}) {
        // The handler must be in place before the check starts, since the window is shown modally
        // and the call returns when it closes. Without the click on B_Sair the run would not end.
        dialogs->DuringModal(kJanela, [during](Form& form) {
            auto& shown = static_cast<TF_ExpedicaoNovoConsultaClienteSefaz&>(form);
            if (during) during(shown);
            drive::Click(*shown.B_Sair);
        });
        criaJanela().gerenciaConsultaClienteSefaz(kRomaneio);
    }
    // A query without rows gives an invalid QVariant, so a missing row and a NULL column look the
    // same to isNull().
    QVariant scalar(const QString& sql) { return sess().query(sql).rows.value(0).value(0); }
    QVariantList coluna(const QString& sql) {
        QVariantList values;
        for (const QVariantList& row : sess().query(sql).rows) values << row.value(0);
        return values;
    }

    MiddlewareStandIn middleware{QStringLiteral("nfe"), QStringLiteral("senha")};
    std::unique_ptr<TF_ExpedicaoNovoConsultaClienteSefaz, FreeDeleter> janela;
};

// Seven orders with different clients and answers go through one run, next to one order whose
// category doesn't ask and one on another load list. The same run is then checked from four sides:
// the window, the orders, the occurrences and the blocks.
TEST_F(DispatchCheckTest, AMixedLoadListIsCheckedOrderByOrder) {
    cliente(101, QStringLiteral("PESSOA FISICA"), QStringLiteral("F"));
    cliente(102, QStringLiteral("JA BLOQUEADO"));
    cliente(103, QStringLiteral("HABILITADO LTDA"));
    cliente(104, QStringLiteral("INATIVO NA SEFAZ S/A COM NOME LONGO"));
    cliente(105, QStringLiteral("NAO CONTRIBUINTE"));
    cliente(106, QStringLiteral("SEM RESPOSTA"));
    // With this B row, client 102 counts as blocked before the run starts.
    SatelliteBuilders::blockHistory(sess(), 9001, 102, QDateTime(QDate(2026, 11, 1), QTime(8, 0)),
                                    QStringLiteral("B"));
    // The enabled client's reply comes in several lines, as the occurrence keeps them.
    RegistrationEntry e;
    e.cnpj = cnpjDo(103);
    e.ie = QStringLiteral("1000103");
    e.xNome = QStringLiteral("Habilitado Ltda");
    middleware.setReply(cnpjDo(103), QStringLiteral("SP"),
                        registrationReplyXml("111", "Uma ocorrência", {e})
                            .replace(QStringLiteral("<infCons>"), QStringLiteral("\n<infCons>\n")));
    // An answered request with situation 0 is what leads to a new block, unlike the 259 status of
    // client 105 and the HTTP 500 of client 106.
    responde(104, QStringLiteral("111"), QStringLiteral("0"));
    responde(105, QStringLiteral("259"), QString());
    middleware.setReply(cnpjDo(106), QStringLiteral("SP"), ScriptedReply::text(500, "falhou"));
    pedido(5001, 101);
    pedido(5002, 102);
    pedido(5003, 103);
    pedido(5004, 104);
    // A second order of client 104: the first one blocks the client, so this one finds it blocked
    // already and sends no request.
    pedido(5005, 104);
    pedido(5006, 105);
    pedido(5007, 106);
    pedido(5008, 103, kRomaneio, kNaoPergunta);  // its category does not ask
    SatelliteBuilders::loadList(sess(), kRomaneio + 1, 1, QStringLiteral("L"));
    pedido(5009, 103, kRomaneio + 1);  // another load list

    QString mostrado;
    executa([&](TF_ExpedicaoNovoConsultaClienteSefaz& shown) {
        mostrado = tabela(shown);
        drive::SaveScreenshot(shown, QDir(QCoreApplication::applicationDirPath())
                                         .filePath(QStringLiteral("consulta_cliente_sefaz.png")));
    });
    test::ExpectGolden(QStringLiteral("dispatch_check_mixed"), mostrado);

    EXPECT_TRUE(janela->bloqueado);
    // One client code per refused order, joined by CR: 102 for order 5002, then 104 twice for
    // orders 5004 and 5005.
    EXPECT_EQ(janela->sMsg, QStringLiteral("102\r104\r104"));
    // This is order 5007 alone, whose request ended in HTTP 500.
    EXPECT_EQ(janela->qtdeNaoConsultado, 1);
    // The natural person and the client already blocked were not asked.
    EXPECT_EQ(middleware.server().requests().size(), 4);

    // In order of id: 5001 is H although nobody was asked, 5002 stays NULL, 5003 is H and 5004 is
    // B. 5005 stays NULL because its client was blocked a moment before, 5006 is H in spite of
    // status 259, and 5007 is N. 5008 and 5009 were not part of the check.
    EXPECT_EQ(
        coluna(QStringLiteral("SELECT NVL(SITUACAO_SEFAZ_EXPEDICAO, '-') FROM "
                              "ORVEK_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO BETWEEN 5001 AND 5009 "
                              "ORDER BY SEQUENCIAL_PEDIDO")),
        (QVariantList{"H", "-", "H", "B", "-", "H", "N", "-", "-"}));

    // One occurrence per consulted order, with the reply as CR LF lines and its file name.
    const hostdb::ResultSet ocorrencias = sess().query(QStringLiteral(
        "SELECT CODIGO_CLIENTE, TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO, USUARIO, NOME_ARQUIVO, "
        "ARQUIVO FROM ORVEK_FIN.OCORRENCIA_CLIENTE ORDER BY SEQUENCIAL_OCORRENCIA_CLIENTE"));
    // Asserted and not just expected, because the rows are indexed up to 3 below.
    ASSERT_EQ(ocorrencias.rows.size(), 4);
    QVariantList clientes;
    for (const QVariantList& row : ocorrencias.rows) {
        clientes << row[0];
        EXPECT_EQ(row[1], QVariant("Z"));
        EXPECT_EQ(row[2].toInt(), 0);
        EXPECT_EQ(row[3], QVariant(QStringLiteral("Consulta Automática Sefaz")));
        EXPECT_EQ(row[4].toString(), TestCredentials::user().toUpper());
    }
    // Clients 101 and 102 are absent, and 104 appears once for its two orders: an occurrence is
    // written where a consultation was made.
    EXPECT_EQ(clientes, (QVariantList{103, 104, 105, 106}));
    // The name is the client's CNPJ followed by the day as ddMMyyyy, here
    // 1122233300010303122026.xml.
    EXPECT_EQ(ocorrencias.rows[0][5], QVariant(cnpjDo(103) + QStringLiteral("03122026.xml")));
    const QString arquivo = ocorrencias.rows[0][6].toString();
    EXPECT_TRUE(arquivo.startsWith(QStringLiteral("<?xml")));
    // The two line feeds put around infCons split the reply into three lines, and each of them,
    // the last included, ends in CR LF.
    EXPECT_EQ(arquivo.count(QStringLiteral("\r\n")), 3);
    EXPECT_TRUE(arquivo.endsWith(QStringLiteral("</retConsCad>\r\n")));
    // The same count as for CR LF, so no bare line feed is left in the stored text.
    EXPECT_EQ(arquivo.count(QLatin1Char('\n')), 3);
    // The failed consultation kept no reply.
    EXPECT_TRUE(ocorrencias.rows[3][5].isNull());
    EXPECT_TRUE(ocorrencias.rows[3][6].isNull());

    // One new block, for the client reported not enabled.
    const hostdb::ResultSet bloqueios = sess().query(
        QStringLiteral("SELECT CODIGO_CLIENTE, TIPO, MOTIVO, TIPO_MOTIVO, USUARIO FROM "
                       "ORVEK_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE ID_HISTORICO_BLOQUEIO <> 9001"));
    // Two orders of client 104 still make a single block row; row 9001 was there before the run
    // and is left out by the query.
    ASSERT_EQ(bloqueios.rows.size(), 1);
    EXPECT_EQ(bloqueios.rows[0][0].toInt(), 104);
    EXPECT_EQ(bloqueios.rows[0][1], QVariant("B"));
    EXPECT_EQ(bloqueios.rows[0][2], QVariant("NEGATIVADO - INATIVO NA SEFAZ"));
    EXPECT_EQ(bloqueios.rows[0][3].toInt(), 7);
}

TEST_F(DispatchCheckTest, WithoutOrdersToCheckNoWindowShows) {
    cliente(101, QStringLiteral("A"));
    pedido(5001, 101, kRomaneio, kNaoPergunta);
    criaJanela();
    // Stale results are planted first, so the expectations below prove that the call resets them
    // even when it finds nothing to check.
    janela->bloqueado = true;
    janela->qtdeNaoConsultado = 3;
    janela->gerenciaConsultaClienteSefaz(kRomaneio);
    EXPECT_FALSE(janela->bloqueado);
    EXPECT_EQ(janela->qtdeNaoConsultado, 0);
    // The load list's number is kept even though no window was shown.
    EXPECT_EQ(janela->romaneioConsulta, kRomaneio);
    // A load list without orders neither.
    EXPECT_FALSE(janela->ExistemPedidosConsulta(999));
    EXPECT_TRUE(middleware.server().requests().isEmpty());
}

TEST_F(DispatchCheckTest, TheExpeditionPlaceDecidesWhichOrdersAreChecked) {
    cliente(101, QStringLiteral("A"));
    responde(101, QStringLiteral("111"), QStringLiteral("1"));
    // An order at place L is checked on a load list at M, but one at X is not. A load list without
    // a place leaves out an order at L, while an order without a place is checked on a load list
    // at L.
    const struct {
        QString romaneio;
        QString pedido;
        bool checked;
    } cases[] = {
        {QStringLiteral("M"), QStringLiteral("X"), false},
        {QStringLiteral("M"), QStringLiteral("L"), true},
        {QString(), QStringLiteral("L"), false},
        {QStringLiteral("L"), QString(), true},
    };
    // The same number, 601 to 604, serves as load list and as order, so each case has a load list
    // holding just its own order.
    qlonglong id = 600;
    for (const auto& c : cases) {
        ++id;
        SatelliteBuilders::loadList(sess(), id, 1, c.romaneio);
        pedido(id, 101, id, kPergunta, c.pedido);
        QString texto;
        // executa() is tied to kRomaneio, so the loop registers its own handler for each load
        // list. The text is copied before the window closes.
        dialogs->DuringModal(kJanela, [&texto](Form& form) {
            texto = static_cast<TF_ExpedicaoNovoConsultaClienteSefaz&>(form).redtResultado->Text();
            form.Close();
        });
        criaJanela().gerenciaConsultaClienteSefaz(static_cast<double>(id));
        if (c.checked) {
            EXPECT_TRUE(texto.contains(QStringLiteral(" HABILITADO"))) << id;
        } else {
            // The window does open in this case, and this message is its whole text; an order
            // whose category doesn't ask is dropped earlier, before a window is shown.
            EXPECT_EQ(texto, QStringLiteral("NÃO EXISTEM PEDIDOS PARA CONSULTAR")) << id;
        }
        EXPECT_FALSE(janela->bloqueado);
    }
}

TEST_F(DispatchCheckTest, TheLatestBlockRowDecidesAndTiesGoToTheHighestId) {
    cliente(101, QStringLiteral("A"));
    cliente(102, QStringLiteral("B"));
    cliente(103, QStringLiteral("C"));
    const QDateTime dia(QDate(2026, 11, 5), QTime(10, 0));
    // 101: released after being blocked; 102: same date, the higher id is a block.
    SatelliteBuilders::blockHistory(sess(), 10, 101, dia.addDays(-1), QStringLiteral("B"));
    SatelliteBuilders::blockHistory(sess(), 11, 101, dia, QStringLiteral("D"));
    SatelliteBuilders::blockHistory(sess(), 21, 102, dia, QStringLiteral("D"));
    SatelliteBuilders::blockHistory(sess(), 22, 102, dia, QStringLiteral("B"));
    // The higher id is inserted first here, so a look-up that took the last inserted row would
    // answer D and fail; for client 102 both orders agree.
    SatelliteBuilders::blockHistory(sess(), 32, 103, dia, QStringLiteral("B"));
    SatelliteBuilders::blockHistory(sess(), 31, 103, dia, QStringLiteral("D"));
    criaJanela();
    EXPECT_EQ(janela->TipoUltimoBloqueio(101), QStringLiteral("D"));
    EXPECT_EQ(janela->TipoUltimoBloqueio(102), QStringLiteral("B"));
    EXPECT_EQ(janela->TipoUltimoBloqueio(103), QStringLiteral("B"));
    // Client 104 has no block rows at all, which gives N and not an empty text.
    EXPECT_EQ(janela->TipoUltimoBloqueio(104), QStringLiteral("N"));
}

TEST_F(DispatchCheckTest, ACompanyWithoutMiddlewareSettingsIsExempt) {
    cliente(101, QStringLiteral("SEM MIDDLEWARE"));
    pedido(5001, 101);
    // Removes the settings row that SetUp() wrote, while the middleware keeps running; the empty
    // request list at the end therefore shows that it was not even tried.
    sess().execute(QStringLiteral("DELETE FROM ORVEK_NFE.PARAMETROS"));
    QString texto;
    executa([&](TF_ExpedicaoNovoConsultaClienteSefaz& shown) { texto = tabela(shown); });
    EXPECT_TRUE(texto.contains(QStringLiteral(
        "verde    |    5001|     101-SEM MIDDLEWARE        | ISENTO          |     NÃO    |")))
        << texto.toStdString();
    EXPECT_FALSE(janela->bloqueado);
    EXPECT_EQ(janela->qtdeNaoConsultado, 0);
    // Being exempt counts as cleared: the order gets H and is not added to the orders that could
    // not be consulted.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SITUACAO_SEFAZ_EXPEDICAO FROM ORVEK_VEN.PEDIDO "
                                    "WHERE SEQUENCIAL_PEDIDO = 5001")),
              QVariant("H"));
    // The occurrence is recorded without a reply.
    EXPECT_EQ(sess()
                  .query(QStringLiteral("SELECT NVL(NOME_ARQUIVO, '-'), NVL(ARQUIVO, '-') FROM "
                                        "ORVEK_FIN.OCORRENCIA_CLIENTE"))
                  .rows,
              (QVector<QVariantList>{{"-", "-"}}));
    EXPECT_TRUE(middleware.server().requests().isEmpty());
}

TEST_F(DispatchCheckTest, AnErrorForOneOrderIsShownAndCountedAndTheWalkGoesOn) {
    cliente(101, QStringLiteral("VARIOS CADASTROS"));
    cliente(102, QStringLiteral("HABILITADO"));
    pedido(5001, 101);
    pedido(5002, 102);
    // 101's several-entries answer needs the client's registration, whose read fails.
    responde(101, QStringLiteral("112"), QStringLiteral("0"));
    responde(102, QStringLiteral("111"), QStringLiteral("1"));
    // Makes the database function fail instead of dropping a table, so the failure is limited to
    // the path that calls it. Client 102's status 111 doesn't need the registration and gets
    // through.
    db.database().packages().setError(QStringLiteral("ORVEK.SO_NUMERO"), 20003,
                                      QStringLiteral("ORA-20003: falhou"));
    QString texto;
    executa([&](TF_ExpedicaoNovoConsultaClienteSefaz& shown) { texto = tabela(shown); });
    // The override is removed once the run is over, before the results are queried.
    db.database().packages().clearOverride(QStringLiteral("ORVEK.SO_NUMERO"));
    EXPECT_TRUE(texto.contains(QStringLiteral("vermelho ***ERRO NA CONSULTA A SEFAZ***\n")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral(
        "verde    |    5002|     102-HABILITADO            | HABILITADO      |     NÃO    |")))
        << texto.toStdString();
    EXPECT_FALSE(janela->bloqueado);
    EXPECT_EQ(janela->qtdeNaoConsultado, 1);
    // The failed order keeps its NULL state, and the single occurrence counted below belongs to
    // order 5002.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT SITUACAO_SEFAZ_EXPEDICAO FROM ORVEK_VEN.PEDIDO "
                                      "WHERE SEQUENCIAL_PEDIDO = 5001"))
                    .isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ORVEK_FIN.OCORRENCIA_CLIENTE")),
              QVariant(1));
}

TEST_F(DispatchCheckTest, AnErrorThatStopsTheWalkGoesToTheErrorFormAndCountsTheRest) {
    cliente(101, QStringLiteral("A"));
    cliente(102, QStringLiteral("B"));
    responde(101, QStringLiteral("111"), QStringLiteral("1"));
    pedido(5001, 101);
    pedido(5002, 102);
    // The table with the clients' blocks is gone, so the walk fails at its first order, before a
    // request is sent. This error ends the walk, unlike the one in the case above.
    sess().execute(QStringLiteral("DROP TABLE ORVEK_FIN.HISTORICO_BLOQUEIO_CLIENTE"));
    dialogs->DuringModal(QStringLiteral("F_Erro"), [](Form& form) { form.Close(); });
    QString texto;
    executa([&](TF_ExpedicaoNovoConsultaClienteSefaz& shown) {
        texto = shown.redtResultado->Text();
        // Coming back from the error form activates the window again: nothing runs twice.
        shown.FormActivate(&shown);
    });
    // Both orders count as not consulted: the one that failed and the one that was never reached.
    EXPECT_EQ(janela->qtdeNaoConsultado, 2);
    EXPECT_FALSE(janela->bloqueado);
    EXPECT_EQ(texto.count(QLatin1Char('\n')), 2);  // the three opening lines only
    EXPECT_TRUE(middleware.server().requests().isEmpty());
}

// Adds two database users who can log on: CONFERENTE holds the release right, ESTAGIARIO has an
// employee row without it. The cases call validarPedidosSemConsulta() directly on a window that is
// created but never shown.
class ReleaseWithoutCheckTest : public DispatchCheckTest {
  protected:
    void SetUp() override {
        DispatchCheckTest::SetUp();
        db.database().createUser(QStringLiteral("CONFERENTE"), QStringLiteral("Conf-123"));
        db.database().createUser(QStringLiteral("ESTAGIARIO"), QStringLiteral("Est-456"));
        Builders::employee(sess(), QStringLiteral("CONFERENTE"),
                           {QStringLiteral("LIBERA_PEDIDO_SEM_SINTEGRA")});
        Builders::employee(sess(), QStringLiteral("ESTAGIARIO"));
        criaJanela();
    }
    // Fills in the log-on form as a user would and submits it with Enter in the password field.
    // Both fields are cleared first, so the typed text doesn't join anything already there.
    static void logOn(Form& form, const QString& user, const QString& password) {
        auto& login = static_cast<TF_ExpedicaoLogin&>(form);
        login.Usuario->SetText(QString());
        login.Senha->SetText(QString());
        drive::Type(*login.Usuario, user);
        drive::Type(*login.Senha, password);
        drive::PressKeyIn(*login.Senha, VK_RETURN);
    }
};

TEST_F(ReleaseWithoutCheckTest, ACurrentUserWithoutTheRightIsRefused) {
    Builders::setRight(sess(), TestCredentials::user(),
                       QStringLiteral("LIBERA_PEDIDO_SEM_SINTEGRA"), false);
    // The expected warning and its answer are registered before the call that raises it.
    dialogs->AnswerMessageDlg(MsgDlgType::mtWarning, mrOk,
                              QStringLiteral("Usuário sem permissão para Liberar Romaneio"));
    // A current user without the right ends in EAbort, before any log-on form is expected; a
    // refused second person gives false instead, as the next case shows.
    EXPECT_THROW(janela->validarPedidosSemConsulta(), EAbort);
}

TEST_F(ReleaseWithoutCheckTest, ASecondPersonLogsOnWithAUserWhoMayRelease) {
    // The current user needs the right as well, or the call would abort before the log-on form
    // opens.
    Builders::setRight(sess(), TestCredentials::user(),
                       QStringLiteral("LIBERA_PEDIDO_SEM_SINTEGRA"), true);
    // A good log-on of an entitled user.
    dialogs->DuringModal(QStringLiteral("F_ExpedicaoLogin"), [](Form& form) {
        // The name is typed in lower case while the user was created in upper case, so case must
        // not matter for the user name.
        logOn(form, QStringLiteral("conferente"), QStringLiteral("Conf-123"));
    });
    EXPECT_TRUE(janela->validarPedidosSemConsulta());

    // A wrong password, then giving up.
    dialogs->DuringModal(QStringLiteral("F_ExpedicaoLogin"), [](Form& form) {
        logOn(form, QStringLiteral("CONFERENTE"), QStringLiteral("errada"));
        // A wrong password leaves the form open, so it takes the cancel button to end the modal
        // call.
        drive::Click(*static_cast<TF_ExpedicaoLogin&>(form).B_Cancela);
    });
    dialogs->AnswerMessageDlg(MsgDlgType::mtError, mrOk,
                              QStringLiteral("Senha e usuário não combinam !"));
    EXPECT_FALSE(janela->validarPedidosSemConsulta());

    // A user who logs on but may not release.
    dialogs->DuringModal(QStringLiteral("F_ExpedicaoLogin"), [](Form& form) {
        logOn(form, QStringLiteral("ESTAGIARIO"), QStringLiteral("Est-456"));
    });
    // The log-on itself succeeds here; it is the missing right that brings up the warning and the
    // false result.
    dialogs->AnswerMessageDlg(MsgDlgType::mtWarning, mrOk,
                              QStringLiteral("Usuário sem permissão para Liberar Romaneio"));
    EXPECT_FALSE(janela->validarPedidosSemConsulta());
}

}  // namespace
}  // namespace orders
