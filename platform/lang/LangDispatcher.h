#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace platform::lang {

// The interface languages of the framework's base forms, numbered as the host numbers them.
inline constexpr int Portuguese = 1;
inline constexpr int Spanish = 2;
inline constexpr int English = 3;
inline constexpr int LanguageCount = 3;

// "Portuguese", "Spanish", "English"; "" for any other number.
QString LanguageName(int language);

// The library's language switch: one active language (Portuguese until told otherwise) that the
// base forms' translated texts follow. Listeners hear of every change of the active language.
class LangDispatcher {
  public:
    using Listener = std::function<void(int language)>;

    // Ends a listener's registration when destroyed or reset; harmless when the dispatcher is
    // already gone.
    class Subscription {
      public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription();
        void Reset();
        bool Active() const;

      private:
        friend class LangDispatcher;
        Subscription(std::weak_ptr<void> dispatcher, int id);
        std::weak_ptr<void> dispatcher_;
        int id_ = 0;
    };

    LangDispatcher();
    ~LangDispatcher();
    LangDispatcher(const LangDispatcher&) = delete;
    LangDispatcher& operator=(const LangDispatcher&) = delete;

    int ActiveLanguage() const;
    // A number outside 1..3 selects Portuguese (1). Listeners run only when the language changes.
    void SetActiveLanguage(int language);

    [[nodiscard]] Subscription Subscribe(Listener listener);

  private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace platform::lang
