/*
 * Drives the two form bases, TF_Single_Form5 and TFilter, with simulated keys and clicks, and
 * checks where focus lands, which grid cell is current and what ShowModal returns. The plain bases
 * are checked for their texts and components, while small screens derived from TF_Single_Form5 add
 * the edits, memo and grid that give Enter and Esc something to act on. Modal tests register a
 * script on the fixture's dialogs before calling ShowModal, because that call does not return
 * until the form closes.
 */
#include "forms/base/TF_Single_Form5.h"
#include "forms/base/TFilter.h"
#include "platform/ui/Edits.h"
#include "platform/ui/testing/DialogScript.h"
#include "platform/ui/testing/Driver.h"
#include "platform/ui/testing/QtTestApp.h"
#include "platform/ui/testing/Screenshot.h"

#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace forms {
namespace {

using namespace platform::ui;
namespace drive = platform::ui::testing;

// A data-aware grid as the screens have one: a table view over rows and columns.
class TestGrid : public WinControl {
  public:
    // The base constructor receives the new table view and runs before the members, so view_ can
    // be read back from Widget(). The cast holds only while Widget() returns that same QTableView.
    explicit TestGrid(Component* owner)
        : WinControl(owner, new QTableView), view_(static_cast<QTableView*>(Widget())) {
        model_.setRowCount(2);
        model_.setColumnCount(3);
        // setModel does not take ownership, so the model stays a member of the grid.
        view_->setModel(&model_);
    }
    QString ClassName() const override { return QStringLiteral("TDBGrid"); }
    QTableView* View() const { return view_; }
    // With no current cell the index is invalid and this gives -1, as does SelectedRow.
    int SelectedColumn() const { return view_->currentIndex().column(); }
    int SelectedRow() const { return view_->currentIndex().row(); }
    void Select(int row, int column) { view_->setCurrentIndex(model_.index(row, column)); }

  private:
    QTableView* view_;
    QStandardItemModel model_;
};

// A plain screen on the base: three edits, a memo and a grid, in this tab order.
class TF_Amostra : public TF_Single_Form5 {
  public:
    explicit TF_Amostra(Component* owner) : TF_Single_Form5(owner) {
        // The modal scripts look the screen up by this name, and descendants inherit it through
        // this constructor.
        SetName(QStringLiteral("F_Amostra"));
        SetCaption(QStringLiteral("Amostra"));
        for (int i = 0; i < 3; ++i) {
            auto* edit = new Edit(this);
            edit->SetName(QStringLiteral("Edit%1").arg(i + 1));
            edit->SetParent(this);
            edit->SetTop(60 + 30 * i);
            edits.push_back(edit);
        }
        Memo1 = new Memo(this);
        Memo1->SetName(QStringLiteral("Memo1"));
        Memo1->SetParent(this);
        Memo1->SetTop(160);
        Grid = new TestGrid(this);
        Grid->SetName(QStringLiteral("cxGrid1"));
        Grid->SetParent(this);
        Grid->SetTop(260);
    }
    std::vector<Edit*> edits;
    Memo* Memo1;
    TestGrid* Grid;
};

// A descendant that gives B_Sair a job of its own (as the reason dialog does).
class TF_ComSairProprio : public TF_Amostra {
  public:
    using TF_Amostra::TF_Amostra;
    // Does not call the base handler, so the click is counted and the form stays open.
    void B_SairClick(Component*) override { ++sairClicks; }
    int sairClicks = 0;
};

class BaseFormsTest : public ::testing::Test {
  protected:
    // Qt needs its application object before any widget exists, and the fixture constructor runs
    // ahead of each test body. The dialogs member is built even earlier, so its construction
    // cannot count on this call.
    BaseFormsTest() { drive::EnsureQtApp(); }
    drive::DialogScript dialogs;
};

TEST_F(BaseFormsTest, TheFrameCarriesTheSystemTexts) {
    std::unique_ptr<TF_Single_Form5, FreeDeleter> form(CreateForm<TF_Single_Form5>(nullptr));
    EXPECT_EQ(form->Caption(), QStringLiteral("<Inserir um Título>"));
    EXPECT_EQ(form->B_Sair->Caption(), QStringLiteral("&Sair"));
    EXPECT_EQ(form->B_Sair->Hint(), QStringLiteral("Fechar a tela"));
    EXPECT_EQ(form->Sair1->ShortCut(), ShortCut(VK_ESCAPE));
    EXPECT_TRUE(form->KeyPreview());
    // EXPECT lets the loop go on after a miss, and the streamed name tells which component was
    // absent.
    for (const char* name : {"Panel_ToolBar", "Panel_TopToolBar", "ToolBar1", "Panel_Separator_1",
                             "Bevel_Panel", "B_Sair", "PopupMenu3", "Sair1"})
        EXPECT_NE(form->FindComponent(QString::fromLatin1(name)), nullptr) << name;

    std::unique_ptr<TFilter, FreeDeleter> filter(CreateForm<TFilter>(nullptr));
    EXPECT_EQ(filter->Caption(), QStringLiteral("Filter"));
    EXPECT_EQ(filter->B_OK->Caption(), QStringLiteral("&OK"));
    EXPECT_EQ(filter->B_Cancela->Caption(), QStringLiteral("&Cancela"));
    EXPECT_TRUE(filter->KeyPreview());
}

TEST_F(BaseFormsTest, EnterMovesToTheNextFieldAndFromTheLastToTheFirst) {
    std::unique_ptr<TF_Amostra, FreeDeleter> form(CreateForm<TF_Amostra>(nullptr));
    form->Show();
    ASSERT_TRUE(drive::Focus(*form->edits[0]));
    drive::Type(*form->edits[0], QStringLiteral("abc"));
    // The key is sent to the form, not to the edit, so the form has to work out the move from its
    // active control.
    drive::PressKey(*form, VK_RETURN);
    EXPECT_EQ(form->ActiveControl(), form->edits[1]);
    EXPECT_EQ(form->edits[0]->Text(), QStringLiteral("abc")) << "Enter types nothing";
    drive::PressKey(*form, VK_RETURN);
    EXPECT_EQ(form->ActiveControl(), form->edits[2]);

    // Last field of the tab order (the grid) goes back to the first.
    ASSERT_TRUE(drive::Focus(*form->Grid));
    form->Grid->Select(1, 0);
    drive::PressKey(*form, VK_RETURN);
    EXPECT_EQ(form->ActiveControl(), form->Grid) << "Enter in a grid stays in the grid";
    drive::Focus(*form->edits[2]);
    // Enter stays inside a grid, so the wrap is reached by removing tab stops instead. Without the
    // grid, Edit3 leads to the memo; without the memo as well, Edit3 is the last stop and leads to
    // Edit1.
    form->Grid->SetTabStop(false);
    drive::PressKey(*form, VK_RETURN);
    EXPECT_EQ(form->ActiveControl(), form->Memo1);
    form->Memo1->SetTabStop(false);
    // The previous Enter left focus in the memo, where another would add a line, so the move has
    // to start from Edit3 again.
    drive::Focus(*form->edits[2]);
    drive::PressKey(*form, VK_RETURN);
    EXPECT_EQ(form->ActiveControl(), form->edits[0]);
}

TEST_F(BaseFormsTest, EnterInAMemoMakesANewLine) {
    std::unique_ptr<TF_Amostra, FreeDeleter> form(CreateForm<TF_Amostra>(nullptr));
    form->Show();
    drive::Type(*form->Memo1, QStringLiteral("a"));
    // The text grows from "a" to "a", break, "b", which gives the two lines; had Enter moved the
    // focus instead, the memo would hold one line.
    drive::PressKey(*form, VK_RETURN);
    drive::Type(*form->Memo1, QStringLiteral("b"));
    EXPECT_EQ(form->ActiveControl(), form->Memo1);
    EXPECT_EQ(form->Memo1->Lines().Count(), 2);
}

TEST_F(BaseFormsTest, EnterInAGridMovesTheSelectedColumnAndWraps) {
    std::unique_ptr<TF_Amostra, FreeDeleter> form(CreateForm<TF_Amostra>(nullptr));
    form->Show();
    ASSERT_TRUE(drive::Focus(*form->Grid));
    form->Grid->Select(1, 0);
    // From column 0 of three, four presses give 1, 2, back to 0, then 1, with the row staying at
    // 1. Ending on column 1 matters below: once column 2 is hidden, the next press must go
    // straight to 0.
    const std::vector<int> columns = {1, 2, 0, 1};
    for (int expected : columns) {
        drive::PressKey(*form, VK_RETURN);
        EXPECT_EQ(form->Grid->SelectedColumn(), expected);
        EXPECT_EQ(form->Grid->SelectedRow(), 1);
    }
    form->Grid->View()->setColumnHidden(2, true);
    drive::PressKey(*form, VK_RETURN);
    EXPECT_EQ(form->Grid->SelectedColumn(), 0) << "a hidden column is skipped";
}

TEST_F(BaseFormsTest, EscClosesThroughWhateverB_SairDoes) {
    {
        std::unique_ptr<TF_Amostra, FreeDeleter> form(CreateForm<TF_Amostra>(nullptr));
        dialogs.DuringModal(QStringLiteral("F_Amostra"),
                            [](Form& shown) { drive::PressKey(shown, VK_ESCAPE); });
        EXPECT_EQ(form->ShowModal(), mrCancel);
    }
    {
        std::unique_ptr<TF_ComSairProprio, FreeDeleter> form(
            CreateForm<TF_ComSairProprio>(nullptr));
        // Capturing form by reference works because the script runs inside the ShowModal call
        // below, while form is still in scope.
        dialogs.DuringModal(QStringLiteral("F_Amostra"), [&form](Form& shown) {
            drive::PressKey(shown, VK_ESCAPE);
            EXPECT_TRUE(shown.Visible()) << "the descendant's handler does not close";
            EXPECT_EQ(form->sairClicks, 1);
            drive::Click(*form->B_Sair);
            EXPECT_EQ(form->sairClicks, 2);
            // Neither Esc nor the click closed the form, so the script must end the modal loop
            // itself. Using mrOk keeps this result distinct from the mrCancel that the base
            // handler gives.
            shown.SetModalResult(mrOk);
        });
        EXPECT_EQ(form->ShowModal(), mrOk);
    }
}

TEST_F(BaseFormsTest, TheDialogBaseMovesOnEnterAndClosesOnItsButtons) {
    std::unique_ptr<TFilter, FreeDeleter> filter(CreateForm<TFilter>(nullptr));
    auto* first = new Edit(filter.get());
    first->SetParent(filter.get());
    auto* second = new Edit(filter.get());
    second->SetParent(filter.get());
    dialogs.DuringModal(QStringLiteral("Filter"), [&](Form& shown) {
        drive::Focus(*first);
        drive::PressKey(shown, VK_RETURN);
        EXPECT_EQ(shown.ActiveControl(), second);
        drive::Click(*filter->B_OK);
    });
    // In the plain base both buttons end with mrCancel, so the result alone does not tell OK from
    // Cancela.
    EXPECT_EQ(filter->ShowModal(), mrCancel);
    // The same dialog object is shown again, so closing it the first time must not have freed it.
    dialogs.DuringModal(QStringLiteral("Filter"), [&](Form&) { drive::Click(*filter->B_Cancela); });
    EXPECT_EQ(filter->ShowModal(), mrCancel);
}

TEST_F(BaseFormsTest, Screenshot) {
    std::unique_ptr<TF_Amostra, FreeDeleter> form(CreateForm<TF_Amostra>(nullptr));
    form->Show();
    const QString path = QDir::temp().filePath(QStringLiteral("orvek_tf_single_form5.png"));
    // Only the success of saving is checked, not the picture's content. EXPECT rather than ASSERT
    // lets the removal below run even when saving fails.
    EXPECT_TRUE(drive::SaveScreenshot(*form, path));
    QFile::remove(path);
}

}  // namespace
}  // namespace forms
