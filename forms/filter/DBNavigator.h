#pragma once

#include "platform/data/DataSource.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Containers.h"

namespace forms {

// A record navigator with the two buttons the criteria grid uses: insert a record before the
// current one, and delete the current record without asking.
class DBNavigator : public platform::ui::Panel {
  public:
    enum NavigateBtn { nbInsert, nbDelete };

    explicit DBNavigator(platform::ui::Component* owner);
    ~DBNavigator() override;

    QString ClassName() const override { return QStringLiteral("TDBNavigator"); }

    platform::data::DataSource* GetDataSource() const { return link_.GetDataSource(); }
    void SetDataSource(platform::data::DataSource* source);

    platform::ui::SpeedButton* Button(NavigateBtn button) const;
    // Runs a button's action as a click on it does (errors reach the caller).
    void BtnClick(NavigateBtn button);

  private:
    void UpdateButtons();

    platform::ui::SpeedButton* insert_;
    platform::ui::SpeedButton* delete_;
    platform::data::DataLink link_;
};

}  // namespace forms
