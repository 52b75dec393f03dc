#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform::report {

// The rows a report prints (its data pipeline): a cursor over records with fields by name.
// Field names are matched without regard to letter case. A null value is an invalid
// QVariant.
class ReportData {
  public:
    virtual ~ReportData() = default;

    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    // Raises EReportError "Field 'X' not found" for a name the data does not have.
    virtual QVariant FieldValue(const QString& name) const = 0;
    virtual QStringList FieldNames() const = 0;
    // The display format the rows give a field, used by a database text that has none of its
    // own ("" for none).
    virtual QString FieldDisplayFormat(const QString& name) const {
        Q_UNUSED(name);
        return {};
    }
    bool HasField(const QString& name) const {
        return FieldNames().contains(name, Qt::CaseInsensitive);
    }

    // A record to come back to: the engine shows a group's last record in the group's footer
    // and replays a group that it moves to the next page.
    virtual qint64 Position() const = 0;
    virtual void SetPosition(qint64 position) = 0;
};

}  // namespace platform::report
