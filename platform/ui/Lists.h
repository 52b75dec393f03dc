#pragma once
// Choice controls (combo box, radio group) and the page control with its tab sheets.

#include "platform/ui/Control.h"
#include "platform/ui/Strings.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

class QButtonGroup;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QStackedWidget;
class QTabBar;

namespace platform::ui {

class ComboBox : public WinControl {
  public:
    explicit ComboBox(Component* owner);
    QString ClassName() const override { return QStringLiteral("TComboBox"); }

    Strings& Items() { return items_; }
    int ItemIndex() const;
    void SetItemIndex(int index);
    QString Text() const;
    // In a drop-down list, selects the item with this text (or none).
    void SetText(const QString& text);
    ComboStyle Style() const { return style_; }
    void SetStyle(ComboStyle style);
    int DropDownCount() const;
    void SetDropDownCount(int count);
    enum CharCase CharCase() const { return charCase_; }
    void SetCharCase(enum CharCase charCase) { charCase_ = charCase; }

    // Runs when the user picks an item or types (not for changes by code).
    NotifyEvent OnChange;
    NotifyEvent OnSelect;

    QWidget* FocusWidget() const override;
    bool FilterChar(QChar& ch) const override;

  protected:
    QComboBox* Combo() const { return combo_; }
    virtual void UserChanged() {}

  private:
    void SetItemsList(const QStringList& items);
    QComboBox* combo_;
    Strings items_;
    ComboStyle style_ = ComboStyle::csDropDown;
    enum CharCase charCase_ = CharCase::ecNormal;
    bool settingItems_ = false;
};

class RadioGroup : public WinControl {
  public:
    explicit RadioGroup(Component* owner);
    QString ClassName() const override { return QStringLiteral("TRadioGroup"); }

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    Strings& Items() { return items_; }
    int ItemIndex() const { return itemIndex_; }
    // Selecting an item by code runs OnClick, as the original platform does.
    void SetItemIndex(int index);
    int Columns() const { return columns_; }
    void SetColumns(int columns);
    // The button of an item (for tests and screenshots).
    QWidget* ItemWidget(int index) const;
    // Buttons[index].Enabled: a disabled item cannot be chosen by the user.
    bool ItemEnabled(int index) const { return !disabledItems_.contains(index); }
    void SetItemEnabled(int index, bool enabled);

  protected:
    virtual void UserSelected() {}

  private:
    void Rebuild(const QStringList& items);
    QSet<int> disabledItems_;
    QGroupBox* box_;
    QGridLayout* grid_;
    QButtonGroup* group_;
    QStringList itemTexts_;
    Strings items_;
    QString caption_;
    int itemIndex_ = -1;
    int columns_ = 1;
};

class PageControl;

class TabSheet : public WinControl {
  public:
    TabSheet(Component* owner, PageControl* pageControl);
    ~TabSheet() override;
    QString ClassName() const override { return QStringLiteral("TTabSheet"); }

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool visible);
    int PageIndex() const;
    PageControl* GetPageControl() const { return pageControl_; }
    bool Showing() const override;

    NotifyEvent OnShow;

  private:
    friend class PageControl;
    PageControl* pageControl_;
    QString caption_;
    bool tabVisible_ = true;
};

class PageControl : public WinControl {
  public:
    explicit PageControl(Component* owner);
    ~PageControl() override;
    QString ClassName() const override { return QStringLiteral("TPageControl"); }

    int PageCount() const { return static_cast<int>(pages_.size()); }
    TabSheet* Pages(int index) const { return pages_.at(static_cast<size_t>(index)); }
    TabSheet* ActivePage() const { return active_; }
    void SetActivePage(TabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    // The tab bar is shown while some sheet has a visible tab.
    bool TabsShown() const;

    // Runs when the user picks another tab (OnChanging may refuse it).
    NotifyEvent OnChange;
    std::function<void(Component* sender, bool& allowChange)> OnChanging;

    QWidget* ClientWidget() const override;
    // The user clicking the tab of a sheet (used by the tab bar and by tests).
    void UserSelectTab(TabSheet* page);

  private:
    friend class TabSheet;
    void AddPage(TabSheet* page);
    void RemovePage(TabSheet* page);
    void RebuildTabs();
    QTabBar* tabs_;
    QStackedWidget* stack_;
    std::vector<TabSheet*> pages_;
    TabSheet* active_ = nullptr;
    bool rebuilding_ = false;
};

}  // namespace platform::ui
