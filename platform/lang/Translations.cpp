/*
 * Stores a form's texts in three languages and hands them to OnApply when a language is applied.
 * The entries sit in a vector in the order they were added, and a map from lower-case key to
 * position finds them.
 */
#include "platform/lang/Translations.h"

namespace platform::lang {

// "Button1" and "Caption" give "button1.caption".
QString Translations::key(const QString& component, const QString& property) {
    return component.toLower() + QLatin1Char('.') + property.toLower();
}

void Translations::Add(const QString& component, const QString& property, const QString& portuguese,
                       const QString& spanish, const QString& english) {
    Entry entry{component, property, {portuguese, spanish, english}};
    const QString k = key(component, property);
    if (auto it = index_.find(k); it != index_.end()) {
        // Replacing in place keeps the entry's turn in the apply order and its position in the
        // index.
        entries_[it->second] = std::move(entry);
        return;
    }
    index_.emplace(k, entries_.size());
    entries_.push_back(std::move(entry));
}

const Translations::Entry* Translations::find(const QString& component,
                                              const QString& property) const {
    auto it = index_.find(key(component, property));
    // The pointer leads into the vector, so it must not be kept across an Add, which may move the
    // entries.
    return it == index_.end() ? nullptr : &entries_[it->second];
}

bool Translations::Contains(const QString& component, const QString& property) const {
    return find(component, property) != nullptr;
}

QString Translations::pick(const Entry& entry, int language) {
    if (language < 1 || language > LanguageCount) language = Portuguese;
    // Languages count from 1 and the array from 0: Spanish, 2, reads texts[1].
    const QString& text = entry.texts[static_cast<std::size_t>(language - 1)];
    return text.isEmpty() ? entry.texts[0] : text;
}

QString Translations::Text(const QString& component, const QString& property, int language) const {
    const Entry* entry = find(component, property);
    return entry ? pick(*entry, language) : QString();
}

QString Translations::Text(const QString& component, const QString& property) const {
    return Text(component, property, language_);
}

void Translations::ApplyLanguage(int language) {
    // Stored before the handler test, so Text follows the language even when no OnApply is set.
    language_ = (language < 1 || language > LanguageCount) ? Portuguese : language;
    if (!OnApply) return;
    // By index: a handler may add texts while they are being applied.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // A copy, because an Add made by the handler may move the vector's storage. The size is
        // read anew each round, so entries added meanwhile are applied in the same pass.
        const Entry entry = entries_[i];
        OnApply(entry.component, entry.property, pick(entry, language_));
    }
}

void Translations::Follow(LangDispatcher& dispatcher) {
    subscription_ = dispatcher.Subscribe([this](int language) { ApplyLanguage(language); });
    ApplyLanguage(dispatcher.ActiveLanguage());
}

void Translations::StopFollowing() {
    // Leaves the language applied last in force.
    subscription_.Reset();
}

}  // namespace platform::lang
