/*
 * Holds the active interface language and calls the subscribed listeners when it changes. The
 * state lives in a shared Impl: the dispatcher owns it, and each Subscription keeps a weak
 * reference with the id of its listener. A subscription can therefore outlive the dispatcher and
 * still be reset, and dropping it removes the listener.
 */
#include "platform/lang/LangDispatcher.h"

#include <map>
#include <utility>
#include <vector>

namespace platform::lang {

QString LanguageName(int language) {
    switch (language) {
        case Portuguese:
            return QStringLiteral("Portuguese");
        case Spanish:
            return QStringLiteral("Spanish");
        case English:
            return QStringLiteral("English");
        default:
            return {};
    }
}

struct LangDispatcher::Impl {
    int active = Portuguese;
    // Ids start at 1, so 0 can mark a Subscription that holds no registration.
    int nextId = 1;
    std::map<int, std::shared_ptr<Listener>> listeners;
};

LangDispatcher::LangDispatcher() : impl_(std::make_shared<Impl>()) {}

LangDispatcher::~LangDispatcher() = default;

int LangDispatcher::ActiveLanguage() const {
    return impl_->active;
}

void LangDispatcher::SetActiveLanguage(int language) {
    // The number is corrected before the comparison: 7 becomes 1, and if Portuguese is already
    // active no listener runs.
    if (language < 1 || language > LanguageCount) language = Portuguese;
    if (language == impl_->active) return;
    impl_->active = language;
    // A listener may subscribe or unsubscribe others while it runs: walk a copy, and skip
    // listeners removed meanwhile.
    std::vector<std::pair<int, std::weak_ptr<Listener>>> snapshot;
    for (const auto& [id, listener] : impl_->listeners) snapshot.emplace_back(id, listener);
    for (const auto& [id, weak] : snapshot) {
        if (!impl_->listeners.count(id)) continue;
        // The locked pointer keeps the function alive during the call, even if the listener ends
        // its own subscription.
        if (auto listener = weak.lock()) (*listener)(language);
    }
}

// The new listener is not called here; a caller that needs the present language reads
// ActiveLanguage itself.
LangDispatcher::Subscription LangDispatcher::Subscribe(Listener listener) {
    const int id = impl_->nextId++;
    impl_->listeners.emplace(id, std::make_shared<Listener>(std::move(listener)));
    return Subscription(std::weak_ptr<void>(std::static_pointer_cast<void>(impl_)), id);
}

LangDispatcher::Subscription::Subscription(std::weak_ptr<void> dispatcher, int id)
    : dispatcher_(std::move(dispatcher)), id_(id) {}

LangDispatcher::Subscription::Subscription(Subscription&& other) noexcept
    : dispatcher_(std::move(other.dispatcher_)), id_(std::exchange(other.id_, 0)) {}

LangDispatcher::Subscription& LangDispatcher::Subscription::operator=(
    Subscription&& other) noexcept {
    if (this != &other) {
        // Ends the registration held so far before taking over the other one; otherwise its
        // listener would stay registered with nothing left to remove it.
        Reset();
        dispatcher_ = std::move(other.dispatcher_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

LangDispatcher::Subscription::~Subscription() {
    Reset();
}

void LangDispatcher::Subscription::Reset() {
    // The cast back is valid because Subscribe, which makes the non-empty pointers, builds them
    // from an Impl. After the dispatcher is gone the lock fails and nothing is erased.
    if (auto alive = dispatcher_.lock()) static_cast<Impl*>(alive.get())->listeners.erase(id_);
    dispatcher_.reset();
    id_ = 0;
}

bool LangDispatcher::Subscription::Active() const {
    return id_ != 0 && !dispatcher_.expired();
}

}  // namespace platform::lang
