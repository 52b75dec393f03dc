/*
 * Checks which look-up forms the library creates at start-up, in what order, and that the
 * shut-down leaves no global pointing at a freed one. A test does the hand-over itself, with the
 * default list of objects or the commission one, then looks at the global pointers and the
 * application's component list. LibExit ends the library's run, and after it the globals must be
 * null until another hand-over fills them.
 */
#include "FrameTestSupport.h"
#include "forms/erro/TF_Erro.h"
#include "forms/lookup/TF_PesquisaGlobal.h"
#include "forms/lookup/TF_PesquisaGlobal2.h"
#include "forms/lookup/TF_PesquisaGlobal5.h"
#include "forms/lookup/TF_PesquisaGlobal5Report.h"
#include "forms/lookup/TF_PesquisaGlobalXE.h"
#include "libs/assembly/LibraryStartup.h"
#include "platform/ui/Application.h"

#include <vector>

namespace forms::test {
namespace {

// Adds no set-up of its own, so the hand-over is left to the tests and they can choose the list of
// objects.
class LookupStartupTest : public frame::test::FrameTest {};

TEST_F(LookupStartupTest, TheLookUpsAreCreatedBeforeTheErrorFormAndFreedAtLibExit) {
    handOver();
    struct Instance {
        platform::ui::Form* form;
        QString className;
        QString name;
    };
    // Built after the hand-over, because the globals are copied into the list at this point and
    // would still be null before it.
    const std::vector<Instance> instances = {
        {F_PesquisaGlobal, "TF_PesquisaGlobal", "F_PesquisaGlobal"},
        {F_PesquisaGlobal2, "TF_PesquisaGlobal2", "F_PesquisaGlobal2"},
        {F_PesquisaGlobal5, "TF_PesquisaGlobal5", "F_PesquisaGlobal5"},
        {F_PesquisaGlobalXE, "TF_PesquisaGlobalXE", "F_PesquisaGlobalXE"},
        {frame::F_Erro, "TF_Erro", "F_Erro"},
    };
    platform::ui::ApplicationObject& application = platform::ui::Application();
    int previousIndex = -1;
    for (const Instance& instance : instances) {
        SCOPED_TRACE(instance.name.toStdString());
        ASSERT_NE(instance.form, nullptr);
        EXPECT_EQ(instance.form->ClassName(), instance.className);
        EXPECT_EQ(instance.form->Name(), instance.name);
        EXPECT_EQ(instance.form->Owner(), &application);
        EXPECT_FALSE(instance.form->Visible());
        // Stays -1 when the form is not among the components, which fails the comparison below
        // even for the first form. Positions such as 0, 2 and 3 would pass: the order counts, not
        // the gaps.
        int index = -1;
        for (int i = 0; i < application.ComponentCount(); ++i)
            if (application.Components(i) == instance.form) index = i;
        EXPECT_GT(index, previousIndex) << "created in start-up order";
        previousIndex = index;
    }

    // The pointers copied into instances dangle from here on, so the checks use the globals.
    frame::LibExit();
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(F_PesquisaGlobalXE, nullptr);
    EXPECT_EQ(frame::F_Erro, nullptr);
}

TEST_F(LookupStartupTest, ASecondStartAfterLibExitCreatesFreshInstances) {
    handOver();
    frame::LibExit();
    handOver();
    // Being non-null is the whole check, as a new form may well land at the address of a freed
    // one.
    EXPECT_NE(F_PesquisaGlobal5, nullptr);
    EXPECT_NE(F_PesquisaGlobalXE, nullptr);
    EXPECT_NE(F_PesquisaGlobal, nullptr);
    EXPECT_NE(F_PesquisaGlobal2, nullptr);
}

TEST_F(LookupStartupTest, TheCommissionStartUpKeepsTheMultiSelectionLookUpUntilTheApplicationGoes) {
    handOver(frame::kObjetosComissao);
    struct Instance {
        // The base type Component is needed because the list also holds a data module, which is
        // not a form.
        platform::ui::Component* component;
        QString className;
    };
    const std::vector<Instance> instances = {
        {F_PesquisaGlobal, "TF_PesquisaGlobal"},
        {F_PesquisaGlobal2, "TF_PesquisaGlobal2"},
        {F_PesquisaGlobal5, "TF_PesquisaGlobal5"},
        {F_PesquisaGlobal5Report, "TF_PesquisaGlobal5Report"},
        {frame::F_Erro, "TF_Erro"},
        {frame::DataModule_Library, "TDataModule_Library"},
    };
    platform::ui::ApplicationObject& application = platform::ui::Application();
    // Here the list must match exactly, without gaps or extras. Stopping on a wrong count also
    // keeps the index in the loop below within the component list.
    ASSERT_EQ(application.ComponentCount(), static_cast<int>(instances.size()));
    for (size_t i = 0; i < instances.size(); ++i) {
        SCOPED_TRACE(instances[i].className.toStdString());
        ASSERT_NE(instances[i].component, nullptr);
        EXPECT_EQ(instances[i].component->ClassName(), instances[i].className);
        EXPECT_EQ(application.Components(static_cast<int>(i)), instances[i].component)
            << "created in start-up order, owned by the application object";
    }
    EXPECT_EQ(F_PesquisaGlobalXE, nullptr) << "order entry's own look-up is not created";
    // Created with its search parameters reset.
    EXPECT_TRUE(F_PesquisaGlobal5Report->parametrosPesquisa.Sql.isEmpty());
    EXPECT_EQ(F_PesquisaGlobal5Report->parametrosPesquisa.DefaultOperator.AsInteger(), 3);

    // LibExit's own list leaves the multi-selection look-up alone...
    for (const frame::ObjetoInicial& objeto : frame::kObjetosComissao) {
        // An entry without a release function is skipped by LibExit's list. Comparing addresses
        // requires that the last entry, and no other, is such a one; the loop has to go by
        // reference for this to work.
        const bool leftToTheApplication = objeto.libera == nullptr;
        EXPECT_EQ(leftToTheApplication, &objeto == &frame::kObjetosComissao.back());
    }
    // ...which the application object frees when it goes at the end of the shut-down.
    frame::LibExit();
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5Report, nullptr);
    EXPECT_EQ(frame::F_Erro, nullptr);
    EXPECT_EQ(frame::DataModule_Library, nullptr);
}

}  // namespace
}  // namespace forms::test
