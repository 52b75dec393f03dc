/*
 * Passes dataset events on to data-aware controls and carries their edits back. An event enters
 * through the source's dataEvent, runs the source's own handlers, then reaches the linked
 * DataLinks, whose dataEvent turns it into callbacks. In the other direction, a FieldDataLink
 * finds its field by name, puts the dataset in edit state and writes. Sources and links point at
 * each other without owning, so each side detaches itself when it is destroyed.
 */
#include "platform/data/DataSource.h"

#include "platform/data/DataErrors.h"

#include <algorithm>

namespace platform::data {

DataSource::DataSource(class DataSet* dataSet) {
    SetDataSet(dataSet);
}

DataSource::~DataSource() {
    if (dataSet_) dataSet_->removeDataSource(this);
    // Clears the links' pointers without sending an event, so a link destroyed later doesn't call
    // back into this source.
    for (DataLink* link : links_) link->sourceGone();
}

void DataSource::SetDataSet(class DataSet* dataSet) {
    if (dataSet == dataSet_) return;
    if (dataSet_) dataSet_->removeDataSource(this);
    dataSet_ = dataSet;
    if (dataSet_) dataSet_->addDataSource(this);
    dataEvent(DataEvent::ActiveChange, nullptr);
}

void DataSource::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Controls redraw from (or clear to) the dataset's current record.
    const std::vector<DataLink*> links = links_;
    // Calls the links directly because dataEvent returns early on a disabled source, and they must
    // hear of the disabling too. The source's own handlers don't run here.
    for (DataLink* link : links) link->dataEvent(DataEvent::ActiveChange, nullptr);
}

TDataSetState DataSource::State() const {
    return (dataSet_ && enabled_) ? dataSet_->State() : dsInactive;
}

void DataSource::dataEvent(DataEvent event, Field* field) {
    // UpdateRecord passes even when the source is disabled, so text pending in the controls still
    // reaches the fields before a post. Other events stop at a disabled source.
    if (event == DataEvent::UpdateRecord) {
        if (OnUpdateData) OnUpdateData(*this);
    } else if (!enabled_) {
        return;
    } else if (event == DataEvent::StateChange || event == DataEvent::ActiveChange) {
        if (OnStateChange) OnStateChange(*this);
        if (event == DataEvent::ActiveChange && OnDataChange) OnDataChange(*this, nullptr);
    } else if (OnDataChange) {
        OnDataChange(*this, event == DataEvent::FieldChange ? field : nullptr);
    }
    // A callback may add or remove links, so the loop runs over a copy and checks each link
    // against the live list. If the first link's callback removes the second, the second is
    // skipped; a link added meanwhile waits for the next event.
    const std::vector<DataLink*> links = links_;
    for (DataLink* link : links)
        if (std::find(links_.begin(), links_.end(), link) != links_.end())
            link->dataEvent(event, field);
}

void DataSource::dataSetGone(class DataSet* dataSet) {
    if (dataSet != dataSet_) return;
    // Cleared before the event goes out, so links that ask for the dataset while handling it get
    // nullptr.
    dataSet_ = nullptr;
    dataEvent(DataEvent::ActiveChange, nullptr);
}

void DataSource::addLink(DataLink* link) {
    if (std::find(links_.begin(), links_.end(), link) == links_.end()) links_.push_back(link);
}

void DataSource::removeLink(DataLink* link) {
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
}

DataLink::~DataLink() {
    if (source_) source_->removeLink(this);
}

void DataLink::SetDataSource(DataSource* source) {
    if (source == source_) return;
    if (source_) source_->removeLink(this);
    source_ = source;
    if (source_) source_->addLink(this);
    // Sent even when the new source is null, so the control can clear what it showed.
    dataEvent(DataEvent::ActiveChange, nullptr);
}

class DataSet* DataLink::DataSet() const {
    return source_ ? source_->DataSet() : nullptr;
}

bool DataLink::Active() const {
    return source_ && source_->Enabled() && source_->DataSet() && source_->DataSet()->Active();
}

bool DataLink::Editing() const {
    const TDataSetState state = source_ ? source_->State() : dsInactive;
    return state == dsEdit || state == dsInsert;
}

// A dataset already in edit or insert state is left as it is and gives true. The result is read
// from the state afterwards, not assumed from the call to Edit.
bool DataLink::Edit() {
    if (!Active()) return false;
    if (!Editing() && source_->DataSet()->CanModify()) source_->DataSet()->Edit();
    return Editing();
}

void DataLink::dataEvent(DataEvent event, Field* field) {
    switch (event) {
        case DataEvent::ActiveChange:
            if (onActiveChanged) onActiveChanged();
            if (onDataChanged) onDataChanged();
            break;
        case DataEvent::DataSetChange:
            if (onDataChanged) onDataChanged();
            break;
        case DataEvent::FieldChange:
            if (field && onFieldChanged) onFieldChanged(*field);
            break;
        case DataEvent::StateChange:
            if (onStateChanged) onStateChanged();
            break;
        case DataEvent::UpdateRecord:
            if (onUpdateData) onUpdateData();
            break;
    }
}

Field* FieldDataLink::GetField() const {
    class DataSet* dataSet = DataSet();
    if (!dataSet || !dataSet->Active() || fieldName_.isEmpty()) return nullptr;
    return dataSet->FindField(fieldName_);
}

bool FieldDataLink::CanModify() const {
    const Field* field = GetField();
    return field && field->CanModify();
}

void FieldDataLink::writeText(const QString& text) {
    Field* field = GetField();
    // GetField also gives nullptr for a closed dataset or an empty field name, so those cases
    // raise this same message.
    if (!field) throw DataSetError(QStringLiteral("Field '%1' not found").arg(fieldName_));
    if (!Edit()) throw DataSetError(QStringLiteral("Cannot modify a read-only dataset"));
    field->SetText(text);
}

void FieldDataLink::writeValue(const QVariant& value) {
    Field* field = GetField();
    if (!field) throw DataSetError(QStringLiteral("Field '%1' not found").arg(fieldName_));
    if (!Edit()) throw DataSetError(QStringLiteral("Cannot modify a read-only dataset"));
    field->SetValue(value);
}

void FieldDataLink::dataEvent(DataEvent event, Field* field) {
    if (event == DataEvent::FieldChange) {
        // Names match without regard to case: a link on "price" hears changes of "PRICE" but not
        // of "TOTAL".
        if (field && field->FieldName().compare(fieldName_, Qt::CaseInsensitive) != 0) return;
        if (field && onFieldChanged) onFieldChanged(*field);
        return;
    }
    DataLink::dataEvent(event, field);
}

}  // namespace platform::data
