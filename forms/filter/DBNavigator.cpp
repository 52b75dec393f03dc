/*
 * Drives insert and delete on the dataset behind a data link from two small buttons. Clicks go
 * through BtnClick, which looks the dataset up anew each time. The link's three notifications and
 * SetDataSource all lead to UpdateButtons, so the enabled states follow the dataset without
 * polling.
 */
#include "forms/filter/DBNavigator.h"

#include "platform/ui/Create.h"

#include <QHBoxLayout>

namespace forms {

using namespace platform::ui;
using platform::data::DataSet;

DBNavigator::DBNavigator(Component* owner) : Panel(owner) {
    SetBevelOuter(BevelKind::bvNone);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    SetContentLayout(row);

    insert_ = Create<SpeedButton>(owner, "DBNavigatorInsert", this, "+", "Insert record");
    insert_->SetWidth(28);
    delete_ = Create<SpeedButton>(owner, "DBNavigatorDelete", this, QStringLiteral("\u2212"),
                                  "Delete record");
    delete_->SetWidth(28);
    row->addWidget(insert_->Widget());
    row->addWidget(delete_->Widget());

    insert_->OnClick = [this](Component*) { BtnClick(nbInsert); };
    delete_->OnClick = [this](Component*) { BtnClick(nbDelete); };
    link_.onActiveChanged = [this] { UpdateButtons(); };
    link_.onDataChanged = [this] { UpdateButtons(); };
    link_.onStateChanged = [this] { UpdateButtons(); };
    UpdateButtons();
}

// The handlers capture this and touch the buttons, so they are detached before the members and the
// base class are torn down.
DBNavigator::~DBNavigator() {
    link_.onActiveChanged = nullptr;
    link_.onDataChanged = nullptr;
    link_.onStateChanged = nullptr;
}

void DBNavigator::SetDataSource(platform::data::DataSource* source) {
    link_.SetDataSource(source);
    UpdateButtons();
}

SpeedButton* DBNavigator::Button(NavigateBtn button) const {
    return button == nbInsert ? insert_ : delete_;
}

void DBNavigator::BtnClick(NavigateBtn button) {
    // An inactive link counts as having no dataset, so a call made from code rather than from a
    // button is simply ignored.
    DataSet* dataSet = link_.Active() ? link_.DataSet() : nullptr;
    if (!dataSet) return;
    if (button == nbInsert) {
        dataSet->Insert();
    } else if (dataSet->State() == platform::data::dsInsert || !dataSet->IsEmpty()) {
        // While a new record is being inserted the empty check is skipped, so Delete can drop that
        // record even when the dataset holds no other.
        dataSet->Delete();
    }
}

void DBNavigator::UpdateButtons() {
    DataSet* dataSet = link_.Active() ? link_.DataSet() : nullptr;
    insert_->SetEnabled(dataSet && dataSet->CanModify());
    delete_->SetEnabled(dataSet && dataSet->CanModify() && !dataSet->IsEmpty());
}

}  // namespace forms
