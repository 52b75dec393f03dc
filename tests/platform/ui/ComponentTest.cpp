/*
 * Checks the ownership rules of components and forms. An owner frees the components created with
 * it as owner, and a parent control frees the controls placed on it, whoever owns them; either way
 * the freed component leaves its owner's list. Most objects are therefore created with a plain new
 * and no matching delete. The order of freeing is read from string lists, filled by Probe
 * destructors or by OnDestroy handlers.
 */
#include <memory>

#include "UiTestSupport.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Form.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menus.h"
#include "platform/ui/NumericEdits.h"

namespace platform::ui::test {
namespace {

// A component that reports its destruction.
class Probe : public Component {
  public:
    Probe(Component* owner, QStringList* log, QString name) : Component(owner), log_(log) {
        SetName(name);
    }
    // Name() can still be read here because the Component base is destroyed after this body. For
    // the same reason the entry comes before those of the owned components.
    ~Probe() override { *log_ << Name(); }

  private:
    // Not owned; the list must outlive the probe, which writes to it while being destroyed.
    QStringList* log_;
};

using ComponentTest = UiTest;

// A component's own destructor body runs first; then it frees what it owns, last created first.
TEST_F(ComponentTest, OwnerFreesWhatItOwnsLastCreatedFirst) {
    QStringList freed;
    auto* owner = new Probe(nullptr, &freed, "owner");
    new Probe(owner, &freed, "a");
    auto* b = new Probe(owner, &freed, "b");
    new Probe(b, &freed, "b1");
    new Probe(owner, &freed, "c");
    // Counts direct children: b1 belongs to b and is not included.
    EXPECT_EQ(owner->ComponentCount(), 3);
    owner->Free();
    // The owner logs itself, then frees c, then b, which logs itself and frees b1 before the turn
    // comes to a.
    EXPECT_EQ(freed, (QStringList{"owner", "c", "b", "b1", "a"}));
}

TEST_F(ComponentTest, FreeingAnOwnedComponentTakesItOffItsOwnersList) {
    // Declared before the owner, so it is still there when the owner and b are destroyed at the
    // end of the test and log their names.
    QStringList freed;
    Probe owner(nullptr, &freed, "owner");
    auto* a = new Probe(&owner, &freed, "a");
    new Probe(&owner, &freed, "b");
    a->Free();
    ASSERT_EQ(owner.ComponentCount(), 1);
    // The list closes up after a is gone, so b moves from index 1 to index 0.
    EXPECT_EQ(owner.Components(0)->Name(), "b");
    EXPECT_EQ(owner.FindComponent("a"), nullptr);
}

TEST_F(ComponentTest, FindComponentIgnoresCaseAndEmptyNames) {
    Component owner(nullptr);
    auto* save = new Component(&owner);
    save->SetName("B_Grava");
    new Component(&owner);  // unnamed
    EXPECT_EQ(owner.FindComponent("b_grava"), save);
    EXPECT_EQ(owner.FindComponent("B_GRAVA"), save);
    // The unnamed component has an empty name too, so a plain comparison would return it here.
    EXPECT_EQ(owner.FindComponent(""), nullptr);
    EXPECT_EQ(owner.FindComponent("B_Sair"), nullptr);
}

TEST_F(ComponentTest, ClassNamesAreThoseTheSystemTestsFor) {
    Form form(nullptr);
    struct Case {
        Component* component;
        const char* className;
    };
    // The form owns these components and frees them at the end; the table holds bare pointers.
    const std::vector<Case> cases = {
        {new SpeedButton(&form), "TSpeedButton"},
        {new Button(&form), "TButton"},
        {new MenuItem(&form), "TMenuItem"},
        {new PopupMenu(&form), "TPopupMenu"},
        {new Edit(&form), "TEdit"},
        {new Memo(&form), "TMemo"},
        {new NumEdit(&form), "TNumEdit"},
        {new CheckBox(&form), "TCheckBox"},
        {new ComboBox(&form), "TComboBox"},
        {new RadioGroup(&form), "TRadioGroup"},
        {new Panel(&form), "TPanel"},
        {new Label(&form), "TLabel"},
        {new PageControl(&form), "TPageControl"},
        {new Bevel(&form), "TBevel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        EXPECT_EQ(c.component->ClassName(), QString::fromLatin1(c.className));
    }
    EXPECT_EQ(form.ClassName(), "TForm");
}

TEST_F(ComponentTest, ChildControlsGoWithTheirParentWhoeverOwnsThem) {
    QStringList freed;
    Form owner(nullptr);
    auto* panel = new Panel(&owner);
    auto* edit = new Edit(&owner);  // owned by the form, placed on the panel
    edit->SetName("Edit1");
    // The parent set here differs from the owner. Freeing the panel must take the edit along and
    // also remove it from the form's list, or the form would later free it a second time.
    edit->SetParent(panel);
    panel->SetParent(&owner);
    ASSERT_EQ(panel->ControlCount(), 1);
    panel->Free();
    EXPECT_EQ(owner.FindComponent("Edit1"), nullptr);
    EXPECT_EQ(owner.ComponentCount(), 0);
}

// The main form owns the child form, which owns the edit that has the focus. Freeing the main form
// takes the focus away from the edit, yet OnExit must stay silent, so the log holds the child's
// OnDestroy and no "exit".
TEST_F(ComponentTest, FormFreesOwnedFormsAndControlsWithoutTouchingFreedWidgets) {
    QStringList log;
    auto* main = new Form(nullptr);
    auto* child = new Form(main);
    auto* edit = new Edit(child);
    edit->SetParent(child);
    edit->OnExit = [&log](Component*) { log << "exit"; };
    child->OnDestroy = [&log](Component*) { log << "child destroyed"; };
    child->Show();
    edit->SetFocus();
    main->Free();  // the sanitizer build checks that no freed widget is touched
    EXPECT_EQ(log, QStringList{"child destroyed"});
}

TEST_F(ComponentTest, OnDestroyRunsWhileTheFormIsWhole) {
    QStringList log;
    auto* form = new Form(nullptr);
    form->SetName("F");
    // Reading the sender's name shows that the form's own data is still valid while the handler
    // runs.
    form->OnDestroy = [&log](Component* sender) { log << sender->Name() + ".OnDestroy"; };
    form->Free();
    EXPECT_EQ(log, QStringList{"F.OnDestroy"});
}

TEST_F(ComponentTest, CreateFormRunsOnCreateAfterConstructionAndFreesOnError) {
    struct Created : Form {
        explicit Created(Component* owner, bool fail) : Form(owner) {
            // The handler is assigned inside the constructor, so it can run no earlier than after
            // construction. CreateForm passes the arguments on, runs OnCreate, and if that throws,
            // frees the form and lets the exception through to the caller.
            OnCreate = [this, fail](Component*) {
                created = true;
                if (fail) throw std::runtime_error("no");
            };
        }
        bool created = false;
    };
    Form owner(nullptr);
    auto* good = CreateForm<Created>(&owner, false);
    EXPECT_TRUE(good->created);
    EXPECT_THROW(CreateForm<Created>(&owner, true), std::runtime_error);
    EXPECT_EQ(owner.ComponentCount(), 1);  // the failed one was freed
}

TEST_F(ComponentTest, UniquePointerFreesThroughFree) {
    QStringList freed;
    {
        // The deleter has to end in the same order as a direct Free: the probe first, then the
        // child it owns.
        std::unique_ptr<Probe, FreeDeleter> probe(new Probe(nullptr, &freed, "p"));
        new Probe(probe.get(), &freed, "child");
    }
    EXPECT_EQ(freed, (QStringList{"p", "child"}));
}

}  // namespace
}  // namespace platform::ui::test
