/*
 * Wraps a single-selection QListWidget, which is the only store of the item texts: items_ reads
 * and replaces them through two callbacks. Replacing them goes through SetItemsList, where sorting
 * is applied. The widget's click signals and the User methods end in FireUserEvent, while
 * SetItemIndex changes the selection without firing an event itself.
 */
#include "platform/ui/ListBox.h"

#include <QListWidget>

namespace platform::ui {

ListBox::ListBox(Component* owner)
    : WinControl(owner, new QListWidget),
      list_(static_cast<QListWidget*>(Widget())),
      items_(
          [this] {
              QStringList list;
              for (int i = 0; i < list_->count(); ++i) list << list_->item(i)->text();
              return list;
          },
          [this](const QStringList& list) { SetItemsList(list); }) {
    SetBounds(0, 0, 121, 97);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    QObject::connect(list_, &QListWidget::itemDoubleClicked, list_,
                     [this](QListWidgetItem*) { FireUserEvent(OnDblClick); });
    QObject::connect(list_, &QListWidget::itemClicked, list_,
                     [this](QListWidgetItem*) { FireUserEvent(OnClick); });
}

// Takes the list by value so that sorting touches only this copy. The earlier selection is lost,
// so ItemIndex gives -1 afterwards.
void ListBox::SetItemsList(QStringList items) {
    if (sorted_) items.sort(Qt::CaseInsensitive);
    list_->clear();
    list_->addItems(items);
    list_->clearSelection();
}

void ListBox::SetSorted(bool sorted) {
    sorted_ = sorted;
    // Turning sorting off leaves the items in their present order.
    if (sorted_) SetItemsList(items_.List());
}

int ListBox::ItemIndex() const {
    // The selected item: the current one that focus alone gives the list does not count.
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? -1 : list_->row(selected.first());
}

void ListBox::SetItemIndex(int index) {
    if (index < 0 || index >= list_->count()) {
        list_->clearSelection();
        return;
    }
    list_->setCurrentRow(index);
    list_->item(index)->setSelected(true);
}

void ListBox::UserClickItem(int index) {
    SetItemIndex(index);
    FireUserEvent(OnClick);
}

void ListBox::UserDblClickItem(int index) {
    SetItemIndex(index);
    FireUserEvent(OnDblClick);
}

}  // namespace platform::ui
