/*
 * Caches translations by the exact SQL text and drops the least recently used beyond capacity_.
 * The list holds the entries, latest use first, and the index maps each text to its place there;
 * splice moves an entry without invalidating that iterator. Each method holds the mutex
 * throughout, as even a lookup reorders the list.
 */
#include "hostdb/translate/TranslationCache.h"

namespace hostdb::translate {

std::optional<Translation> TranslationCache::find(const QString& sql) {
    std::lock_guard lock(mutex_);
    const auto it = index_.constFind(sql);
    if (it == index_.constEnd()) return std::nullopt;
    entries_.splice(entries_.begin(), entries_, it.value());
    return entries_.front().translation;
}

void TranslationCache::store(const QString& sql, const Translation& translation) {
    std::lock_guard lock(mutex_);
    const auto it = index_.constFind(sql);
    if (it != index_.constEnd()) {
        entries_.splice(entries_.begin(), entries_, it.value());
        entries_.front().translation = translation;
        return;
    }
    entries_.push_front(Entry{sql, translation});
    index_.insert(sql, entries_.begin());
    while (entries_.size() > capacity_) {
        // The index goes first because its key is read from the entry about to be destroyed.
        index_.remove(entries_.back().sql);
        entries_.pop_back();
    }
}

void TranslationCache::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    index_.clear();
}

}  // namespace hostdb::translate
