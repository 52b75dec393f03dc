/*
 * Gives panels, tool bars, group boxes and simple decoration their Qt widgets and default looks.
 * Panel and GroupBox install an AlignLayout for their children, while ToolBar puts its children in
 * a row of its own through ChildAdded and ChildRemoved. Panel and Label keep the caption as given
 * and pass it through PlainCaption where Qt would print the ampersands. Default sizes and docking
 * are set in the constructors, before the control has a parent.
 */
#include "platform/ui/Containers.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>

namespace platform::ui {

namespace {

// A caption with accelerators ("&Sair") as plain text ("Sair"); "&&" stays one ampersand.
QString PlainCaption(const QString& caption) {
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            // Looks one character ahead: "Fish && &Chips" gives "Fish & Chips", and a single & at
            // the end is dropped.
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += caption.at(i);
    }
    return out;
}

// A panel's frame keeps its centred caption as large as itself.
class PanelFrame : public QFrame {
  public:
    // Null until the panel gets its first caption; Qt frees the label with the frame.
    QLabel* caption = nullptr;

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QFrame::resizeEvent(event);
        if (caption) caption->setGeometry(rect());
    }
};

}  // namespace

Panel::Panel(Component* owner)
    : WinControl(owner, new PanelFrame), frame_(static_cast<QFrame*>(Widget())) {
    SetTabStop(false);
    // Takes back the strong focus policy that WinControl's constructor has just set.
    frame_->setFocusPolicy(Qt::NoFocus);
    SetBevelOuter(BevelKind::bvRaised);
    InstallAlignLayout();
    SetBounds(0, 0, 185, 41);
}

void Panel::SetCaption(const QString& caption) {
    caption_ = caption;
    if (!captionLabel_) {
        captionLabel_ = new QLabel(frame_);
        captionLabel_->setAlignment(Qt::AlignCenter);
        // Lets clicks on the caption reach the panel beneath.
        captionLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
        static_cast<PanelFrame*>(frame_)->caption = captionLabel_;
    }
    captionLabel_->setText(PlainCaption(caption));
    // resizeEvent acts on later size changes, so the present size is applied here; lower() then
    // keeps the caption behind the child controls.
    captionLabel_->setGeometry(frame_->rect());
    captionLabel_->lower();
    captionLabel_->setVisible(!caption.isEmpty());
}

void Panel::SetBevelOuter(BevelKind bevel) {
    bevelOuter_ = bevel;
    switch (bevel) {
        case BevelKind::bvNone:
        case BevelKind::bvSpace:
            frame_->setFrameStyle(QFrame::NoFrame);
            break;
        case BevelKind::bvLowered:
            frame_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            break;
        case BevelKind::bvRaised:
            frame_->setFrameStyle(QFrame::Panel | QFrame::Raised);
            break;
    }
}

ToolBar::ToolBar(Component* owner) : WinControl(owner, new QWidget) {
    SetTabStop(false);
    Widget()->setFocusPolicy(Qt::NoFocus);
    row_ = new QHBoxLayout(Widget());
    row_->setContentsMargins(2, 2, 2, 2);
    row_->setSpacing(1);
    // The stretch stays the last item and pushes the buttons to the left.
    row_->addStretch(1);
    SetAlign(Align::alTop);
    SetHeight(29);
}

void ToolBar::ChildAdded(Control* child) {
    // Inserts before the stretch: with two buttons the row counts 3 items, so the new one goes to
    // index 2.
    if (child->Widget()) row_->insertWidget(row_->count() - 1, child->Widget());
}

void ToolBar::ChildRemoved(Control* child) {
    if (child->Widget()) row_->removeWidget(child->Widget());
}

void ToolBar::AddSeparator() {
    // A bare Qt frame without a Control; the tool bar's widget owns it.
    auto* line = new QFrame(Widget());
    line->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    row_->insertWidget(row_->count() - 1, line);
}

GroupBox::GroupBox(Component* owner)
    : WinControl(owner, new QGroupBox), box_(static_cast<QGroupBox*>(Widget())) {
    SetTabStop(false);
    box_->setFocusPolicy(Qt::NoFocus);
    InstallAlignLayout();
    SetBounds(0, 0, 185, 105);
}

void GroupBox::SetCaption(const QString& caption) {
    caption_ = caption;
    box_->setTitle(caption);
}

Bevel::Bevel(Component* owner)
    : Control(owner, new QFrame), frame_(static_cast<QFrame*>(Widget())) {
    SetShape(BevelShape::bsBox);
}

void Bevel::SetShape(BevelShape shape) {
    shape_ = shape;
    switch (shape) {
        case BevelShape::bsTopLine:
        case BevelShape::bsBottomLine:
            frame_->setFrameStyle(QFrame::HLine | QFrame::Sunken);
            break;
        case BevelShape::bsLeftLine:
        case BevelShape::bsRightLine:
            frame_->setFrameStyle(QFrame::VLine | QFrame::Sunken);
            break;
        case BevelShape::bsSpacer:
            frame_->setFrameStyle(QFrame::NoFrame);
            break;
        case BevelShape::bsBox:
        case BevelShape::bsFrame:
            frame_->setFrameStyle(QFrame::Box | QFrame::Sunken);
            break;
    }
}

Label::Label(Component* owner)
    : Control(owner, new QLabel), label_(static_cast<QLabel*>(Widget())) {
    // Keeps markup in a caption from being taken for rich text.
    label_->setTextFormat(Qt::PlainText);
}

void Label::SetCaption(const QString& caption) {
    caption_ = caption;
    // With a buddy, QLabel itself turns & into an accelerator; without one it would print it, so
    // it is taken out.
    label_->setText(label_->buddy() ? caption : PlainCaption(caption));
    // New text may change the size hint, on which the layout depends when no size is set.
    RelayoutParent();
}

void Label::SetAlignment(enum Alignment alignment) {
    alignment_ = alignment;
    Qt::Alignment a = Qt::AlignVCenter;
    switch (alignment) {
        case Alignment::taLeftJustify:
            a |= Qt::AlignLeft;
            break;
        case Alignment::taRightJustify:
            a |= Qt::AlignRight;
            break;
        case Alignment::taCenter:
            a |= Qt::AlignHCenter;
            break;
    }
    label_->setAlignment(a);
}

bool Label::WordWrap() const {
    return label_->wordWrap();
}
void Label::SetWordWrap(bool wrap) {
    label_->setWordWrap(wrap);
}

void Label::SetTransparent(bool transparent) {
    transparent_ = transparent;
    label_->setAutoFillBackground(!transparent);
}

void Label::SetFocusControl(Control* control) {
    label_->setBuddy(control ? control->FocusWidget() : nullptr);
    // The text depends on whether there is a buddy, so it is set again once the buddy is in place.
    SetCaption(caption_);
}

Image::Image(Component* owner)
    : Control(owner, new QLabel), label_(static_cast<QLabel*>(Widget())) {}

bool Image::LoadFromFile(const QString& path) {
    QPixmap pixmap;
    // A failed load leaves the previous picture showing.
    if (!pixmap.load(path)) return false;
    label_->setPixmap(pixmap);
    return true;
}

void Image::SetStretch(bool stretch) {
    stretch_ = stretch;
    label_->setScaledContents(stretch);
}

bool Image::Empty() const {
    return label_->pixmap().isNull();
}

ProgressBar::ProgressBar(Component* owner)
    : Control(owner, new QProgressBar), bar_(static_cast<QProgressBar*>(Widget())) {
    bar_->setRange(0, 100);
    // Qt's bar has no valid value before the first setValue; without this, Position would start at
    // -1.
    bar_->setValue(0);
}

int ProgressBar::Min() const {
    return bar_->minimum();
}
int ProgressBar::Max() const {
    return bar_->maximum();
}
int ProgressBar::Position() const {
    return bar_->value();
}
void ProgressBar::SetMin(int value) {
    bar_->setMinimum(value);
}
void ProgressBar::SetMax(int value) {
    bar_->setMaximum(value);
}
void ProgressBar::SetPosition(int value) {
    // QProgressBar ignores values outside its range, so without the clamp a StepBy(10) from 95
    // would stay at 95 and not end at 100.
    bar_->setValue(std::clamp(value, bar_->minimum(), bar_->maximum()));
}

StatusBar::StatusBar(Component* owner)
    : Control(owner, new QLabel), label_(static_cast<QLabel*>(Widget())) {
    label_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SetAlign(Align::alBottom);
    SetHeight(19);
}

void StatusBar::SetSimpleText(const QString& text) {
    text_ = text;
    label_->setText(text);
}

}  // namespace platform::ui
