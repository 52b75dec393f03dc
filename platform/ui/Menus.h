#pragma once
// Pop-up menus and menu items. A form's pop-up menu (and that of a control and its parents)
// supplies keyboard shortcuts that act while any control inside has the focus.

#include "platform/ui/Component.h"
#include "platform/ui/Control.h"
#include "platform/ui/Types.h"

#include <QString>

#include <vector>

namespace platform::ui {

class PopupMenu;

class MenuItem : public Component {
  public:
    explicit MenuItem(Component* owner);
    ~MenuItem() override;

    QString ClassName() const override { return QStringLiteral("TMenuItem"); }

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption) { caption_ = caption; }
    bool IsLine() const { return caption_ == QLatin1String("-"); }
    ShortCutValue ShortCut() const { return shortCut_; }
    void SetShortCut(ShortCutValue shortCut) { shortCut_ = shortCut; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked) { checked_ = checked; }
    QString Hint() const { return hint_; }
    void SetHint(const QString& hint) { hint_ = hint; }

    // Sub-items (not owned: the form owns every item).
    void Add(MenuItem* item);
    void Remove(MenuItem* item);
    int Count() const { return static_cast<int>(items_.size()); }
    MenuItem* Items(int index) const { return items_.at(static_cast<size_t>(index)); }
    MenuItem* ParentItem() const { return parentItem_; }

    NotifyEvent OnClick;
    // Runs OnClick as code does (errors reach the caller); nothing happens when disabled.
    void Click();

    // The enabled, visible item (this or below) with the shortcut, or nullptr.
    MenuItem* FindShortCut(ShortCutValue shortCut);

  private:
    friend class PopupMenu;
    QString caption_;
    QString hint_;
    ShortCutValue shortCut_ = 0;
    bool enabled_ = true;
    bool visible_ = true;
    bool checked_ = false;
    std::vector<MenuItem*> items_;
    MenuItem* parentItem_ = nullptr;
    PopupMenu* menu_ = nullptr;
};

class PopupMenu : public Component {
  public:
    explicit PopupMenu(Component* owner);
    ~PopupMenu() override;

    QString ClassName() const override { return QStringLiteral("TPopupMenu"); }

    void Add(MenuItem* item);
    void Remove(MenuItem* item);
    int Count() const { return static_cast<int>(items_.size()); }
    MenuItem* Items(int index) const { return items_.at(static_cast<size_t>(index)); }

    // The enabled and visible item with this shortcut, or nullptr.
    MenuItem* FindShortCut(ShortCutValue shortCut) const;

    // Shows the menu at a screen position and runs the chosen item (in a window).
    void Popup(int x, int y);
    NotifyEvent OnPopup;

  private:
    std::vector<MenuItem*> items_;
};

}  // namespace platform::ui
