/*
 * Shows a real three-page listing in the preview window and drives it with buttons, keys, the page
 * edit, the zoom list and the print dialog. Each test that opens the window goes through execute,
 * which scripts the modal run, lets the test act on the visible form and then closes it. Page,
 * scroll position and zoom are read back from the viewer, while the status text and page edit are
 * checked to follow it. Printing goes through a replaceable dialog runner, so no dialog waits for
 * a user.
 */
#include "forms/preview/TF_Preview.h"
#include "forms/report/TF_Listagem5.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataset.h"
#include "platform/grid/GridTableView.h"
#include "platform/report/Output.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/ui/testing/DialogScript.h"
#include "platform/ui/testing/Driver.h"
#include "platform/ui/testing/QtTestApp.h"
#include "platform/ui/testing/Screenshot.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <memory>
#include <vector>

namespace forms {
namespace {

using namespace platform::ui;
using platform::report::TZoomSetting;
namespace drive = platform::ui::testing;

// The tests expect 3 pages as a literal, in page numbers, status texts and the printed file, so
// changing the row count means checking them all.
constexpr int kRows = 150;

// A listing of 150 rows: three pages.
struct ThreePageReport {
    // The members depend on each other from top to bottom: the source points at rows, the view
    // reads through the source and the report is made from the view. Destruction runs the other
    // way, so the order must be kept.
    platform::data::MemoryDataset rows;
    platform::data::DataSource source{&rows};
    platform::grid::GridTableView view{QStringLiteral("cxGridTV")};
    TF_Listagem5 report;

    ThreePageReport() {
        rows.FieldDefs().Add(QStringLiteral("CODIGO"), platform::data::ftInteger);
        rows.FieldDefs().Add(QStringLiteral("NOME"), platform::data::ftString, 40);
        rows.CreateDataSet();
        for (int i = 1; i <= kRows; ++i) {
            rows.Append();
            rows.FieldByName(QStringLiteral("CODIGO")).SetAsInteger(i);
            rows.FieldByName(QStringLiteral("NOME"))
                .SetAsString(QStringLiteral("Cliente %1").arg(i));
            rows.Post();
        }
        view.SetDataSource(&source);
        view.CreateColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"))->SetWidth(60);
        view.CreateColumn(QStringLiteral("NOME"), QStringLiteral("Nome"))->SetWidth(300);
        // Called after the columns and the data source are in place, because the listing is built
        // from the view as it stands.
        report.CriaRelatorio(&view);
        report.QRLabel1->SetCaption(QStringLiteral("Listagem Clientes"));
    }
};

class PreviewFormTest : public ::testing::Test {
  protected:
    // The form is created in the body and not in a member initializer, because Qt widgets need the
    // application object that EnsureQtApp provides.
    PreviewFormTest() {
        drive::EnsureQtApp();
        preview.reset(CreateForm<TF_Preview>(nullptr));
    }
    // The runner is set through a free function and outlives the test, while the one installed by
    // the print test refers to that test's locals. Resetting it keeps a later print from calling
    // into variables that are gone.
    ~PreviewFormTest() override { platform::report::SetPrintDialogRunner({}); }

    // Shows the report in the preview; `during` acts on the shown window and the script
    // closes it afterwards with Esc.
    void execute(const std::function<void(TF_Preview&)>& during) {
        dialogs.DuringModal(QStringLiteral("F_Preview"), [&](Form& form) {
            during(static_cast<TF_Preview&>(form));
            // A test may already have closed the window, for instance with Sair. Esc is sent only
            // while the form is visible and has no closing step pending.
            if (form.Visible() && !form.ModalStep()) drive::PressKey(form, VK_ESCAPE);
        });
        preview->Execute(data.report);
        // Nothing may be left in the script: an entry still waiting would mean that the window
        // never became modal and the checks in during never ran.
        EXPECT_EQ(dialogs.Remaining(), 0);
    }
    int page() const { return preview->ppViewer1->Viewer()->AbsolutePageNo(); }
    // Empties the edit before typing, so that "3" replaces the current "1" rather than joining it.
    // A failed ASSERT leaves only this function, not the calling test.
    void typePage(const QString& number) {
        ASSERT_TRUE(drive::Focus(*preview->NumEdit1));
        preview->NumEdit1->SetText(QString());
        drive::Type(*preview->NumEdit1, number);
        drive::PressKey(*preview, VK_RETURN);
    }

    // Members are destroyed from the last to the first, so the preview goes before the report it
    // displayed.
    drive::DialogScript dialogs;
    ThreePageReport data;
    std::unique_ptr<TF_Preview, FreeDeleter> preview;
};

// Checks the form as created, before a report is shown, which is why the status still reads "..."
// and the page edit holds 1.
TEST_F(PreviewFormTest, TheWindowCarriesTheSystemTexts) {
    EXPECT_EQ(preview->Caption(), QStringLiteral("Visualização"));
    EXPECT_EQ(preview->L_Status->Caption(), QStringLiteral("..."));
    EXPECT_EQ(preview->B_Sair->Caption(), QStringLiteral("&Sair"));
    EXPECT_EQ(preview->B_Sair->Hint(), QStringLiteral("Fechar a janela"));
    EXPECT_EQ(preview->B_Imprime->Caption(), QStringLiteral("&Imprime"));
    EXPECT_EQ(preview->B_Imprime->Hint(), QStringLiteral("Imprimir o relatório"));
    EXPECT_EQ(preview->SpeedButton3->Hint(), QStringLiteral("Primeira página"));
    EXPECT_EQ(preview->SpeedButton4->Hint(), QStringLiteral("Página anterior"));
    EXPECT_EQ(preview->SpeedButton5->Hint(), QStringLiteral("Próxima página"));
    EXPECT_EQ(preview->SpeedButton6->Hint(), QStringLiteral("Última página"));
    EXPECT_EQ(preview->Label1->Caption(), QStringLiteral("Paginação"));
    EXPECT_EQ(preview->NumEdit1->Hint(), QStringLiteral("Ir para a página ..."));
    EXPECT_EQ(preview->NumEdit1->Decimals(), 0);
    EXPECT_EQ(preview->NumEdit1->Value(), 1);
    EXPECT_EQ(preview->Label2->Caption(), QStringLiteral("Zoom"));
    // Text() joins the items with line breaks, so this one comparison fixes both their wording and
    // their order. The zoom test picks items by these positions, from 0 for the page width to 8
    // for 150%.
    EXPECT_EQ(preview->AdrockComboBox1->Items().Text(),
              QStringLiteral("Largura da Página\r\nPágina Inteira\r\nTamanho Normal\r\n10%\r\n"
                             "25%\r\n50%\r\n75%\r\n100%\r\n150%\r\n"));
    struct MenuCase {
        MenuItem* item;
        QString caption;
        ShortCutValue shortCut;
    };
    const std::vector<MenuCase> menu = {
        {preview->Imprime1, QStringLiteral("Imprime"), ShortCut(quint16('P'), ssCtrl)},
        {preview->Irparapgina1, QStringLiteral("Ir para página ..."),
         ShortCut(quint16('G'), ssCtrl)},
        {preview->Zoom1, QStringLiteral("Zoom"), ShortCut(quint16('Z'), ssCtrl)},
        {preview->Sair1, QStringLiteral("Sair"), ShortCut(VK_ESCAPE)},
    };
    for (const MenuCase& c : menu) {
        SCOPED_TRACE(c.caption.toStdString());
        EXPECT_EQ(c.item->Caption(), c.caption);
        EXPECT_EQ(c.item->ShortCut(), c.shortCut);
    }
    EXPECT_EQ(preview->GetPopupMenu(), preview->PopupMenu1);
    // The table above names only four items; the count also covers the remaining two.
    EXPECT_EQ(preview->PopupMenu1->Count(), 6);
}

// Leaves through Sair instead of the closing Esc, and checks the first page, status and zoom on
// the way.
TEST_F(PreviewFormTest, ShowsTheReportUntilClosed) {
    bool shown = false;
    execute([&](TF_Preview& form) {
        shown = form.Visible();
        EXPECT_EQ(form.ppViewer1->Viewer()->PageCount(), 3);
        EXPECT_EQ(form.L_Status->Caption(), QStringLiteral("Página 1 de 3"));
        EXPECT_EQ(form.AdrockComboBox1->Text(), QStringLiteral("Largura da Página"));
        EXPECT_EQ(form.ppViewer1->Viewer()->ZoomSetting(), TZoomSetting::zsPageWidth);
        drive::Click(*form.B_Sair);
        EXPECT_TRUE(form.ModalStep()) << "Sair closes the window";
    });
    // Set inside the script, so it also proves that the window really was shown before it was
    // found hidden.
    EXPECT_TRUE(shown);
    EXPECT_FALSE(preview->Visible());
}

TEST_F(PreviewFormTest, PagingButtonsMoveThroughThePages) {
    execute([&](TF_Preview& form) {
        struct Case {
            SpeedButton* button;
            int page;
        };
        // The steps build on each other, starting from page 1. Next on the last page stays at 3
        // and previous on the first stays at 1, so both ends are tried as well as the moves
        // between them.
        const std::vector<Case> cases = {
            {form.SpeedButton5, 2}, {form.SpeedButton5, 3}, {form.SpeedButton5, 3},
            {form.SpeedButton4, 2}, {form.SpeedButton3, 1}, {form.SpeedButton4, 1},
            {form.SpeedButton6, 3},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.button->Name().toStdString() + " -> " + std::to_string(c.page));
            EXPECT_TRUE(drive::Click(*c.button));
            EXPECT_EQ(page(), c.page);
            EXPECT_EQ(form.NumEdit1->Value(), c.page);
            EXPECT_EQ(form.L_Status->Caption(), QStringLiteral("Página %1 de 3").arg(c.page));
        }
    });
}

TEST_F(PreviewFormTest, TypingAPageNumberGoesThere) {
    execute([&](TF_Preview& form) {
        struct Case {
            QString typed;
            int page;
        };
        // Numbers outside the report are brought to the nearest page: 9 becomes 3 and 0 becomes 1.
        // Each case starts from a different page than it expects, except "9", which starts from 2
        // and must reach 3.
        const std::vector<Case> cases = {{QStringLiteral("3"), 3},
                                         {QStringLiteral("2"), 2},
                                         {QStringLiteral("9"), 3},
                                         {QStringLiteral("0"), 1}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed.toStdString());
            typePage(c.typed);
            EXPECT_EQ(page(), c.page);
            EXPECT_EQ(form.NumEdit1->Value(), c.page) << "the edit shows the page reached";
        }
        EXPECT_TRUE(form.Executed()) << "the page edit was entered";
    });
}

TEST_F(PreviewFormTest, TheZoomListSetsTheViewersZoomAndGoesToThePageEdit) {
    execute([&](TF_Preview& form) {
        platform::report::ReportPreviewWidget* viewer = form.ppViewer1->Viewer();
        struct Case {
            int index;
            TZoomSetting setting;
            int percentage;  // checked for zsPercentage
        };
        // The page width comes last because it is the zoom the window opens with; placed first, it
        // would pass even if choosing an item did nothing. Items 2 and 7, Tamanho Normal and 100%,
        // lead to the same setting.
        const std::vector<Case> cases = {
            {1, TZoomSetting::zsWholePage, 0},    {2, TZoomSetting::zsPercentage, 100},
            {3, TZoomSetting::zsPercentage, 10},  {4, TZoomSetting::zsPercentage, 25},
            {5, TZoomSetting::zsPercentage, 50},  {6, TZoomSetting::zsPercentage, 75},
            {7, TZoomSetting::zsPercentage, 100}, {8, TZoomSetting::zsPercentage, 150},
            {0, TZoomSetting::zsPageWidth, 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.index);
            // Needed in each round, since choosing an item moves the focus on to the page edit.
            ASSERT_TRUE(drive::Focus(*form.AdrockComboBox1));
            drive::SelectItem(*form.AdrockComboBox1, c.index);
            EXPECT_EQ(viewer->ZoomSetting(), c.setting);
            if (c.setting == TZoomSetting::zsPercentage) {
                EXPECT_EQ(viewer->ZoomPercentage(), c.percentage);
                // The effective zoom is a factor, not a percentage: item 8 gives 150 / 100.0 =
                // 1.5.
                EXPECT_DOUBLE_EQ(viewer->EffectiveZoom(), c.percentage / 100.0);
            }
            EXPECT_EQ(form.ActiveControl(), form.NumEdit1);
        }
        // The menu's shortcuts reach the zoom list and the page edit.
        drive::PressKey(form, quint16('Z'), ssCtrl);
        EXPECT_EQ(form.ActiveControl(), form.AdrockComboBox1);
        drive::PressKey(form, quint16('G'), ssCtrl);
        EXPECT_EQ(form.ActiveControl(), form.NumEdit1);
    });
}

// One continuous walk: each key starts from the page and scroll position left by the one before,
// so a step cannot be moved or removed alone.
TEST_F(PreviewFormTest, KeysInThePageEditScrollAndTurnPages) {
    execute([&](TF_Preview& form) {
        ReportViewer& viewer = *form.ppViewer1;
        ASSERT_TRUE(drive::Focus(*form.NumEdit1));
        // With nothing to scroll, top and bottom would be the same position, and the checks below
        // could not tell scrolling from turning a page.
        ASSERT_GT(viewer.VertBottom(), 0) << "a page-wide page is taller than the window";
        const int step = viewer.VertIncrement();

        drive::PressKey(form, VK_DOWN);
        // One press moves by one increment but stops at the bottom. With an increment of 20 and a
        // bottom of 15, for example, the position would be 15.
        EXPECT_EQ(viewer.VertPosition(), std::min(step, viewer.VertBottom()));
        drive::PressKey(form, VK_UP);
        EXPECT_EQ(viewer.VertPosition(), 0);
        drive::PressKey(form, VK_END);
        EXPECT_EQ(page(), 1) << "End without Ctrl only scrolls";
        EXPECT_EQ(viewer.VertPosition(), viewer.VertBottom());
        // End has just put the view at the bottom, which is the condition for Page Down to turn
        // the page instead of scrolling.
        drive::PressKey(form, VK_NEXT);
        EXPECT_EQ(page(), 2) << "Page Down at the bottom shows the next page";
        EXPECT_EQ(viewer.VertPosition(), 0) << "... from its top";
        drive::PressKey(form, VK_NEXT);
        EXPECT_EQ(page(), 2);
        // This time the view was at the top, so the same key scrolls by ten increments, or to the
        // bottom if that is nearer.
        EXPECT_EQ(viewer.VertPosition(), std::min(10 * step, viewer.VertBottom()));
        drive::PressKey(form, VK_HOME);
        EXPECT_EQ(page(), 2) << "Home without Ctrl only scrolls";
        EXPECT_EQ(viewer.VertPosition(), 0);
        drive::PressKey(form, VK_PRIOR);
        EXPECT_EQ(page(), 1) << "Page Up at the top shows the previous page";
        EXPECT_EQ(viewer.VertPosition(), viewer.VertBottom()) << "... from its bottom";
        drive::PressKey(form, VK_PRIOR);
        EXPECT_EQ(page(), 1);
        // Page Up from the bottom scrolls back by ten increments and stops at 0 on a page too
        // short for that.
        EXPECT_EQ(viewer.VertPosition(), std::max(0, viewer.VertBottom() - 10 * step));
        drive::PressKey(form, VK_END, ssCtrl);
        EXPECT_EQ(page(), 3);
        drive::PressKey(form, VK_HOME, ssCtrl);
        EXPECT_EQ(page(), 1);
        // Run from page 1, where a jump to the end would show as page 3.
        drive::PressKey(form, VK_END, ssCtrl | ssShift);
        EXPECT_EQ(page(), 1) << "only Ctrl alone jumps";

        // Left and right move within a page wider than the window.
        drive::SelectItem(*form.AdrockComboBox1, 8);
        // At 150% the page must be wider than the window, otherwise the horizontal position could
        // not leave 0. The arrows reach the viewer because choosing the zoom has put the focus
        // back in the page edit.
        ASSERT_GT(viewer.Viewer()->ScrollBox()->horizontalScrollBar()->maximum(), 0);
        drive::PressKey(form, VK_RIGHT);
        EXPECT_EQ(viewer.HorzPosition(), viewer.HorzIncrement());
        drive::PressKey(form, VK_LEFT);
        EXPECT_EQ(viewer.HorzPosition(), 0);
    });
}

TEST_F(PreviewFormTest, PrintsThroughThePrintDialog) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("impresso.pdf"));
    struct Case {
        const char* name;
        bool confirm;
        bool printed;
    };
    // The cancelled case must come first: both write to the same path, and a file left by the
    // confirmed one would make the check for no file fail.
    const std::vector<Case> cases = {{"cancelled", false, false}, {"confirmed", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int asked = 0;
        // Stands in for the print dialog. It sends the output to a PDF file, and its return value
        // plays the user's answer, where false means cancelled. It is installed anew in each round
        // because it refers to that round's counter.
        platform::report::SetPrintDialogRunner([&](QPrinter& printer) {
            ++asked;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return c.confirm;
        });
        execute([&](TF_Preview& form) {
            drive::Click(*form.B_Imprime);
            drive::PressKey(form, quint16('P'), ssCtrl);
        });
        EXPECT_EQ(asked, 2) << "the button and Ctrl+P";
        // An ASSERT, so that a missing file ends the test before the code below tries to read it.
        ASSERT_EQ(QFile::exists(pdf), c.printed);
        if (!c.printed) continue;
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Latin-1 turns each byte into one character, so the binary parts of the file cannot upset
        // the search.
        const QString content = QString::fromLatin1(file.readAll());
        EXPECT_TRUE(content.startsWith(QStringLiteral("%PDF")));
        // "[^s]" leaves out the /Pages nodes and counts single pages only. The report is printed
        // twice to the same path, yet the count is 3 and not 6, since the second print replaces
        // the first.
        EXPECT_EQ(content.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 3);
    }
}

// The second run is the one that matters: the first ends with Executed true, so a false after the
// next show proves that it was reset.
TEST_F(PreviewFormTest, ExecutedStartsFalseAtEveryShow) {
    std::vector<bool> afterShow;
    // Keeps a copy of the form's own handler, because the assignment below replaces it; calling
    // preview->OnShow from the new handler would call itself without end.
    const NotifyEvent show = preview->OnShow;
    preview->OnShow = [&](Component* sender) {
        // The form's own handler runs first, so the value recorded is the one it leaves behind.
        show(sender);
        afterShow.push_back(preview->Executed());
    };
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        execute([&](TF_Preview& form) {
            drive::PressKey(form, quint16('G'), ssCtrl);
            EXPECT_EQ(form.ActiveControl(), form.NumEdit1);
            EXPECT_TRUE(form.Executed()) << "the page edit was entered";
        });
    }
    // Two entries also show that the event fired exactly once for each run.
    EXPECT_EQ(afterShow, (std::vector<bool>{false, false}));
}

TEST_F(PreviewFormTest, Screenshot) {
    const QString dir = qEnvironmentVariable("ORVEK_SCREENSHOT_DIR");
    execute([&](TF_Preview& form) {
        drive::Click(*form.SpeedButton5);
        EXPECT_EQ(page(), 2);
        // With the variable unset or empty, the test still checks the page turn and only skips the
        // picture. The return leaves the lambda alone, so execute goes on to close the window.
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        EXPECT_TRUE(
            drive::SaveScreenshot(form, QDir(dir).filePath(QStringLiteral("preview_in_use.png"))));
    });
}

}  // namespace
}  // namespace forms
