/*
 * Covers how a Delegate is identified and called, and how a MulticastDelegate keeps a list of
 * them. Identity matters because unsubscribing looks for an equal handler: one built anew from the
 * same target and method must equal the one subscribed. The named handlers append to one global
 * list that the fixture clears before each test. The threaded test only subscribes and
 * unsubscribes, so that list is not written from several threads.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "framework/core/Delegate.h"
#include "framework/core/MulticastDelegate.h"

namespace Skerrow {
namespace {

using tw::LogCapture;
using tw::LogLevel;
using Handler = Delegate<void(int)>;

std::vector<std::string> gCalls;

void FreeA(int v) {
    gCalls.push_back("FreeA" + std::to_string(v));
}
void FreeB(int v) {
    gCalls.push_back("FreeB" + std::to_string(v));
}

// Stands first among the bases of Listener and has data of its own, which puts the tw::Object part
// at another address.
struct Mixin {
    virtual ~Mixin() = default;
    void Tap(int v) { gCalls.push_back("tap" + std::to_string(v)); }
    int Pad = 0;
};
struct Listener : Mixin, tw::Object {
    explicit Listener(std::string tag) : Tag(std::move(tag)) {}
    std::string Tag;
    void On(int v) { gCalls.push_back(Tag + std::to_string(v)); }
    void Other(int v) { gCalls.push_back(Tag + "-other" + std::to_string(v)); }
    void Peek(int v) const { gCalls.push_back(Tag + "-peek" + std::to_string(v)); }
    // The same lambda expression each time, as a subscriber would write it.
    Handler Bound() {
        // The target and the type of the lambda make up the identity, so two handlers from this
        // one expression are equal when their targets are.
        return Handler(this,
                       [this](int v) { gCalls.push_back(Tag + "-lambda" + std::to_string(v)); });
    }
};
// The same lambda type for every token.
Handler ByToken(const void* token) {
    // The token is just an address that serves as identity; the lambda does not read it.
    return Handler(token, [](int v) { gCalls.push_back("token" + std::to_string(v)); });
}

// Not a tw::Object, to show that a method's target need not be one.
struct PlainTarget {
    void On(int v) { gCalls.push_back("plain" + std::to_string(v)); }
};

class DelegateTest : public ::testing::Test {
  protected:
    void SetUp() override { gCalls.clear(); }
};

TEST_F(DelegateTest, IdentityOfEachForm) {
    Listener a("a");
    Listener b("b");
    PlainTarget p;
    int token = 0;
    int otherToken = 0;
    // A lambda given without a target gets an identity of its own that only copies share. To
    // unsubscribe such a handler later, the subscriber has to keep a copy.
    auto ownA = Handler([](int) {});
    const Handler ownCopy = ownA;
    struct Case {
        const char* what;
        Handler left;
        Handler right;
        bool equal;
    };
    // Target and callable both count: the same token with another lambda is unequal, and so is the
    // same lambda with another token. A method reached through a base pointer still equals the one
    // taken from the whole object.
    const Case cases[] = {
        {"same method, same target", {&a, &Listener::On}, {&a, &Listener::On}, true},
        {"same method, other target", {&a, &Listener::On}, {&b, &Listener::On}, false},
        {"other method, same target", {&a, &Listener::On}, {&a, &Listener::Other}, false},
        {"target through a base", {static_cast<Mixin*>(&a), &Mixin::Tap}, {&a, &Mixin::Tap}, true},
        {"const method", {&a, &Listener::Peek}, {&a, &Listener::Peek}, true},
        {"plain target", {&p, &PlainTarget::On}, {&p, &PlainTarget::On}, true},
        {"same free function", Handler(&FreeA), Handler(&FreeA), true},
        {"other free function", Handler(&FreeA), Handler(&FreeB), false},
        {"free function against method", Handler(&FreeA), {&a, &Listener::On}, false},
        {"same lambda, same target", a.Bound(), a.Bound(), true},
        {"same lambda, other target", a.Bound(), b.Bound(), false},
        {"lambda against method", a.Bound(), {&a, &Listener::On}, false},
        {"same token, same lambda", ByToken(&token), ByToken(&token), true},
        {"other token", ByToken(&token), ByToken(&otherToken), false},
        {"same token, other lambda", Handler(&token, [](int) {}), ByToken(&token), false},
        {"own identity, copies", ownA, ownCopy, true},
        {"own identity, two makings", Handler([](int) {}), Handler([](int) {}), false},
        {"both empty", Handler(), Handler(nullptr), true},
        {"empty against bound", Handler(), Handler(&FreeA), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.equal, c.left == c.right) << c.what;
    }
}

TEST_F(DelegateTest, TargetTakenAtItsMostDerivedAddress) {
    Listener a("a");
    Mixin* asMixin = &a;
    tw::Object* asObject = &a;
    // If both bases had the same address, the checks below would pass without showing anything.
    ASSERT_NE(static_cast<const void*>(asMixin), static_cast<const void*>(asObject));
    auto viaMixin = Handler(asMixin, [](int) {});
    EXPECT_EQ(static_cast<const void*>(&a), viaMixin.Target());
    EXPECT_TRUE(viaMixin.HasTargetObject());
    // The handler was given a Mixin, which knows nothing of instance ids, yet it finds the
    // tw::Object part of the same listener.
    EXPECT_EQ(a.GetInstanceID(), viaMixin.TargetInstanceId());
    EXPECT_EQ(static_cast<const void*>(&a), Handler(&a, &Listener::On).Target());
    EXPECT_EQ(nullptr, Handler(&FreeA).Target());
    EXPECT_EQ(nullptr, Handler([](int) {}).Target());
}

TEST_F(DelegateTest, CallsEachForm) {
    Listener a("a");
    const Listener& ca = a;
    Handler(&a, &Listener::On)(1);
    Handler(&ca, &Listener::Peek)(2);
    // Braces are needed: with parentheses the statement would declare a reference named FreeA
    // instead of making a handler and calling it.
    Handler{&FreeA}(3);
    a.Bound()(4);
    int sum = 0;
    Handler([&sum](int v) { sum += v; })(5);
    Handler{}(6);  // empty: nothing
    EXPECT_EQ((std::vector<std::string>{"a1", "a-peek2", "FreeA3", "a-lambda4"}), gCalls);
    EXPECT_EQ(5, sum);
    EXPECT_EQ(7, (Delegate<int(int)>([](int v) { return v + 1; })(6)));
    // Calling an empty delegate gives the zero value of its return type.
    EXPECT_EQ(0, Delegate<int(int)>()(6));
}

TEST_F(DelegateTest, MethodWithoutTargetIsEmptyAndLogged) {
    LogCapture log;
    Listener* none = nullptr;
    Handler h(none, &Listener::On);
    // The handler is no worse than an empty one: it tests as false, and the mistake shows in the
    // log.
    EXPECT_FALSE(h);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Delegate: a method needs a target object; left empty"));
}

TEST_F(DelegateTest, ConcurrentSubscribesAllLand) {
    MulticastDelegate<int> list("list");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Four threads add 500 handlers each, so an update lost between them would leave the count
        // under 2000.
        threads.emplace_back([&list] {
            for (int i = 0; i < 500; ++i)
                list.Subscribe(Handler(&FreeA));
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(2000, list.Count());
    for (int t = 0; t < 4; ++t) {
        // The old threads have been joined, so their places can take new ones; assigning over a
        // thread still joinable ends the program.
        threads[t] = std::thread([&list] {
            for (int i = 0; i < 500; ++i)
                list.Unsubscribe(Handler(&FreeA));
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_FALSE(list.HasHandlers());
}

TEST_F(DelegateTest, CopiesShareTheListUntilEitherChanges) {
    MulticastDelegate<int> list("list");
    list += Handler(&FreeA);
    MulticastDelegate<int> copy = list;
    // The copy gets a list of its own at this point, so the first one still calls FreeA alone.
    copy += Handler(&FreeB);
    list.Invoke(1);
    copy.Invoke(2);
    EXPECT_EQ((std::vector<std::string>{"FreeA1", "FreeA2", "FreeB2"}), gCalls);
}

TEST_F(DelegateTest, EmptyHandlerIsNotSubscribed) {
    MulticastDelegate<int> list("list");
    list += Handler();
    EXPECT_FALSE(list.HasHandlers());
    EXPECT_EQ(0, list.Count());
}

}  // namespace
}  // namespace Skerrow
