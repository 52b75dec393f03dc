#pragma once

#include "forms/lookup/LookupDialog.h"
#include "forms/lookup/LookupStatement.h"
#include "forms/lookup/PesquisaStyle.h"
#include "platform/core/Variant.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menus.h"

#include <QStringList>

namespace forms {

// What sets the global look-up dialog apart from its earlier form.
struct WordSearchLookupOptions {
    QString formName;
    QStringList operators;  // ComboBox2's list, in its order
    QString searchButtonName;
    QString searchButtonCaption;
    QString searchMenuCaption;  // the F3 item of the form's pop-up menu
    bool hidesRowid = false;    // ROWID is neither a grid column nor a search choice
};

// The look-up over a caller's SELECT: the statement is wrapped as an inline view with marker
// lines, the rows are listed at once, the user narrows them by a typed condition on a chosen
// column (WHERE line after the WHERE marker) and sorts by a clicked title (ORDER BY after the
// ORDER BY marker). Confirming returns one column of the current row.
class WordSearchLookupForm : public LookupDialog {
  public:
    WordSearchLookupForm(platform::ui::Component* owner, const WordSearchLookupOptions& options);

    platform::ui::ComboBox* ComboBox1;
    platform::ui::ComboBox* ComboBox2;
    platform::ui::Edit* Word_Search;
    platform::ui::RadioButton* RadioMaiuscula;
    platform::ui::RadioButton* RadioMinuscula;
    platform::ui::RadioButton* RadioIdentico;
    platform::ui::MenuItem* Localizar1;

    // The predicate text of a search: the operator applied to the trimmed value, always a
    // quoted literal with its quotes doubled.
    QString Predicado(const QString& operador, const QString& valor) const;

    virtual void FormShow(platform::ui::Component* sender);
    virtual void DBGrid1TitleClick(platform::grid::DBGridColumn& column);
    virtual void Localizar1Click(platform::ui::Component* sender);
    virtual void Word_SearchKeyDown(platform::ui::Component* sender, quint16& key,
                                    platform::ui::ShiftState shift);
    virtual void Word_SearchChange(platform::ui::Component* sender);
    virtual void QueryAfterOpen(platform::data::DataSet& dataSet);

  protected:
    // Open's work: the statement, the search bar in word-search style, the modal run, the
    // result column of the confirmed row (Null otherwise).
    platform::core::Variant RunLookup(const QString& sql, int resultField, int defaultField,
                                      int defaultOperator, pgStyle style,
                                      const QString& orderField);
    // Puts the WHERE line of the typed search after the WHERE marker and reopens the query.
    void RunSearch();
    LookupCaseMode CaseMode() const;

  private:
    void BuildLayout();

    WordSearchLookupOptions options_;
};

}  // namespace forms
