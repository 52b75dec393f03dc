/*
 * Prints certificates through the built order library and compares the pages with golden text
 * files. One installation and one open session serve a whole suite, while each print builds a new
 * form, fills it in, hooks the output, the position errors and the SQL observer, and runs Imprime.
 * The results stay in pages, sent and positionErrors, which expectGolden and the tests read
 * afterwards, so a check refers to the latest print.
 */
#include "CertificatePrintSupport.h"

#include "PdfText.h"
#include "host/certificates/CertificateLayouts.h"
#include "hostdb/driver/HostDbDriver.h"
#include "orvek/Exports.h"
#include "platform/textprint/DisplayList.h"
#include "platform/textprint/TextRenderer.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Lists.h"
#include "platform/ui/NumericEdits.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <map>

namespace host::certificates::test {

namespace {

// Takes 1 to 12, so month 3 reads names[2], "Março". The fixed table keeps the result independent
// of the machine's locale.
QString monthName(int month) {
    static const char* const names[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                                        "Maio",     "Junho",     "Julho",    "Agosto",
                                        "Setembro", "Outubro",   "Novembro", "Dezembro"};
    return QString::fromUtf8(names[month - 1]);
}

// A missing file and an empty one both give an empty string, which expectGolden reports as having
// no golden file.
QString readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

void writeActual(const QString& name, const QString& text) {
    QDir().mkpath(QStringLiteral(ACTUAL_DIR));
    QFile file(QStringLiteral(ACTUAL_DIR "/") + name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(text.toUtf8());
}

// Throws when the session runs on another driver, because a reference cannot stand for "none".
hostdb::HostDbDriver& driver(HostSession& session) {
    auto* found = dynamic_cast<hostdb::HostDbDriver*>(session.database().driver());
    if (!found) throw std::logic_error("the host's connection is not the embedded database's");
    return *found;
}

}  // namespace

// Fills in today's date without moving the rest of a line. Tokens are first blanked in place, then
// each value is written at its token's column. On 3 March "{DD} {MES}" becomes "03   Março": the
// day at column 0, the month still at column 5. Trailing spaces are cut from every line, so those
// in the golden file do not count.
QString withToday(const QString& golden) {
    const QDate today = QDate::currentDate();
    // {YYYY} before {YY}: the longer token is replaced first.
    const std::vector<std::pair<QString, QString>> values = {
        {QStringLiteral("{DD}"), today.toString(QStringLiteral("dd"))},
        {QStringLiteral("{MES}"), monthName(today.month())},
        {QStringLiteral("{YYYY}"), today.toString(QStringLiteral("yyyy"))},
        {QStringLiteral("{YY}"), today.toString(QStringLiteral("yy"))},
    };
    QStringList lines = golden.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        std::vector<std::pair<qsizetype, QString>> found;
        for (const auto& [token, value] : values) {
            for (qsizetype at = line.indexOf(token); at >= 0; at = line.indexOf(token, at + 1)) {
                found.emplace_back(at, value);
                // Blanks of the token's own length keep the columns found so far valid, and stop
                // {YY} or the next search from matching it again.
                line.replace(at, token.size(), QString(token.size(), QLatin1Char(' ')));
            }
        }
        for (const auto& [at, value] : found) {
            // A value may be longer than its token: "Setembro" at column 5 needs 13 characters
            // where a line ending in {MES} has 10.
            if (line.size() < at + value.size()) line.resize(at + value.size(), QLatin1Char(' '));
            line.replace(at, value.size(), value);
        }
        while (line.endsWith(QLatin1Char(' '))) line.chop(1);
    }
    return lines.join(QLatin1Char('\n'));
}

std::function<void(Controls&)> comMemo(const QString& memo) {
    // Captures the text by value, since print calls the function after comMemo has returned.
    return [memo](Controls& c) { c.Memo1->SetText(memo); };
}

// Builds exactly n characters from pieces of 11, each ending in a running digit that shows where a
// layout cut the text. For 143, 13 pieces fit exactly; for 270, 25 pieces make 275 and the last 5
// are cut.
QString TextoNumerado(int n) {
    QString texto;
    for (int i = 0; texto.size() < n; ++i) texto += QStringLiteral("OBSERVACAO%1").arg(i % 10);
    return texto.left(n);
}

host::test::TestInstallation* CertificatePrint::installation = nullptr;
HostSession* CertificatePrint::session = nullptr;

void CertificatePrint::SetUpTestSuite() {
    host::test::testApplication();
    // Created before the session, which takes its options from it, and deleted after it. The
    // libraries are looked for in the directory of the order library.
    installation = new host::test::TestInstallation;
    session = new HostSession(
        installation->options(QFileInfo(QStringLiteral(ORDERDESK_LIBRARY_PATH)).absolutePath()));
    session->open();
    session->loadLibraries();
}

void CertificatePrint::TearDownTestSuite() {
    // Undoes the setup in reverse: libraries, connection, session, installation. The pointers are
    // nulled so that a following suite starts clean.
    session->unloadLibraries();
    session->close();
    delete session;
    delete installation;
    session = nullptr;
    installation = nullptr;
}

void CertificatePrint::SetUp() {
    // Keeps a plain pointer to a library the session owns, so it is good until the suite unloads
    // its libraries. If none is usable, the assertion ends SetUp, and a derived fixture should
    // check HasFatalFailure before going on.
    for (LoadedLibrary& library : session->libraries())
        if (library.known->name == QLatin1String("orderdesk") && library.usable())
            plugin = library.library.get();
    ASSERT_NE(plugin, nullptr) << "liborderdesk.so did not load";
    // Every case starts from batches no document has marked.
    execute(
        QStringLiteral("UPDATE ORVEK_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, "
                       "NUMERO_DOCUMENTO = NULL"));
}

void CertificatePrint::TearDown() {
    // The observer captures this fixture, while the driver lives as long as the suite's session,
    // so it is removed before the fixture goes away.
    driver(*session).setStatementObserver({});
    form.reset();
    standaloneForm.reset();
}

int CertificatePrint::markedBatches() {
    return rows(QStringLiteral(
                    "SELECT COUNT(*) FROM ORVEK_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO IS NOT NULL"))
        .at(0)
        .at(0)
        .toInt();
}

// Reaches the engine behind Qt's driver, where tests set the clock and override package functions.
hostdb::Connection& CertificatePrint::connection() {
    return *driver(*session).connection();
}

void CertificatePrint::execute(const QString& sql) {
    QSqlQuery query(session->database());
    ASSERT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A failed query is
// recorded and gives no rows; null values arrive as empty strings.
std::vector<QStringList> CertificatePrint::rows(const QString& sql) {
    std::vector<QStringList> result;
    QSqlQuery query(session->database());
    EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
    while (query.next()) {
        QStringList row;
        for (int i = 0; i < query.record().count(); ++i) row << query.value(i).toString();
        result.push_back(row);
    }
    return result;
}

// Runs one print from search to output and returns the status of Imprime. The steps depend on
// order: dates and company before the search, orders after it, and the case's own changes last.
int CertificatePrint::print(const QString& exportName, const QList<int>& orders,
                            const std::function<void(Controls&)>& setUp) {
    form.reset(platform::ui::CreateForm<TF_CertificadoInspecao>(
        nullptr, session->database(), inspectionFormLayouts(plugin),
        [this](const QString& name) { return printExportOf(plugin, name); }));
    Controls& c = form->controls;
    // Fixed dates keep the run independent of today; the Arpendal orders, dated 10 December 2026,
    // fall inside them.
    c.edDataInicial->SetDateValue(QDate(2026, 12, 1));
    c.edDataFinal->SetDateValue(QDate(2026, 12, 31));
    // Zero means that the test keeps the company the form starts with.
    if (empresa != 0) {
        EXPECT_TRUE(form->SelectCompany(empresa));
    }
    form->Pesquisa();
    EXPECT_TRUE(form->SelectOrders(orders).isEmpty());
    EXPECT_TRUE(form->SelectLayout(exportName));
    // Defaults for the seal time and the temperature field. They come before setUp so a case can
    // replace them, as the typed Arpendal case does with a time of 0:00.
    c.AdrockDateTimeEdit3->SetTimeValue(QTime(6, 45));
    c.edGrau1->SetText(QStringLiteral("-12"));
    if (setUp) setUp(c);
    // Emptied right before printing, so a print that delivers nothing cannot pass on the pages of
    // the one before.
    pages.clear();
    sent.clear();
    positionErrors.clear();
    form->output = [this](const platform::textprint::DisplayList& printed) { pages = printed; };
    for (platform::textprint::RDprint* printer : {&form->Printer1, &form->Printer2})
        printer->OnErro = [this](const QString& message) { positionErrors << message; };
    // Set after the search and the selection, so sent holds what Imprime sends and not the form's
    // own queries. It is removed straight afterwards to keep the test's later queries out.
    driver(*session).setStatementObserver([this](const QString& sql, const hostdb::Binds& binds) {
        sent.push_back({sql, binds});
    });
    const int status = form->Imprime(false);
    driver(*session).setStatementObserver({});
    return status;
}

// The counterpart of print for the form without orders: no search, and no statements recorded, so
// sent keeps what an earlier print left.
int CertificatePrint::printStandalone(
    const QString& exportName, const std::function<void(TF_CertificadoInspecaoAvulsa&)>& setUp) {
    const QVector<CertificateLayout> layouts = standaloneFormLayouts(plugin);
    standaloneForm.reset(platform::ui::CreateForm<TF_CertificadoInspecaoAvulsa>(
        nullptr, session->database(), layouts,
        [this](const QString& name) { return printExportOf(plugin, name); }));
    for (int i = 0; i < layouts.size(); ++i) {
        // The position in layouts doubles as the combo box index.
        if (layouts.at(i).exportName == exportName) standaloneForm->cbLayout->SetItemIndex(i);
    }
    if (setUp) setUp(*standaloneForm);
    pages.clear();
    positionErrors.clear();
    standaloneForm->Printer1.OnErro = [this](const QString& message) { positionErrors << message; };
    standaloneForm->output = [this](const platform::textprint::DisplayList& printed) {
        pages = printed;
    };
    return standaloneForm->Imprime(false);
}

// Checks three things about the latest print: no position errors, a PDF that agrees with the text,
// and text equal to the golden file once today's date is filled in. On a difference the printed
// text is written to ACTUAL_DIR under the golden file's name, ready to compare.
void CertificatePrint::expectGolden(const QString& name) {
    EXPECT_TRUE(positionErrors.isEmpty()) << positionErrors.join(u'\n').toStdString();
    // The PDF of the same pages says what the text rendering shows, character by character.
    EXPECT_EQ(
        textprint_test::ComparePdfWithText(pages, QStringLiteral(ACTUAL_DIR), name).toStdString(),
        std::string())
        << "the PDF " ACTUAL_DIR "/" << name.toStdString() << ".pdf and the text differ";
    const QString actual = platform::textprint::RenderText(pages);
    const QString golden = readFile(QStringLiteral(GOLDEN_DIR "/") + name);
    if (golden.isEmpty() || actual != withToday(golden)) {
        writeActual(name, actual);
        // Beside it, every text with its line, column and font set.
        writeActual(name + QStringLiteral(".calls"), platform::textprint::Describe(pages));
        ADD_FAILURE() << name.toStdString()
                      << (golden.isEmpty() ? " has no golden file" : " differs")
                      << "; printed: " ACTUAL_DIR "/" << name.toStdString();
    }
}

void CertificatePrint::expectGoldenCases(const std::vector<GoldenCase>& cases) {
    for (const GoldenCase& c : cases) {
        // Adds the golden file's name to every failure inside this case.
        SCOPED_TRACE(c.golden);
        // A print that fails ends the whole list, whereas a page that differs is recorded and the
        // next case still runs.
        ASSERT_EQ(print(c.exportName, c.orders, c.setUp), ORVEK_OK)
            << answerer.messages().join(QStringLiteral("; ")).toStdString();
        expectGolden(QString::fromLatin1(c.golden));
    }
}

}  // namespace host::certificates::test
