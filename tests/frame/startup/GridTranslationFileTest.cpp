// Runs from a folder of its own: it puts a translation file beside its executable.

#include "FrameTestSupport.h"
#include "frame/datamodule/DataModuleLibrary.h"
#include "libs/assembly/LibraryStartup.h"

#include <QDir>
#include <QFile>

namespace frame::test {
namespace {

// Nothing is added to the fixture; the alias only gives these tests a suite name of their own.
class GridTranslationFileTest : public FrameTest {};

TEST_F(GridTranslationFileTest, IsLoadedFromBesideTheExecutable) {
    const QString path = QDir(TDataModule_Library::HostExecutableFolder())
                             .filePath(QStringLiteral("traducaodevexpress.ini"));
    ASSERT_FALSE(QFile::exists(path)) << "a translation file is already beside the test";
    frame::IniciaBiblioteca();
    // Without the file the library starts normally and the grid keeps its own texts.
    EXPECT_FALSE(DataModule_Library->cxLocalizer.Active());
    // LibExit ends the first start, so that the second IniciaBiblioteca runs a start-up that finds
    // the file.
    frame::LibExit();
    // Set up before the file is written: a failed ASSERT returns from the test, and the destructor
    // still deletes the file, which would otherwise trip the exists check of the next run.
    struct Remove {
        QString path;
        ~Remove() { QFile::remove(path); }
    } remove{path};
    {
        // The inner scope closes the file, and so flushes it, before the library reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "[Languages]\n1033=English\n1046=Portugues\n[1033]\ncxSGridNone=None\n"
            "[1046]\ncxSGridNone=Nenhum\n");
    }
    frame::IniciaBiblioteca();
    EXPECT_TRUE(DataModule_Library->cxLocalizer.Active());
    // 1046 is the second entry under [Languages], index 1 counting from 0, so the text must be
    // Nenhum and neither None nor the x passed in.
    EXPECT_EQ(DataModule_Library->cxLocalizer.LanguageIndex(), 1);
    EXPECT_EQ(
        DataModule_Library->cxLocalizer.text(QStringLiteral("cxSGridNone"), QStringLiteral("x")),
        QStringLiteral("Nenhum"));
}

TEST_F(GridTranslationFileTest, ABrokenFileIsReportedAndStartUpGoesOn) {
    const QString path = QDir(TDataModule_Library::HostExecutableFolder())
                             .filePath(QStringLiteral("traducaodevexpress.ini"));
    ASSERT_FALSE(QFile::exists(path)) << "a translation file is already beside the test";
    struct Remove {
        QString path;
        ~Remove() { QFile::remove(path); }
    } remove{path};
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("cxSGridNone=before any section\n");
    }
    // Queued before the start because the dialog comes up inside IniciaBiblioteca; TearDown fails
    // on an answer left unused.
    dialogs->AnswerMessageDlg(platform::ui::MsgDlgType::mtError, platform::ui::mrOk);
    frame::IniciaBiblioteca();
    ASSERT_NE(DataModule_Library, nullptr);
    EXPECT_NE(F_Erro, nullptr);
    EXPECT_FALSE(DataModule_Library->cxLocalizer.Active());
    ASSERT_EQ(dialogs->Shown().size(), 1u);
    EXPECT_TRUE(dialogs->Shown()[0].text.contains(QStringLiteral("traducaodevexpress.ini")));
}

}  // namespace
}  // namespace frame::test
