#pragma once

#include "hostdb/translate/Translator.h"

#include <QHash>
#include <QString>

#include <list>
#include <mutex>
#include <optional>

namespace hostdb::translate {

// Least-recently-used map from statement text to its translation, safe across threads.
class TranslationCache {
  public:
    explicit TranslationCache(std::size_t capacity) : capacity_(capacity) {}

    std::optional<Translation> find(const QString& sql);
    void store(const QString& sql, const Translation& translation);
    void clear();

  private:
    struct Entry {
        QString sql;
        Translation translation;
    };
    std::size_t capacity_;
    std::mutex mutex_;
    std::list<Entry> entries_;  // most recently used first
    QHash<QString, std::list<Entry>::iterator> index_;
};

}  // namespace hostdb::translate
