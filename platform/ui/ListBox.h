#pragma once
// A list of text items the user picks one of (a list of field names, a chosen order).

#include "platform/ui/Control.h"
#include "platform/ui/Strings.h"

#include <QString>

class QListWidget;

namespace platform::ui {

class ListBox : public WinControl {
  public:
    explicit ListBox(Component* owner);
    QString ClassName() const override { return QStringLiteral("TListBox"); }

    // The items; a sorted list keeps them in alphabetical order whatever is added.
    Strings& Items() { return items_; }
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    // The selected item (-1: none).
    int ItemIndex() const;
    void SetItemIndex(int index);

    // The user's double click on an item (the item is selected first).
    void UserDblClickItem(int index);
    // The user's click on an item.
    void UserClickItem(int index);

  private:
    void SetItemsList(QStringList items);
    QListWidget* list_;
    Strings items_;
    bool sorted_ = false;
};

}  // namespace platform::ui
