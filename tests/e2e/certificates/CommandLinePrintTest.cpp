// orvek-host's command-line print, as the README shows it: a layout for chosen orders to a PDF
// and a text rendering without a display; wrong requests are refused with the reason.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the orvek-host program as a separate process and judges it by what a user would see: exit
// code, error output and the files it leaves. Each test passes its own options to the fixture's
// run(), which puts the database, settings and library options in front of them and hands back a
// HostRun. Database, settings and printed files share one temporary directory per test, so tests
// do not see each other's data, while repeated runs inside one test do. Exit code 0 goes with a
// finished print, 1 with a layout that had nothing to print and 2 with a request that was refused.
struct HostRun {
    int exitCode = -1;
    QString errorOutput;
};

class CommandLinePrint : public ::testing::Test {
  protected:
    // Blocks until the host ends, so the files it wrote can be opened as soon as this returns.
    // Callers check the exit code themselves, since both success and refusal are expected outcomes
    // here.
    HostRun run(const QStringList& arguments) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child would otherwise inherit these from whoever runs the tests. Without the display
        // variables and a preset Qt platform, the host has to manage headless printing by itself;
        // without the ORVEK ones, only the options below point it to its settings and libraries.
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                     "ORVEK_SETTINGS", "ORVEK_HOST_LIBRARY_DIR"})
            env.remove(QString::fromLatin1(variable));
        QProcess process;
        process.setProcessEnvironment(env);
        // The library option takes a directory, hence the absolute path of the folder that holds
        // the built library rather than the file itself.
        process.start(
            QStringLiteral(ORVEK_HOST_PROGRAM),
            QStringList{QStringLiteral("--database"), dir.filePath(QStringLiteral("db")),
                        QStringLiteral("--settings"), dir.filePath(QStringLiteral("host.ini")),
                        QStringLiteral("--libraries"),
                        QFileInfo(QStringLiteral(ORDERDESK_LIBRARY_PATH)).absolutePath()} +
                arguments);
        // The limit is in milliseconds: two minutes. EXPECT is needed because googletest's ASSERT
        // macros return without a value, which does not compile in a function returning HostRun.
        EXPECT_TRUE(process.waitForFinished(120000));
        // A crashed host gives -1, which matches none of the codes the tests expect (0, 1, 2).
        // Error output is decoded as UTF-8 because the messages carry Portuguese accents.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardError())};
    }
    // Only builds the name inside the temporary directory; nothing is created, so a later exists()
    // check tells whether the host wrote the file.
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // googletest builds a new fixture for every test, so each starts with an empty directory,
    // which is deleted with the fixture.
    QTemporaryDir dir;
};

TEST_F(CommandLinePrint, PrintsALayoutToPdfAndTextWithoutADisplay) {
    const HostRun result = run(
        {QStringLiteral("--print-certificate"),
         QStringLiteral("ex_impressao_certificado_sanitario_crestvale"), QStringLiteral("--orders"),
         QStringLiteral("10004"), QStringLiteral("--seal-time"), QStringLiteral("07:30"),
         QStringLiteral("--pdf"), path("out.pdf"), QStringLiteral("--text"), path("out.txt")});
    // Stops the test here on failure, with the host's own message, since the output files are read
    // next.
    ASSERT_EQ(result.exitCode, 0) << result.errorOutput.toStdString();
    QFile text(path("out.txt"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(text.readAll()).split(QLatin1Char('\n'));
    // Twelve inedible rows on one page from line 12; the seal time typed on line 31.
    EXPECT_FALSE(lines.contains(QStringLiteral("\f")));
    // Guards the indexes below: lines[30], the highest one used, must exist.
    ASSERT_GT(lines.size(), 31);
    EXPECT_TRUE(lines[11].startsWith(QStringLiteral("   COURO BOVINO VERDE SALGADO")))
        << lines[11].toStdString();
    // The time given as 07:30 comes out with seconds, as 07:30:00.
    EXPECT_TRUE(lines[30].startsWith(QStringLiteral("                                07:30:00")))
        << lines[30].toStdString();
    QFile pdf(path("out.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Checks the file signature only; the content is judged on the text rendering.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST_F(CommandLinePrint, PrintsAStandaloneLayoutWithTheLinesAndEditsTyped) {
    // No orders are given: the rows come from the repeated product option, as
    // description;weight;volumes;kind, so the first is 100.5 in weight and 4 volumes of CAIXAS.
    // The field option is number=text, here edit 2.
    const HostRun result = run(
        {QStringLiteral("--print-certificate"),
         QStringLiteral("ex_impressao_guia_transito_avulso_ombrino"), QStringLiteral("--product"),
         QStringLiteral("CARNE BOVINA CONGELADA AVULSA;100.5;4;CAIXAS"),
         QStringLiteral("--product"), QStringLiteral("FIGADO BOVINO CONGELADO;20;2;CAIXAS"),
         QStringLiteral("--field"), QStringLiteral("2=SUPERMERCADO AVULSO DO PORTO LTDA"),
         QStringLiteral("--observation"), QStringLiteral("MANTER CONGELADO."),
         QStringLiteral("--pdf"), path("avulsa.pdf"), QStringLiteral("--text"),
         path("avulsa.txt")});
    ASSERT_EQ(result.exitCode, 0) << result.errorOutput.toStdString();
    QFile text(path("avulsa.txt"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString printed = QString::fromUtf8(text.readAll());
    // The typed texts may fall anywhere on the page; their positions are not compared.
    for (const char* expected : {"CARNE BOVINA CONGELADA AVULSA", "FIGADO BOVINO CONGELADO",
                                 "SUPERMERCADO AVULSO DO PORTO LTDA", "MANTER CONGELADO."})
        EXPECT_TRUE(printed.contains(QLatin1String(expected))) << expected;
    QFile pdf(path("avulsa.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST_F(CommandLinePrint, ARefusedPrintWritesNothing) {
    // Order 10007 has no invoice: the layout finds no product.
    const HostRun result = run({QStringLiteral("--print-certificate"),
                                QStringLiteral("ex_impressao_certificado_sanitario_crestvale"),
                                QStringLiteral("--orders"), QStringLiteral("10007"),
                                QStringLiteral("--pdf"), path("out.pdf")});
    // 1 and not 2: the request itself is well formed, and it is the layout that ends without a
    // print.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.errorOutput.contains(QStringLiteral("Não há produtos para imprimir!")))
        << result.errorOutput.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.pdf")));
}

TEST_F(CommandLinePrint, WrongRequestsAreRefusedWithTheReason) {
    const QString crestvale = QStringLiteral("ex_impressao_certificado_sanitario_crestvale");
    struct Case {
        QStringList arguments;
        const char* reason;
    };
    // The wrong values range from malformed ones ("abc" as an order) to well-formed ones that do
    // not exist, such as 31/02/2026 or order 55555. In 10001,55555 one known order is not enough:
    // the whole request is refused. Company 1 appears in that reason although no company option
    // was given.
    const Case cases[] = {
        {{QStringLiteral("--print-certificate"), QStringLiteral("ex_nao_existe"),
          QStringLiteral("--orders"), QStringLiteral("10001"), QStringLiteral("--text"),
          path("x.txt")},
         "não é um layout do formulário de certificado de inspeção"},
        {{QStringLiteral("--print-certificate"), crestvale, QStringLiteral("--text"),
          path("x.txt")},
         "--orders: informe os números dos pedidos a imprimir"},
        {{QStringLiteral("--print-certificate"), crestvale, QStringLiteral("--orders"),
          QStringLiteral("10001,abc"), QStringLiteral("--text"), path("x.txt")},
         "--orders: \"abc\" não é um número de pedido"},
        {{QStringLiteral("--print-certificate"), crestvale, QStringLiteral("--orders"),
          QStringLiteral("10001")},
         "informe --pdf ARQUIVO e/ou --text ARQUIVO"},
        {{QStringLiteral("--print-certificate"), crestvale, QStringLiteral("--orders"),
          QStringLiteral("10001"), QStringLiteral("--document"), QStringLiteral("nota"),
          QStringLiteral("--text"), path("x.txt")},
         "--document: \"nota\" não é certificado, adicional nem guia"},
        {{QStringLiteral("--print-certificate"), crestvale, QStringLiteral("--orders"),
          QStringLiteral("10001"), QStringLiteral("--issue-date"), QStringLiteral("31/02/2026"),
          QStringLiteral("--text"), path("x.txt")},
         "--issue-date: \"31/02/2026\" não é uma data DD/MM/AAAA"},
        {{QStringLiteral("--print-certificate"), crestvale, QStringLiteral("--orders"),
          QStringLiteral("10001,55555"), QStringLiteral("--text"), path("x.txt")},
         "--orders: a empresa 1 não tem o pedido 55555"},
        {{QStringLiteral("--print-certificate"), crestvale, QStringLiteral("--orders"),
          QStringLiteral("10001"), QStringLiteral("--company"), QStringLiteral("9"),
          QStringLiteral("--text"), path("x.txt")},
         "--company: o usuário não pode trabalhar na empresa 9"},
        {{QStringLiteral("--print-certificate"), crestvale, QStringLiteral("--orders"),
          QStringLiteral("10001"), QStringLiteral("--document"), QStringLiteral("guia"),
          QStringLiteral("--text"), path("x.txt")},
         "--document: o layout ex_impressao_certificado_sanitario_crestvale imprime só "
         "certificados"},
        {{QStringLiteral("--print-certificate"), crestvale, QStringLiteral("--orders"),
          QStringLiteral("10001"), QStringLiteral("--pagina"), QStringLiteral("2"),
          QStringLiteral("--text"), path("x.txt")},
         "opção desconhecida: --pagina"},
        {{QStringLiteral("--print-certificate"),
          QStringLiteral("ex_impressao_guia_transito_avulso_ombrino"), QStringLiteral("--product"),
          QStringLiteral("CARNE;muito;4;CAIXAS"), QStringLiteral("--text"), path("x.txt")},
         "--product: \"CARNE;muito;4;CAIXAS\" não é DESCRIÇÃO;PESO;VOLUMES;NATUREZA"},
        {{QStringLiteral("--print-certificate"),
          QStringLiteral("ex_impressao_guia_transito_avulso_ombrino"), QStringLiteral("--field"),
          QStringLiteral("16=X"), QStringLiteral("--text"), path("x.txt")},
         "--field: \"16=X\" não é N=TEXTO com N de 2 a 15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const HostRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 2);
        // In Portuguese and nothing but the host's own lines.
        for (const QString& line : result.errorOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            EXPECT_TRUE(line.startsWith(QStringLiteral("orvek-host: ")) ||
                        line.startsWith(QStringLiteral("  ex_")))
                << line.toStdString();
        // The reasons hold accented characters, so they must be read as UTF-8 to match the decoded
        // output.
        EXPECT_TRUE(result.errorOutput.contains(QString::fromUtf8(c.reason)))
            << result.errorOutput.toStdString();
        // The directory is shared by all cases of this loop, so a file written by one would also
        // fail those after it.
        EXPECT_FALSE(QFile::exists(path("x.txt")));
    }
}

}  // namespace
