#include "platform/lang/LangDispatcher.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace platform::lang;

namespace {

TEST(LangDispatcher, PortugueseUntilToldOtherwise) {
    LangDispatcher dispatcher;
    EXPECT_EQ(dispatcher.ActiveLanguage(), Portuguese);
    EXPECT_EQ(LanguageName(1), u"Portuguese");
    EXPECT_EQ(LanguageName(2), u"Spanish");
    EXPECT_EQ(LanguageName(3), u"English");
    EXPECT_EQ(LanguageName(4), u"");
}

TEST(LangDispatcher, NumbersOutsideTheRangeSelectPortuguese) {
    const struct {
        int requested;
        int active;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 1}, {4, 1}, {-1, 1}, {100, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        LangDispatcher dispatcher;
        dispatcher.SetActiveLanguage(English);
        dispatcher.SetActiveLanguage(c.requested);
        EXPECT_EQ(dispatcher.ActiveLanguage(), c.active);
    }
}

TEST(LangDispatcher, ListenersHearEveryChangeOnly) {
    LangDispatcher dispatcher;
    std::vector<int> heard;
    auto subscription = dispatcher.Subscribe([&](int language) { heard.push_back(language); });
    dispatcher.SetActiveLanguage(Portuguese);  // no change
    dispatcher.SetActiveLanguage(English);
    dispatcher.SetActiveLanguage(English);  // no change
    dispatcher.SetActiveLanguage(7);        // back to Portuguese
    dispatcher.SetActiveLanguage(Spanish);
    EXPECT_EQ(heard, (std::vector<int>{English, Portuguese, Spanish}));
}

TEST(LangDispatcher, EndedSubscriptionsHearNothing) {
    LangDispatcher dispatcher;
    int first = 0, second = 0;
    auto a = dispatcher.Subscribe([&](int) { ++first; });
    {
        auto b = dispatcher.Subscribe([&](int) { ++second; });
        dispatcher.SetActiveLanguage(Spanish);
    }
    a.Reset();
    EXPECT_FALSE(a.Active());
    dispatcher.SetActiveLanguage(English);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST(LangDispatcher, MovedSubscriptionStaysRegistered) {
    LangDispatcher dispatcher;
    int heard = 0;
    LangDispatcher::Subscription kept;
    {
        auto temporary = dispatcher.Subscribe([&](int) { ++heard; });
        kept = std::move(temporary);
    }
    EXPECT_TRUE(kept.Active());
    dispatcher.SetActiveLanguage(English);
    EXPECT_EQ(heard, 1);
}

TEST(LangDispatcher, ListenerMayUnsubscribeAnotherWhileRunning) {
    LangDispatcher dispatcher;
    int laterCalls = 0;
    std::optional<LangDispatcher::Subscription> later;
    auto first = dispatcher.Subscribe([&](int) { later.reset(); });
    later = dispatcher.Subscribe([&](int) { ++laterCalls; });
    dispatcher.SetActiveLanguage(English);
    EXPECT_EQ(laterCalls, 0);
}

TEST(LangDispatcher, SubscriptionOutlivingTheDispatcherIsHarmless) {
    LangDispatcher::Subscription subscription;
    {
        LangDispatcher dispatcher;
        subscription = dispatcher.Subscribe([](int) {});
        EXPECT_TRUE(subscription.Active());
    }
    EXPECT_FALSE(subscription.Active());
    subscription.Reset();
}

}  // namespace
