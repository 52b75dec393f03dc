#pragma once

#include "forms/lookup/WordSearchLookupForm.h"

namespace forms {

// The global look-up dialog every screen uses to pick one row of a SELECT: the rows are
// listed at once; in word-search style the user searches a chosen column with an operator and
// a case mode, and a search that finds exactly one row confirms it.
class TF_PesquisaGlobal5 : public WordSearchLookupForm {
  public:
    explicit TF_PesquisaGlobal5(platform::ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_PesquisaGlobal5"); }

    platform::ui::SpeedButton* B_Localiza;

    // Lists the statement's rows and returns column `ResultField` (1-based) of the row the
    // user confirms, Null when the user cancels or confirms an empty grid. DefaultField counts
    // every column of the statement (ROWID too); DefaultOperator is the 1-based position in
    // "Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>".
    platform::core::Variant Open(const QString& SQL, int ResultField, int DefaultField,
                                 int DefaultOperator, pgStyle Style,
                                 const QString& OrderField = QString());

    virtual void B_LocalizaClick(platform::ui::Component* sender);

  protected:
    TF_PesquisaGlobal5(platform::ui::Component* owner, const QString& formName);
};

// The library-wide instance, created at start-up and freed at shut-down.
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

}  // namespace forms
