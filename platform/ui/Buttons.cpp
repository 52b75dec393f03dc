/*
 * Wraps Qt's button widgets as controls. A click by the user arrives through Qt's clicked signal
 * at UserClick, which guards Click against exceptions; code that calls Click or SetChecked runs
 * the same handler unguarded. Captions and flags are kept beside the widget, while the tick of
 * check boxes and radio buttons is read from Qt.
 */
#include "platform/ui/Buttons.h"

#include "platform/ui/Form.h"

#include <QCheckBox>
#include <QIcon>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace platform::ui {

Button::Button(Component* owner)
    : WinControl(owner, new QPushButton), button_(static_cast<QPushButton*>(Widget())) {
    // Otherwise a dialog could make a button the default by itself when it gets the focus.
    button_->setAutoDefault(false);
    QObject::connect(button_, &QPushButton::clicked, button_, [this] { UserClick(); });
}

void Button::SetCaption(const QString& caption) {
    caption_ = caption;
    button_->setText(caption);
}

void Button::SetDefault(bool isDefault) {
    default_ = isDefault;
    button_->setDefault(isDefault);
}

void Button::Click() {
    // Set before OnClick runs, so the handler can still put another result in the form.
    if (Form* form = ParentForm()) form->SetModalResult(modalResult_);
    WinControl::Click();
}

SpeedButton::SpeedButton(Component* owner)
    : Control(owner, new QToolButton), button_(static_cast<QToolButton*>(Widget())) {
    button_->setAutoRaise(true);
    button_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button_->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button_, &QToolButton::clicked, button_, [this] { UserClick(); });
}

void SpeedButton::SetCaption(const QString& caption) {
    caption_ = caption;
    button_->setText(caption);
}

void SpeedButton::SetFlat(bool flat) {
    flat_ = flat;
    button_->setAutoRaise(flat);
}

void SpeedButton::SetDown(bool down) {
    down_ = down;
    // Qt ignores setChecked on a button that is not checkable, so this comes first; turning it off
    // also clears the checked state.
    button_->setCheckable(down);
    button_->setChecked(down);
}

void SpeedButton::SetGlyph(const QString& imagePath) {
    button_->setIcon(QIcon(imagePath));
}

CheckBox::CheckBox(Component* owner)
    : WinControl(owner, new QCheckBox), box_(static_cast<QCheckBox*>(Widget())) {
    QObject::connect(box_, &QCheckBox::clicked, box_, [this] { UserClick(); });
}

void CheckBox::SetCaption(const QString& caption) {
    caption_ = caption;
    box_->setText(caption);
}

bool CheckBox::Checked() const {
    return box_->isChecked();
}

void CheckBox::SetChecked(bool checked) {
    if (box_->isChecked() == checked) return;
    box_->setChecked(checked);
    // setChecked does not emit clicked, so the handler is called here and runs once.
    Click();
}

RadioButton::RadioButton(Component* owner)
    : WinControl(owner, new QRadioButton), button_(static_cast<QRadioButton*>(Widget())) {
    QObject::connect(button_, &QRadioButton::clicked, button_, [this] { UserClick(); });
}

void RadioButton::SetCaption(const QString& caption) {
    caption_ = caption;
    button_->setText(caption);
}

bool RadioButton::Checked() const {
    return button_->isChecked();
}

void RadioButton::SetChecked(bool checked) {
    if (button_->isChecked() == checked) return;
    button_->setChecked(checked);
    // Unchecking stays quiet.
    if (checked) Click();
}

}  // namespace platform::ui
