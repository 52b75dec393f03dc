#pragma once

#include "forms/lookup/WordSearchLookupForm.h"

namespace forms {

// The earlier form of the global look-up: the same statement and predicates, its operators
// ordered "Contendo" first, a "&Pesquisar" button, ROWID listed like any column, and a search
// that never confirms by itself.
class TF_PesquisaGlobal2 : public WordSearchLookupForm {
  public:
    explicit TF_PesquisaGlobal2(platform::ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_PesquisaGlobal2"); }

    platform::ui::SpeedButton* B_Pesquisa;

    // Column `ResultField` (1-based) of the confirmed row, Null when cancelled.
    platform::core::Variant Open(const QString& SQL, int ResultField, int DefaultField,
                                 int DefaultOperator, pgStyle Style);

    virtual void B_PesquisaClick(platform::ui::Component* sender);
};

// The library-wide instance, created at start-up and freed at shut-down.
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;

}  // namespace forms
