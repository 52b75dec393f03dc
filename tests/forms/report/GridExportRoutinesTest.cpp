/*
 * Exports a grid to Excel files and reads them back to compare every expected cell. The fixture
 * inserts three entities, opens a query on them and puts a grid with three captioned columns on
 * top. Each test scripts the answers to the dialogs, then calls the export or only its file
 * chooser. The extension of the chosen name decides between the two formats, and a refusal or a
 * cancelled dialog must leave the disk as it was. A recording driver in front of the script keeps
 * the save dialog's details.
 */
#include "FrameTestSupport.h"
#include "XlsReader.h"
#include "XlsxCells.h"
#include "ZipReader.h"

#include "frame/global/GridExportRoutines.h"
#include "platform/core/Exception.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <memory>
#include <optional>
#include <vector>

namespace frame {
namespace {

using namespace platform::ui;

// Keeps the save dialog's request (the script records no filter or extension) and lets the
// test's script answer every dialog.
class RequestRecorder : public DialogDriver {
  public:
    // Installs itself and keeps the driver it replaces, to which it forwards everything. Recorders
    // must be destroyed in the reverse order of their creation and before the driver they wrap,
    // because the destructor reinstalls that one.
    RequestRecorder() : inner_(SetDialogDriver(this)) {}
    ~RequestRecorder() override { SetDialogDriver(inner_); }
    DialogAnswer Show(const DialogRequest& request) override {
        if (request.kind == DialogKind::SaveFile) saveRequests.push_back(request);
        return inner_->Show(request);
    }
    bool Print(PrintDialogOptions& options) override { return inner_->Print(options); }
    void RunModal(Form& form) override { inner_->RunModal(form); }
    void SetClipboardText(const QString& text) override { inner_->SetClipboardText(text); }
    QString ClipboardText() override { return inner_->ClipboardText(); }

    std::vector<DialogRequest> saveRequests;

  private:
    // Not owned; must outlive the recorder.
    DialogDriver* inner_;
};

// A file that cannot be opened reads as empty, so callers cannot tell it from an empty one.
QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

class GridExportRoutinesTest : public frame::test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        const std::vector<std::pair<int, QString>> rows = {
            {7001, QStringLiteral("Frigorífico Alfa")},
            {7002, QStringLiteral("Açougue \"Beta\"")},
            {7003, QStringLiteral("Gama & Cia")},
        };
        // Only 7002 is inactive, which gives the last column both a 0 and a 1. The quotes and the
        // ampersand in the names test that the export writes special characters correctly.
        for (const auto& [id, nome] : rows)
            hostExec(QStringLiteral("INSERT INTO ORVEK_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) "
                                    "VALUES (?, ?, ?)"),
                     {id, nome, id == 7002 ? 0 : 1});
        handOver();
        query.SetDatabaseName(QStringLiteral("Data_Base"));
        // The lower bound keeps out entities with smaller numbers, and the sort fixes the row
        // order that the cell comparisons depend on.
        query.SQL().Add(QStringLiteral(
            "SELECT ID_ENTIDADE, NOME, ATIVA FROM ORVEK_VEN.ENTIDADE WHERE ID_ENTIDADE > 7000"));
        query.SQL().Add(QStringLiteral("ORDER BY ID_ENTIDADE"));
        query.Open();
        grid.reset(new platform::grid::Grid(nullptr));
        platform::grid::GridTableView* view = grid->CreateTableView(QStringLiteral("Entidades"));
        view->SetDataSource(&source);
        // The captions differ from the field names, so the exported header shows which of the two
        // was used.
        view->CreateColumn(QStringLiteral("ID_ENTIDADE"), QStringLiteral("Código"));
        view->CreateColumn(QStringLiteral("NOME"), QStringLiteral("Nome"));
        view->CreateColumn(QStringLiteral("ATIVA"), QStringLiteral("Ativa"));
    }
    // Taken down from the top: the grid reads through the query, and the query is closed while the
    // base fixture is still up.
    void TearDown() override {
        grid.reset();
        query.Close();
        FrameTest::TearDown();
    }

    // Rows as the grid shows them: header, then one row per entity.
    const std::vector<std::vector<QString>> expected = {
        {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Ativa")},
        {QStringLiteral("7001"), QStringLiteral("Frigorífico Alfa"), QStringLiteral("1")},
        {QStringLiteral("7002"), QStringLiteral("Açougue \"Beta\""), QStringLiteral("0")},
        {QStringLiteral("7003"), QStringLiteral("Gama & Cia"), QStringLiteral("1")},
    };

    // Builds the cell name from zero-based indices: row 3 and column 2 give "C4". One letter is
    // enough for the three columns. All values are compared as text here. A failing ASSERT leaves
    // only this helper, not the test that called it.
    void expectXlsx(const QString& path) {
        const QMap<QString, QString> cells = gridtest::ReadXlsxCells(path);
        for (size_t r = 0; r < expected.size(); ++r)
            for (size_t c = 0; c < expected[r].size(); ++c) {
                const QString ref =
                    QString(QChar(u'A' + static_cast<char16_t>(c))) + QString::number(r + 1);
                SCOPED_TRACE(ref.toStdString());
                ASSERT_TRUE(cells.contains(ref));
                EXPECT_EQ(cells.value(ref), expected[r][c]);
            }
        // Header and three entities fill rows 1 to 4, so a cell in row 5 would be a surplus row.
        EXPECT_FALSE(cells.contains(QStringLiteral("A5")));
    }
    // Checks cell types as well as values, which the xlsx helper does not. Rows and columns count
    // from zero, so the surplus row is row 4.
    void expectXls(const QString& path) {
        const gridtest::XlsWorkbook book = gridtest::ReadXls(readFile(path));
        EXPECT_TRUE(book.sawSheetEof);
        for (size_t r = 0; r < expected.size(); ++r)
            for (size_t c = 0; c < expected[r].size(); ++c) {
                SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
                const QPair<int, int> at(static_cast<int>(r), static_cast<int>(c));
                ASSERT_TRUE(book.cells.contains(at));
                const gridtest::XlsCell cell = book.cells.value(at);
                // The header and the name column are text, the rest numbers: row 2, column 2 must
                // hold the number 0 and not the text "0".
                const bool number = r > 0 && c != 1;
                EXPECT_EQ(cell.kind,
                          number ? gridtest::XlsCell::Kind::Number : gridtest::XlsCell::Kind::Text);
                if (number)
                    EXPECT_DOUBLE_EQ(cell.number, expected[r][c].toDouble());
                else
                    EXPECT_EQ(cell.text, expected[r][c]);
                EXPECT_EQ(cell.bold, r == 0);
            }
        EXPECT_FALSE(book.cells.contains(QPair<int, int>(4, 0)));
    }

    // The order matters: `source` takes the address of `query`, and the grid, declared last, is
    // destroyed before both.
    platform::data::Query query;
    platform::data::DataSource source{&query};
    std::unique_ptr<platform::grid::Grid, FreeDeleter> grid;
};

TEST_F(GridExportRoutinesTest, ExportsToTheChosenFileByItsExtension) {
    enum class Format { None, Xls, Xlsx };
    struct Case {
        const char* name;
        QString answered;  // the name the user gives ("" cancels)
        QString written;   // the file expected
        Format format;
        bool exists;  // the file is there before
        int replace;  // the answer to the replace question
    };
    // "C.XLS" shows that the extension is matched without regard to case and the name kept as
    // typed; "d" gets the default extension and becomes "d.xlsx". The last two cases differ in the
    // answer to the replace question, and `replace` is unused where no file exists.
    const std::vector<Case> cases = {
        {"xlsx", QStringLiteral("a.xlsx"), QStringLiteral("a.xlsx"), Format::Xlsx, false, 0},
        {"xls", QStringLiteral("b.xls"), QStringLiteral("b.xls"), Format::Xls, false, 0},
        {"extension in capitals", QStringLiteral("C.XLS"), QStringLiteral("C.XLS"), Format::Xls,
         false, 0},
        {"no extension gets xlsx", QStringLiteral("d"), QStringLiteral("d.xlsx"), Format::Xlsx,
         false, 0},
        {"cancelled", QString(), QString(), Format::None, false, 0},
        {"existing file kept", QStringLiteral("e.xlsx"), QStringLiteral("e.xlsx"), Format::None,
         true, mrNo},
        {"existing file replaced", QStringLiteral("f.xls"), QStringLiteral("f.xls"), Format::Xls,
         true, mrYes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        // An empty name stands for a cancelled dialog and has to stay empty; joined with the
        // directory it would become a path.
        const QString answered = c.answered.isEmpty() ? QString() : dir.filePath(c.answered);
        const QString written = c.written.isEmpty() ? QString() : dir.filePath(c.written);
        // The known content shows later whether the file was left alone. It reaches the disk when
        // `old` closes at the end of this block, before the export starts.
        if (c.exists) {
            QFile old(written);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("antigo");
        }
        RequestRecorder recorder;
        // Answers are queued in the order the dialogs come up: file name, replace question if the
        // file exists, closing message if something was written.
        dialogs->AnswerFile(DialogKind::SaveFile, answered);
        if (c.exists)
            dialogs->AnswerMessageDlg(MsgDlgType::mtConfirmation, c.replace,
                                      QStringLiteral("Arquivo já existe. Deseja substituí-lo?"));
        if (c.format != Format::None)
            dialogs->AnswerMessageDlg(MsgDlgType::mtInformation, mrOk,
                                      QStringLiteral("Exportação do grid concluída."));
        // The script's record keeps growing over the cases, so the dialogs of this one are counted
        // from here.
        const size_t before = dialogs->Shown().size();
        ExportaGridExcel(grid.get());
        // No answer may be left over; one that is would mean an expected dialog did not come up.
        EXPECT_EQ(dialogs->Remaining(), 0);

        ASSERT_EQ(recorder.saveRequests.size(), 1u);
        const DialogRequest& request = recorder.saveRequests.front();
        EXPECT_EQ(request.caption, QStringLiteral("Exportar dados do grid"));
        EXPECT_EQ(request.filter,
                  QStringLiteral("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS"));
        EXPECT_EQ(request.defaultExt, QStringLiteral("xlsx"));
        if (c.format != Format::None) {
            const platform::ui::testing::DialogRecord& done = dialogs->Shown().back();
            EXPECT_EQ(done.text, QStringLiteral("Exportação do grid concluída."));
            EXPECT_EQ(done.buttons, QStringList{CurrentMessageDlgTexts().ok});
        }
        switch (c.format) {
            case Format::Xlsx:
                expectXlsx(written);
                break;
            case Format::Xls:
                expectXls(written);
                break;
            // Cancelling shows one dialog and leaves no file. Declining to replace shows two and
            // leaves the one file with "antigo" in it.
            case Format::None:
                if (c.exists) {
                    EXPECT_EQ(readFile(written), QByteArray("antigo"));
                }
                EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), c.exists ? 1 : 0);
                EXPECT_EQ(dialogs->Shown().size() - before, c.exists ? 2u : 1u)
                    << "no message after a cancelled export";
                break;
        }
    }
}

// The refusal comes as an exception after the save dialog, the only dialog scripted here. Without
// ADD_FAILURE a call that throws nothing would pass unnoticed.
TEST_F(GridExportRoutinesTest, AnotherExtensionIsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("entidades.csv"));
    dialogs->AnswerFile(DialogKind::SaveFile, path);
    try {
        ExportaGridExcel(grid.get());
        ADD_FAILURE() << "no error";
    } catch (const platform::core::Exception& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Extensão de arquivo não suportada!"));
    }
    EXPECT_FALSE(QFile::exists(path));
}

// Calls the chooser alone. Declining to replace gives the same empty result as cancelling, so a
// caller has one value to check for "do not export".
TEST_F(GridExportRoutinesTest, TheChosenNameComesBackOrNothing) {
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("x.xlsx"));
    // Existence is all that counts here, so an empty file will do. It serves both replace cases,
    // as nothing in this test writes to it.
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct Case {
        const char* name;
        QString answered;
        // No value means that the replace question is not expected and gets no scripted answer.
        std::optional<int> replace;
        QString result;
    };
    const std::vector<Case> cases = {
        {"new file", dir.filePath(QStringLiteral("novo.xls")), std::nullopt,
         dir.filePath(QStringLiteral("novo.xls"))},
        {"cancelled", QString(), std::nullopt, QString()},
        {"existing, yes", existing, mrYes, existing},
        {"existing, no", existing, mrNo, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->AnswerFile(DialogKind::SaveFile, c.answered);
        if (c.replace) dialogs->AnswerMessageDlg(MsgDlgType::mtConfirmation, *c.replace);
        EXPECT_EQ(EscolheArquivoExportacao(), c.result);
        EXPECT_EQ(dialogs->Remaining(), 0);
    }
}

}  // namespace
}  // namespace frame
