#pragma once

#include "platform/core/Exception.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace platform::lang {

// The grid toolkit's translation file, kept beside the host's executable.
inline constexpr char16_t kGridTranslationFileName[] = u"traducaodevexpress.ini";

// A translation file that cannot be read or does not follow the format below.
class LocalizerFileError : public platform::core::Exception {
  public:
    using Exception::Exception;
};

// The grid toolkit's localizer: replaces the toolkit's own texts (column menus, filter and
// summary texts, export prompts) by those of one language of a translation file.
//
// The file is INI-style text in UTF-8 (a byte-order mark is allowed; a file that is not valid
// UTF-8 is read as Latin-1, as older editors wrote it):
//
//     ; comment lines begin with ';' or '#'; blank lines are ignored
//     [Languages]                 ; required: the languages, in order (index 0, 1, ...)
//     1046=Português (Brasil)     ; language id = display name
//     3082=Español
//     [1046]                      ; one section per listed language id
//     cxSGridNone=Nenhum          ; resource name = text
//     cxSFilterBoxAllCaption="(Todos) "  ; double quotes keep surrounding blanks
//
// Section, id and resource names are matched without regard to case; blanks around names and
// texts are dropped; the first line of a resource name counts. The file is malformed (and
// LoadFromFile raises LocalizerFileError naming the file and line) when a line is neither a
// section header, a comment nor name=value, a name is empty, a line precedes every section, a
// section appears twice, [Languages] is missing or lists no language, an id is listed twice,
// or a listed language has no section.
class GridLocalizer {
  public:
    GridLocalizer() = default;
    ~GridLocalizer();
    GridLocalizer(const GridLocalizer&) = delete;
    GridLocalizer& operator=(const GridLocalizer&) = delete;

    // False, changing nothing, when the file does not exist. Otherwise reads it, replacing what
    // an earlier load held, and returns true; the localizer is inactive and no language is
    // selected until told. Raises LocalizerFileError for an unreadable or malformed file
    // (leaving the localizer as it was).
    bool LoadFromFile(const QString& path);
    // The same reading from text already in memory; `sourceName` names it in errors.
    void LoadFromText(const QString& text, const QString& sourceName);

    // What the library does at start-up: reads `kGridTranslationFileName` in `folder`, selects
    // the language at index 1 (the last when the file lists fewer) and activates the localizer.
    // False, leaving it inactive, when there is no such file.
    bool LoadTranslationFile(const QString& folder);

    QStringList Languages() const;  // display names, in file order
    QStringList LanguageIds() const;
    // Selects the language at `index`, or the last one when the file lists fewer; -1 (and no
    // language) when the file lists none or the index is negative.
    void SetLanguageIndex(int index);
    int LanguageIndex() const { return selected_; }

    bool Active() const { return active_; }
    // Activating makes this the localizer the grid toolkit reads (GridText).
    void SetActive(bool active);

    // The selected language's text for a resource when active and the file has one; otherwise
    // the toolkit's built-in text.
    QString text(const QString& resourceName, const QString& builtInText) const;

    // The active localizer, or null.
    static const GridLocalizer* Current();

  private:
    struct Language {
        QString id;
        QString name;
        QHash<QString, QString> texts;  // lower-case resource name -> text
    };
    std::vector<Language> languages_;
    int selected_ = -1;
    bool active_ = false;
};

// The grid toolkit's texts go through here: the active localizer's text, or the built-in one.
QString GridText(const QString& resourceName, const QString& builtInText);

}  // namespace platform::lang
