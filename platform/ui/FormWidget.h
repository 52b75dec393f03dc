#pragma once
// The top-level Qt widget under a form: turns the window's close box into the form's close.

#include <QWidget>

namespace platform::ui {

class Form;

class FormWidget : public QWidget {
  public:
    explicit FormWidget(Form* form);
    void Detach() { form_ = nullptr; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    Form* form_;
};

}  // namespace platform::ui
