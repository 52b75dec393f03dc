/*
 * Reads an INI-style translation file into one lookup table per language and serves grid texts
 * from the selected one. Loading parses the text into sections, then joins each id listed under
 * [Languages] with the section of that name. A text is looked up through GridText, which asks the
 * localizer registered in a single process-wide pointer; SetActive and the destructor maintain
 * that pointer. Wherever no translation applies, the caller's built-in text comes back.
 */
#include "platform/lang/GridLocalizer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <map>
#include <optional>

namespace platform::lang {

namespace {

// Returns a reference to the static pointer, so callers assign through it to register or clear a
// localizer. The pointer does not own what it points to.
const GridLocalizer*& current() {
    static const GridLocalizer* active = nullptr;
    return active;
}

// The choice of encoding covers the whole file: one invalid sequence, such as the single Latin-1
// byte for "ê" in "Português", makes all of it be read again as Latin-1.
QString decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) return QString::fromLatin1(bytes);
    // A byte-order mark left in place would hide the '[' or ';' that the parser expects at the
    // start of the first line.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

QString unquote(QString value) {
    value = value.trimmed();
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        value = value.mid(1, value.size() - 2);
    return value;
}

struct Section {
    QString name;
    // Line of the header, counted from 1, for errors found after the line-by-line pass.
    int line = 0;
    std::vector<std::pair<QString, QString>> entries;
};

}  // namespace

GridLocalizer::~GridLocalizer() {
    // Clears the registration only if it is this object's own, so destroying an inactive localizer
    // does not switch off another one.
    if (current() == this) current() = nullptr;
}

bool GridLocalizer::LoadFromFile(const QString& path) {
    QFile file(path);
    // Tested before opening, so that a missing file gives false while one that exists but cannot
    // be opened raises an error.
    if (!file.exists()) return false;
    if (!file.open(QIODevice::ReadOnly))
        throw LocalizerFileError(QStringLiteral("Cannot read the translation file \"%1\": %2")
                                     .arg(QDir::toNativeSeparators(path), file.errorString()));
    LoadFromText(decode(file.readAll()), QDir::toNativeSeparators(path));
    return true;
}

// Works on local containers throughout and replaces the members at the very end, so an error at
// any step leaves the languages and the selection as they were.
void GridLocalizer::LoadFromText(const QString& text, const QString& sourceName) {
    // Throws on each call; the code after a check relies on that, for example when it uses
    // sections.back().
    auto fail = [&](int line, const QString& what) -> void {
        throw LocalizerFileError(QStringLiteral("Invalid translation file \"%1\", line %2: %3")
                                     .arg(sourceName)
                                     .arg(line)
                                     .arg(what));
    };
    std::vector<Section> sections;
    std::map<QString, std::size_t> sectionIndex;  // lower-case name -> position
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNumber = i + 1;
        // Trimming also removes the carriage return that a Windows line ending leaves after the
        // split at the newline.
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']'))
                fail(lineNumber, QStringLiteral("unterminated section header \"%1\"").arg(line));
            const QString name = line.mid(1, line.size() - 2).trimmed();
            if (name.isEmpty()) fail(lineNumber, QStringLiteral("empty section name"));
            if (sectionIndex.count(name.toLower()))
                fail(lineNumber, QStringLiteral("section [%1] appears twice").arg(name));
            // The size before the push is the position the new section will get. Positions stay
            // valid while the vector grows, which pointers to its elements would not.
            sectionIndex.emplace(name.toLower(), sections.size());
            sections.push_back({name, lineNumber, {}});
            continue;
        }
        // The first '=' divides the line, so "a=b=c" gives the name "a" and the value "b=c".
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            fail(lineNumber,
                 QStringLiteral("\"%1\" is neither a section header nor a name=value line")
                     .arg(line));
        const QString name = line.left(equals).trimmed();
        if (name.isEmpty()) fail(lineNumber, QStringLiteral("a value without a name"));
        if (sections.empty())
            fail(lineNumber, QStringLiteral("\"%1\" comes before any section").arg(name));
        sections.back().entries.emplace_back(name, unquote(line.mid(equals + 1)));
    }

    auto languagesAt = sectionIndex.find(QStringLiteral("languages"));
    if (languagesAt == sectionIndex.end())
        fail(static_cast<int>(lines.size()), QStringLiteral("no [Languages] section"));
    // This reference holds because no section is added from here on.
    const Section& list = sections[languagesAt->second];
    if (list.entries.empty())
        fail(list.line, QStringLiteral("the [Languages] section lists no language"));

    std::vector<Language> languages;
    std::map<QString, bool> seen;
    for (const auto& [id, name] : list.entries) {
        if (seen.count(id.toLower()))
            fail(list.line, QStringLiteral("the language %1 is listed twice").arg(id));
        seen.emplace(id.toLower(), true);
        // The join runs from the listed ids to the sections; a section whose name is not listed is
        // ignored without an error.
        auto at = sectionIndex.find(id.toLower());
        if (at == sectionIndex.end())
            fail(list.line,
                 QStringLiteral("no section [%1] for the language \"%2\"").arg(id, name));
        Language language{id, name, {}};
        for (const auto& [resource, value] : sections[at->second].entries)
            if (!language.texts.contains(resource.toLower()))
                language.texts.insert(resource.toLower(), value);
        languages.push_back(std::move(language));
    }
    languages_ = std::move(languages);
    // The old index referred to the replaced list, so a language has to be selected again after
    // each load.
    selected_ = -1;
}

bool GridLocalizer::LoadTranslationFile(const QString& folder) {
    const QString path = QDir(folder).filePath(QString::fromUtf16(kGridTranslationFileName));
    if (!LoadFromFile(path)) return false;
    // A successful load holds at least one language, so this selects a valid index: 1, or 0 when
    // the file lists a single language.
    SetLanguageIndex(1);
    SetActive(true);
    return true;
}

// Position i here matches position i of LanguageIds and the index SetLanguageIndex takes.
QStringList GridLocalizer::Languages() const {
    QStringList names;
    for (const auto& language : languages_) names << language.name;
    return names;
}

QStringList GridLocalizer::LanguageIds() const {
    QStringList ids;
    for (const auto& language : languages_) ids << language.id;
    return ids;
}

void GridLocalizer::SetLanguageIndex(int index) {
    const int count = static_cast<int>(languages_.size());
    // With three languages, index 7 gives 2 and index -1 gives -1.
    selected_ = (index < 0 || count == 0) ? -1 : std::min(index, count - 1);
}

void GridLocalizer::SetActive(bool active) {
    active_ = active;
    if (active)
        current() = this;
    else if (current() == this)
        current() = nullptr;
}

QString GridLocalizer::text(const QString& resourceName, const QString& builtInText) const {
    if (!active_ || selected_ < 0) return builtInText;
    const auto& texts = languages_[static_cast<std::size_t>(selected_)].texts;
    auto it = texts.constFind(resourceName.toLower());
    // An entry with an empty value counts as found and gives an empty text, not the built-in one.
    return it == texts.constEnd() ? builtInText : it.value();
}

const GridLocalizer* GridLocalizer::Current() {
    return current();
}

QString GridText(const QString& resourceName, const QString& builtInText) {
    const GridLocalizer* localizer = GridLocalizer::Current();
    return localizer ? localizer->text(resourceName, builtInText) : builtInText;
}

}  // namespace platform::lang
