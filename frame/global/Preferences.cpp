/*
 * Stores the ticks of a group's check boxes as INI text in one database row per user and form, and
 * puts them back later. Saving builds the text from the controls and writes it with one PL/SQL
 * block. Loading runs the other way: the row's bytes pass through a temporary file, are parsed
 * into a map and are looked up by control name. Both directions gather the boxes with the same
 * walk, so renaming a check box cuts it off from its saved state.
 */
#include "frame/global/Preferences.h"

#include "frame/datamodule/LibraryQuery.h"
#include "platform/core/Conversions.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Control.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <stdexcept>
#include <vector>

namespace frame {

namespace {

// Plain check boxes only (the data-aware kind is not a preference).
void collectCheckBoxes(platform::ui::WinControl* container,
                       std::vector<platform::ui::CheckBox*>& out) {
    // Walks depth first and appends to `out`; the container must not be null, which checkBoxesOf
    // ensures.
    for (int i = 0; i < container->ControlCount(); ++i) {
        platform::ui::Control* control = container->Controls(i);
        // The cast alone would also let in a data-aware box derived from CheckBox, so the class
        // name has the last word.
        if (auto* box = dynamic_cast<platform::ui::CheckBox*>(control);
            box && box->ClassName() != u"TDBCheckBox")
            out.push_back(box);
        if (auto* windowed = dynamic_cast<platform::ui::WinControl*>(control))
            collectCheckBoxes(windowed, out);
    }
}

std::vector<platform::ui::CheckBox*> checkBoxesOf(platform::ui::WinControl* grupo) {
    std::vector<platform::ui::CheckBox*> boxes;
    if (grupo) collectCheckBoxes(grupo, boxes);
    return boxes;
}

// section (lower case) -> key (lower case) -> value, as an INI file reads without regard to
// case.
using IniValues = QHash<QString, QHash<QString, QString>>;

IniValues parseIni(const QString& text) {
    // The two-character break stands first so that CR LF counts as one line end, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    IniValues values;
    QString section;
    for (const QString& raw : text.split(lineBreak)) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // "[ ChkAtivo ]" is stored as "chkativo", so look-ups must use lower case as well.
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips lines without "=" and lines with nothing before it.
        if (eq <= 0) continue;
        auto& keys = values[section];
        const QString key = line.left(eq).trimmed().toLower();
        // The first value wins when a key is repeated, also when its section header appears twice.
        if (!keys.contains(key)) keys.insert(key, line.mid(eq + 1).trimmed());
    }
    return values;
}

QByteArray readSaved(const QString& form) {
    LibraryQuery query;
    query.SQL().Add(QStringLiteral("SELECT PREFERENCIA FROM ORVEK.PREFERENCIA_USUARIO"));
    query.SQL().Add(QStringLiteral("WHERE USERNAME = USER AND FORM = :FORM"));
    query.ParamByName(QStringLiteral("FORM")).SetAsString(form);
    query.Open();
    // Without a row the empty bytes parse to an empty map, and loading then changes no check box.
    if (query.IsEmpty()) return {};
    return query.FieldByName(QStringLiteral("PREFERENCIA")).AsBlob();
}

// The saved bytes go through a file of their own, in a folder only this user can read,
// removed when done.
QString stageThroughFile(const QString& form, const QByteArray& bytes) {
    // The folder deletes itself when it goes out of scope, also when an exception leaves the
    // function. `file` is declared after it and so is closed before the removal.
    QTemporaryDir folder;
    if (!folder.isValid())
        throw std::runtime_error("no private temporary folder for the screen preferences");
    QFile file(folder.filePath(form + QStringLiteral(".INI")));
    // A partial write counts as a failure, so a truncated text is not parsed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the screen preferences file");
    // Closing flushes the buffered bytes before the file is opened again for reading.
    file.close();
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the screen preferences file");
    // Latin-1 mirrors the encoding used by GravaPreferenciasUsuario; change both together.
    return QString::fromLatin1(file.readAll());
}

}  // namespace

void GravaPreferenciasUsuario(const QString& form, platform::ui::WinControl* grupo) {
    QString ini;
    for (platform::ui::CheckBox* box : checkBoxesOf(grupo)) {
        // A ticked box named chkA gives "[chkA]", "Checked=True" and an empty line.
        ini += QLatin1Char('[') + box->Name() + QStringLiteral("]\r\n");
        ini += QStringLiteral("Checked=") +
               (box->Checked() ? QStringLiteral("True") : QStringLiteral("False")) +
               QStringLiteral("\r\n\r\n");
    }
    LibraryQuery query;
    // SQL%NOTFOUND is true when the UPDATE touched no row, so a first save inserts and later ones
    // replace the whole text. Each parameter occurs twice in the block but is set once by name. No
    // commit is issued here.
    query.SQL().Add(QStringLiteral("BEGIN"));
    query.SQL().Add(
        QStringLiteral("  UPDATE ORVEK.PREFERENCIA_USUARIO SET PREFERENCIA = :PREFERENCIA"));
    query.SQL().Add(QStringLiteral("   WHERE USERNAME = USER AND FORM = :FORM;"));
    query.SQL().Add(QStringLiteral("  IF SQL%NOTFOUND THEN"));
    query.SQL().Add(QStringLiteral("    INSERT INTO ORVEK.PREFERENCIA_USUARIO"));
    query.SQL().Add(QStringLiteral("      (ID_PREFERENCIA_USUARIO, USERNAME, FORM, PREFERENCIA)"));
    query.SQL().Add(QStringLiteral(
        "    VALUES (ORVEK.SQ_PREFERENCIA_USUARIO.NEXTVAL, USER, :FORM, :PREFERENCIA);"));
    query.SQL().Add(QStringLiteral("  END IF;"));
    query.SQL().Add(QStringLiteral("END;"));
    query.ParamByName(QStringLiteral("FORM")).SetAsString(form);
    query.ParamByName(QStringLiteral("PREFERENCIA")).SetAsBlob(ini.toLatin1());
    query.ExecSQL();
}

void LePreferenciasUsuario(const QString& form, platform::ui::WinControl* grupo) {
    const IniValues values = parseIni(stageThroughFile(form, readSaved(form)));
    for (platform::ui::CheckBox* box : checkBoxesOf(grupo)) {
        // Lower case is needed because parseIni stores section names that way.
        const auto section = values.constFind(box->Name().toLower());
        if (section == values.constEnd()) continue;
        const auto value = section->constFind(QStringLiteral("checked"));
        if (value == section->constEnd()) continue;
        bool checked = false;
        try {
            checked = platform::core::StrToBool(*value);
        } catch (const std::exception&) {
            continue;  // not a Boolean text: this check box keeps its state
        }
        box->SetChecked(checked);
    }
}

}  // namespace frame
