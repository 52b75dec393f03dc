#pragma once
// Push buttons, speed buttons (which never take the focus, so an edit keeps it while one is
// clicked), check boxes and radio buttons.

#include "platform/ui/Control.h"

#include <QString>

class QPushButton;
class QToolButton;
class QCheckBox;
class QRadioButton;

namespace platform::ui {

class Button : public WinControl {
  public:
    explicit Button(Component* owner);
    QString ClassName() const override { return QStringLiteral("TButton"); }

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    // The modal result this button gives its form when clicked.
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }
    // Enter clicks the default button, Esc the cancel button.
    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool cancel) { cancel_ = cancel; }

    void Click() override;

  private:
    QPushButton* button_;
    QString caption_;
    int modalResult_ = 0;
    bool default_ = false;
    bool cancel_ = false;
};

class SpeedButton : public Control {
  public:
    explicit SpeedButton(Component* owner);
    QString ClassName() const override { return QStringLiteral("TSpeedButton"); }

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);
    bool Down() const { return down_; }
    void SetDown(bool down);
    // Loads the glyph shown left of the caption.
    void SetGlyph(const QString& imagePath);

  private:
    QToolButton* button_;
    QString caption_;
    bool flat_ = true;
    bool down_ = false;
};

class CheckBox : public WinControl {
  public:
    explicit CheckBox(Component* owner);
    QString ClassName() const override { return QStringLiteral("TCheckBox"); }

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool Checked() const;
    // A change of the tick runs OnClick, as a click does (errors reach the caller).
    void SetChecked(bool checked);

  protected:
    QCheckBox* box_;

  private:
    QString caption_;
};

class RadioButton : public WinControl {
  public:
    explicit RadioButton(Component* owner);
    QString ClassName() const override { return QStringLiteral("TRadioButton"); }

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool Checked() const;
    // Checking the button runs OnClick (errors reach the caller).
    void SetChecked(bool checked);

  private:
    QRadioButton* button_;
    QString caption_;
};

}  // namespace platform::ui
