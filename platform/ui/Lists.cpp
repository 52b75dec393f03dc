/*
 * Puts combo boxes, radio groups and tabbed pages on top of Qt widgets, keeping user actions apart
 * from changes by code. The combo box leaves its items in the Qt widget, while the radio group
 * keeps its own texts and index and recreates its buttons from them. A tab sheet registers itself
 * with its page control when constructed and leaves it when destroyed; the page control holds the
 * sheet order and the active sheet, and RebuildTabs brings the tab bar and the stack in line with
 * them after each change.
 */
#include "platform/ui/Lists.h"

#include "platform/ui/Application.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace platform::ui {

ComboBox::ComboBox(Component* owner)
    : WinControl(owner, new QComboBox),
      combo_(static_cast<QComboBox*>(Widget())),
      items_(
          [this] {
              QStringList list;
              for (int i = 0; i < combo_->count(); ++i) list << combo_->itemText(i);
              return list;
          },
          [this](const QStringList& list) { SetItemsList(list); }) {
    SetStyle(ComboStyle::csDropDown);
    SetBounds(0, 0, 145, 21);
    // activated reports a choice by the user and not setCurrentIndex, so changes by code stay
    // silent.
    QObject::connect(combo_, &QComboBox::activated, combo_, [this](int) {
        UserChanged();
        FireUserEvent(OnSelect);
        FireUserEvent(OnChange);
    });
}

void ComboBox::SetItemsList(const QStringList& items) {
    // clear also empties the edit line, so the typed text is saved here and put back below. Adding
    // items to an empty combo makes the first one current, hence the reset to -1.
    const QString text = combo_->currentText();
    const QScopedValueRollback setting(settingItems_, true);
    combo_->clear();
    combo_->addItems(items);
    if (style_ == ComboStyle::csDropDown) {
        combo_->setCurrentIndex(-1);
        combo_->setEditText(text);
    } else {
        combo_->setCurrentIndex(-1);
    }
}

void ComboBox::SetStyle(ComboStyle style) {
    style_ = style;
    combo_->setEditable(style == ComboStyle::csDropDown);
    // A line edit exists only while the combo is editable, so this must follow setEditable.
    // textEdited reports typing but not setEditText.
    if (QLineEdit* edit = combo_->lineEdit()) {
        QObject::connect(edit, &QLineEdit::textEdited, combo_, [this](const QString&) {
            UserChanged();
            FireUserEvent(OnChange);
        });
    }
    combo_->setCurrentIndex(-1);
}

int ComboBox::ItemIndex() const {
    if (style_ == ComboStyle::csDropDown) {
        // An edited text that matches no item has no index.
        const int index = combo_->currentIndex();
        // Picking "A" and then typing "AB" can leave the current index on "A"; the texts differ,
        // so the result is -1.
        if (index >= 0 && combo_->itemText(index) != combo_->currentText()) return -1;
        return index;
    }
    return combo_->currentIndex();
}

void ComboBox::SetItemIndex(int index) {
    if (index < -1 || index >= combo_->count()) index = -1;
    combo_->setCurrentIndex(index);
    if (index < 0 && combo_->isEditable()) combo_->setEditText(QString());
}

QString ComboBox::Text() const {
    return combo_->currentText();
}

void ComboBox::SetText(const QString& text) {
    if (style_ == ComboStyle::csDropDown) {
        // Matching ignores case. With an item "SP", the text "sp" selects it and setEditText then
        // restores the casing given, so the index must be set first.
        const int index = combo_->findText(text, Qt::MatchFixedString);
        combo_->setCurrentIndex(index);
        combo_->setEditText(text);
    } else {
        combo_->setCurrentIndex(combo_->findText(text, Qt::MatchFixedString));
    }
}

int ComboBox::DropDownCount() const {
    return combo_->maxVisibleItems();
}
void ComboBox::SetDropDownCount(int count) {
    combo_->setMaxVisibleItems(count);
}

QWidget* ComboBox::FocusWidget() const {
    return combo_;
}

bool ComboBox::FilterChar(QChar& ch) const {
    if (charCase_ == CharCase::ecUpperCase) ch = ch.toUpper();
    if (charCase_ == CharCase::ecLowerCase) ch = ch.toLower();
    return true;
}

// ---------------------------------------------------------------------------------------------

RadioGroup::RadioGroup(Component* owner)
    : WinControl(owner, new QGroupBox),
      box_(static_cast<QGroupBox*>(Widget())),
      grid_(new QGridLayout(box_)),
      group_(new QButtonGroup(box_)),
      items_([this] { return itemTexts_; }, [this](const QStringList& list) { Rebuild(list); }) {
    SetBounds(0, 0, 185, 105);
    group_->setExclusive(true);
    // setChecked does not emit idClicked, so Rebuild and SetItemIndex do not come through here.
    // itemIndex_ is updated before the handlers run so that they read the new choice.
    QObject::connect(group_, &QButtonGroup::idClicked, box_, [this](int id) {
        itemIndex_ = id;
        UserSelected();
        UserClick();
    });
}

void RadioGroup::SetCaption(const QString& caption) {
    caption_ = caption;
    box_->setTitle(caption);
}

// Replaces every button, using the item's index as the button id, and keeps the selection if that
// index still exists. Disabled indexes are kept too and apply to whatever item takes the position.
void RadioGroup::Rebuild(const QStringList& items) {
    for (QAbstractButton* button : group_->buttons()) {
        group_->removeButton(button);
        delete button;
    }
    itemTexts_ = items;
    const int columns = std::max(1, columns_);
    // Rounds up, and items fill each column from the top: 5 items in 2 columns give (5 + 1) / 2 =
    // 3 rows, and index 4 lands in row 1, column 1.
    const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), box_);
        button->setFocusPolicy(Qt::StrongFocus);
        group_->addButton(button, i);
        grid_->addWidget(button, rows > 0 ? i % rows : 0, rows > 0 ? i / rows : 0);
        button->setEnabled(ItemEnabled(i));
    }
    if (itemIndex_ >= items.size()) itemIndex_ = -1;
    if (itemIndex_ >= 0) group_->button(itemIndex_)->setChecked(true);
}

void RadioGroup::SetItemIndex(int index) {
    if (index < -1 || index >= itemTexts_.size()) index = -1;
    if (index == itemIndex_) return;
    itemIndex_ = index;
    if (index >= 0) {
        group_->button(index)->setChecked(true);
    } else if (QAbstractButton* checked = group_->checkedButton()) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for a
        // moment.
        group_->setExclusive(false);
        checked->setChecked(false);
        group_->setExclusive(true);
    }
    Click();
}

void RadioGroup::SetColumns(int columns) {
    columns_ = std::max(1, columns);
    Rebuild(itemTexts_);
}

QWidget* RadioGroup::ItemWidget(int index) const {
    return group_->button(index);
}

// The index is remembered even when no such item exists yet; Rebuild applies it once the button is
// made.
void RadioGroup::SetItemEnabled(int index, bool enabled) {
    if (enabled)
        disabledItems_.remove(index);
    else
        disabledItems_.insert(index);
    if (QAbstractButton* button = group_->button(index)) button->setEnabled(enabled);
}

// ---------------------------------------------------------------------------------------------

TabSheet::TabSheet(Component* owner, PageControl* pageControl)
    : WinControl(owner, new QWidget), pageControl_(pageControl) {
    SetTabStop(false);
    Widget()->setFocusPolicy(Qt::NoFocus);
    InstallAlignLayout();
    if (pageControl_) {
        SetParent(pageControl_);
        pageControl_->AddPage(this);
    }
}

// pageControl_ is already null when the page control was destroyed first, so nothing is called on
// it.
TabSheet::~TabSheet() {
    if (pageControl_) pageControl_->RemovePage(this);
}

void TabSheet::SetCaption(const QString& caption) {
    caption_ = caption;
    if (pageControl_) pageControl_->RebuildTabs();
}

void TabSheet::SetTabVisible(bool visible) {
    tabVisible_ = visible;
    if (pageControl_) pageControl_->RebuildTabs();
}

// Counts sheets with hidden tabs too, so the result may differ from the tab's position in the bar.
int TabSheet::PageIndex() const {
    if (!pageControl_) return -1;
    const auto& pages = pageControl_->pages_;
    auto it = std::find(pages.begin(), pages.end(), this);
    return it == pages.end() ? -1 : static_cast<int>(it - pages.begin());
}

bool TabSheet::Showing() const {
    return Visible() && pageControl_ && pageControl_->ActivePage() == this &&
           pageControl_->Showing();
}

PageControl::PageControl(Component* owner) : WinControl(owner, new QWidget) {
    SetTabStop(false);
    Widget()->setFocusPolicy(Qt::NoFocus);
    auto* column = new QVBoxLayout(Widget());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    tabs_ = new QTabBar(Widget());
    tabs_->setFocusPolicy(Qt::TabFocus);
    stack_ = new QStackedWidget(Widget());
    stack_->setFrameStyle(QFrame::StyledPanel);
    column->addWidget(tabs_);
    column->addWidget(stack_, 1);
    SetBounds(0, 0, 289, 193);
    QObject::connect(tabs_, &QTabBar::tabBarClicked, tabs_, [this](int index) {
        if (rebuilding_ || index < 0) return;
        const auto page = static_cast<size_t>(tabs_->tabData(index).toInt());
        if (page < pages_.size()) UserSelectTab(pages_[page]);
    });
}

PageControl::~PageControl() {
    // The sheets go with the base class; they must not call back into this part of the object.
    for (TabSheet* page : pages_) page->pageControl_ = nullptr;
    pages_.clear();
    active_ = nullptr;
}

QWidget* PageControl::ClientWidget() const {
    return stack_;
}

void PageControl::AddPage(TabSheet* page) {
    pages_.push_back(page);
    stack_->addWidget(page->Widget());
    if (!active_) active_ = page;
    RebuildTabs();
}

// Removing the active sheet makes the first remaining one active, without running OnShow or
// OnChange.
void PageControl::RemovePage(TabSheet* page) {
    pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
    if (active_ == page) active_ = pages_.empty() ? nullptr : pages_.front();
    page->pageControl_ = nullptr;
    RebuildTabs();
}

bool PageControl::TabsShown() const {
    return std::any_of(pages_.begin(), pages_.end(), [](TabSheet* p) { return p->TabVisible(); });
}

void PageControl::RebuildTabs() {
    const QScopedValueRollback rebuilding(rebuilding_, true);
    while (tabs_->count() > 0) tabs_->removeTab(0);
    int current = -1;
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (!pages_[i]->TabVisible()) continue;
        const int index = tabs_->addTab(pages_[i]->Caption());
        // Hidden tabs are skipped, so each tab carries its sheet's index in pages_: with the
        // second of three sheets hidden, tab 1 carries 2.
        tabs_->setTabData(index, static_cast<int>(i));
        if (pages_[i] == active_) current = index;
    }
    if (current >= 0) tabs_->setCurrentIndex(current);
    tabs_->setVisible(TabsShown());
    // Follows active_ rather than the tab bar, so an active sheet with a hidden tab is still
    // displayed.
    if (active_ && active_->Widget()) stack_->setCurrentWidget(active_->Widget());
}

// Ignores a sheet of another page control. Null is accepted and leaves no active sheet, though the
// stack keeps its present page. OnShow runs last, so its handler sees the new state, and it runs
// even if the sheet was active already.
void PageControl::SetActivePage(TabSheet* page) {
    if (page && page->pageControl_ != this) return;
    active_ = page;
    RebuildTabs();
    if (page && page->OnShow) page->OnShow(page);
}

int PageControl::ActivePageIndex() const {
    return active_ ? active_->PageIndex() : -1;
}

void PageControl::SetActivePageIndex(int index) {
    if (index >= 0 && index < PageCount()) SetActivePage(pages_[static_cast<size_t>(index)]);
}

void PageControl::UserSelectTab(TabSheet* page) {
    if (!page || page == active_ || !page->TabVisible() || !Enabled()) {
        RebuildTabs();
        return;
    }
    Application().Guard([&] {
        // Starts as true, so a handler that leaves it alone accepts the change. The sheet's OnShow
        // then runs before OnChange, and an exception in an earlier handler skips what follows.
        bool allow = true;
        if (OnChanging) OnChanging(this, allow);
        if (!allow) {
            RebuildTabs();
            return;
        }
        SetActivePage(page);
        if (OnChange) OnChange(this);
    });
}

}  // namespace platform::ui
