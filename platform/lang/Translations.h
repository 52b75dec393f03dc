#pragma once

#include "platform/lang/LangDispatcher.h"

#include <QString>

#include <array>
#include <functional>
#include <map>
#include <vector>

namespace platform::lang {

// The translated texts of one form: for each component and property (a caption, a hint, a
// prompt), its text in Portuguese, Spanish and English. Applying a language hands each text to
// OnApply, which sets it on the form; following a dispatcher applies its language at once and
// again on every change. Component and property names are matched without regard to case.
class Translations {
  public:
    using ApplyHandler =
        std::function<void(const QString& component, const QString& property, const QString& text)>;

    Translations() = default;
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // Adds or replaces the three texts of a component's property.
    void Add(const QString& component, const QString& property, const QString& portuguese,
             const QString& spanish, const QString& english);
    bool Contains(const QString& component, const QString& property) const;

    // The text in that language; a language without its own text (empty, or a number outside
    // 1..3) takes the Portuguese one; "" for an unknown component or property.
    QString Text(const QString& component, const QString& property, int language) const;
    // The text in the language applied last (Portuguese before any).
    QString Text(const QString& component, const QString& property) const;

    // Hands every text of that language to OnApply, in the order they were added.
    void ApplyLanguage(int language);
    int Language() const { return language_; }

    // Applies the dispatcher's active language now and whenever it changes, until StopFollowing
    // or destruction.
    void Follow(LangDispatcher& dispatcher);
    void StopFollowing();

    ApplyHandler OnApply;

  private:
    struct Entry {
        QString component;
        QString property;
        std::array<QString, LanguageCount> texts;
    };
    static QString key(const QString& component, const QString& property);
    const Entry* find(const QString& component, const QString& property) const;
    static QString pick(const Entry& entry, int language);

    std::vector<Entry> entries_;
    std::map<QString, std::size_t> index_;
    int language_ = Portuguese;
    LangDispatcher::Subscription subscription_;
};

}  // namespace platform::lang
