/*
 * Declares controls that hold or decorate others, each a thin shell over one Qt widget that it
 * passes to its base class. Apart from ToolBar, which keeps its row layout, they hold a typed
 * pointer to that widget for their setters. Panel, ToolBar and GroupBox are window controls, so
 * they can be the parent of other controls and have a place in the tab order; the rest are plain
 * controls and have neither.
 */
#pragma once
// Containers and decoration: panels, tool bars, group boxes, bevels, labels, images, progress
// bars and status bars.

#include "platform/ui/Control.h"

#include <QString>

// Forward declarations suffice, because the header holds nothing but pointers to these types.
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QProgressBar;

namespace platform::ui {

class Panel : public WinControl {
  public:
    explicit Panel(Component* owner);
    QString ClassName() const override { return QStringLiteral("TPanel"); }

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    BevelKind BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(BevelKind bevel);

  private:
    // The same object as Widget(), kept under its Qt type; Control deletes it.
    QFrame* frame_;
    // Created by the first SetCaption, so a panel without a caption has none.
    QLabel* captionLabel_ = nullptr;
    QString caption_;
    BevelKind bevelOuter_ = BevelKind::bvRaised;
};

// Holds its buttons left to right in the order they are put on it.
class ToolBar : public WinControl {
  public:
    explicit ToolBar(Component* owner);
    QString ClassName() const override { return QStringLiteral("TToolBar"); }
    // A divider after the buttons placed so far.
    void AddSeparator();

  protected:
    void ChildAdded(Control* child) override;
    void ChildRemoved(Control* child) override;

  private:
    // Its last item is a stretch, which insertions must stay in front of.
    QHBoxLayout* row_;
};

class GroupBox : public WinControl {
  public:
    explicit GroupBox(Component* owner);
    QString ClassName() const override { return QStringLiteral("TGroupBox"); }
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

  private:
    QGroupBox* box_;
    QString caption_;
};

class Bevel : public Control {
  public:
    explicit Bevel(Component* owner);
    QString ClassName() const override { return QStringLiteral("TBevel"); }
    BevelShape Shape() const { return shape_; }
    // Top and bottom lines look alike, as do left and right ones.
    void SetShape(BevelShape shape);

  private:
    QFrame* frame_;
    BevelShape shape_ = BevelShape::bsBox;
};

class Label : public Control {
  public:
    explicit Label(Component* owner);
    QString ClassName() const override { return QStringLiteral("TLabel"); }

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    // The method hides the type of the same name, so the type needs the enum keyword here.
    enum Alignment Alignment() const { return alignment_; }
    void SetAlignment(enum Alignment alignment);
    bool WordWrap() const;
    void SetWordWrap(bool wrap);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    // The control that an accelerator (&) of the caption focuses.
    void SetFocusControl(Control* control);

  private:
    QLabel* label_;
    QString caption_;
    enum Alignment alignment_ = Alignment::taLeftJustify;
    // Matches QLabel, which does not fill its background by default.
    bool transparent_ = true;
};

class Image : public Control {
  public:
    explicit Image(Component* owner);
    QString ClassName() const override { return QStringLiteral("TImage"); }
    // Loads the picture from a file; false when it cannot be read.
    bool LoadFromFile(const QString& path);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    // True until a picture has been loaded.
    bool Empty() const;

  private:
    QLabel* label_;
    bool stretch_ = false;
};

class ProgressBar : public Control {
  public:
    explicit ProgressBar(Component* owner);
    QString ClassName() const override { return QStringLiteral("TProgressBar"); }
    int Min() const;
    int Max() const;
    int Position() const;
    void SetMin(int value);
    void SetMax(int value);
    void SetPosition(int value);
    // The result is clamped to Min and Max, and a negative delta steps back.
    void StepBy(int delta) { SetPosition(Position() + delta); }

  private:
    QProgressBar* bar_;
};

class StatusBar : public Control {
  public:
    explicit StatusBar(Component* owner);
    QString ClassName() const override { return QStringLiteral("TStatusBar"); }
    QString SimpleText() const { return text_; }
    void SetSimpleText(const QString& text);

  private:
    QLabel* label_;
    QString text_;
};

}  // namespace platform::ui
