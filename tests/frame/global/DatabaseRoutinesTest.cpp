/*
 * Runs the library's database helper routines against the test database and checks both their
 * results and how much they send. Rows are prepared through hostExec, the routine under test is
 * called, and the outcome is read from its return value, from hostScalar or from the recorded
 * dialogs. The shared StatementLog shows whether a call reached the database at all, so it has to
 * be cleared just before the call being measured. Many tests loop over a table of cases, with
 * SCOPED_TRACE naming the one that failed.
 */
#include "FrameTestSupport.h"
#include "frame/global/ClausulaIn.h"
#include "frame/global/DatabaseRoutines.h"
#include "frame/global/SqlText.h"
#include "hostdb/engine/Database.h"
#include "platform/core/DateTime.h"
#include "platform/data/DataErrors.h"
#include "platform/data/StatementLog.h"
#include "platform/ui/Abort.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>

#include <vector>

namespace frame::test {
namespace {

using platform::core::Variant;
using platform::ui::testing::DialogRecord;

class DatabaseRoutinesTest : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        handOver();
        // Cleared after the hand-over, so that statements sent while setting up do not count
        // towards a test.
        platform::data::StatementLog::instance().clear();
    }
    // Counts from the last clear() of the log, not from the start of the call being tested.
    static int statementsSent() {
        return static_cast<int>(platform::data::StatementLog::instance().sqlTexts().size());
    }
    // Returns the message of a DataSetError, or an empty string when the action succeeds, so
    // comparing with the expected message also fails if nothing was thrown. An exception of an
    // unrelated type is not caught and fails the test by itself.
    static QString errorOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const platform::data::DataSetError& error) {
            return error.Message();
        }
        return {};
    }
};

TEST_F(DatabaseRoutinesTest, SessionValues) {
    EXPECT_EQ(UsuarioBanco(), hostdb::test::TestCredentials::user());
    EXPECT_GT(CodigoUsuarioBanco(), 0);
    const QDateTime fixed(QDate(2024, 3, 5), QTime(14, 30, 15));
    // Freezes the database clock, so the server time can be compared exactly instead of within a
    // tolerance.
    db.database().setClock([fixed] { return fixed; });
    EXPECT_DOUBLE_EQ(DataHoraServidor(), platform::core::DateTimeFromQt(fixed));
    EXPECT_EQ(EmpresaAtual().AsInteger(), 1);
    // Changes the company inside the database session, behind the library's back. The second
    // EmpresaAtual() must follow from 1 to 3, which a value remembered from the first call would
    // not.
    hostExec(QStringLiteral("BEGIN ORVEK.PKG_ORVEK.SET_EMPRESA(3); END;"));
    EXPECT_EQ(EmpresaAtual().AsInteger(), 3);
}

TEST_F(DatabaseRoutinesTest, NomeDaEmpresa) {
    hostExec(
        QStringLiteral("INSERT INTO ORVEK_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) "
                       "VALUES (77, 'frigorífico joão ltda')"));
    struct Case {
        double empresa;
        QString expected;
        bool queries;
    };
    // Zero and negative numbers mean all companies and are answered without a query. Company 77 is
    // stored in lower case and must come back in capitals, accented letters included; 9999 has no
    // row, so its name is empty, but finding that out takes a query.
    const std::vector<Case> cases = {
        {0, QStringLiteral("<Todas>"), false},
        {-1, QStringLiteral("<Todas>"), false},
        {77, QStringLiteral("FRIGORÍFICO JOÃO LTDA"), true},
        {9999, QString(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.empresa);
        platform::data::StatementLog::instance().clear();
        EXPECT_EQ(NomeDaEmpresa(c.empresa), c.expected);
        EXPECT_EQ(statementsSent() > 0, c.queries);
    }
}

TEST_F(DatabaseRoutinesTest, LogotipoEmpresa) {
    EXPECT_TRUE(LogotipoEmpresa().isNull()) << "the seeded company has no logo";
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The picture is encoded as PNG in memory and its bytes are bound to the LOGOTIPO column, so
    // the routine has to decode a real image file.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    hostExec(QStringLiteral("UPDATE ORVEK_FIS.EMPRESA SET LOGOTIPO = ? WHERE CODIGO_EMPRESA = 1"),
             {png});
    const QImage logo = LogotipoEmpresa();
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), QSize(4, 3));
    // Company 1 still has its logo here. A null image for 4242, which has no logo to give, shows
    // that the lookup goes by the session's current company.
    hostExec(QStringLiteral("BEGIN ORVEK.PKG_ORVEK.SET_EMPRESA(4242); END;"));
    EXPECT_TRUE(LogotipoEmpresa().isNull());
}

TEST_F(DatabaseRoutinesTest, BuscaValorCampo) {
    hostExec(
        QStringLiteral("INSERT INTO ORVEK_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) "
                       "VALUES (501, 'D''Ávila', NULL)"));
    struct Case {
        const char* title;
        QString campo;
        Variant chave;
        QString condicao;
        Variant expected;
    };
    // No row, a null key and a null column all come back as Null, so a caller cannot tell them
    // apart. In the last case SqlLiteral must double the quotes: the whole text is then one name
    // that matches nothing. Undoubled, it would read NOME = 'x' OR 'a' = 'a', which is true for
    // the row, and the result would not be Null.
    const std::vector<Case> cases = {
        {"found", "NOME", Variant(501), QString(), Variant(QStringLiteral("D'Ávila"))},
        {"no row", "NOME", Variant(502), QString(), Variant::Null()},
        {"null key", "NOME", Variant::Null(), QString(), Variant::Null()},
        {"null column", "ATIVA", Variant(501), QString(), Variant::Null()},
        {"condition with a quoted value", "ID_ENTIDADE", Variant(501),
         QStringLiteral("NOME = ") + SqlLiteral(QStringLiteral("D'Ávila")), Variant(501)},
        {"condition that excludes the row", "NOME", Variant(501),
         QStringLiteral("NOME = ") + SqlLiteral(QStringLiteral("x' OR 'a' = 'a")), Variant::Null()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const Variant value = BuscaValorCampo(QStringLiteral("ORVEK_VEN.ENTIDADE"), c.campo,
                                              QStringLiteral("ID_ENTIDADE"), c.chave, c.condicao);
        // Nullness is compared before the text, because a Null result and an empty string could
        // look alike once turned into text.
        EXPECT_EQ(value.IsNull(), c.expected.IsNull());
        if (!c.expected.IsNull()) {
            EXPECT_EQ(value.AsString(), c.expected.AsString());
        }
    }
}

// Here a missing row and a null column can be told apart: the first gives a null pointer, the
// second a parameter whose text is empty.
TEST_F(DatabaseRoutinesTest, BuscaValoresRegistro) {
    hostExec(
        QStringLiteral("INSERT INTO ORVEK_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) "
                       "VALUES (601, 'Cliente', NULL)"));
    EXPECT_EQ(
        BuscaValoresRegistro(QStringLiteral("ORVEK_VEN.ENTIDADE"), QStringLiteral("NOME, ATIVA"),
                             QStringLiteral("ID_ENTIDADE"), Variant(602)),
        nullptr);
    const auto found =
        BuscaValoresRegistro(QStringLiteral("ORVEK_VEN.ENTIDADE"), QStringLiteral("NOME, ATIVA"),
                             QStringLiteral("ID_ENTIDADE"), Variant(601));
    // These two checks stop the test at once, since the lines below dereference the pointer and
    // ask for the second item.
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(found->Count(), 2);
    EXPECT_EQ(found->ParamByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Cliente"));
    EXPECT_EQ(found->ParamByName(QStringLiteral("ATIVA")).AsString(), QString());
    EXPECT_EQ(found->Items(1).ParamType(), platform::data::ptInputOutput);
}

TEST_F(DatabaseRoutinesTest, ValorConfiguracao) {
    // The column name is given in lower case, so the lookup must not depend on letter case.
    EXPECT_EQ(ValorConfiguracao(QStringLiteral("codigo_pais_empresa")).AsInteger(), 1058);
    platform::data::StatementLog::instance().clear();
    // The column name becomes part of the statement text and cannot be bound, so anything that is
    // not a plain identifier, the empty name included, must be refused beforehand.
    for (const QString& column :
         {QStringLiteral("1 FROM DUAL --"), QStringLiteral("A;B"), QString()}) {
        SCOPED_TRACE(column.toStdString());
        EXPECT_THROW(ValorConfiguracao(column), platform::data::DataSetError);
    }
    // The log was cleared once before the loop, so zero covers all three refused names together.
    EXPECT_EQ(statementsSent(), 0);
    // A well-formed name passes the identifier check, and it is the database that rejects the
    // unknown column, hence the different exception type.
    EXPECT_THROW(ValorConfiguracao(QStringLiteral("NAO_EXISTE")), platform::data::DatabaseError);
    hostExec(QStringLiteral("DELETE FROM ORVEK.CONFIG_ORVEK"));
    // With the configuration row deleted the answer is Null, not an error.
    EXPECT_TRUE(ValorConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).IsNull());
}

TEST_F(DatabaseRoutinesTest, CategoriaPedidoAtiva) {
    hostExec(
        QStringLiteral("INSERT INTO ORVEK_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, "
                       "DESCRICAO, ATIVA) VALUES (801, 'Ativa', 1)"));
    hostExec(
        QStringLiteral("INSERT INTO ORVEK_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, "
                       "DESCRICAO, ATIVA) VALUES (802, 'Inativa', 0)"));
    hostExec(
        QStringLiteral("INSERT INTO ORVEK_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, "
                       "DESCRICAO, ATIVA) VALUES (803, 'Sem valor', NULL)"));
    using platform::ui::DialogKind;
    using platform::ui::MessageIcon;
    struct Case {
        double categoria;
        bool expected;
        QString message;  // empty: no message
        MessageIcon icon;
    };
    // Category 0 stands for no category and is accepted. 804 has no row and brings a warning,
    // while 802 is switched off and brings an error. 803 has a null ATIVA, which counts as
    // switched off, not as active.
    const std::vector<Case> cases = {
        {0, true, QString(), MessageIcon::None},
        {801, true, QString(), MessageIcon::None},
        {804, false, QStringLiteral("Categoria não cadastrada!"), MessageIcon::Warning},
        {802, false, QStringLiteral("Atenção! Esta categoria está desativada!"),
         MessageIcon::Error},
        {803, false, QStringLiteral("Atenção! Esta categoria está desativada!"),
         MessageIcon::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.categoria);
        platform::data::StatementLog::instance().clear();
        // The list of shown dialogs grows over the whole loop, so each case compares with the size
        // it found at its start.
        const size_t before = dialogs->Shown().size();
        // The answer has to be waiting before the call, because the routine shows its message box
        // while it runs. Cases without a message queue nothing.
        if (!c.message.isEmpty()) dialogs->Answer(DialogKind::MessageBox, platform::ui::IDOK);
        EXPECT_EQ(CategoriaPedidoAtiva(c.categoria), c.expected);
        if (c.message.isEmpty()) {
            EXPECT_EQ(dialogs->Shown().size(), before);
        } else {
            // Must hold before back() is used, which has no meaning on an empty list and would
            // otherwise return a dialog from an earlier case.
            ASSERT_EQ(dialogs->Shown().size(), before + 1);
            const DialogRecord& shown = dialogs->Shown().back();
            EXPECT_EQ(shown.text, c.message);
            EXPECT_EQ(shown.caption, QStringLiteral("Atenção"));
            EXPECT_EQ(shown.icon, c.icon);
        }
        // Accepting 0 is decided without asking the database.
        if (c.categoria == 0) {
            EXPECT_EQ(statementsSent(), 0);
        }
    }
}

TEST_F(DatabaseRoutinesTest, EntidadeAtiva) {
    hostExec(QStringLiteral(
        "INSERT INTO ORVEK_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (701, 'A', 1)"));
    hostExec(QStringLiteral(
        "INSERT INTO ORVEK_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (702, 'B', 0)"));
    hostExec(QStringLiteral(
        "INSERT INTO ORVEK_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (703, 'C', NULL)"));
    // Just an ATIVA of 1 gives 1; a value of 0, a null (703) and an entity without a row (704) all
    // give 0.
    const std::vector<std::pair<double, int>> cases = {{701, 1}, {702, 0}, {703, 0}, {704, 0}};
    for (const auto& [entidade, expected] : cases) {
        SCOPED_TRACE(entidade);
        EXPECT_EQ(EntidadeAtiva(entidade), expected);
    }
}

TEST_F(DatabaseRoutinesTest, ProximoValorSequencia) {
    // The padded and the unpadded name must reach the same sequence: the second call returns the
    // first value plus one, which shows that the blanks are trimmed.
    const double first = ProximoValorSequencia(QStringLiteral("  ORVEK.SQ_PREFERENCIA_USUARIO  "));
    EXPECT_EQ(ProximoValorSequencia(QStringLiteral("ORVEK.SQ_PREFERENCIA_USUARIO")), first + 1);
    struct Case {
        QString name;
        QString message;
        bool sent;
    };
    // Both names end in the same message, quoting the name without its outer blanks, but by
    // different routes. The first is a valid name that the database does not know; the second is
    // not an identifier and is refused before any statement is sent.
    const std::vector<Case> cases = {
        {QStringLiteral("  ORVEK.SQ_NAO_EXISTE "),
         QStringLiteral("Sequence ORVEK.SQ_NAO_EXISTE não existe!"), true},
        {QStringLiteral(" 1 SEQUENCIAL FROM DUAL --"),
         QStringLiteral("Sequence 1 SEQUENCIAL FROM DUAL -- não existe!"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        platform::data::StatementLog::instance().clear();
        EXPECT_EQ(errorOf([&] { ProximoValorSequencia(c.name); }), c.message);
        EXPECT_EQ(statementsSent() > 0, c.sent);
    }
}

TEST_F(DatabaseRoutinesTest, ClausulaIn) {
    struct Case {
        const char* title;
        Variant value;
        const char* column;
        QVariant expected;
    };
    // The type of the value decides the column: whole numbers go to NUMERO and text to CARACTER.
    // The expected numbers are written as doubles so that the comparison below takes its
    // floating-point branch. The apostrophe in O'Hara must arrive unchanged.
    const std::vector<Case> cases = {
        {"integer", Variant(42), "NUMERO", QVariant(42.0)},
        {"small integer", Variant(static_cast<qint16>(7)), "NUMERO", QVariant(7.0)},
        {"text", Variant(QStringLiteral("O'Hara")), "CARACTER", QVariant(QStringLiteral("O'Hara"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Key 5 is emptied before each case, so the SELECT below finds just the row written for
        // that case.
        LimpaClausulaIn(5);
        GravaClausulaIn(5, c.value);
        const QVariant stored =
            hostScalar(QStringLiteral("SELECT %1 FROM ORVEK.CLAUSULA_IN WHERE CHAVE = 5")
                           .arg(QLatin1String(c.column)));
        if (c.expected.typeId() == QMetaType::QDateTime)
            EXPECT_EQ(stored.toDateTime(), c.expected.toDateTime());
        else if (c.expected.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(stored.toDouble(), c.expected.toDouble());
        else
            EXPECT_EQ(stored, c.expected);
    }
    // A row under another key is added before key 5 is cleared; the two counts then show that
    // clearing removes its own key's rows and leaves the others.
    GravaClausulaIn(6, Variant(1));
    LimpaClausulaIn(5);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM ORVEK.CLAUSULA_IN WHERE CHAVE = 5"))
                  .toInt(),
              0);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT COUNT(*) FROM ORVEK.CLAUSULA_IN WHERE CHAVE = 6"))
                  .toInt(),
              1);

    // A 64-bit integer is refused even when the number is small, here 1: the type counts, not the
    // size. All four values must fail with the same message and before anything is sent.
    const std::vector<std::pair<const char*, Variant>> refused = {
        {"Boolean", Variant(true)},
        {"Null", Variant::Null()},
        {"Empty", Variant()},
        {"64-bit integer", Variant(static_cast<qint64>(1))},
    };
    for (const auto& [title, value] : refused) {
        SCOPED_TRACE(title);
        platform::data::StatementLog::instance().clear();
        EXPECT_EQ(errorOf([&] { GravaClausulaIn(7, value); }),
                  QStringLiteral("Tipo de dado inválido!"));
        EXPECT_EQ(statementsSent(), 0);
    }
}

// Fractions and dates go to the database as the library's texts ("1234,5", "29/02/2024"),
// which the session converts with its NLS settings. The embedded database does not yet convert
// a bound text into a NUMBER or DATE column by those settings; enable once it does.
TEST_F(DatabaseRoutinesTest, ClausulaInFractionsAndDatesGoThroughTheSessionFormats) {
    GravaClausulaIn(8, Variant(1234.5));
    GravaClausulaIn(9, Variant(QDate(2024, 2, 29)));
    EXPECT_DOUBLE_EQ(
        hostScalar(QStringLiteral("SELECT NUMERO FROM ORVEK.CLAUSULA_IN WHERE CHAVE = 8"))
            .toDouble(),
        1234.5);
    EXPECT_EQ(hostScalar(QStringLiteral("SELECT DATA FROM ORVEK.CLAUSULA_IN WHERE CHAVE = 9"))
                  .toDateTime(),
              QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
}

}  // namespace
}  // namespace frame::test
