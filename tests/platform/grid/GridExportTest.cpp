/*
 * Writes grid views and hand-built tables out as XLS and XLSX, then reads the bytes back with the
 * test readers and compares single cells, so the writers are judged by what a reader finds in the
 * result. Data flows from the in-memory orders through a view into a file, or from an export table
 * into a byte array. The remaining tests cover the mapping of display formats to spreadsheet
 * formats and two failures: an output path that cannot be created and a table with too many rows.
 */
#include "GridFixture.h"
#include "XlsReader.h"
#include "ZipReader.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exception.h"
#include "platform/grid/ExportTable.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridTableView.h"
#include "platform/grid/XlsWriter.h"
#include "platform/lang/GridLocalizer.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace platform::grid;

namespace {

// Gives an empty array when the file cannot be opened, so a missing export fails later in the
// test's own checks on the content.
QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Members are destroyed in reverse order, so the view goes before the orders whose data source it
// points to. Keep orders declared first.
struct ExportFixture {
    std::unique_ptr<gridtest::Orders> orders = gridtest::MakeOrders();
    GridTableView view{QStringLiteral("Pedidos")};
    ExportFixture() {
        view.CreateColumn(QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral("Nº Pedido"));
        view.CreateColumn(QStringLiteral("CLIENTE"), QStringLiteral("Cliente"));
        GridColumn* valor =
            view.CreateColumn(QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor Total"));
        // The part after the semicolon is for negative numbers; the exported format keeps just the
        // first part, as #,##0.00.
        valor->SetDisplayFormat(QStringLiteral(",0.00;(,0.00)"));
        valor->SetFooterKind(SummaryKind::skSum);
        valor->SetFooterFormat(QStringLiteral(",0.00"));
        view.CreateColumn(QStringLiteral("DATA_ENTREGA"), QStringLiteral("Data Entrega"))
            ->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        view.CreateColumn(QStringLiteral("SITUACAO_PED"), QStringLiteral("Oculta"))
            ->SetVisible(false);
        view.SetDataSource(&orders->source);
    }
};

double serial(int y, int m, int d) {
    return platform::core::EncodeDate(y, m, d);
}

}  // namespace

TEST(GridExport, NumberFormatsFromDisplayFormats) {
    struct Case {
        QString display;
        bool integer;
        QString expected;
    };
    // A comma in the digits asks for thousands grouping, so ,0.000 and ###,###0.000 both become
    // #,##0.000, with as many decimals as there are zeros after the point. The integer flag
    // decides when there is no display format: 0 for whole numbers, General for the rest.
    const std::vector<Case> cases = {
        {QStringLiteral(",0.00;(,0.00)"), false, QStringLiteral("#,##0.00")},
        {QStringLiteral(",0.000"), false, QStringLiteral("#,##0.000")},
        {QStringLiteral("###,###0.000"), false, QStringLiteral("#,##0.000")},
        {QStringLiteral("0"), false, QStringLiteral("0")},
        {QString(), true, QStringLiteral("0")},
        {QString(), false, QStringLiteral("General")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display.toStdString());
        EXPECT_EQ(SpreadsheetNumberFormat(c.display, c.integer), c.expected);
    }
}

TEST(GridExport, XlsFileReadsBackCellByCell) {
    ExportFixture f;
    f.view.ClickTitle(
        *f.view.GetColumnByFieldName(QStringLiteral("VALOR_TOTAL")));  // 40,30,10,20,50
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pedidos.xls"));
    ExportViewToXLS(path, f.view);
    const gridtest::XlsWorkbook book = gridtest::ReadXls(readFile(path));
    EXPECT_TRUE(book.sawGlobalsEof);
    EXPECT_TRUE(book.sawSheetEof);
    EXPECT_EQ(book.sheetNames, QStringList{QStringLiteral("Pedidos")});
    EXPECT_TRUE(book.streamNames.contains(QStringLiteral("Workbook")));

    using Kind = gridtest::XlsCell::Kind;
    struct Case {
        int row, column;
        Kind kind;
        QString text;
        double number;
        QString format;
        bool bold;
    };
    // Row 0 holds the titles, rows 1 to 5 the orders by ascending value and row 6 the footer.
    // Order 40 with value 0 therefore comes first, and order 50, delivered on 1 March plus 5 days,
    // is row 5. The footer is 150.50 + 1200 + 99.90 + 0 + 2000.25 = 3450.65, stored as text that
    // is already formatted.
    const std::vector<Case> cases = {
        {0, 0, Kind::Text, QStringLiteral("Nº Pedido"), 0, {}, true},
        {0, 3, Kind::Text, QStringLiteral("Data Entrega"), 0, {}, true},
        {1, 0, Kind::Number, {}, 40, QStringLiteral("0"), false},
        {1, 1, Kind::Text, QStringLiteral("Alfa"), 0, {}, false},
        {1, 2, Kind::Number, {}, 0, QStringLiteral("#,##0.00"), false},
        {2, 2, Kind::Number, {}, 99.90, QStringLiteral("#,##0.00"), false},
        {5, 3, Kind::Number, {}, serial(2026, 3, 6), QStringLiteral("dd/mm/yyyy"), false},
        {6, 2, Kind::Text, QStringLiteral("3.450,65"), 0, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        // For a missing key value() would hand back a default cell, so presence is asserted first.
        ASSERT_TRUE(book.cells.contains({c.row, c.column}));
        const gridtest::XlsCell& cell = book.cells.value({c.row, c.column});
        EXPECT_EQ(cell.kind, c.kind);
        if (c.kind == Kind::Text)
            EXPECT_EQ(cell.text, c.text);
        else
            EXPECT_DOUBLE_EQ(cell.number, c.number);
        EXPECT_EQ(cell.numberFormat, c.format);
        EXPECT_EQ(cell.bold, c.bold);
    }
    EXPECT_FALSE(book.cells.contains({0, 4})) << "hidden columns are not exported";
    EXPECT_FALSE(book.cells.contains({6, 0})) << "no footer under a column without a summary";
}

TEST(GridExport, XlsExportHasEveryRowOfCollapsedGroups) {
    ExportFixture f;
    f.view.GetColumnByFieldName(QStringLiteral("CLIENTE"))->SetGroupIndex(0);
    f.view.ApplyGrouping();
    // Collapsing hides the records on screen, yet the table built next must still carry them.
    f.view.FullCollapse();
    const ExportTable table = BuildExportTable(f.view);
    const gridtest::XlsWorkbook book = gridtest::ReadXls(BuildXlsFile(table));
    struct Case {
        int row;
        QString firstText;  // group rows' text, or empty for data rows
        double seq;
    };
    // Row 0 is left to the titles. Each group row is followed by its records in dataset order, so
    // Alfa takes row 1 and its orders 20 and 40 take rows 2 and 3.
    const std::vector<Case> cases = {
        {1, QStringLiteral("Cliente : Alfa"), 0}, {2, {}, 20}, {3, {}, 40},
        {4, QStringLiteral("Cliente : Beta"), 0}, {5, {}, 10}, {6, {}, 50},
        {7, QStringLiteral("Cliente : Gama"), 0}, {8, {}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const gridtest::XlsCell cell = book.cells.value({c.row, 0});
        if (c.firstText.isEmpty()) {
            EXPECT_EQ(cell.kind, gridtest::XlsCell::Kind::Number);
            EXPECT_EQ(cell.number, c.seq);
        } else {
            EXPECT_EQ(cell.text, c.firstText);
            EXPECT_TRUE(cell.bold);
        }
    }
}

TEST(GridExport, LongStreamsSpanSeveralFatEntriesAndStillRead) {
    ExportTable table;
    table.sheetName = QStringLiteral("Grande");
    // Six thousand cells take far more room than one sector of the compound file, so the reader
    // has to follow the chain of sectors to reach the last rows.
    for (int r = 0; r < 3000; ++r) {
        ExportCell text;
        text.kind = ExportCell::Kind::Text;
        text.text = QStringLiteral("Linha %1 ção").arg(r);
        ExportCell number;
        number.kind = ExportCell::Kind::Number;
        // Multiples of 1.5 are exact in a double at this size: the last row holds 2999 * 1.5 =
        // 4498.5.
        number.number = r * 1.5;
        number.numberFormat = QStringLiteral("#,##0.00");
        table.rows.append({text, number});
    }
    const gridtest::XlsWorkbook book = gridtest::ReadXls(BuildXlsFile(table));
    EXPECT_EQ(book.cells.size(), 6000);
    EXPECT_EQ(book.cells.value({2999, 0}).text, QStringLiteral("Linha 2999 ção"));
    EXPECT_DOUBLE_EQ(book.cells.value({2999, 1}).number, 4498.5);
}

TEST(GridExport, XlsxFileHoldsTheSheetWithNativeCells) {
    ExportFixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pedidos.xlsx"));
    ExportViewToXLSX(path, f.view);
    const QByteArray bytes = readFile(path);
    ASSERT_TRUE(bytes.startsWith("PK"));
    const auto files = gridtest::ReadZip(bytes);
    ASSERT_TRUE(files.contains(QStringLiteral("xl/worksheets/sheet1.xml")));
    ASSERT_TRUE(files.contains(QStringLiteral("xl/workbook.xml")));
    const QString sheet =
        QString::fromUtf8(files.value(QStringLiteral("xl/worksheets/sheet1.xml")));
    // Cell texts are kept in this shared table and the sheet refers to them by index, so texts are
    // looked for here and numbers in the sheet.
    const QString strings = QString::fromUtf8(files.value(QStringLiteral("xl/sharedStrings.xml")));
    const QString styles = QString::fromUtf8(files.value(QStringLiteral("xl/styles.xml")));
    EXPECT_TRUE(QString::fromUtf8(files.value(QStringLiteral("xl/workbook.xml")))
                    .contains(QStringLiteral("name=\"Pedidos\"")));
    for (const QString& text : {QStringLiteral("Nº Pedido"), QStringLiteral("Valor Total"),
                                QStringLiteral("Gama"), QStringLiteral("3.450,65")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(strings.contains(text));
    }
    EXPECT_FALSE(strings.contains(QStringLiteral("Oculta")));
    struct Case {
        const char* cell;
        QString value;
    };
    // Numbers and dates are numeric cells (no t="s"), dates as serial days.
    const std::vector<Case> cases = {
        {"A2", QStringLiteral("10")},
        {"C3", QStringLiteral("1200")},
        {"C6", QStringLiteral("2000.25")},
        {"D2", QString::number(serial(2026, 3, 2))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        // The pattern lets a style attribute through and nothing else, so a cell marked as text
        // would not match. The first group is that attribute, which is why the value is read from
        // group 2.
        const QRegularExpression re(QStringLiteral("<c r=\"%1\"( s=\"\\d+\")?><v>([^<]*)</v></c>")
                                        .arg(QLatin1String(c.cell)));
        const auto match = re.match(sheet);
        ASSERT_TRUE(match.hasMatch());
        EXPECT_EQ(match.captured(2), c.value);
    }
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"dd/mm/yyyy\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"#,##0.00\"")));
}

TEST(GridExport, UnwritableFileRaisesTheToolkitsLocalizedText) {
    ExportFixture f;
    platform::lang::GridLocalizer localizer;
    // The export calls are not handed this localizer; they find its texts through shared state
    // while it is active.
    localizer.LoadFromText(
        QStringLiteral("[Languages]\n1046=Portugues\n[1046]\n"
                       "cxSCantCreateExportOutputFile=Nao foi possivel criar o arquivo\n"),
        QStringLiteral("test"));
    localizer.SetLanguageIndex(0);
    struct Case {
        const char* name;
        std::function<void(const QString&)> exportTo;
        QString path;
    };
    const std::vector<Case> cases = {
        {"xls", [&](const QString& p) { ExportViewToXLS(p, f.view); },
         QStringLiteral("/nonexistent-folder/x/p.xls")},
        {"xlsx", [&](const QString& p) { ExportViewToXLSX(p, f.view); },
         QStringLiteral("/nonexistent-folder/x/p.xlsx")},
    };
    for (bool localized : {false, true}) {
        localizer.SetActive(localized);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (localized ? " localized" : ""));
            try {
                c.exportTo(c.path);
                ADD_FAILURE() << "no error";
            } catch (const platform::core::Exception& e) {
                EXPECT_TRUE(e.Message().startsWith(
                    localized ? QStringLiteral("Nao foi possivel criar o arquivo (")
                              : QStringLiteral("Can't create the export output file (")))
                    << e.Message().toStdString();
                EXPECT_TRUE(e.Message().contains(c.path));
            }
        }
    }
    // Switched off again so that later tests in this process see the built-in texts.
    localizer.SetActive(false);
}

// Row indexes of this format have 16 bits, so 65536 rows (0 to 65535) still fit and 65537 are
// refused. The rows stay empty because the count alone decides.
TEST(GridExport, XlsRefusesMoreRowsThanTheFormatHolds) {
    ExportTable table;
    table.rows.resize(65537);
    EXPECT_THROW(BuildXlsFile(table), platform::core::Exception);
    table.rows.resize(65536);
    EXPECT_NO_THROW(BuildXlsFile(table));
}
