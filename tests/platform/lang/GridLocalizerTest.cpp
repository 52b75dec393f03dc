#include "platform/lang/GridLocalizer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::lang;

namespace {

const char* const kThreeLanguages =
    "; grid texts\n"
    "[Languages]\n"
    "1033=English\n"
    "1046=Português (Brasil)\n"
    "3082=Español\n"
    "\n"
    "[1033]\n"
    "cxSGridNone=None\n"
    "[1046]\n"
    "cxSGridNone=Nenhum\n"
    "cxSFilterBoxAllCaption = \"(Todos) \"\n"
    "cxSGridNone=Ignorado\n"
    "# a comment\n"
    "sdxExportPrompt=Exportar para ação\n"
    "[3082]\n"
    "cxSGridNone=Ninguno\n";

class GridLocalizerTest : public ::testing::Test {
  protected:
    void write(const QByteArray& content,
               const QString& name = QString::fromUtf16(kGridTranslationFileName)) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString errorOf(const QByteArray& content) {
        write(content);
        GridLocalizer localizer;
        try {
            localizer.LoadTranslationFile(dir.path());
        } catch (const LocalizerFileError& e) {
            EXPECT_FALSE(localizer.Active());
            return e.Message();
        }
        return QStringLiteral("(no error)");
    }

    QTemporaryDir dir;
};

TEST_F(GridLocalizerTest, MissingFileLeavesBuiltInTexts) {
    GridLocalizer localizer;
    EXPECT_FALSE(localizer.LoadTranslationFile(dir.path()));
    EXPECT_FALSE(localizer.Active());
    EXPECT_EQ(localizer.text("cxSGridNone", "None"), u"None");
    EXPECT_EQ(GridText("cxSGridNone", "None"), u"None");
}

TEST_F(GridLocalizerTest, StartUpSelectsTheSecondLanguage) {
    write(kThreeLanguages);
    GridLocalizer localizer;
    ASSERT_TRUE(localizer.LoadTranslationFile(dir.path()));
    EXPECT_TRUE(localizer.Active());
    EXPECT_EQ(localizer.LanguageIndex(), 1);
    EXPECT_EQ(localizer.Languages(), (QStringList{"English", QStringLiteral("Português (Brasil)"),
                                                  QStringLiteral("Español")}));
    EXPECT_EQ(localizer.LanguageIds(), (QStringList{"1033", "1046", "3082"}));

    const struct {
        const char* resource;
        const char16_t* expected;
    } cases[] = {
        {"cxSGridNone", u"Nenhum"},  // the first line of a name counts
        {"CXSGRIDNONE", u"Nenhum"},  // names without regard to case
        {"cxSFilterBoxAllCaption", u"(Todos) "},
        {"sdxExportPrompt", u"Exportar para ação"},
        {"cxSUnknown", u"built-in"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resource);
        EXPECT_EQ(localizer.text(c.resource, "built-in"), QString::fromUtf16(c.expected));
    }
    EXPECT_EQ(GridText("cxSGridNone", "None"), u"Nenhum");  // what the grid toolkit reads

    localizer.SetActive(false);
    EXPECT_EQ(localizer.text("cxSGridNone", "None"), u"None");
    EXPECT_EQ(GridText("cxSGridNone", "None"), u"None");
}

TEST_F(GridLocalizerTest, LanguageIndexStopsAtTheLast) {
    const struct {
        const char* languages;
        int requested;
        int selected;
        const char16_t* text;
    } cases[] = {
        {"[Languages]\n1=Um\n[1]\nx=um\n", 1, 0, u"um"},
        {"[Languages]\n1=Um\n2=Dois\n[1]\nx=um\n[2]\nx=dois\n", 1, 1, u"dois"},
        {"[Languages]\n1=Um\n2=Dois\n[1]\nx=um\n[2]\nx=dois\n", 5, 1, u"dois"},
        {"[Languages]\n1=Um\n2=Dois\n[1]\nx=um\n[2]\nx=dois\n", 0, 0, u"um"},
        {"[Languages]\n1=Um\n2=Dois\n[1]\nx=um\n[2]\nx=dois\n", -1, -1, u"nativo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.languages) + " @" + std::to_string(c.requested));
        GridLocalizer localizer;
        localizer.LoadFromText(QString::fromUtf8(c.languages), "test");
        localizer.SetLanguageIndex(c.requested);
        localizer.SetActive(true);
        EXPECT_EQ(localizer.LanguageIndex(), c.selected);
        EXPECT_EQ(localizer.text("x", "nativo"), QString::fromUtf16(c.text));
    }
}

TEST_F(GridLocalizerTest, ByteOrderMarkAndLatin1Files) {
    write(QByteArray("\xEF\xBB\xBF[Languages]\n1=A\n2=B\n[1]\nx=a\n[2]\nx=ma\xC3\xA7\xC3\xA3\n"));
    GridLocalizer utf8;
    ASSERT_TRUE(utf8.LoadTranslationFile(dir.path()));
    EXPECT_EQ(utf8.text("x", ""), QStringLiteral("maçã"));

    write(QByteArray("[Languages]\r\n1=A\r\n2=B\r\n[1]\r\nx=a\r\n[2]\r\nx=ma\xE7\xE3\r\n"));
    GridLocalizer latin1;
    ASSERT_TRUE(latin1.LoadTranslationFile(dir.path()));
    EXPECT_EQ(latin1.text("x", ""), QStringLiteral("maçã"));
}

TEST_F(GridLocalizerTest, MalformedFilesRaiseAClearError) {
    const QString file =
        QDir::toNativeSeparators(dir.filePath(QString::fromUtf16(kGridTranslationFileName)));
    const struct {
        const char* content;
        const char* message;
    } cases[] = {
        {"[Languages]\n1=Um\n[1]\njust words\n",
         "line 4: \"just words\" is neither a section header nor a name=value line"},
        {"x=1\n[Languages]\n", "line 1: \"x\" comes before any section"},
        {"[Languages\n", "line 1: unterminated section header \"[Languages\""},
        {"[]\n", "line 1: empty section name"},
        {"[Languages]\n=Um\n", "line 2: a value without a name"},
        {"[1]\nx=1\n", "line 3: no [Languages] section"},
        {"[Languages]\n[1]\nx=1\n", "line 1: the [Languages] section lists no language"},
        {"[Languages]\n1=Um\n", "line 1: no section [1] for the language \"Um\""},
        {"[Languages]\n1=Um\n1=Outro\n[1]\n", "line 1: the language 1 is listed twice"},
        {"[Languages]\n1=Um\n[1]\n[1]\n", "line 4: section [1] appears twice"},
        {"", "line 1: no [Languages] section"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(errorOf(c.content), QStringLiteral("Invalid translation file \"%1\", %2")
                                          .arg(file, QString::fromUtf8(c.message)));
    }
}

TEST_F(GridLocalizerTest, FailedReloadKeepsTheEarlierTexts) {
    write(kThreeLanguages);
    GridLocalizer localizer;
    ASSERT_TRUE(localizer.LoadTranslationFile(dir.path()));
    write("[Languages]\n1=Um\n");
    EXPECT_THROW(localizer.LoadTranslationFile(dir.path()), LocalizerFileError);
    EXPECT_TRUE(localizer.Active());
    EXPECT_EQ(localizer.text("cxSGridNone", "None"), u"Nenhum");
}

TEST_F(GridLocalizerTest, UnreadableFileRaises) {
    // A folder under the file's name exists but cannot be read as a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromUtf16(kGridTranslationFileName)));
    GridLocalizer localizer;
    try {
        localizer.LoadTranslationFile(dir.path());
        FAIL() << "no error";
    } catch (const LocalizerFileError& e) {
        EXPECT_TRUE(e.Message().startsWith("Cannot read the translation file")) << e.what();
    }
    EXPECT_FALSE(localizer.Active());
}

TEST_F(GridLocalizerTest, DestroyedLocalizerIsNoLongerRead) {
    {
        GridLocalizer localizer;
        localizer.LoadFromText("[Languages]\n1=Um\n[1]\nx=um\n", "test");
        localizer.SetLanguageIndex(0);
        localizer.SetActive(true);
        EXPECT_EQ(GridText("x", "nativo"), u"um");
    }
    EXPECT_EQ(GridLocalizer::Current(), nullptr);
    EXPECT_EQ(GridText("x", "nativo"), u"nativo");
}

}  // namespace
