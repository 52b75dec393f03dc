/*
 * Connects edit controls to a field of a dataset's current record, in both directions.
 * FieldBinding listens to the data link and turns its notifications into two callbacks: `show`,
 * which each control's constructor sets, and `store`, set by the controls that write through it. A
 * user's change goes through BeginEdit(), which puts the dataset in edit and marks the binding
 * modified; StoreIfModified() later writes it, when the focus leaves, on a pick, or when the link
 * asks for pending data. DBCheckBox writes the field directly in Click(), and DBText only shows.
 * The flags `storing_`, `showing_` and `reading_` keep a control's own updates from being taken
 * for changes from outside or by the user.
 */
#include "platform/ui/DataControls.h"

#include "platform/core/Exception.h"
#include "platform/data/DataSet.h"
#include "platform/data/QuietWalk.h"
#include "platform/ui/Application.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace platform::ui {

using data::DataEvent;

FieldBinding::FieldBinding() {
    link_.onActiveChanged = [this] { Refresh(); };
    link_.onDataChanged = [this] { Refresh(); };
    link_.onFieldChanged = [this](data::Field&) {
        // While `store` runs, the control is the source of the change. A refresh here would clear
        // `modified` and overwrite the control in the middle of its own write.
        if (!storing_) Refresh();
    };
    link_.onUpdateData = [this] { StoreIfModified(); };
}

// The callbacks capture this object, and `show` and `store` capture the derived control, whose own
// part is already destroyed by now. Clearing them first means that a notification sent while the
// link goes away reaches nothing.
FieldBinding::~FieldBinding() {
    link_.onActiveChanged = nullptr;
    link_.onDataChanged = nullptr;
    link_.onFieldChanged = nullptr;
    link_.onUpdateData = nullptr;
}

void FieldBinding::SetDataSource(data::DataSource* source) {
    link_.SetDataSource(source);
}

void FieldBinding::SetDataField(const QString& name) {
    link_.SetFieldName(name);
    Refresh();
}

// Drops any pending change: the flag is cleared before the field's value replaces what the user
// typed.
void FieldBinding::Refresh() {
    modified = false;
    if (show) show();
}

bool FieldBinding::BeginEdit() {
    if (!link_.CanModify() || !link_.Edit()) {
        Refresh();  // the control cannot change the field: show it again
        return false;
    }
    // Set only after Edit() has succeeded, because a refresh triggered by that call would clear
    // the flag again.
    modified = true;
    return true;
}

// Does nothing without a pending change, a `store` callback or a field; in the last two cases the
// change stays marked as pending.
void FieldBinding::StoreIfModified() {
    if (!modified || !store || !GetField()) return;
    {
        // The rollback resets the flag even when `store` throws, so later field changes still
        // refresh the control.
        const QScopedValueRollback storing(storing_, true);
        store();
    }
    // Not reached when `store` throws: a date that cannot be read, for example, stays pending and
    // is tried again at the next store.
    modified = false;
}

namespace {

// What an edit shows: the display text, or the editing text while it has the focus.
QString FieldText(const data::Field* field, bool focused) {
    if (!field) return QString();
    return focused ? field->Text() : field->DisplayText();
}

}  // namespace

// --- DBEdit ------------------------------------------------------------------------------------

DBEdit::DBEdit(Component* owner) : FieldBound<Edit>(owner) {
    binding_.show = [this] {
        data::Field* field = Field();
        SetText(FieldText(field, Focused()));
        SetModified(false);
        // The field's size is a limit only when the edit has none of its own: a string field of
        // size 30 limits typing to 30 characters, but a MaxLength of 10 set on the edit stays.
        if (field && field->DataType() == data::ftString && field->Size() > 0 && MaxLength() == 0)
            LineEdit()->setMaxLength(field->Size());
    };
    binding_.store = [this] { binding_.Link().writeText(Text()); };
}

void DBEdit::UserEdited() {
    binding_.BeginEdit();
}

// With a data source set, characters are dropped while the field cannot be modified. Without one,
// this filters like a plain edit.
bool DBEdit::FilterChar(QChar& ch) const {
    if (GetDataSource() && !binding_.CanModify()) return false;
    return Edit::FilterChar(ch);
}

// Switches to the editing text, unless a change is pending, which this would overwrite.
void DBEdit::FocusEntering() {
    if (!binding_.modified) SetText(FieldText(Field(), true));
}

// Stores first, so that the display text comes from the new value. If the change could not be
// stored because there is no field, the typed text is left as it is.
void DBEdit::FocusLeaving() {
    binding_.StoreIfModified();
    if (!binding_.modified) SetText(FieldText(Field(), false));
}

// --- DBMemo ------------------------------------------------------------------------------------

DBMemo::DBMemo(Component* owner) : FieldBound<Memo>(owner) {
    binding_.show = [this] {
        data::Field* field = Field();
        SetText(field ? field->AsString() : QString());
    };
    binding_.store = [this] { binding_.Link().writeText(Text()); };
}

void DBMemo::UserEdited() {
    binding_.BeginEdit();
}

void DBMemo::FocusLeaving() {
    binding_.StoreIfModified();
}

// --- DBCheckBox --------------------------------------------------------------------------------

DBCheckBox::DBCheckBox(Component* owner) : FieldBound<CheckBox>(owner) {
    binding_.show = [this] { Show(); };
}

void DBCheckBox::SetValueChecked(const QString& value) {
    valueChecked_ = value;
    Show();
}

void DBCheckBox::SetValueUnchecked(const QString& value) {
    valueUnchecked_ = value;
    Show();
}

// A missing or null field shows as unchecked, and so does any text other than the checked value.
// With "S" as that value, "s" checks the box, while "N" and "X" both leave it clear.
void DBCheckBox::Show() {
    data::Field* field = Field();
    bool checked = false;
    if (field && !field->IsNull()) {
        checked = field->DataType() == data::ftBoolean
                      ? field->AsBoolean()
                      : field->AsString().compare(valueChecked_, Qt::CaseInsensitive) == 0;
    }
    // Click() writes nothing while this is set, so showing a value cannot put the dataset in edit.
    const QScopedValueRollback showing(showing_, true);
    box_->setChecked(checked);
}

void DBCheckBox::Click() {
    if (!showing_ && Field()) {
        // Read before BeginEdit(), since a refresh during that call would set the box back to the
        // field's old value. If editing is refused, the box has been restored and the base click
        // does not run.
        const bool checked = Checked();
        if (!binding_.BeginEdit()) return;
        data::Field* field = Field();
        if (field->DataType() == data::ftBoolean) {
            binding_.Link().writeValue(checked);
        } else {
            binding_.Link().writeText(checked ? valueChecked_ : valueUnchecked_);
        }
        binding_.modified = false;
    }
    // Comes after the write, so that whatever the click runs finds the new value in the field.
    CheckBox::Click();
}

// --- DBComboBox --------------------------------------------------------------------------------

DBComboBox::DBComboBox(Component* owner) : FieldBound<ComboBox>(owner) {
    binding_.show = [this] {
        data::Field* field = Field();
        SetText(field ? field->AsString() : QString());
    };
    binding_.store = [this] { binding_.Link().writeText(Text()); };
}

// A pick is written at once instead of waiting for the focus to leave; if the write throws,
// FocusLeaving() tries again.
void DBComboBox::UserChanged() {
    if (!binding_.BeginEdit()) return;
    binding_.StoreIfModified();
}

void DBComboBox::FocusLeaving() {
    binding_.StoreIfModified();
}

// --- DBLookupComboBox --------------------------------------------------------------------------

DBLookupComboBox::DBLookupComboBox(Component* owner) : FieldBound<ComboBox>(owner) {
    SetStyle(ComboStyle::csDropDownList);
    binding_.show = [this] { Show(); };
    // `keys_` runs parallel to the items, so the selected index gives the key; no selection stores
    // null.
    binding_.store = [this] {
        const int index = Combo()->currentIndex();
        binding_.Link().writeValue(index >= 0 ? keys_.value(index) : QVariant());
    };
    listLink_.onActiveChanged = [this] { ReadList(); };
    listLink_.onDataChanged = [this] { ReadList(); };
}

// `listLink_` is declared before `keys_` and the field names, so it is destroyed after them. A
// late notification would otherwise make ReadList() use members that are gone.
DBLookupComboBox::~DBLookupComboBox() {
    listLink_.onActiveChanged = nullptr;
    listLink_.onDataChanged = nullptr;
}

void DBLookupComboBox::SetListSource(data::DataSource* source) {
    listLink_.SetDataSource(source);
}

void DBLookupComboBox::SetKeyField(const QString& name) {
    keyField_ = name;
    ReadList();
}

void DBLookupComboBox::SetListField(const QString& name) {
    listField_ = name;
    ReadList();
}

// Rebuilds the items and `keys_` together, so that an index means the same row in both. Both end
// up empty until the list is open and both field names are set and found, so the setters may be
// called in any order. `reading_` stops nested calls and keeps UserChanged() from treating the new
// items as a pick.
void DBLookupComboBox::ReadList() {
    if (reading_) return;
    {
        const QScopedValueRollback reading(reading_, true);
        keys_.clear();
        QStringList texts;
        data::DataSet* list = listLink_.DataSet();
        if (list && list->Active() && !keyField_.isEmpty() && !listField_.isEmpty() &&
            list->FindField(keyField_) && list->FindField(listField_)) {
            // The list's other controls and its scroll handlers do not hear of the walk.
            data::walkRowsQuietly(*list, [&] {
                keys_ << list->FieldByName(keyField_).Value();
                texts << list->FieldByName(listField_).DisplayText();
            });
        }
        Items().Assign(texts);
    }
    // The items were replaced, so the selection has to be found again from the field or the saved
    // key.
    Show();
}

void DBLookupComboBox::Show() {
    if (DataField().isEmpty()) {
        // Bound to no field: the key last set or picked, across re-reads of the list.
        ShowKey(unboundKey_.isNull() || !unboundKey_.isValid() ? QString()
                                                               : unboundKey_.toString());
        return;
    }
    data::Field* field = Field();
    ShowKey(!field || field->IsNull() ? QString() : field->AsString());
}

// Keys are compared as text and the first match wins: with keys 10, 20 and 30, "20" selects index
// 1 and "99" selects nothing. A null string means no key, while an empty one is still searched
// for.
void DBLookupComboBox::ShowKey(const QString& key) {
    const QScopedValueRollback reading(reading_, true);
    int index = -1;
    if (!key.isNull()) {
        for (int i = 0; i < keys_.size(); ++i) {
            if (keys_.at(i).toString() == key) {
                index = i;
                break;
            }
        }
    }
    SetItemIndex(index);
}

// For a control bound to a field this changes only what is shown; the field is not written. An
// unbound control saves the key of the row actually found, so a key that no row has is saved as
// null.
void DBLookupComboBox::SetKeyValue(const QVariant& key) {
    ShowKey(key.isNull() || !key.isValid() ? QString() : key.toString());
    if (DataField().isEmpty()) {
        unboundKey_ = KeyValue();
        LocateListRow();
    }
}

// A null key leaves the list on its current row.
void DBLookupComboBox::LocateListRow() {
    data::DataSet* list = listLink_.DataSet();
    const QVariant key = KeyValue();
    if (!list || !list->Active() || keyField_.isEmpty() || key.isNull()) return;
    list->Locate(keyField_, key);
}

QVariant DBLookupComboBox::KeyValue() const {
    const int index = Combo()->currentIndex();
    return index >= 0 ? keys_.value(index) : QVariant();
}

void DBLookupComboBox::UserChanged() {
    if (reading_) return;
    if (DataField().isEmpty()) {
        // Saved before the list moves and before BeginEdit(): either may lead to Show(), which for
        // an unbound control selects the row from this key.
        unboundKey_ = KeyValue();
        LocateListRow();
    }
    if (!binding_.BeginEdit()) return;
    binding_.StoreIfModified();
}

void DBLookupComboBox::FocusLeaving() {
    binding_.StoreIfModified();
}

// --- DBRadioGroup ------------------------------------------------------------------------------

DBRadioGroup::DBRadioGroup(Component* owner)
    : FieldBound<RadioGroup>(owner),
      values_([this] { return valueList_; },
              [this](const QStringList& list) {
                  // New values change which item matches the field, so the selection is worked out
                  // again.
                  valueList_ = list;
                  Show();
              }) {
    binding_.show = [this] { Show(); };
    binding_.store = [this] { binding_.Link().writeText(ValueOf(ItemIndex())); };
}

// Falls back to the item's text one index at a time: with items "Yes" and "No" and the single
// value "S", index 0 gives "S" and index 1 gives "No".
QString DBRadioGroup::ValueOf(int index) {
    if (index < 0) return QString();
    return index < valueList_.size() ? valueList_.at(index) : Items()[index];
}

// Selects the first item whose value equals the field's text, case included; a null field or an
// unknown value selects none.
void DBRadioGroup::Show() {
    data::Field* field = Field();
    int index = -1;
    if (field && !field->IsNull()) {
        const QString value = field->AsString();
        for (int i = 0; i < Items().Count(); ++i) {
            if (ValueOf(i) == value) {
                index = i;
                break;
            }
        }
    }
    // Showing the field is not a click.
    NotifyEvent click = std::move(OnClick);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly
    // before the index changes.
    OnClick = nullptr;
    SetItemIndex(index);
    OnClick = std::move(click);
}

void DBRadioGroup::UserSelected() {
    if (!binding_.BeginEdit()) return;
    binding_.StoreIfModified();
}

// --- DBDateEdit --------------------------------------------------------------------------------

DBDateEdit::DBDateEdit(Component* owner) : FieldBound<DateEdit>(owner) {
    binding_.show = [this] {
        data::Field* field = Field();
        SetDateValue(field && !field->IsNull() ? field->AsDateTime().date() : QDate());
    };
    // An empty edit stores null. Text that is no date throws before anything is written, which
    // leaves the change pending.
    binding_.store = [this] {
        if (IsEmpty()) {
            binding_.Link().writeValue(QVariant());
            return;
        }
        const QDate date = DateValue();
        if (!date.isValid())
            throw core::EConvertError(QStringLiteral("'%1' is not a valid date").arg(Text()));
        // Stores midnight, so a time of day the field held before is not kept.
        binding_.Link().writeValue(QDateTime(date, QTime(0, 0)));
    };
}

void DBDateEdit::UserEdited() {
    DateEdit::UserEdited();
    binding_.BeginEdit();
}

void DBDateEdit::FocusLeaving() {
    DateEdit::FocusLeaving();
    binding_.StoreIfModified();
}

// --- DBNumEdit ---------------------------------------------------------------------------------

DBNumEdit::DBNumEdit(Component* owner) : FieldBound<NumEdit>(owner) {
    // Null shows as blank, not as zero, and `store` turns a blank back into null.
    binding_.show = [this] {
        data::Field* field = Field();
        if (field && !field->IsNull()) {
            SetValue(field->AsFloat());
        } else {
            SetText(QString());
        }
    };
    binding_.store = [this] {
        if (Text().trimmed().isEmpty()) {
            binding_.Link().writeValue(QVariant());
        } else {
            CheckText();  // no number is stored as a zero
            binding_.Link().writeValue(Value());
        }
    };
}

void DBNumEdit::UserEdited() {
    NumEdit::UserEdited();
    binding_.BeginEdit();
}

// The text is checked before the store, so an error raised there leaves the field untouched. A
// blank edit skips the base class's step, since it stands for null and has no number to format.
void DBNumEdit::FocusLeaving() {
    CheckText();
    binding_.StoreIfModified();
    if (!Text().trimmed().isEmpty()) NumEdit::FocusLeaving();
}

// --- DBText ------------------------------------------------------------------------------------

DBText::DBText(Component* owner) : FieldBound<Label>(owner) {
    // No `store` is set, so StoreIfModified() has nothing to run for a label.
    binding_.show = [this] {
        data::Field* field = Field();
        SetCaption(field ? field->DisplayText() : QString());
    };
}

}  // namespace platform::ui
