/*
 * Keeps at most one Qt catalogue installed on the application, matching the interface language.
 * Follow subscribes to the dispatcher, whose changes lead to Apply, and Apply takes the old
 * translator off before it loads the next.
 */
#include "platform/lang/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform::lang {

QString QtCatalogueName(int language) {
    switch (language) {
        case Spanish:
            return QStringLiteral("qtbase_es");
        case English:
            return QString();
        // Portuguese and unknown numbers both end here.
        default:
            return QStringLiteral("qtbase_pt_BR");
    }
}

QString QtCatalogueFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QtTranslations::QtTranslations() = default;

QtTranslations::~QtTranslations() {
    // The listener captures this object, so it is removed before the translator is torn down.
    subscription_.Reset();
    Remove();
}

void QtTranslations::Remove() {
    if (translator_ && QCoreApplication::instance())
        QCoreApplication::removeTranslator(translator_.get());
    translator_.reset();
    installed_.clear();
}

bool QtTranslations::Apply(int language) {
    const QString catalogue = QtCatalogueName(language);
    // English has an empty name and needs no translator, so it also counts as already applied when
    // nothing is installed.
    if (catalogue == installed_ && (translator_ || catalogue.isEmpty())) return true;
    Remove();
    if (catalogue.isEmpty()) return true;
    if (!QCoreApplication::instance()) return false;
    auto translator = std::make_unique<QTranslator>();
    // The old catalogue is already off, so a failed load leaves none installed, and a later call
    // for the same language tries again.
    if (!translator->load(catalogue, QtCatalogueFolder())) return false;
    QCoreApplication::installTranslator(translator.get());
    translator_ = std::move(translator);
    installed_ = catalogue;
    return true;
}

void QtTranslations::Follow(LangDispatcher& dispatcher) {
    // Assigning ends any earlier subscription, so following twice does not apply each change
    // twice.
    subscription_ = dispatcher.Subscribe([this](int language) { Apply(language); });
    Apply(dispatcher.ActiveLanguage());
}

}  // namespace platform::lang
