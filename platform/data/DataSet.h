#pragma once

#include "platform/data/DataTypes.h"
#include "platform/data/Field.h"
#include "platform/data/RowSink.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

namespace platform::data {

class Database;
class DataSource;

// One buffered row of a dataset.
struct DataSetRow {
    qint64 id = 0;
    QVector<QVariant> values;    // data fields, then calculated fields
    QVector<QVariant> original;  // data fields as the database has them
    TUpdateStatus status = usUnmodified;
};

// A position a dataset can return to. Bookmarks of a query count rows as they were read, so a
// bookmark taken before the query was closed and reopened points at the row in the same place.
struct TBookmark {
    qint64 id = 0;
    bool isNull() const { return id == 0; }
    bool operator==(const TBookmark&) const = default;
};

// What a dataset tells its data sources and, through them, the data-aware controls.
enum class DataEvent {
    ActiveChange,   // opened or closed
    DataSetChange,  // the rows or the current record changed (open, scroll, post, cancel...)
    FieldChange,    // one field of the current record changed
    StateChange,    // browse, edit, insert...
    UpdateRecord,   // controls write their pending text into the fields (before a post)
};

// The record set every query and the in-memory dataset share: all rows buffered, a current
// record, browse/edit/insert states with their events, fields with typed access and old
// values, calculated fields, bookmarks, Locate, and the change log of cached updates.
class DataSet {
  public:
    using Event = std::function<void(DataSet&)>;

    DataSet();
    virtual ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    // A name for messages ("Q_Item_Pedido").
    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }

    void Open();
    void Close();
    bool Active() const { return state_ != dsInactive; }
    void SetActive(bool active);
    TDataSetState State() const { return state_; }

    void First();
    void Next();
    void Prior();
    void Last();
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    int RecordCount() const;
    bool IsEmpty() const;
    int RecNo() const;  // 1-based; 0 when there is no record
    void SetRecNo(int recNo);

    TBookmark GetBookmark() const;
    TBookmark Bookmark() const { return GetBookmark(); }
    void SetBookmark(const TBookmark& bookmark) { GotoBookmark(bookmark); }
    bool BookmarkValid(const TBookmark& bookmark) const;
    void GotoBookmark(const TBookmark& bookmark);  // raises when the record is gone
    void FreeBookmark(TBookmark& bookmark) { bookmark = TBookmark(); }

    // Finds the first record whose fields ("A;B") equal the values (one value, or a
    // QVariantList for several fields) and makes it current; false leaves the cursor alone.
    bool Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options = {});
    // The value of resultField in the first matching record, without moving; null when none.
    QVariant Lookup(const QString& keyFields, const QVariant& keyValues,
                    const QString& resultField);

    void Insert();
    void Append();
    void Edit();
    void Post();
    // Posts an edit as Post does (its events run) but leaves nothing for the update object to
    // apply: the values this edit changed count as the database's own from then on. For marks
    // that live only in the buffer (a tick column); a record inserted or already changed keeps
    // its own pending update. Outside edit state it is Post.
    void PostToCacheOnly();
    void Cancel();
    void Delete();
    bool Modified() const { return modified_; }
    // Posts a pending edit that changed something, cancels one that did not.
    void CheckBrowseMode();
    // Asks the data-aware controls to write what they hold into the fields.
    void UpdateRecord();
    virtual bool CanModify() const { return true; }

    int FieldCount() const { return static_cast<int>(fields_.size() + calcFields_.size()); }
    // A dataset read through a const reference hands out its fields read-only.
    Field& Fields(int index);
    const Field& Fields(int index) const;
    // Raises "Field 'X' not found".
    Field& FieldByName(const QString& name);
    const Field& FieldByName(const QString& name) const;
    Field* FindField(const QString& name);
    const Field* FindField(const QString& name) const;
    QStringList FieldNames() const;
    QVariant FieldValues(const QString& name) const { return FieldByName(name).Value(); }
    // A calculated field, filled by OnCalcFields; kept across opens.
    Field& AddCalcField(const QString& name, TFieldType type, int size = 0);

    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // Cached updates: posts and deletes stay in the dataset's change log until they are
    // applied (Query::ApplyUpdates) and committed (CommitUpdates) or cancelled.
    bool CachedUpdates() const { return cachedUpdates_; }
    void SetCachedUpdates(bool cached);
    bool UpdatesPending() const { return !pending_.isEmpty(); }
    void CommitUpdates();
    void CancelUpdates();
    void RevertRecord();
    TUpdateStatus UpdateStatus() const;
    // Gives the current record the values just read again from the database (data fields in
    // order; extra values are ignored): they become its values and its old values, and the
    // record has no pending change afterwards. Only in browse state; nothing is written.
    void RefreshCurrentRecord(const QVariantList& values);

    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event OnNewRecord, BeforeInsert, AfterInsert;
    Event BeforeEdit, AfterEdit, BeforePost, AfterPost, BeforeCancel, AfterCancel;
    Event BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    Event OnCalcFields;

    // Used by fields, data sources and databases.
    QVariant fieldValue(const Field& field) const { return storedValue(field); }
    // The value of `field` in the current record as the dataset holds it (invalid when there
    // is no record); valid until the dataset changes.
    const QVariant& storedValue(const Field& field) const;
    QVariant fieldOldValue(const Field& field) const;
    void setFieldValue(Field& field, const QVariant& value);
    void addDataSource(DataSource* source);
    void removeDataSource(DataSource* source);
    virtual void databaseGone(Database* database);

  protected:
    struct ColumnDef {
        QString name;
        TFieldType type = ftUnknown;
        int size = 0;
        bool required = false;
        bool readOnly = false;
    };
    using Row = DataSetRow;

    // Reads the columns and hands every row to `takeRow`; called by Open between BeforeOpen
    // and AfterOpen.
    virtual void openCursor(QList<ColumnDef>& columns, const RowSink& takeRow) = 0;
    virtual void closeCursor() {}
    // Raises when the dataset cannot be changed.
    virtual void checkCanModify() const {}
    // Stores a posted record: the change log under cached updates, else what the dataset does
    // (run a statement, keep the row in memory). `inserting` tells an insert from an edit.
    virtual void storeRecord(Row& row, bool inserting);
    virtual void removeRecord(Row& row);

    int dataFieldCount() const { return dataFieldCount_; }
    QList<Row>& rows() { return rows_; }
    const Row* currentRow() const;
    // Every row waiting in the change log, in the order of their first change.
    QList<const Row*> pendingRows() const;
    void notify(DataEvent event, Field* field = nullptr);
    // Drops every row (and the change log) of an open dataset.
    void clearRows();
    void checkActive() const;
    void raise(const QString& message) const;

  private:
    void beginInsert(bool append);
    void setState(TDataSetState state);
    void moveTo(int index);
    void scrollTo(int index);  // with the scroll events
    void calculateRow(int index);
    void calculateAll();
    void clearFieldFlags();
    void markPending(Row& row);
    void checkRequiredFields();
    int indexOfId(qint64 id) const;
    int findRecord(const QString& keyFields, const QVariant& keyValues,
                   TLocateOptions options) const;
    void buildFields(const QList<ColumnDef>& columns);
    void fire(const Event& event) {
        if (event) event(*this);
    }

    QString name_;
    TDataSetState state_ = dsInactive;
    std::vector<std::unique_ptr<Field>> fields_;
    std::vector<std::unique_ptr<Field>> calcFields_;  // owned here while the set is closed
    int dataFieldCount_ = 0;
    QList<Row> rows_;
    QList<Row> deleted_;     // deleted under cached updates, waiting to be applied
    QList<qint64> pending_;  // ids in the change log, in order of their first change
    int current_ = -1;
    int calcRow_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    bool modified_ = false;
    bool cachedUpdates_ = false;
    bool inNewRecord_ = false;
    bool cacheOnlyPost_ = false;
    int insertReturn_ = -1;  // where the cursor goes back to when an insert is cancelled
    QVector<QVariant> editBackup_;
    qint64 nextId_ = 1;
    int disableCount_ = 0;
    std::vector<DataSource*> dataSources_;
};

}  // namespace platform::data

// Rows move in memory as plain bytes when the buffer grows (opening a large query).
Q_DECLARE_TYPEINFO(platform::data::DataSetRow, Q_RELOCATABLE_TYPE);
