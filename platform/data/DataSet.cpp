/*
 * Holds a result set in memory as a list of rows with one current row, and runs the browse, edit
 * and insert states over it. Open collects the rows from openCursor, builds the Field objects and
 * stands on the first row; navigation, searches and edits then work on that list. Leaving a row
 * under change goes through CheckBrowseMode, which posts or cancels it first. Field writes go to
 * the row's values, while original keeps what was last read, stored or applied; with cached
 * updates, pending_ and deleted_ remember the differences until CommitUpdates or CancelUpdates.
 * Attached DataSource objects hear of changes through notify.
 */
#include "platform/data/DataSet.h"

#include "platform/data/DataErrors.h"
#include "platform/data/DataSource.h"
#include "platform/data/ValueConvert.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

namespace platform::data {

namespace {

const QString kNotEditing = QStringLiteral("Dataset not in edit or insert mode");

// A null key matches only a null value, so the null tests come before any conversion.
bool keyMatches(const QVariant& value, const QVariant& key, TFieldType type,
                TLocateOptions options) {
    if (convert::isNull(key)) return convert::isNull(value);
    if (convert::isNull(value)) return false;
    try {
        // Without options the field's type picks the comparison. With either option set both sides
        // are compared as text, even for numeric and date fields.
        if (options == TLocateOptions()) {
            if (isNumericType(type)) return convert::toFloat(value) == convert::toFloat(key);
            if (isDateType(type)) return convert::toDateTime(value) == convert::toDateTime(key);
            return convert::toText(value) == convert::toText(key);
        }
        const QString text = convert::toText(value);
        const QString wanted = convert::toText(key);
        const Qt::CaseSensitivity cs =
            options.testFlag(loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        if (options.testFlag(loPartialKey)) return text.startsWith(wanted, cs);
        return text.compare(wanted, cs) == 0;
    } catch (const DataSetError&) {
        return false;  // a key that does not convert to the field's type matches nothing
    }
}

}  // namespace

DataSet::DataSet() = default;

DataSet::~DataSet() {
    // Closing without events: the handlers may belong to objects already gone.
    state_ = dsInactive;
    rows_.clear();
    // Iterating over a copy keeps the loop valid if a source detaches itself through
    // removeDataSource while being told.
    const std::vector<DataSource*> sources = dataSources_;
    for (DataSource* source : sources) source->dataSetGone(this);
}

// Prefixes the dataset's name when it has one: with name_ "Orders", "No current record" is raised
// as "Orders: No current record".
void DataSet::raise(const QString& message) const {
    if (name_.isEmpty()) throw DataSetError(message);
    throw DataSetError(name_ + QStringLiteral(": ") + message);
}

void DataSet::checkActive() const {
    if (state_ == dsInactive)
        raise(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

// Does nothing when already open. Rows are gathered in locals and moved into rows_ only after
// openCursor returns, so an exception from it leaves this method's state changes undone and the
// dataset closed.
void DataSet::Open() {
    if (Active()) return;
    fire(BeforeOpen);
    QList<ColumnDef> columns;
    QList<Row> rows;
    qint64 nextId = 1;
    openCursor(columns, [&rows, &nextId](QVector<QVariant>&& values) {
        Row& row = rows.emplace_back();
        row.id = nextId++;
        // The copy has to come before the move on the next line, which empties the source.
        row.original = values;
        row.values = std::move(values);
    });
    buildFields(columns);
    const int calcCount = static_cast<int>(calcFields_.size());
    if (calcCount > 0) {
        // Calculated values sit behind the data columns: with 3 data and 2 calculated fields,
        // values has 5 entries and original only 3.
        for (Row& row : rows) row.values.resize(dataFieldCount_ + calcCount);
    }
    rows_ = std::move(rows);
    deleted_.clear();
    pending_.clear();
    nextId_ = nextId;
    current_ = rows_.isEmpty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.isEmpty();
    modified_ = false;
    state_ = dsBrowse;
    calculateAll();
    notify(DataEvent::ActiveChange);
    notify(DataEvent::StateChange);
    fire(AfterOpen);
    if (!IsEmpty()) fire(AfterScroll);
}

// An edit still in progress is dropped, not posted, because the state becomes inactive before the
// rows go. The Field objects stay, so they can be found while closed and reused by the next Open.
void DataSet::Close() {
    if (!Active()) return;
    fire(BeforeClose);
    state_ = dsInactive;
    closeCursor();
    rows_.clear();
    deleted_.clear();
    pending_.clear();
    editBackup_.clear();
    current_ = -1;
    bof_ = eof_ = true;
    modified_ = false;
    clearFieldFlags();
    notify(DataEvent::ActiveChange);
    notify(DataEvent::StateChange);
    fire(AfterClose);
}

void DataSet::SetActive(bool active) {
    if (active)
        Open();
    else
        Close();
}

// Sources are notified only when the state really changes, so callers may set it unconditionally.
void DataSet::setState(TDataSetState state) {
    if (state_ == state) return;
    state_ = state;
    notify(DataEvent::StateChange);
}

// Clears both end flags when there are rows, even on the first or last one: they report a run past
// the end or a First or Last call, not the position itself.
void DataSet::moveTo(int index) {
    current_ = index;
    bof_ = eof_ = rows_.isEmpty();
}

// Expects a valid index and a dataset already out of edit mode; the callers see to both
// beforehand.
void DataSet::scrollTo(int index) {
    fire(BeforeScroll);
    moveTo(index);
    notify(DataEvent::DataSetChange);
    fire(AfterScroll);
}

void DataSet::First() {
    checkActive();
    CheckBrowseMode();
    fire(BeforeScroll);
    current_ = rows_.isEmpty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.isEmpty();
    notify(DataEvent::DataSetChange);
    fire(AfterScroll);
}

void DataSet::Last() {
    checkActive();
    CheckBrowseMode();
    fire(BeforeScroll);
    // An empty list gives -1, the value that stands for no current row.
    current_ = static_cast<int>(rows_.size()) - 1;
    eof_ = true;
    bof_ = rows_.isEmpty();
    notify(DataEvent::DataSetChange);
    fire(AfterScroll);
}

// Returns the steps really taken, negative when going back. With 3 rows and index 1, MoveBy(5)
// steps once to index 2, fails the next step, sets eof_ and returns 1.
int DataSet::MoveBy(int distance) {
    checkActive();
    CheckBrowseMode();
    fire(BeforeScroll);
    int moved = 0;
    const int count = static_cast<int>(rows_.size());
    while (distance > 0) {
        if (current_ + 1 < count) {
            ++current_;
            ++moved;
            bof_ = false;
        } else {
            // The flag is set by the failed step, not by arriving on the last row, so a loop that
            // runs until the end still handles that last row.
            eof_ = true;
            break;
        }
        --distance;
    }
    while (distance < 0) {
        if (current_ > 0) {
            --current_;
            --moved;
            eof_ = false;
        } else {
            bof_ = true;
            break;
        }
        ++distance;
    }
    notify(DataEvent::DataSetChange);
    fire(AfterScroll);
    return moved;
}

void DataSet::Next() {
    MoveBy(1);
}
void DataSet::Prior() {
    MoveBy(-1);
}

// Leaves out a new row that is not yet posted: 5 rows plus one being inserted still count as 5.
int DataSet::RecordCount() const {
    if (!Active()) return 0;
    return static_cast<int>(rows_.size()) - (state_ == dsInsert ? 1 : 0);
}

// Looks at the list itself, so a row being inserted already makes the dataset non-empty, unlike in
// RecordCount.
bool DataSet::IsEmpty() const {
    return rows_.isEmpty();
}

// Counts from 1; with no current row, current_ is -1 and the result is 0.
int DataSet::RecNo() const {
    return current_ + 1;
}

void DataSet::SetRecNo(int recNo) {
    checkActive();
    // A number out of range is ignored without an error, and before any pending edit is touched.
    if (recNo < 1 || recNo > static_cast<int>(rows_.size())) return;
    CheckBrowseMode();
    scrollTo(recNo - 1);
}

// Holds the row's id, not its position, so it survives inserts and deletes of other rows. Ids
// start again at 1 on Open, so a bookmark has meaning only until the dataset is closed.
TBookmark DataSet::GetBookmark() const {
    if (!Active() || current_ < 0) return TBookmark();
    return TBookmark{rows_.at(current_).id};
}

bool DataSet::BookmarkValid(const TBookmark& bookmark) const {
    return Active() && !bookmark.isNull() && indexOfId(bookmark.id) >= 0;
}

void DataSet::GotoBookmark(const TBookmark& bookmark) {
    checkActive();
    CheckBrowseMode();
    // Looked up after CheckBrowseMode, because that call can remove an untouched new row; a
    // bookmark on such a row then raises "Record not found".
    const int index = bookmark.isNull() ? -1 : indexOfId(bookmark.id);
    if (index < 0) raise(QStringLiteral("Record not found"));
    scrollTo(index);
}

// Searches from the start because rows_ is not sorted by id: an inserted row has a high id but may
// stand in the middle.
int DataSet::indexOfId(qint64 id) const {
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_.at(i).id == id) return i;
    return -1;
}

// Returns the index of the first row, from the top, where all keys match, or -1, and moves
// nothing. "id; name" with the list (7, "Ana") needs both to match. An unknown field name raises
// through FieldByName.
int DataSet::findRecord(const QString& keyFields, const QVariant& keyValues,
                        TLocateOptions options) const {
    checkActive();
    QList<const Field*> keys;
    for (const QString& name : keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        keys.append(&FieldByName(name.trimmed()));
    QVariantList values;
    // A single key may be given as a plain value. For several keys a plain value becomes an empty
    // list, which the count check below rejects.
    if (keys.size() == 1 && keyValues.metaType().id() != QMetaType::QVariantList)
        values.append(keyValues);
    else
        values = keyValues.toList();
    if (keys.isEmpty() || values.size() != keys.size())
        raise(QStringLiteral("Locate needs one value per key field"));
    for (int i = 0; i < rows_.size(); ++i) {
        bool all = true;
        for (int k = 0; k < keys.size() && all; ++k) {
            const Field* field = keys.at(k);
            all = keyMatches(rows_.at(i).values.at(field->Index()), values.at(k), field->DataType(),
                             options);
        }
        if (all) return i;
    }
    return -1;
}

// When nothing is found the current row stays, but an edit in progress has already been posted or
// cancelled by then.
bool DataSet::Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options) {
    checkActive();
    CheckBrowseMode();
    const int index = findRecord(keyFields, keyValues, options);
    if (index < 0) return false;
    scrollTo(index);
    return true;
}

// Unlike Locate, it neither moves the current row nor ends an edit, so it also sees values not yet
// posted. One result field gives its value, several give a list in the order named, and no match
// gives an invalid QVariant.
QVariant DataSet::Lookup(const QString& keyFields, const QVariant& keyValues,
                         const QString& resultField) {
    const int index = findRecord(keyFields, keyValues, TLocateOptions());
    if (index < 0) return QVariant();
    const QStringList names = resultField.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (names.size() == 1)
        return rows_.at(index).values.at(FieldByName(names.first().trimmed()).Index());
    QVariantList result;
    for (const QString& name : names)
        result.append(rows_.at(index).values.at(FieldByName(name.trimmed()).Index()));
    return result;
}

void DataSet::Insert() {
    beginInsert(false);
}
void DataSet::Append() {
    beginInsert(true);
}

// Puts an empty row in the list at once and makes it current; Post keeps it and Cancel takes it
// out again.
void DataSet::beginInsert(bool append) {
    checkActive();
    CheckBrowseMode();
    checkCanModify();
    fire(BeforeInsert);
    fire(BeforeScroll);
    Row row;
    row.id = nextId_++;
    row.values.resize(FieldCount());
    row.original.resize(dataFieldCount_);
    const int count = static_cast<int>(rows_.size());
    const int position = (append || current_ < 0) ? count : current_;
    // The index to return to on cancel. On row 2 of 5, Insert uses position 2 and returns to 2,
    // where the displaced row falls back; Append uses position 5 but also returns to 2.
    insertReturn_ = append ? current_ : position;
    rows_.insert(position, row);
    current_ = position;
    bof_ = eof_ = false;
    setState(dsInsert);
    try {
        // While this flag is set, setFieldValue does not mark the record as modified. A new row
        // holding only defaults is therefore cancelled, not posted, when the user moves on.
        const QScopedValueRollback inNewRecord(inNewRecord_, true);
        fire(OnNewRecord);
    } catch (...) {
        // A failing OnNewRecord undoes the insertion, so no half-prepared row stays behind, and
        // the error goes on to the caller.
        rows_.removeAt(position);
        current_ = std::min(insertReturn_, static_cast<int>(rows_.size()) - 1);
        bof_ = eof_ = rows_.isEmpty();
        setState(dsBrowse);
        throw;
    }
    modified_ = false;
    calculateRow(current_);
    notify(DataEvent::DataSetChange);
    fire(AfterInsert);
    fire(AfterScroll);
}

// On an empty dataset it starts an insert instead; when already editing or inserting it does
// nothing.
void DataSet::Edit() {
    checkActive();
    if (state_ == dsEdit || state_ == dsInsert) return;
    if (rows_.isEmpty()) {
        Insert();
        return;
    }
    checkCanModify();
    fire(BeforeEdit);
    // Copies the whole row, calculated values included. Cancel, Delete, a cache-only post and
    // CommitUpdates rely on this copy while the edit lasts.
    editBackup_ = rows_.at(current_).values;
    modified_ = false;
    setState(dsEdit);
    fire(AfterEdit);
}

// CheckBrowseMode calls this before it tests modified_, so a value that a source writes in
// response still counts as a change.
void DataSet::UpdateRecord() {
    if (state_ != dsEdit && state_ != dsInsert) raise(kNotEditing);
    notify(DataEvent::UpdateRecord);
}

void DataSet::checkRequiredFields() {
    const Row& row = rows_.at(current_);
    for (int i = 0; i < dataFieldCount_; ++i) {
        const Field& field = *fields_.at(static_cast<size_t>(i));
        // Read-only fields are exempt, since setFieldValue would refuse to fill them.
        if (field.Required() && !field.ReadOnly() && convert::isNull(row.values.at(i)))
            raise(QStringLiteral("Field '%1' must have a value").arg(field.DisplayName()));
    }
}

// BeforePost runs ahead of the required-field check, so a handler can still fill in missing
// values. If the check or storeRecord throws, the state is still edit or insert, and the user can
// correct the record or cancel.
void DataSet::Post() {
    checkActive();
    UpdateRecord();
    fire(BeforePost);
    checkRequiredFields();
    const bool inserting = state_ == dsInsert;
    if (cacheOnlyPost_ && state_ == dsEdit) {
        // The changed values become the row's original ones: no update is left pending.
        Row& row = rows_[current_];
        // Only columns changed in this edit are taken over. If price already has a cached change
        // from 10 to 12 and this edit touches only name, original keeps price 10 and that earlier
        // change stays pending.
        for (int i = 0; i < dataFieldCount_ && i < row.original.size(); ++i)
            if (row.values[i] != editBackup_.value(i)) row.original[i] = row.values[i];
    } else {
        storeRecord(rows_[current_], inserting);
    }
    modified_ = false;
    editBackup_.clear();
    clearFieldFlags();
    setState(dsBrowse);
    calculateRow(current_);
    notify(DataEvent::DataSetChange);
    fire(AfterPost);
}

// Affects edits only; a new row still goes through storeRecord. The flag is put back on failure
// too, or later ordinary posts would skip storeRecord.
void DataSet::PostToCacheOnly() {
    const bool wasCacheOnly = cacheOnlyPost_;
    cacheOnlyPost_ = true;
    try {
        Post();
    } catch (...) {
        cacheOnlyPost_ = wasCacheOnly;
        throw;
    }
    cacheOnlyPost_ = wasCacheOnly;
}

void DataSet::Cancel() {
    checkActive();
    if (state_ != dsEdit && state_ != dsInsert) return;
    fire(BeforeCancel);
    if (state_ == dsInsert) {
        rows_.removeAt(current_);
        current_ = std::min(insertReturn_, static_cast<int>(rows_.size()) - 1);
        // An append begun without a current row has -1 to return to; if there are rows, the first
        // one becomes current.
        if (current_ < 0 && !rows_.isEmpty()) current_ = 0;
        bof_ = eof_ = rows_.isEmpty();
    } else {
        rows_[current_].values = editBackup_;
    }
    editBackup_.clear();
    modified_ = false;
    clearFieldFlags();
    setState(dsBrowse);
    notify(DataEvent::DataSetChange);
    fire(AfterCancel);
}

// Deleting a row that is still being inserted simply cancels it, with the cancel events and not
// the delete ones.
void DataSet::Delete() {
    checkActive();
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (rows_.isEmpty()) raise(QStringLiteral("Cannot perform this operation on an empty dataset"));
    checkCanModify();
    if (state_ == dsEdit) {
        // The edit is undone first, so removeRecord sees the row as it was before the edit.
        rows_[current_].values = editBackup_;
        editBackup_.clear();
    }
    fire(BeforeDelete);
    fire(BeforeScroll);
    // Called while the row is still in the list: if it throws, the row stays.
    removeRecord(rows_[current_]);
    rows_.removeAt(current_);
    // The following row moves into the same index. Deleting index 2 of 3 rows gives min(2, 1) = 1,
    // the new last row; deleting the only row gives -1.
    current_ = std::min(current_, static_cast<int>(rows_.size()) - 1);
    bof_ = eof_ = rows_.isEmpty();
    modified_ = false;
    clearFieldFlags();
    setState(dsBrowse);
    notify(DataEvent::DataSetChange);
    fire(AfterDelete);
    fire(AfterScroll);
}

// Whatever leaves the current row passes here first: a changed record is posted and an untouched
// one is cancelled, so an insert with nothing entered leaves no row.
void DataSet::CheckBrowseMode() {
    checkActive();
    if (state_ != dsEdit && state_ != dsInsert) return;
    UpdateRecord();
    if (modified_)
        Post();
    else
        Cancel();
}

// Lists an id once, at the place of its first change, and so keeps the order in which rows were
// first changed.
void DataSet::markPending(Row& row) {
    if (!pending_.contains(row.id)) pending_.append(row.id);
}

// With cached updates, an inserted row edited again stays inserted, and a modified row keeps the
// original values from before its first change. Without them, original follows values at once.
void DataSet::storeRecord(Row& row, bool inserting) {
    if (cachedUpdates_) {
        if (inserting) {
            row.status = usInserted;
            markPending(row);
        } else if (row.status == usUnmodified) {
            row.status = usModified;
            markPending(row);
        }
        return;
    }
    row.original = row.values.mid(0, dataFieldCount_);
    row.status = usUnmodified;
}

void DataSet::removeRecord(Row& row) {
    if (!cachedUpdates_) return;
    // A row that was only ever inserted in the cache needs no delete, so it is just forgotten.
    if (row.status == usInserted) {
        pending_.removeAll(row.id);
        return;
    }
    // The caller is about to drop the row from rows_, so a copy goes to deleted_. A row modified
    // earlier keeps its place in pending_.
    Row gone = row;
    gone.status = usDeleted;
    markPending(gone);
    deleted_.append(gone);
}

void DataSet::SetCachedUpdates(bool cached) {
    if (cached == cachedUpdates_) return;
    // Switching caching off on an open dataset discards the changes still pending.
    if (!cached && Active()) CancelUpdates();
    cachedUpdates_ = cached;
}

// Writes nothing itself: it takes the cached changes as applied, makes them the new original
// values and empties the pending lists.
void DataSet::CommitUpdates() {
    for (Row& row : rows_) {
        if (row.status == usUnmodified) continue;
        if (state_ == dsEdit && &row == &rows_[current_]) {
            // The record being edited keeps its pending edit on top of the applied values.
            row.original = editBackup_.mid(0, dataFieldCount_);
        } else {
            row.original = row.values.mid(0, dataFieldCount_);
        }
        row.status = usUnmodified;
    }
    deleted_.clear();
    pending_.clear();
}

void DataSet::CancelUpdates() {
    if (!Active()) {
        pending_.clear();
        deleted_.clear();
        return;
    }
    if (state_ == dsEdit || state_ == dsInsert) Cancel();
    // Remembers the id, as indexes shift when inserted rows go and deleted ones return. 0 matches
    // no row, since ids start at 1.
    const qint64 currentId = current_ >= 0 ? rows_.at(current_).id : 0;
    QList<Row> kept;
    for (Row& row : rows_) {
        if (row.status == usInserted) continue;
        if (row.status == usModified) {
            // Restores the data columns only; calculateAll below works out the calculated ones
            // afresh.
            for (int i = 0; i < dataFieldCount_; ++i) row.values[i] = row.original.at(i);
            row.status = usUnmodified;
        }
        kept.append(row);
    }
    // Deleted rows go back to where they were: rows read from the database keep their order.
    for (Row row : deleted_) {
        for (int i = 0; i < dataFieldCount_; ++i) row.values[i] = row.original.at(i);
        row.status = usUnmodified;
        // Finds the first kept row with a higher id: with kept ids 1, 3, 5 and deleted id 4, it
        // stops at index 2 and gives 1, 3, 4, 5.
        int at = 0;
        while (at < kept.size() && kept.at(at).id < row.id) ++at;
        kept.insert(at, row);
    }
    rows_ = kept;
    deleted_.clear();
    pending_.clear();
    const int index = indexOfId(currentId);
    current_ = index >= 0 ? index : (rows_.isEmpty() ? -1 : 0);
    bof_ = eof_ = rows_.isEmpty();
    calculateAll();
    notify(DataEvent::DataSetChange);
}

// Undoes the cached changes of the current row alone: an inserted row disappears, a modified one
// gets its original values back.
void DataSet::RevertRecord() {
    checkActive();
    if (state_ == dsEdit || state_ == dsInsert) Cancel();
    if (current_ < 0) return;
    Row& row = rows_[current_];
    if (row.status == usInserted) {
        pending_.removeAll(row.id);
        rows_.removeAt(current_);
        current_ = std::min(current_, static_cast<int>(rows_.size()) - 1);
        bof_ = eof_ = rows_.isEmpty();
    } else if (row.status == usModified) {
        for (int i = 0; i < dataFieldCount_; ++i) row.values[i] = row.original.at(i);
        row.status = usUnmodified;
        pending_.removeAll(row.id);
        calculateRow(current_);
    }
    notify(DataEvent::DataSetChange);
}

// Takes values by column position, and columns beyond the end of a shorter list keep theirs. Both
// values and original are overwritten, so a cached modification is dropped, while an inserted row
// stays pending.
void DataSet::RefreshCurrentRecord(const QVariantList& values) {
    checkActive();
    if (state_ != dsBrowse) raise(QStringLiteral("Dataset not in browse mode"));
    if (current_ < 0) raise(QStringLiteral("No current record"));
    Row& row = rows_[current_];
    const int count = std::min(dataFieldCount_, static_cast<int>(values.size()));
    for (int i = 0; i < count; ++i) {
        row.values[i] = values.at(i);
        row.original[i] = values.at(i);
    }
    if (row.status == usModified) {
        row.status = usUnmodified;
        pending_.removeAll(row.id);
    }
    calculateRow(current_);
    notify(DataEvent::DataSetChange);
}

TUpdateStatus DataSet::UpdateStatus() const {
    if (!Active() || current_ < 0) return usUnmodified;
    // The row's own status is not set to inserted before Post, so the state answers for it here.
    if (state_ == dsInsert) return usInserted;
    return rows_.at(current_).status;
}

// Returns rows in the order they were first changed. The pointers lead into rows_ and deleted_ and
// hold only until those lists change.
QList<const DataSet::Row*> DataSet::pendingRows() const {
    QList<const Row*> result;
    for (qint64 id : pending_) {
        const Row* found = nullptr;
        for (const Row& row : rows_)
            if (row.id == id) found = &row;
        for (const Row& row : deleted_)
            if (row.id == id) found = &row;
        if (found) result.append(found);
    }
    return result;
}

const DataSet::Row* DataSet::currentRow() const {
    if (!Active() || current_ < 0) return nullptr;
    return &rows_.at(current_);
}

Field& DataSet::Fields(int index) {
    return const_cast<Field&>(std::as_const(*this).Fields(index));
}

const Field& DataSet::Fields(int index) const {
    const int dataCount = static_cast<int>(fields_.size());
    if (index >= 0 && index < dataCount) return *fields_.at(static_cast<size_t>(index));
    // Calculated fields continue the numbering: with 3 data fields, index 4 is the second
    // calculated field.
    const int calcIndex = index - dataCount;
    if (calcIndex >= 0 && calcIndex < static_cast<int>(calcFields_.size()))
        return *calcFields_.at(static_cast<size_t>(calcIndex));
    raise(QStringLiteral("List index out of bounds (%1)").arg(index));
    Q_UNREACHABLE();
}

Field* DataSet::FindField(const QString& name) {
    return const_cast<Field*>(std::as_const(*this).FindField(name));
}

// Ignores letter case and outer spaces. Data fields are searched first, so a column that arrives
// with a calculated field's name hides it.
const Field* DataSet::FindField(const QString& name) const {
    const QString wanted = name.trimmed();
    for (const auto& field : fields_)
        if (field->FieldName().compare(wanted, Qt::CaseInsensitive) == 0) return field.get();
    for (const auto& field : calcFields_)
        if (field->FieldName().compare(wanted, Qt::CaseInsensitive) == 0) return field.get();
    return nullptr;
}

Field& DataSet::FieldByName(const QString& name) {
    return const_cast<Field&>(std::as_const(*this).FieldByName(name));
}

const Field& DataSet::FieldByName(const QString& name) const {
    if (const Field* field = FindField(name)) return *field;
    raise(QStringLiteral("Field '%1' not found").arg(name));
    Q_UNREACHABLE();
}

QStringList DataSet::FieldNames() const {
    QStringList names;
    for (int i = 0; i < FieldCount(); ++i) names.append(Fields(i).FieldName());
    return names;
}

// Allowed only while closed, because Open sizes the rows for the calculated fields. The returned
// reference stays valid when more are added, as the vector holds pointers.
Field& DataSet::AddCalcField(const QString& name, TFieldType type, int size) {
    if (Active()) raise(QStringLiteral("Cannot perform this operation on an open dataset"));
    if (FindField(name)) raise(QStringLiteral("Duplicate field name '%1'").arg(name));
    calcFields_.push_back(std::make_unique<Field>(this, name, type, size, fkCalculated));
    calcFields_.back()->setIndex(dataFieldCount_ + static_cast<int>(calcFields_.size()) - 1);
    return *calcFields_.back();
}

// Reuses the Field of the same name on reopening, so its handlers and its required and read-only
// settings survive, while type and size follow the new column. Fields whose column is gone are
// destroyed here, and references to them with them.
void DataSet::buildFields(const QList<ColumnDef>& columns) {
    std::vector<std::unique_ptr<Field>> previous = std::move(fields_);
    fields_.clear();
    for (const ColumnDef& column : columns) {
        std::unique_ptr<Field> field;
        for (auto& old : previous) {
            if (old && old->FieldName().compare(column.name, Qt::CaseInsensitive) == 0) {
                // Moving leaves a null entry behind, so a second column of the same name gets a
                // Field of its own.
                field = std::move(old);
                break;
            }
        }
        // Reuse needs the exact spelling: going from "id" to "ID" builds a new Field.
        if (field && field->FieldName() == column.name) {
            field->setDataType(column.type, column.size);
        } else {
            field = std::make_unique<Field>(this, column.name, column.type, column.size, fkData);
            field->SetRequired(column.required);
            field->SetReadOnly(column.readOnly);
        }
        field->setIndex(static_cast<int>(fields_.size()));
        fields_.push_back(std::move(field));
    }
    dataFieldCount_ = static_cast<int>(fields_.size());
    for (size_t i = 0; i < calcFields_.size(); ++i)
        calcFields_[i]->setIndex(dataFieldCount_ + static_cast<int>(i));
}

// Inside OnCalcFields it reads the row being calculated, not the current one. The reference leads
// into the row, or to a shared empty value when there is none, so it should not be kept across
// changes.
const QVariant& DataSet::storedValue(const Field& field) const {
    static const QVariant none;
    checkActive();
    const int index = state_ == dsCalcFields ? calcRow_ : current_;
    if (index < 0 || index >= rows_.size()) return none;
    const QVector<QVariant>& values = rows_.at(index).values;
    if (field.Index() < 0 || field.Index() >= values.size()) return none;
    return values.at(field.Index());
}

QVariant DataSet::fieldOldValue(const Field& field) const {
    checkActive();
    const int index = state_ == dsCalcFields ? calcRow_ : current_;
    if (index < 0 || index >= rows_.size()) return QVariant();
    // Calculated values have no original, so their present value is returned.
    if (field.Calculated()) return rows_.at(index).values.value(field.Index());
    return rows_.at(index).original.value(field.Index());
}

void DataSet::setFieldValue(Field& field, const QVariant& value) {
    checkActive();
    // Converting first means that a value that does not fit the type raises before the row is
    // touched.
    const QVariant stored =
        field.DataType() == ftUnknown ? value : convert::toType(value, field.DataType());
    if (state_ == dsCalcFields) {
        // OnCalcFields may write calculated fields only; those writes skip validation and do not
        // mark the record as modified.
        if (!field.Calculated()) raise(kNotEditing);
        rows_[calcRow_].values[field.Index()] = stored;
        return;
    }
    if (state_ != dsEdit && state_ != dsInsert) raise(kNotEditing);
    if (field.ReadOnly())
        raise(QStringLiteral("Field '%1' cannot be modified").arg(field.DisplayName()));
    QVariant& slot = rows_[current_].values[field.Index()];
    const QVariant previous = slot;
    // Nulls of whatever type are stored as one form, the invalid QVariant.
    slot = convert::isNull(stored) ? QVariant() : stored;
    if (field.OnValidate) {
        try {
            // The handler runs with the new value already in place, so it can read it from the
            // field; throwing rejects the value.
            field.OnValidate(field);
        } catch (...) {
            // Looks the slot up again because the handler may have changed rows_ and left the
            // earlier reference dangling.
            rows_[current_].values[field.Index()] = previous;
            throw;
        }
    }
    if (!inNewRecord_) modified_ = true;
    if (isBlobType(field.DataType())) field.setModified(true);
    // Recalculates before OnChange and the notification, so both see calculated values that fit
    // the new input.
    if (!field.Calculated()) calculateRow(current_);
    if (field.OnChange) field.OnChange(field);
    notify(DataEvent::FieldChange, &field);
}

// Clears the row's calculated values, then lets OnCalcFields fill them. Without a handler they
// stay empty.
void DataSet::calculateRow(int index) {
    if (calcFields_.empty() || index < 0 || index >= rows_.size()) return;
    Row& row = rows_[index];
    for (int i = dataFieldCount_; i < row.values.size(); ++i) row.values[i] = QVariant();
    if (!OnCalcFields) return;
    const TDataSetState saved = state_;
    const int savedRow = calcRow_;
    // This state points field reads and writes at calcRow_, so rows can be calculated without
    // moving the current one. It is set directly, not through setState, so sources are not
    // notified.
    state_ = dsCalcFields;
    calcRow_ = index;
    try {
        OnCalcFields(*this);
    } catch (...) {
        state_ = saved;
        calcRow_ = savedRow;
        throw;
    }
    state_ = saved;
    calcRow_ = savedRow;
}

void DataSet::calculateAll() {
    if (calcFields_.empty()) return;
    for (int i = 0; i < rows_.size(); ++i) calculateRow(i);
}

void DataSet::clearFieldFlags() {
    for (auto& field : fields_) field->setModified(false);
    for (auto& field : calcFields_) field->setModified(false);
}

// Empties an open dataset without closing it. No deletes are recorded, and pending changes are
// lost.
void DataSet::clearRows() {
    checkActive();
    if (state_ == dsEdit || state_ == dsInsert) Cancel();
    rows_.clear();
    deleted_.clear();
    pending_.clear();
    current_ = -1;
    bof_ = eof_ = true;
    notify(DataEvent::DataSetChange);
}

void DataSet::DisableControls() {
    ++disableCount_;
}

// Calls nest: only the one that matches the first DisableControls sends the two events that make
// up for those held back. Surplus calls do nothing.
void DataSet::EnableControls() {
    if (disableCount_ == 0) return;
    if (--disableCount_ > 0) return;
    notify(DataEvent::StateChange);
    notify(DataEvent::DataSetChange);
}

void DataSet::notify(DataEvent event, Field* field) {
    // UpdateRecord passes even while controls are disabled, since posting depends on what sources
    // write in response.
    if (disableCount_ > 0 && event != DataEvent::UpdateRecord) return;
    // A source may detach itself or another one during the loop, so it runs over a copy and skips
    // those no longer attached.
    const std::vector<DataSource*> sources = dataSources_;
    for (DataSource* source : sources)
        if (std::find(dataSources_.begin(), dataSources_.end(), source) != dataSources_.end())
            source->dataEvent(event, field);
}

void DataSet::addDataSource(DataSource* source) {
    // Adding a source twice has no effect, so it is not notified twice for one event.
    if (std::find(dataSources_.begin(), dataSources_.end(), source) == dataSources_.end())
        dataSources_.push_back(source);
}

void DataSet::removeDataSource(DataSource* source) {
    dataSources_.erase(std::remove(dataSources_.begin(), dataSources_.end(), source),
                       dataSources_.end());
}

void DataSet::databaseGone(Database*) {}

}  // namespace platform::data
