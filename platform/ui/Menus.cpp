/*
 * Keeps trees of menu items as plain data and builds a new QMenu from them for each display. Links
 * run both ways without ownership: a menu or parent item lists its items, an item points back, and
 * the destructors clear these links on the other side. Shortcuts are found by FindShortCut walking
 * the same trees; the QMenu only shows their text.
 */
#include "platform/ui/Menus.h"

#include "platform/ui/Application.h"
#include "platform/ui/Keys.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPoint>

#include <algorithm>

namespace platform::ui {

MenuItem::MenuItem(Component* owner) : Component(owner) {}

MenuItem::~MenuItem() {
    for (MenuItem* item : items_) item->parentItem_ = nullptr;
    if (parentItem_) parentItem_->Remove(this);
    if (menu_) menu_->Remove(this);
}

void MenuItem::Add(MenuItem* item) {
    if (!item || item == this) return;
    items_.push_back(item);
    item->parentItem_ = this;
}

void MenuItem::Remove(MenuItem* item) {
    items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
    if (item && item->parentItem_ == this) item->parentItem_ = nullptr;
}

void MenuItem::Click() {
    if (!enabled_) return;
    if (OnClick) OnClick(this);
}

// Searches depth first and returns the first match. A hidden item hides its whole subtree, while a
// disabled one is passed over itself but its sub-items are still searched.
MenuItem* MenuItem::FindShortCut(ShortCutValue shortCut) {
    if (!visible_) return nullptr;
    if (shortCut_ == shortCut && enabled_) return this;
    for (MenuItem* item : items_) {
        if (MenuItem* found = item->FindShortCut(shortCut)) return found;
    }
    return nullptr;
}

PopupMenu::PopupMenu(Component* owner) : Component(owner) {}

PopupMenu::~PopupMenu() {
    for (MenuItem* item : items_) item->menu_ = nullptr;
}

void PopupMenu::Add(MenuItem* item) {
    if (!item) return;
    items_.push_back(item);
    item->menu_ = this;
}

void PopupMenu::Remove(MenuItem* item) {
    items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
    if (item && item->menu_ == this) item->menu_ = nullptr;
}

MenuItem* PopupMenu::FindShortCut(ShortCutValue shortCut) const {
    // Items without a shortcut hold 0, so a search for 0 would match the first enabled, visible
    // one of them.
    if (shortCut == 0) return nullptr;
    for (MenuItem* item : items_) {
        if (MenuItem* found = item->FindShortCut(shortCut)) return found;
    }
    return nullptr;
}

namespace {

void Fill(QMenu* menu, const std::vector<MenuItem*>& items) {
    for (MenuItem* item : items) {
        if (!item->Visible()) continue;
        if (item->IsLine()) {
            menu->addSeparator();
            continue;
        }
        if (item->Count() > 0) {
            QMenu* sub = menu->addMenu(item->Caption());
            std::vector<MenuItem*> children;
            for (int i = 0; i < item->Count(); ++i) children.push_back(item->Items(i));
            Fill(sub, children);
            continue;
        }
        QAction* action = menu->addAction(item->Caption());
        action->setEnabled(item->Enabled());
        // Checkable only while checked, so that unchecked items look like plain ones.
        action->setCheckable(item->Checked());
        action->setChecked(item->Checked());
        // Shown beside the caption only; the form's key dispatch runs the shortcut.
        const QString shortCutText = ShortCutToText(item->ShortCut());
        if (!shortCutText.isEmpty())
            action->setText(item->Caption() + QLatin1Char('\t') + shortCutText);
        QObject::connect(action, &QAction::triggered, menu,
                         [item] { Application().Guard([item] { item->Click(); }); });
    }
}

}  // namespace

void PopupMenu::Popup(int x, int y) {
    // Runs before Fill, so a handler can still change captions, states or items for this display.
    if (OnPopup) Application().Guard([this] { OnPopup(this); });
    QMenu menu;
    Fill(&menu, items_);
    // exec returns only after the menu closes, so the local QMenu lives as long as it is on
    // screen.
    menu.exec(QPoint(x, y));
}

}  // namespace platform::ui
