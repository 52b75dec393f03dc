/*
 * Checks that forms built in code with the Create factory come out wired correctly: ownership,
 * placement, captions, shortcuts, hints and event handlers. BaseScreen creates and binds its
 * components in its constructor, and DerivedScreen overrides one click handler that the button and
 * the menu item both end up running. Handlers append to the screen's log, so the tests can read
 * which override ran, in what order and for which sender. Events that take references are also
 * called directly, to see that the handler's change comes back.
 */
#include "UiTestSupport.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Create.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/testing/Driver.h"

#include <memory>

namespace platform::ui::test {
namespace {

namespace drive = platform::ui::testing;

// A base screen built with the factory, its handlers bound once in its constructor.
class BaseScreen : public Form {
  public:
    explicit BaseScreen(Component* owner) : Form(owner) {
        SetName("F_Base");
        ToolBar1 = Create<ToolBar>(this, "ToolBar1", this);
        // ToolBar1 is passed as the parent, so it must already exist. The same holds for Panel1
        // before Edit1 and PopupMenu1 before its two items.
        B_Grava = Create<SpeedButton>(this, "B_Grava", ToolBar1, "&Grava", "Gravar e fechar");
        Panel1 = Create<Panel>(this, "Panel1", this);
        Edit1 = Create<Edit>(this, "Edit1", Panel1);
        PopupMenu1 = Create<PopupMenu>(this, "PopupMenu1");
        Grava1 = Create<MenuItem>(this, "Grava1", PopupMenu1, "&Grava", ShortCut('S', ssCtrl),
                                  "Grava o registro");
        N1 = Create<MenuItem>(this, "N1", PopupMenu1, "-");
        SetPopupMenu(PopupMenu1);

        // These are pointers to virtual methods, so the target is chosen when the event fires.
        // Binding here, while only the base part is built, therefore still reaches a descendant's
        // override later.
        bindClick(B_Grava, this, &BaseScreen::B_GravaClick);
        bindClick(Grava1, this, &BaseScreen::Grava1Click);
        bindEvent(OnKeyPress, this, &BaseScreen::FormKeyPress);
        bindEvent(OnClose, this, &BaseScreen::FormClose);
    }

    virtual void B_GravaClick(Component* sender) { log << "base:" + sender->Name(); }
    // Going through the button makes B_Grava the sender, so the log reads "base:B_Grava" for the
    // menu item as well.
    virtual void Grava1Click(Component*) { B_Grava->Click(); }
    virtual void FormKeyPress(Component*, QChar& key) {
        if (key == QLatin1Char('a')) key = QLatin1Char('A');
    }
    virtual void FormClose(Component*, CloseAction& action) { action = CloseAction::caNone; }

    ToolBar* ToolBar1;
    SpeedButton* B_Grava;
    Panel* Panel1;
    Edit* Edit1;
    PopupMenu* PopupMenu1;
    MenuItem* Grava1;
    MenuItem* N1;
    QStringList log;
};

// A descendant replaces the base's handler by overriding it.
class DerivedScreen : public BaseScreen {
  public:
    using BaseScreen::BaseScreen;
    void B_GravaClick(Component* sender) override {
        // Calling the base first fixes the log order: the base entry, then "derived".
        BaseScreen::B_GravaClick(sender);
        log << "derived";
    }
};

using CreateTest = UiTest;

TEST_F(CreateTest, ControlsAreOwnedNamedAndPlaced) {
    // The checks use EXPECT, which does not leave the test, so the explicit Free at the end is
    // reached even after a failure.
    auto* form = new BaseScreen(nullptr);
    EXPECT_EQ(form->FindComponent("Panel1"), form->Panel1);
    EXPECT_EQ(form->Panel1->Owner(), form);
    EXPECT_EQ(form->Panel1->Parent(), form);
    EXPECT_EQ(form->Edit1->Owner(), form) << "the form owns controls on its panels too";
    EXPECT_EQ(form->Edit1->Parent(), form->Panel1);
    EXPECT_EQ(form->B_Grava->Parent(), form->ToolBar1);
    EXPECT_EQ(form->B_Grava->Caption(), "&Grava");
    EXPECT_EQ(form->B_Grava->Hint(), "Gravar e fechar");
    EXPECT_EQ(form->ComponentCount(), 7);

    // Freeing the form frees every component the factory made.
    form->Free();
}

TEST_F(CreateTest, MenuItemsGoOnTheirMenuWithCaptionShortcutAndHint) {
    std::unique_ptr<BaseScreen, FreeDeleter> form(new BaseScreen(nullptr));
    // ASSERT stops before Items(0) is read from a short menu; the unique_ptr still frees the form
    // on that early return.
    ASSERT_EQ(form->PopupMenu1->Count(), 2);
    EXPECT_EQ(form->PopupMenu1->Items(0), form->Grava1);
    EXPECT_EQ(form->Grava1->Caption(), "&Grava");
    EXPECT_EQ(form->Grava1->ShortCut(), ShortCut('S', ssCtrl));
    EXPECT_EQ(form->Grava1->Hint(), "Grava o registro");
    EXPECT_TRUE(form->N1->IsLine());
    // An item created without a shortcut reports 0.
    EXPECT_EQ(form->N1->ShortCut(), 0);
    EXPECT_EQ(form->PopupMenu1->FindShortCut(ShortCut('S', ssCtrl)), form->Grava1);
}

TEST_F(CreateTest, BoundHandlersRunTheDescendantsOverride) {
    std::unique_ptr<DerivedScreen, FreeDeleter> form(new DerivedScreen(nullptr));
    form->Show();
    drive::Click(*form->B_Grava);
    EXPECT_EQ(form->log, (QStringList{"base:B_Grava", "derived"}));

    // Ctrl+S reaches the menu item, whose handler clicks the button.
    form->log.clear();
    // The edit takes the focus so that the shortcut is tried while another control would receive
    // the typing.
    ASSERT_TRUE(drive::Focus(*form->Edit1));
    drive::PressKey(*form, 'S', ssCtrl);
    EXPECT_EQ(form->log, (QStringList{"base:B_Grava", "derived"}));
}

TEST_F(CreateTest, BoundEventsPassTheirArgumentsByReference) {
    std::unique_ptr<BaseScreen, FreeDeleter> form(new BaseScreen(nullptr));
    QChar key = QLatin1Char('a');
    form->OnKeyPress(form.get(), key);
    EXPECT_EQ(key, QLatin1Char('A'));
    // Starts from a value other than caNone, so that the handler's write is visible.
    CloseAction action = CloseAction::caHide;
    form->OnClose(form.get(), action);
    EXPECT_EQ(action, CloseAction::caNone);
}

}  // namespace
}  // namespace platform::ui::test
