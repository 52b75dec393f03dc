#pragma once

#include "platform/lang/LangDispatcher.h"

#include <QString>

#include <memory>

class QTranslator;

namespace platform::lang {

// Qt's own catalogue for an interface language: "qtbase_pt_BR" for Portuguese, "qtbase_es" for
// Spanish, "" for English (Qt's texts are English already).
QString QtCatalogueName(int language);
// The folder Qt's catalogues are installed in.
QString QtCatalogueFolder();

// The texts Qt itself draws (the print and file dialogs, the edits' context menus, the
// standard buttons of its dialogs) in the library's interface language: Qt's catalogue for the
// language is installed on the running application, replacing the one installed before, and
// taken off again when this object goes. Texts the system sets itself (the captions and
// buttons of its message dialogs) are set explicitly and do not change.
class QtTranslations {
  public:
    QtTranslations();
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Installs the catalogue of `language`; false when there is no application or the
    // catalogue is not installed on this machine (Qt then keeps its English texts).
    bool Apply(int language);
    // Follows the dispatcher's language now and on every change.
    void Follow(LangDispatcher& dispatcher);
    // The catalogue installed now ("" when none).
    QString Installed() const { return installed_; }

  private:
    void Remove();

    std::unique_ptr<QTranslator> translator_;
    QString installed_;
    LangDispatcher::Subscription subscription_;
};

}  // namespace platform::lang
