#pragma once
// Places a container's child widgets the way the system's forms describe them: docked to an
// edge or filling the rest (Align), otherwise at their Left/Top with their Width/Height.

#include <QLayout>
#include <QList>

namespace platform::ui {

class AlignLayout : public QLayout {
  public:
    explicit AlignLayout(QWidget* parent);
    ~AlignLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    void setGeometry(const QRect& rect) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal | Qt::Vertical; }

  private:
    QList<QLayoutItem*> items_;
};

}  // namespace platform::ui
