#pragma once
// Data-aware controls: each shows one field of the current record of a data source, follows
// scrolling and field changes, puts the dataset in edit when the user changes it, and writes
// the field when the focus leaves it or when the record is posted.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Lists.h"
#include "platform/ui/NumericEdits.h"

namespace platform::ui {

// The link of one control to one field, with the control's own ways to show and store it.
class FieldBinding {
  public:
    FieldBinding();
    ~FieldBinding();

    data::DataSource* GetDataSource() const { return link_.GetDataSource(); }
    void SetDataSource(data::DataSource* source);
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name);
    data::Field* GetField() const { return link_.GetField(); }
    data::FieldDataLink& Link() { return link_; }
    bool CanModify() const { return link_.CanModify(); }

    // The control shows the current value (record changed, field changed, opened, closed).
    std::function<void()> show;
    // The control writes its pending change into the field.
    std::function<void()> store;
    // Whether the user changed the control since it last showed the field.
    bool modified = false;

    // The user starts changing the control: the dataset goes into edit; false when it cannot.
    bool BeginEdit();
    // Writes a pending change (focus leaving, record about to be posted).
    void StoreIfModified();
    void Refresh();

  private:
    data::FieldDataLink link_;
    bool storing_ = false;
};

// A control of class `Base` bound to one field of a data source.
template <class Base>
class FieldBound : public Base {
  public:
    using Base::Base;
    data::DataSource* GetDataSource() const { return binding_.GetDataSource(); }
    void SetDataSource(data::DataSource* source) { binding_.SetDataSource(source); }
    QString DataField() const { return binding_.DataField(); }
    void SetDataField(const QString& name) { binding_.SetDataField(name); }
    data::Field* Field() const { return binding_.GetField(); }

  protected:
    FieldBinding binding_;
};

class DBEdit : public FieldBound<Edit> {
  public:
    explicit DBEdit(Component* owner);
    QString ClassName() const override { return QStringLiteral("TDBEdit"); }

    void FocusEntering() override;
    void FocusLeaving() override;
    bool FilterChar(QChar& ch) const override;

  protected:
    void UserEdited() override;
};

class DBMemo : public FieldBound<Memo> {
  public:
    explicit DBMemo(Component* owner);
    QString ClassName() const override { return QStringLiteral("TDBMemo"); }

    void FocusLeaving() override;

  protected:
    void UserEdited() override;
};

class DBCheckBox : public FieldBound<CheckBox> {
  public:
    explicit DBCheckBox(Component* owner);
    QString ClassName() const override { return QStringLiteral("TDBCheckBox"); }
    // The stored values of the two states ("S"/"N", "1"/"0"...); boolean fields store true/false.
    QString ValueChecked() const { return valueChecked_; }
    void SetValueChecked(const QString& value);
    QString ValueUnchecked() const { return valueUnchecked_; }
    void SetValueUnchecked(const QString& value);

    void Click() override;

  private:
    void Show();
    QString valueChecked_ = QStringLiteral("True");
    QString valueUnchecked_ = QStringLiteral("False");
    bool showing_ = false;
};

class DBComboBox : public FieldBound<ComboBox> {
  public:
    explicit DBComboBox(Component* owner);
    QString ClassName() const override { return QStringLiteral("TDBComboBox"); }

    void FocusLeaving() override;

  protected:
    void UserChanged() override;
};

// Shows, for the key held in the field, the list field of the matching row of another data
// source, and stores the key of the row the user picks.
class DBLookupComboBox : public FieldBound<ComboBox> {
  public:
    explicit DBLookupComboBox(Component* owner);
    ~DBLookupComboBox() override;
    QString ClassName() const override { return QStringLiteral("TDBLookupComboBox"); }
    data::DataSource* ListSource() const { return listLink_.GetDataSource(); }
    void SetListSource(data::DataSource* source);
    QString KeyField() const { return keyField_; }
    void SetKeyField(const QString& name);
    QString ListField() const { return listField_; }
    void SetListField(const QString& name);
    // The key of the row shown (Null when none).
    QVariant KeyValue() const;
    // Shows the list row with this key (none when no row has it). A control bound to no field
    // also makes that row the list's current row, as a pick by the user does, and keeps
    // showing that key when the list is read again.
    void SetKeyValue(const QVariant& key);

    void FocusLeaving() override;

  protected:
    void UserChanged() override;

  private:
    void ReadList();
    void Show();
    void ShowKey(const QString& key);
    void LocateListRow();
    data::DataLink listLink_;
    QString keyField_;
    QString listField_;
    QList<QVariant> keys_;
    QVariant unboundKey_;
    bool reading_ = false;
};

class DBRadioGroup : public FieldBound<RadioGroup> {
  public:
    explicit DBRadioGroup(Component* owner);
    QString ClassName() const override { return QStringLiteral("TDBRadioGroup"); }
    // The stored value of each item (the items' texts when empty).
    Strings& Values() { return values_; }

  protected:
    void UserSelected() override;

  private:
    QString ValueOf(int index);
    void Show();
    QStringList valueList_;
    Strings values_;
};

class DBDateEdit : public FieldBound<DateEdit> {
  public:
    explicit DBDateEdit(Component* owner);
    QString ClassName() const override { return QStringLiteral("TDBDateEdit"); }

    void FocusLeaving() override;

  protected:
    void UserEdited() override;
};

class DBNumEdit : public FieldBound<NumEdit> {
  public:
    explicit DBNumEdit(Component* owner);
    QString ClassName() const override { return QStringLiteral("TDBNumEdit"); }

    void FocusLeaving() override;

  protected:
    void UserEdited() override;
};

// A label that shows a field's display text.
class DBText : public FieldBound<Label> {
  public:
    explicit DBText(Component* owner);
    QString ClassName() const override { return QStringLiteral("TDBText"); }
};

}  // namespace platform::ui
