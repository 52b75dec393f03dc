#pragma once

#include "platform/data/DataSet.h"

#include <functional>
#include <vector>

namespace platform::data {

class DataLink;

// Joins a dataset to the controls that show it. Its own events follow the dataset;
// data-aware controls hold a DataLink (or FieldDataLink) on it.
class DataSource {
  public:
    DataSource() = default;
    explicit DataSource(class DataSet* dataSet);
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    class DataSet* DataSet() const {
        return dataSet_;
    }
    void SetDataSet(class DataSet* dataSet);
    // A disabled source tells nothing to its controls, which then show nothing.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    TDataSetState State() const;

    // Field is null when the whole record changed (scroll, open, post, cancel).
    std::function<void(DataSource&, Field*)> OnDataChange;
    std::function<void(DataSource&)> OnStateChange;
    std::function<void(DataSource&)> OnUpdateData;

    // Used by the dataset and the links.
    void dataEvent(DataEvent event, Field* field);
    void dataSetGone(class DataSet* dataSet);
    void addLink(DataLink* link);
    void removeLink(DataLink* link);

  private:
    class DataSet* dataSet_ = nullptr;
    bool enabled_ = true;
    std::vector<DataLink*> links_;
};

// What a data-aware control holds: it is told when the dataset opens or closes, when the
// record changes, when one field changes, when the state changes, and when it must write its
// pending text before a post.
class DataLink {
  public:
    DataLink() = default;
    virtual ~DataLink();
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;

    DataSource* GetDataSource() const { return source_; }
    void SetDataSource(DataSource* source);
    class DataSet* DataSet() const;
    // The source is enabled and its dataset open.
    bool Active() const;
    bool Editing() const;
    // Puts the dataset in edit state when it can; true when it is in edit or insert state.
    bool Edit();

    std::function<void()> onActiveChanged;
    std::function<void()> onDataChanged;
    std::function<void(Field&)> onFieldChanged;
    std::function<void()> onStateChanged;
    std::function<void()> onUpdateData;

    // Used by the data source.
    virtual void dataEvent(DataEvent event, Field* field);
    void sourceGone() { source_ = nullptr; }

  private:
    DataSource* source_ = nullptr;
};

// A link to one field of the current record, by name: what an edit or check box binds to.
class FieldDataLink : public DataLink {
  public:
    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name) { fieldName_ = name; }
    // The field of the open dataset; nullptr when closed or when it has no such field.
    Field* GetField() const;
    bool CanModify() const;
    // Writes a control's text or value into the field, entering edit state first.
    void writeText(const QString& text);
    void writeValue(const QVariant& value);

    // Told only about its own field's changes.
    void dataEvent(DataEvent event, Field* field) override;

  private:
    QString fieldName_;
};

}  // namespace platform::data
