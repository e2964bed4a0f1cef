/*
 * Checks the event hub: events with any number of handlers, raised by the Broadcast methods, and
 * command slots with one handler, called by the Do methods. Most tests subscribe methods of
 * Listener objects that append to one shared list, so the order of its entries is the order in
 * which handlers ran. A raise goes through the handlers as they stood when it began, so changes
 * made by a handler count from the next raise. The list forms raise once for each item, so there
 * such changes count from the next item. A handler whose target object was destroyed is logged and
 * skipped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "game/hub/GameEvent.h"
#include "game/hub/HubRegistration.h"
#include "game/stats/Hurt.h"

namespace Game::Tidewend {

namespace {

// The hub only passes objects of later subsystems on; a stand-in address is enough.
int gStandIn = 0;
// The result may be passed on and compared but must not be read through, as an int lies at that
// address. All types get the same address, so it tells a pointer from null but not one object from
// another.
template <class T>
T* StandIn() {
    return reinterpret_cast<T*>(&gStandIn);
}

using tw::LogCapture;
using tw::LogLevel;

// Item records as a list may hold them: by value or shared.
struct TestItem {
    // Not a type the hub knows, so the list forms have to work with anything that offers Id and
    // Count.
    int32_t Id = 0;
    int32_t Count = 0;
};

// Derives from tw::Object so that the hub can notice its destruction. It holds only a pointer to
// the list of calls, which must outlive it.
struct Listener : tw::Object {
    explicit Listener(std::string tag, std::vector<std::string>* calls)
        : Tag(std::move(tag)), Calls(calls) {}
    std::string Tag;
    std::vector<std::string>* Calls;
    std::function<void()> During;  // runs inside the handler

    void OnAddItem(int32_t nItemId, int32_t nCount) {
        // Recorded before During runs, so the call shows even when During throws or unsubscribes.
        Calls->push_back(Tag + ":" + std::to_string(nItemId) + "x" + std::to_string(nCount));
        if (During)
            During();
    }
    void OnTips(const std::string& rMessage) { Calls->push_back(Tag + ":" + rMessage); }
    // Takes the same arguments as OnAddItem but is another method, which lets a test show that the
    // method counts when handlers are compared.
    void OnStat(int32_t nItemId, int32_t nNum) {
        Calls->push_back(Tag + ":" + std::to_string(nItemId) + "x" + std::to_string(nNum));
        if (During)
            During();
    }
};

class GameEventTest : public ::testing::Test {
  protected:
    GameEvent hub;
    // Declared before the listeners, which take its address when they are made and are destroyed
    // before it.
    std::vector<std::string> calls;
    Listener a{"a", &calls};
    Listener b{"b", &calls};
    Listener c{"c", &calls};

    // Builds a new handler on each call. Adding and removing still match up, because handlers are
    // compared by target and method.
    static GameEvent::TEvent<int32_t, int32_t>::Handler AddItem(Listener& l) {
        return {&l, &Listener::OnAddItem};
    }
};

TEST_F(GameEventTest, DoubleSubscribeRunsTwiceAndOneUnsubscribeLeavesOne) {
    hub.OnAddItem += AddItem(a);
    hub.OnAddItem += AddItem(a);
    hub.BroadcastAddItem(1, 2);
    EXPECT_EQ((std::vector<std::string>{"a:1x2", "a:1x2"}), calls);

    calls.clear();
    // Removes one of the two equal entries, not both, so each subscribe needs an unsubscribe of
    // its own.
    hub.OnAddItem -= AddItem(a);
    hub.BroadcastAddItem(3, 4);
    EXPECT_EQ((std::vector<std::string>{"a:3x4"}), calls);
}

TEST_F(GameEventTest, UnsubscribeRemovesTheLastEqualHandler) {
    hub.OnAddItem += AddItem(a);
    hub.OnAddItem += AddItem(b);
    hub.OnAddItem += AddItem(a);
    // The list is a, b, a. Taking the last match leaves a, b, while taking the first would leave
    // b, a and change the order of the calls.
    hub.OnAddItem -= AddItem(a);
    hub.BroadcastAddItem(1, 1);
    EXPECT_EQ((std::vector<std::string>{"a:1x1", "b:1x1"}), calls);
}

TEST_F(GameEventTest, UnsubscribeOfAStrangerChangesNothing) {
    hub.OnAddItem += AddItem(a);
    hub.OnAddItem += AddItem(b);
    // c was not added, and the next line names a with a method that was not added. Neither matches
    // an entry, so both removals are quietly ignored.
    hub.OnAddItem -= AddItem(c);
    hub.OnAddItem -= GameEvent::TEvent<int32_t, int32_t>::Handler(&a, &Listener::OnStat);
    EXPECT_EQ(2, hub.OnAddItem.Count());
    hub.BroadcastAddItem(1, 1);
    EXPECT_EQ((std::vector<std::string>{"a:1x1", "b:1x1"}), calls);
}

TEST_F(GameEventTest, RemoveBeforeAddNeverDoublesASubscription) {
    for (int enable = 0; enable < 3; ++enable) {
        // Finds nothing in the first round and does no harm. In later rounds it takes out the
        // entry of the round before, so the count stays at 1 however often this runs.
        hub.OnAddItem -= AddItem(a);
        hub.OnAddItem += AddItem(a);
    }
    EXPECT_EQ(1, hub.OnAddItem.Count());
}

TEST_F(GameEventTest, HandlerThatUnsubscribesItselfFinishesTheRaise) {
    hub.OnAddItem += AddItem(a);
    hub.OnAddItem += AddItem(b);
    hub.OnAddItem += AddItem(c);
    // The list changes while the raise is going through it; c, which comes after b, must still be
    // reached.
    b.During = [&] { hub.OnAddItem -= AddItem(b); };
    hub.BroadcastAddItem(1, 1);
    EXPECT_EQ((std::vector<std::string>{"a:1x1", "b:1x1", "c:1x1"}), calls);

    calls.clear();
    hub.BroadcastAddItem(2, 2);
    EXPECT_EQ((std::vector<std::string>{"a:2x2", "c:2x2"}), calls);
}

TEST_F(GameEventTest, HandlerUnsubscribedByAnotherDuringTheRaiseStillRuns) {
    hub.OnAddItem += AddItem(a);
    hub.OnAddItem += AddItem(b);
    // b leaves the event before its turn, but the raise uses the list as it was at the start. A
    // listener must therefore be ready for one more call after it has unsubscribed.
    a.During = [&] { hub.OnAddItem -= AddItem(b); };
    hub.BroadcastAddItem(1, 1);
    EXPECT_EQ((std::vector<std::string>{"a:1x1", "b:1x1"}), calls);
    calls.clear();
    hub.BroadcastAddItem(2, 2);
    EXPECT_EQ((std::vector<std::string>{"a:2x2"}), calls);
}

TEST_F(GameEventTest, HandlerSubscribedDuringARaiseRunsFromTheNextOne) {
    hub.OnAddItem += AddItem(a);
    // b joins too late for the raise that is running and hears the second one.
    a.During = [&] {
        hub.OnAddItem += AddItem(b);
        // Keeps the second raise from adding b again. It also destroys the lambda that is running,
        // so it has to be the last statement.
        a.During = nullptr;
    };
    hub.BroadcastAddItem(1, 1);
    EXPECT_EQ((std::vector<std::string>{"a:1x1"}), calls);
    calls.clear();
    hub.BroadcastAddItem(2, 2);
    EXPECT_EQ((std::vector<std::string>{"a:2x2", "b:2x2"}), calls);
}

TEST_F(GameEventTest, FailingHandlerIsNotCaught) {
    hub.OnAddItem += AddItem(a);
    hub.OnAddItem += AddItem(b);
    a.During = [] { throw std::runtime_error("handler failed"); };
    // The exception passes through the raise to its caller, and b, next in line, is not called.
    EXPECT_THROW(hub.BroadcastAddItem(1, 1), std::runtime_error);
    EXPECT_EQ((std::vector<std::string>{"a:1x1"}), calls);
}

TEST_F(GameEventTest, HandlerWithoutTargetObject) {
    // The static function below has no object and cannot capture, so it reaches the test's list
    // through this pointer.
    static std::vector<std::string>* sCalls = nullptr;
    sCalls = &calls;
    struct Static {
        static void OnPrivacyTipAccept() { sCalls->push_back("static"); }
    };
    int seen = 0;
    // Kept in a variable because a lambda without a target equals only its own copies; writing it
    // again at the removal would match nothing.
    const GameEvent::TEvent<>::Handler lambda([&seen] { ++seen; });
    // A plain function is compared by its address, so it can be named anew when it is removed.
    hub.OnPrivacyTipAccept += &Static::OnPrivacyTipAccept;
    hub.OnPrivacyTipAccept += lambda;
    hub.BroadcastPrivacyTipAccept();
    hub.OnPrivacyTipAccept -= &Static::OnPrivacyTipAccept;
    hub.OnPrivacyTipAccept -= lambda;
    hub.BroadcastPrivacyTipAccept();
    EXPECT_EQ((std::vector<std::string>{"static"}), calls);
    EXPECT_EQ(1, seen);
    EXPECT_FALSE(hub.OnPrivacyTipAccept.HasHandlers());
}

TEST_F(GameEventTest, ListFormsRaiseOncePerItemInOrder) {
    hub.OnStatFloatingRecv += {&a, &Listener::OnStat};
    hub.OnStatIslandObjectRecv += {&b, &Listener::OnStat};

    // No items means no raise, not one raise with nothing in it.
    hub.BroadcastStatFloatingRecv(std::vector<TestItem>{});
    EXPECT_TRUE(calls.empty());

    // One list holds its items by value and the next by shared pointer; both are read the same
    // way, in order.
    hub.BroadcastStatFloatingRecv(std::vector<TestItem>{{30001, 2}, {30002, 5}});
    hub.BroadcastStatIslandObjectRecv(
        std::vector<std::shared_ptr<TestItem>>{std::make_shared<TestItem>(TestItem{40001, 1}),
                                               std::make_shared<TestItem>(TestItem{41004, 3})});
    // The second forms raise once.
    hub.BroadcastStatFloatingRecv(7, 8);
    hub.BroadcastStatIslandObjectRecv(9, 10);
    EXPECT_EQ((std::vector<std::string>{"a:30001x2", "a:30002x5", "b:40001x1", "b:41004x3", "a:7x8",
                                        "b:9x10"}),
              calls);
}

TEST_F(GameEventTest, ListFormsTestForListenersBeforeEachItem) {
    // A listener that joins while the first item is raised hears the second.
    hub.OnStatFloatingRecv += {&a, &Listener::OnStat};
    // Traced through the three items: at the first, a hears it and adds b; at the second, both
    // hear it and a leaves; at the third, b is the only one left. A list of handlers taken once
    // for the whole call would give a all three.
    a.During = [&] {
        hub.OnStatFloatingRecv += {&b, &Listener::OnStat};
        a.During = [&] { hub.OnStatFloatingRecv -= {&a, &Listener::OnStat}; };
    };
    hub.BroadcastStatFloatingRecv(std::vector<TestItem>{{1, 1}, {2, 2}, {3, 3}});
    EXPECT_EQ((std::vector<std::string>{"a:1x1", "a:2x2", "b:2x2", "b:3x3"}), calls);
}

TEST_F(GameEventTest, ListFormSkipsANullItem) {
    LogCapture log;
    hub.OnStatFloatingRecv += {&a, &Listener::OnStat};
    // The null comes first, so hearing the second item shows that the rest of the list is still
    // raised.
    hub.BroadcastStatFloatingRecv(std::vector<std::shared_ptr<TestItem>>{
        nullptr, std::make_shared<TestItem>(TestItem{5, 6})});
    EXPECT_EQ((std::vector<std::string>{"a:5x6"}), calls);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "BroadcastStatFloatingRecv: a null item is skipped"));
}

TEST_F(GameEventTest, BroadcastErrorLogsEvenWithoutListenersThenTips) {
    LogCapture log;
    // Nobody listens for tips yet, but the error must reach the log all the same.
    hub.BroadcastError("技能点不足");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "技能点不足"));
    EXPECT_TRUE(calls.empty());

    log.Clear();
    hub.OnTips += {&a, &Listener::OnTips};
    hub.BroadcastError("道具移除错误");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "道具移除错误"));
    // The listener gets the message unchanged, as an ordinary tip.
    EXPECT_EQ((std::vector<std::string>{"a:道具移除错误"}), calls);

    // A plain tip is no error.
    log.Clear();
    hub.BroadcastTips("背包已满");
    EXPECT_EQ(0, log.Count(LogLevel::Error));
    EXPECT_EQ("a:背包已满", calls.back());
}

TEST_F(GameEventTest, RaiseWithoutListenersReportsNothing) {
    LogCapture log;
    hub.BroadcastTips("x");
    hub.BroadcastAddItem(1, 1);
    hub.BroadcastSwitchBuildingUI();
    // Entries of any level count here, so raising with no listeners may not even warn.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GameEventTest, NoObjectMeansNothingAimedHeldOrReleased) {
    int raised = 0;
    IPickHUD* hud = StandIn<IPickHUD>();
    std::vector<IPickHUD*> seen;
    // Null is a value of its own here, meaning no object, so it has to reach the handlers and may
    // not be dropped on the way. This one records what it gets: the object first, then null.
    hub.OnPickHUDChanged += GameEvent::TEvent<IPickHUD*>::Handler(
        [&seen](IPickHUD* rPickHUD) { seen.push_back(rPickHUD); });
    // Adds 1 only when the argument is null. With the handler below, the two null raises make 2.
    hub.OnHoldItemChanged += GameEvent::TEvent<ItemSlot*>::Handler(
        [&raised](ItemSlot* rSlot) { raised += rSlot == nullptr; });
    hub.OnItemSlotHold += GameEvent::TEvent<UIItemSlot*>::Handler(
        [&raised](UIItemSlot* rSlot) { raised += rSlot == nullptr; });
    hub.BroadcastPickHUDChanged(hud);
    hub.BroadcastPickHUDChanged(nullptr);
    hub.BroadcastHoldItemChanged(nullptr);
    hub.BroadcastItemSlotHold(nullptr);
    EXPECT_EQ((std::vector<IPickHUD*>{hud, nullptr}), seen);
    EXPECT_EQ(2, raised);
}

TEST_F(GameEventTest, SwitchEventsRaiseWithoutAValueByDefault) {
    // The optional keeps three cases apart: true, false, and no value when the caller gives none.
    std::vector<std::optional<bool>> seen;
    hub.OnSwitchBuildingUI += GameEvent::TEvent<std::optional<bool>>::Handler(
        [&seen](std::optional<bool> bForceVisible) { seen.push_back(bForceVisible); });
    hub.BroadcastSwitchBuildingUI();
    hub.BroadcastSwitchBuildingUI(true);
    EXPECT_EQ((std::vector<std::optional<bool>>{std::nullopt, true}), seen);
}

TEST_F(GameEventTest, EmptyCommandSlotsDoNothing) {
    LogCapture log;
    hub.DoAttack();
    // The Shock cannot be read through, so an empty slot has to return without looking at its
    // argument.
    hub.DoCameraShock(StandIn<Shock>(), true);
    hub.DoPlayerDirectHurt(Hurt{});
    hub.DoPlaySfx(nullptr);
    hub.DoPlaySfxAtPoint(nullptr, tw::Vector3(1, 2, 3));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GameEventTest, CommandSlotsCallTheirOneHandler) {
    std::vector<std::string> seen;
    Shock* shock = StandIn<Shock>();
    hub.ImplDoAttack = Skerrow::Delegate<void()>([&seen] { seen.push_back("attack"); });
    hub.ImplDoCameraShock =
        Skerrow::Delegate<void(Shock*, bool)>([&](Shock* rShock, bool bValidInShip) {
            // Compares the pointer only, which shows that the slot passes on the very object it
            // was given.
            seen.push_back(std::string("shock ") + (rShock == shock ? "same " : "other ") +
                           (bValidInShip ? "ship" : "anywhere"));
        });
    hub.ImplDoPlayerDirectHurt = Skerrow::Delegate<void(const Hurt&)>(
        [&seen](const Hurt& rHurt) { seen.push_back("hurt " + std::to_string(rHurt.Value)); });
    hub.ImplDoPlaySfxAtPoint = Skerrow::Delegate<void(tw::AudioClip*, const tw::Vector3&)>(
        [&seen](tw::AudioClip*, const tw::Vector3& rPosition) {
            // The cast makes the text "at 4"; to_string of the float itself would add decimals.
            seen.push_back("at " + std::to_string(static_cast<int>(rPosition.x)));
        });
    hub.DoAttack();
    hub.DoCameraShock(shock, true);
    hub.DoPlayerDirectHurt(Hurt{7, 0, EHurtType::Normal});
    hub.DoPlaySfxAtPoint(nullptr, tw::Vector3(4, 0, 0));

    // Assigning replaces; clearing empties.
    hub.ImplDoAttack = Skerrow::Delegate<void()>([&seen] { seen.push_back("attack 2"); });
    hub.DoAttack();
    hub.ImplDoAttack = nullptr;
    // The slot is empty again, so this call adds no entry.
    hub.DoAttack();
    // The first entry is checked by itself below, so the comparison starts at the second.
    EXPECT_EQ((std::vector<std::string>{"shock same ship", "hurt 7", "at 4", "attack 2"}),
              std::vector<std::string>(seen.begin() + 1, seen.end()));
    EXPECT_EQ("attack", seen.front());
}

TEST_F(GameEventTest, SlotHandlerMayClearItsOwnSlot) {
    // The lambda holds its own copy of this pointer. Were the lambda destroyed as soon as it
    // clears the slot, the increment after that would use a dead copy.
    auto owned = std::make_shared<int>(0);
    hub.ImplDoPlaySfx = Skerrow::Delegate<void(tw::AudioClip*)>([this, owned](tw::AudioClip*) {
        hub.ImplDoPlaySfx = nullptr;
        ++*owned;  // the callable is still alive here
    });
    hub.DoPlaySfx(nullptr);
    // The slot was emptied by the first call, so the count stays at 1.
    hub.DoPlaySfx(nullptr);
    EXPECT_EQ(1, *owned);
}

TEST_F(GameEventTest, DestroyedTargetIsLoggedAndSkipped) {
    LogCapture log;
    hub.OnAddItem += AddItem(a);
    hub.OnAddItem += AddItem(b);
    hub.OnAddItem += AddItem(c);
    // Read before the listener is destroyed, because the message names it.
    const int id = b.GetInstanceID();
    // Marks the listener as destroyed while its memory, part of the fixture, remains. Its handler
    // is still subscribed and sits between two that must run.
    tw::Object::DestroyImmediate(&b);
    hub.BroadcastAddItem(1, 1);
    EXPECT_EQ((std::vector<std::string>{"a:1x1", "c:1x1"}), calls);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "GameEvent.OnAddItem: the target object (instance " + std::to_string(id) +
                             ") of a handler was destroyed while still subscribed; the handler "
                             "is skipped"));

    // Also when the object's memory is gone.
    auto heap = std::make_unique<Listener>("heap", &calls);
    hub.OnAddItem += AddItem(*heap);
    // Now the memory itself is freed, so the hub has to find out that the target is gone without
    // reading it.
    heap.reset();
    calls.clear();
    log.Clear();
    hub.BroadcastAddItem(2, 2);
    EXPECT_EQ((std::vector<std::string>{"a:2x2", "c:2x2"}), calls);
    // b is still subscribed and is reported again on this raise; the freed listener makes the
    // second error.
    EXPECT_EQ(2, log.Count(LogLevel::Error));

    // Slots too.
    Listener gone("gone", &calls);
    // The lambda does not use gone, which is only the target. The target alone decides whether the
    // slot may call it.
    hub.ImplDoAttack = Skerrow::Delegate<void()>(&gone, [this] { calls.push_back("attack"); });
    tw::Object::DestroyImmediate(&gone);
    log.Clear();
    hub.DoAttack();
    // The last entry is still the one from the raise before, so the slot's handler did not run.
    EXPECT_EQ("c:2x2", calls.back());
    EXPECT_EQ(1, log.Count(LogLevel::Error));
    EXPECT_TRUE(log.Entries()[0].text.starts_with("GameEvent.ImplDoAttack: the target object"));
}

// Every raise method raises its own event, and only it.
TEST_F(GameEventTest, EachRaiseMethodRaisesItsOwnEvent) {
    // The name is for the failure text; the two functions attach a counter to the event and call
    // the method that should raise it.
    struct Row {
        const char* event;
        std::function<void(GameEvent&, int&)> subscribe;
        std::function<void(GameEvent&)> raise;
    };
    // A counting handler for any event's argument list.
    auto counter = []<class... A>(GameEvent::TEvent<A...>& rEvent, int& count) {
        // The counter's address serves as the handler's identity and the counter is held by
        // reference, so it must not move while the handler is subscribed.
        rEvent += typename GameEvent::TEvent<A...>::Handler(&count, [&count](A...) { ++count; });
    };
// Builds a row from an event's name and a call on the hub. The name is used twice, as text and as
// the member to subscribe to, so the two cannot differ.
#define TW_ROW(EVENT, RAISE)                                                               \
    Row {                                                                                  \
#EVENT, [counter](GameEvent & h,                                                   \
                          int& n) { counter(h.EVENT, n); }, [](GameEvent & h) { h.RAISE; } \
    }
    const std::vector<Row> rows = {
        TW_ROW(OnTips, BroadcastTips("t")),
        TW_ROW(OnMainTips, BroadcastMainTips("t")),
        TW_ROW(OnVADStateChanged, BroadcastVADStateChanged(true)),
        TW_ROW(OnVADFakeShow, BroadcastVADFakeShow()),
        TW_ROW(OnSwitchMainUI, BroadcastSwitchMainUI()),
        TW_ROW(OnSwitchBuildingUI, BroadcastSwitchBuildingUI()),
        TW_ROW(OnSwitchPackUI, BroadcastSwitchPackUI()),
        TW_ROW(OnSwitchCraftUI, BroadcastSwitchCraftUI()),
        TW_ROW(OnSwitchBuildingCreatingUI, BroadcastSwitchBuildingCreatingUI()),
        TW_ROW(OnSwitchStorageUI, BroadcastSwitchStorageUI()),
        TW_ROW(OnSwitchPlayerPerkUI, BroadcastSwitchPlayerPerkUI()),
        TW_ROW(OnSwitchShopUI, BroadcastSwitchShopUI()),
        TW_ROW(OnPickHUDChanged, BroadcastPickHUDChanged(nullptr)),
        TW_ROW(OnItemSplitUI, BroadcastItemSplitUI(nullptr)),
        TW_ROW(OnAddItem, BroadcastAddItem(1, 1)),
        TW_ROW(OnHoldItemChanged, BroadcastHoldItemChanged(nullptr)),
        TW_ROW(OnItemSlotDiscard, BroadcastItemSlotDiscard(nullptr, 1)),
        TW_ROW(OnItemSlotHold, BroadcastItemSlotHold(nullptr)),
        TW_ROW(OnRemoveItem, BroadcastRemoveItem(1, 1)),
        TW_ROW(OnCraftItemUnlock, BroadcastCraftItemUnlock(1, true)),
        TW_ROW(OnCreatingCraftChange, BroadcastCreatingCraftChange()),
        TW_ROW(OnPlayerHit, BroadcastPlayerHit(nullptr, Hurt{})),
        TW_ROW(OnPlayerDied, BroadcastPlayerDied(nullptr)),
        TW_ROW(OnPlayerAttackHited, BroadcastPlayerAttackHited(nullptr)),
        TW_ROW(OnHited, BroadcastHited(nullptr, nullptr, Hurt{})),
        TW_ROW(OnPlayerPropertiesChanged, BroadcastPlayerPropertiesChanged()),
        TW_ROW(OnPlayerPropertyChanged, BroadcastPlayerPropertyChanged(EPropPlayerType::Health)),
        TW_ROW(OnPlayerPoleRecvItem, BroadcastPlayerPoleRecvItem(true)),
        TW_ROW(OnPlayerLevelChanged, BroadcastPlayerLevelChanged(2)),
        TW_ROW(OnPlayerExpChanged, BroadcastPlayerExpChanged()),
        TW_ROW(OnPlayerWeightChanged, BroadcastnPlayerWeightChanged()),
        TW_ROW(OnPlayerPerkChanged, BroadcastnPlayerPerkChanged()),
        TW_ROW(OnPlayerPerkUnlock, BroadcastPlayerPerkUnlock(nullptr)),
        TW_ROW(OnUpdateTaskCurrentList, BroadcastUpdateTaskCurrentList()),
        TW_ROW(OnStatChanged, BroadcastStatChanged()),
        TW_ROW(OnStatAddItem, BroadcastStatAddItem(1, 1)),
        TW_ROW(OnStatIslandObjectRecv, BroadcastStatIslandObjectRecv(1, 1)),
        TW_ROW(OnStatFloatingRecv, BroadcastStatFloatingRecv(1, 1)),
        TW_ROW(OnStatFelling, BroadcastStatFelling(1)),
        TW_ROW(OnStatMining, BroadcastStatMining(1)),
        TW_ROW(OnStatCraftItem, BroadcastStatCraftItem(1, 1)),
        TW_ROW(OnStatUseItem, BroadcastStatUseItem(1)),
        TW_ROW(OnStatEatFood, BroadcastStatEatFood(1)),
        TW_ROW(OnStatKillMosnter, BroadcastStatKillMonster(1)),
        TW_ROW(OnStatOpenTreasureChest, BroadcastStatOpenTreasureChest()),
        TW_ROW(OnStatEquipMax, BroadcastStatEquipMax(3)),
        TW_ROW(OnStatBuildingShip, BroadcastStatBuildingShip()),
        TW_ROW(OnStatLandingIsland, BroadcastStatLandingIsland(nullptr)),
        TW_ROW(OnBuildingChanged, BroadcastBuildingChanged()),
        TW_ROW(OnBlankScreenClick, BroadcastBlankScreenClick()),
        TW_ROW(OnEncounterIsland, BroadcastEncounterIsland()),
        TW_ROW(OnGuideChanged, BroadcastGuideChanged(1)),
        TW_ROW(OnGuideCompleted, BroadcastGuideCompleted()),
        TW_ROW(OnEnterGame, BroadcastEnterGame()),
        TW_ROW(OnPrivacyTipAccept, BroadcastPrivacyTipAccept()),
        TW_ROW(OnVAdStart, BroadcastVAdStart()),
        TW_ROW(OnVAdFinish, BroadcastVAdFinish()),
        TW_ROW(OnIAdStart, BroadcastIAdStart()),
        TW_ROW(OnIAdFinish, BroadcastIAdFinish()),
    };
#undef TW_ROW
    // A row added to or taken from the table has to be matched here.
    ASSERT_EQ(59u, rows.size());
    // Sized once and not grown after this, as the handlers keep references to its elements.
    std::vector<int> counts(rows.size(), 0);
    // All counters are attached before the first raise, so a raise that hits a wrong event is seen
    // wherever it lands.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].subscribe(hub, counts[i]);
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].raise(hub);
        for (size_t j = 0; j < rows.size(); ++j) {
            // The counts are not reset between raises. After the third row they must read 1, 1, 1
            // and then zeros; a method that raises an earlier event makes a 2, and one that raises
            // a later event makes a 1 too soon.
            EXPECT_EQ(j <= i ? 1 : 0, counts[j])
                << "raising " << rows[i].event << ", seen on " << rows[j].event;
        }
    }
}

TEST(GameEventAssetTest, LoadsAsTheSharedSettingsAsset) {
    RegisterHubTypes();
    const std::string oldRoot = tw::Resources::Root();
    tw::Resources::SetRoot(TW_SOURCE_DIR "/assets/resources");
    // An instance made earlier would be handed back without the asset under this root being read.
    GameEvent::DestroyInstance();
    GameEvent* hub = GameEvent::Instance();
    ASSERT_NE(nullptr, hub);
    EXPECT_EQ(hub, GameEvent::Instance());
    EXPECT_TRUE(hub->IsPinned());
    // Loading the asset by its name gives the same object, so both ways lead to one set of
    // handlers.
    EXPECT_EQ(hub, tw::Resources::Load<GameEvent>("GameEvent"));
    // Dropped before the root is put back, so the hub from this root is not left for later tests.
    GameEvent::DestroyInstance();
    tw::Resources::SetRoot(oldRoot);
}

}  // namespace
}  // namespace Game::Tidewend
