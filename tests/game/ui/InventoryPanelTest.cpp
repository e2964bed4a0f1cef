/*
 * Opens the pack and storage panels and a few HUD widgets on a test canvas, changes the player's
 * slots or properties, taps, and checks the resulting buttons, texts and slots. Tests write slots
 * directly, so a panel has to be refreshed through Reopen or Enter before a tap can be judged.
 * Both panel fixtures empty the pockets before opening, which gives their tests a known first
 * empty slot. The shared log collects sounds, tips and screen switches, and is cleared before the
 * action whose events are compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLocator.h"
#include "game/building/GameBuildingEditor.h"
#include "game/building/MBuilding.h"
#include "game/building/MBuildingState.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "game/player/MPlayer.h"
#include "game/ui/panels/PanelParts.h"
#include "game/ui/panels/UIFoodList.h"
#include "game/ui/panels/UIItemWeight.h"
#include "game/ui/panels/UIPack.h"
#include "game/ui/panels/UIPropPlayer.h"
#include "game/ui/panels/UIStorage.h"
#include "game/world/MWorld.h"
#include "tests/game/ui/PanelTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;

// The tests fill this by position, so the order must match the expected tables; a reordering would
// still compile and swap meanings.
struct Buttons {
    bool discard, split, use, equip;
};

template <class TPanel>
Buttons ShownButtons(const TPanel& rPanel) {
    return {PanelParts::Shown(rPanel.BtnDiscard.Get()), PanelParts::Shown(rPanel.BtnSplit.Get()),
            PanelParts::Shown(rPanel.BtnUse.Get()), PanelParts::Shown(rPanel.BtnEquip.Get())};
}

void ExpectButtons(const Buttons& rShown, const Buttons& rWanted) {
    EXPECT_EQ(rShown.discard, rWanted.discard) << "discard";
    EXPECT_EQ(rShown.split, rWanted.split) << "split";
    EXPECT_EQ(rShown.use, rWanted.use) << "use";
    EXPECT_EQ(rShown.equip, rWanted.equip) << "equip";
}

class UIPackTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        for (size_t i = 0; i < Player().PocketSlotList.size(); ++i)
            Put(Pocket(i), 0, 0);
        pack = Open<UIPack>(UIPack::kTemplateName);
        ASSERT_NE(pack, nullptr);
        log.clear();
    }
    tw::Component* PocketView(size_t i) { return pack->PackList.ContentList().at(i).Get(); }
    // Shows the panel and redraws it after Put has changed slots without telling it, then runs a
    // short frame before the caller taps.
    void Reopen() {
        pack->GetGameObject()->SetActive(true);
        pack->Refresh();
        Frame(0.05);
    }

    UIPack* pack = nullptr;
};

TEST_F(UIPackTest, TheButtonsFollowTheSelectedPocketSlot) {
    struct Case {
        const char* name;
        int32_t id;
        int32_t count;
        Buttons wanted;
    };
    // Split needs a count above one, so one fish lacks it while ten wood and three potions have
    // it. Fish and potions can be used, the ring can be equipped, and wood offers neither.
    const Case cases[] = {
        {"one food: discard and use", kFish, 1, {true, false, true, false}},
        {"ten wood: discard and split", kWood, 10, {true, true, false, false}},
        {"three potions: discard, split, use", kPotion, 3, {true, true, true, false}},
        {"a ring: discard and equip", kRing, 1, {true, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(Pocket(2), c.id, c.count);
        Reopen();
        // The cases share pocket 2, so this also proves that Reopen dropped the selection left by
        // the previous case.
        ExpectButtons(ShownButtons(*pack), {false, false, false, false});
        log.clear();
        Tap(PocketView(2));
        EXPECT_EQ(pack->PackList.CurSelect(), &Pocket(2));
        ExpectButtons(ShownButtons(*pack), c.wanted);
        EXPECT_EQ(Events(), (CallLog{"sfx BtnClick"}));
    }
}

TEST_F(UIPackTest, ASelectionEmptiedHidesTheButtons) {
    Put(Pocket(1), kFish, 1);
    Reopen();
    Tap(PocketView(1));
    ASSERT_TRUE(Shown(pack->BtnUse.Get()));
    Tap(pack->BtnUse.Get());
    EXPECT_TRUE(Pocket(1).IsEmpty());
    ExpectButtons(ShownButtons(*pack), {false, false, false, false});
}

TEST_F(UIPackTest, SplittingTenOpensAtFiveAndTheEndMovesTheWholeStack) {
    Put(Pocket(1), kWood, 10);
    Reopen();
    Tap(PocketView(1));
    Tap(pack->BtnSplit.Get());
    ASSERT_TRUE(Shown(dialog));
    EXPECT_EQ(dialog->Title.Get()->GetText(), "拆分");
    EXPECT_EQ(dialog->Num.Get()->GetText(), "5/10");
    // The dialog opened at half of ten, 5/10; a slider value of 1 stands for the whole stack.
    dialog->Progress.Get()->SetValue(1.0f);
    EXPECT_EQ(dialog->Num.Get()->GetText(), "10/10");
    Tap(dialog->Ok.Get());
    EXPECT_FALSE(Shown(dialog));
    // Moving all ten leaves pocket 1 truly empty. Pocket 0 takes them because it is the first
    // empty slot, so the total stays 10.
    EXPECT_TRUE(Pocket(1).IsEmpty());
    EXPECT_EQ(Pocket(0).ItemId, kWood);
    EXPECT_EQ(Pocket(0).Count, 10);
}

TEST_F(UIPackTest, DiscardAsksForTheAmountAndDropsIt) {
    Put(Pocket(1), kWood, 10);
    Reopen();
    Tap(PocketView(1));
    Tap(pack->BtnDiscard.Get());
    ASSERT_TRUE(Shown(dialog));
    EXPECT_EQ(dialog->Title.Get()->GetText(), "你要丢弃多少个？");
    // The slider stays where the dialog opened it, so OK drops five of the ten and 10 - 5 = 5
    // remain.
    Tap(dialog->Ok.Get());
    EXPECT_EQ(Pocket(1).Count, 5);
}

TEST_F(UIPackTest, EquippingARingSwapsItWithTheWornOne) {
    Put(Equip(EEquipPair::Jiezhi), kRing, 1);
    Put(Pocket(3), kRing, 1);
    ItemSlot& worn = Equip(EEquipPair::Jiezhi);
    worn.Count = 1;
    Reopen();
    // Both rings have the same item id, so ids cannot tell a swap from no change. The DyData
    // addresses, noted before the tap, can: afterwards each must sit in the other slot.
    const auto* wornData = worn.DyData.get();
    const auto* newData = Pocket(3).DyData.get();
    Tap(PocketView(3));
    Tap(pack->BtnEquip.Get());
    EXPECT_EQ(worn.ItemId, kRing);
    EXPECT_EQ(Pocket(3).ItemId, kRing);
    EXPECT_EQ(worn.DyData.get(), newData);
    EXPECT_EQ(Pocket(3).DyData.get(), wornData);
}

TEST_F(UIPackTest, EquipViewsShowThePlayersEquipSlotsInOrder) {
    ASSERT_GE(pack->EquipList.size(), Player().EquipSlotList.size());
    for (size_t i = 0; i < Player().EquipSlotList.size(); ++i) {
        EXPECT_EQ(pack->EquipList[i].Get()->Data, Player().EquipSlotList[i].get());
        EXPECT_FALSE(pack->EquipList[i].Get()->IsSelected());
    }
}

TEST_F(UIPackTest, AttackAndDefenceFollowThePropertiesOnlyWhileShown) {
    EXPECT_EQ(pack->Att.Get()->GetText(), tw::Format("攻击：{0}", Player().Properties->Atk));
    EXPECT_EQ(pack->Def.Get()->GetText(), tw::Format("防御：{0}", Player().Properties->Def));
    Player().Properties->Atk = 77;
    world.Events().BroadcastPlayerPropertiesChanged();
    EXPECT_EQ(pack->Att.Get()->GetText(), "攻击：77");
    pack->GetGameObject()->SetActive(false);
    // The hidden panel misses this change: Atk is 88, but the label keeps 77 from the last event
    // it heard.
    Player().Properties->Atk = 88;
    world.Events().BroadcastPlayerPropertiesChanged();
    EXPECT_EQ(pack->Att.Get()->GetText(), "攻击：77") << "hidden, no longer listening";
    // Shown again it listens once, not twice.
    pack->GetGameObject()->SetActive(false);
    pack->GetGameObject()->SetActive(true);
    Player().Properties->Atk = 99;
    world.Events().BroadcastPlayerPropertiesChanged();
    EXPECT_EQ(pack->Att.Get()->GetText(), "攻击：99");
}

TEST_F(UIPackTest, CloseReturnsToTheMainScreen) {
    Tap(pack->BtnClose.Get());
    EXPECT_EQ(Events(), (CallLog{"main"}));
}

class UIStorageTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        for (size_t i = 0; i < Player().PocketSlotList.size(); ++i)
            Put(Pocket(i), 0, 0);
        // The building list holds the shared pointer that keeps this state alive after SetUp
        // returns; box is a plain pointer to it and must not be used once the list is cleared.
        auto state = std::make_shared<MBuildingState>();
        state->BuildingItemId = 41020;
        MBuilding::Instance()->BuildingStateList.push_back(state);
        box = state.get();
        // The editor without a ship grid: only its current building is read here.
        MBuilding::Instance()->BuildingEditor = std::make_shared<GameBuildingEditor>(nullptr);
        storage = Open<UIStorage>(UIStorage::kTemplateName);
        ASSERT_NE(storage, nullptr);
    }
    // Opens the storage panel on rState, or on no building when it is null. The editor's current
    // building is set first because the panel takes it from there. Call this again after changing
    // slots with Put; the log is emptied last so that later taps are seen alone.
    void Enter(MBuildingState* rState) {
        if (MBuilding::Instance()->BuildingEditor)
            MBuilding::Instance()->BuildingEditor->CurrentBuilding = rState;
        storage->GetGameObject()->SetActive(true);
        storage->Refresh();
        Frame(0.05);
        log.clear();
    }
    tw::Component* PocketView(size_t i) { return storage->PackList.ContentList().at(i).Get(); }
    tw::Component* BoxView(size_t i) { return storage->StorageList.ContentList().at(i).Get(); }

    MBuildingState* box = nullptr;
    UIStorage* storage = nullptr;
};

TEST_F(UIStorageTest, TheBoxTakesThePlayersStorageSize) {
    ASSERT_TRUE(MBuilding::Instance()->BuildingEditor);
    Enter(box);
    EXPECT_EQ(box->SlotList.size(), 20u);
    EXPECT_EQ(storage->StorageList.ContentList().size(), 20u);
    EXPECT_EQ(storage->PackList.ContentList().size(), Player().PocketSlotList.size());
    EXPECT_EQ(storage->CurrentBuilding(), box);
    storage->GetGameObject()->SetActive(false);
    EXPECT_EQ(storage->CurrentBuilding(), nullptr) << "forgotten when hidden";
}

TEST_F(UIStorageTest, WithoutABuildingTheBoxListIsEmptyAndSplitDoesNothing) {
    Enter(nullptr);
    EXPECT_TRUE(storage->StorageList.ContentList().empty());
    // Called directly, past the button's visibility, so the handler itself has to cope with
    // nothing being selected.
    storage->OnClickSplit();
    EXPECT_FALSE(Shown(dialog));
}

TEST_F(UIStorageTest, TheTwoListsClearEachOtherAndTheBoxHidesUseAndEquip) {
    struct Case {
        const char* name;
        bool inBox;
        int32_t id;
        int32_t count;
        Buttons wanted;
    };
    // The same fish or ring offers use or equip in the pocket but not in the box, while discard
    // stays in both. Six wood show that a box stack can still be split.
    const Case cases[] = {
        {"pocket food", false, kFish, 1, {true, false, true, false}},
        {"box food", true, kFish, 1, {true, false, false, false}},
        {"pocket ring", false, kRing, 1, {true, false, false, true}},
        {"box ring", true, kRing, 1, {true, false, false, false}},
        {"box wood", true, kWood, 6, {true, true, false, false}},
    };
    Enter(box);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Slot 0 of each list holds rope just to be selected first; the item under test goes into
        // slot 1 of one list.
        Put(Pocket(0), kRope, 2);
        Put(*box->SlotList[0], kRope, 2);
        Put(c.inBox ? *box->SlotList[1] : Pocket(1), c.id, c.count);
        Enter(box);
        // A selection in the other list first, which the tap must clear.
        Tap(c.inBox ? PocketView(0) : BoxView(0));
        // The first tap logged its own click sound, which is dropped here; clearing the other
        // list's selection must not add another.
        log.clear();
        Tap(c.inBox ? BoxView(1) : PocketView(1));
        EXPECT_EQ(storage->IsPackLastSelectList(), !c.inBox);
        EXPECT_EQ((c.inBox ? storage->PackList : storage->StorageList).CurSelect(), nullptr);
        ExpectButtons(ShownButtons(*storage), c.wanted);
        EXPECT_EQ(Events(), (CallLog{"sfx BtnClick"}));
        // Empties the tested slot, since the next case may use the other list and would otherwise
        // inherit this item.
        Put(c.inBox ? *box->SlotList[1] : Pocket(1), 0, 0);
    }
}

TEST_F(UIStorageTest, ABoxSplitGoesToTheFirstEmptyBoxSlot) {
    Enter(box);
    // Box slot 0 is taken, slot 1 is free and slot 2 holds the ten wood, so slot 1 is the expected
    // target. Pocket 0 is free as well, which would expose a split that went to the pack.
    Put(*box->SlotList[0], kRope, 1);
    Put(*box->SlotList[2], kWood, 10);
    Put(Pocket(0), 0, 0);
    Enter(box);
    Tap(BoxView(2));
    Tap(storage->BtnSplit.Get());
    ASSERT_TRUE(Shown(dialog));
    EXPECT_EQ(dialog->Num.Get()->GetText(), "5/10");
    Tap(dialog->Ok.Get());
    EXPECT_EQ(box->SlotList[1]->ItemId, kWood);
    EXPECT_EQ(box->SlotList[1]->Count, 5);
    EXPECT_EQ(box->SlotList[2]->Count, 5);
    EXPECT_TRUE(Pocket(0).IsEmpty()) << "a box split stays in the box";
}

TEST_F(UIStorageTest, ABoxTakenDownWhileHiddenLeavesNoViewOnItsSlots) {
    Enter(box);
    ASSERT_EQ(storage->StorageList.ContentList().size(), 20u);
    storage->GetGameObject()->SetActive(false);
    EXPECT_TRUE(storage->StorageList.ContentList().empty());
    MBuilding::Instance()->BuildingStateList.clear();
    // Clearing the list dropped its ownership of the state, so box may dangle. Views still bound
    // to its slots would dangle too, which is why hiding has to release them first.
    box = nullptr;
    Enter(nullptr);
    EXPECT_TRUE(storage->StorageList.ContentList().empty());
}

class HudWidgetTest : public PanelTest {};

TEST_F(HudWidgetTest, TheWeightReadsOneDecimalAndAWholeCapacityWithHalvesToEven) {
    struct Case {
        float weight;
        float capacity;
        const char* text;
    };
    // Exact halves go to the even digit: 180.25 gives 180.2, 180.75 gives 180.8, and capacities
    // 180.5, 181.5 and 182.5 give 180, 182 and 182. The floats 0.05 and 12.35 lie slightly above
    // their decimal values, so they round up to 0.1 and 12.4.
    const Case cases[] = {
        {180.25f, 180.0f, "负重：180.2/180"}, {180.75f, 180.0f, "负重：180.8/180"},
        {0.05f, 180.5f, "负重：0.1/180"},     {12.25f, 181.5f, "负重：12.2/182"},
        {12.35f, 182.5f, "负重：12.4/182"},   {0.0f, 50.0f, "负重：0.0/50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIItemWeight::WeightText(c.weight, c.capacity), c.text)
            << c.weight << " of " << c.capacity;
}

TEST_F(HudWidgetTest, OverweightIsRedWithATipOnEveryRefresh) {
    tw::GameObject* body = tw::GameObject::Create("Body");
    auto* destructible = body->AddComponent<DestructiblePlayerComponent>();
    destructible->Properties->Weight = 180.0f;
    MWorld::Instance()->CPlayerDestructible = destructible;
    tw::GameObject* go = tw::GameObject::Create("Weight", canvas->GetTransform());
    // The object stays inactive until the label and the load are set, so activation is the first
    // refresh and logs the first of the three tips.
    go->SetActive(false);
    auto* label = go->AddComponent<tw::ui::Text>();
    auto* weight = go->AddComponent<UIItemWeight>();
    weight->UIText = label;
    Player().Weight = 180.25f;
    log.clear();
    go->SetActive(true);
    EXPECT_EQ(label->GetText(), "负重：180.2/180");
    EXPECT_EQ(label->GetColor(), tw::Color(1, 0, 0, 1));
    world.Events().BroadcastnPlayerWeightChanged();
    world.Events().BroadcastPlayerPropertiesChanged();
    EXPECT_EQ(Events(), (CallLog{"tip 超重了！", "tip 超重了！", "tip 超重了！"}));
    // A load equal to the capacity is not overweight: 180.0 against 180 turns the text white and
    // gives no tip.
    Player().Weight = 180.0f;
    log.clear();
    world.Events().BroadcastnPlayerWeightChanged();
    EXPECT_EQ(label->GetColor(), tw::Color(1, 1, 1, 1));
    EXPECT_TRUE(Events().empty());
    go->SetActive(false);
    Player().Weight = 200.0f;
    world.Events().BroadcastnPlayerWeightChanged();
    EXPECT_EQ(label->GetText(), "负重：180.0/180") << "hidden, not listening";
    // The world's reference is cleared before body is destroyed, so it is not left pointing at a
    // destroyed component.
    MWorld::Instance()->CPlayerDestructible = {};
    tw::GameObject::Destroy(body);
}

TEST_F(HudWidgetTest, HealthIsWrittenOnlyAtStart) {
    Player().Health = 64;
    tw::GameObject* go = tw::GameObject::Create("Health", canvas->GetTransform());
    auto* label = go->AddComponent<tw::ui::Text>();
    go->AddComponent<UIPropPlayer>()->Health = label;
    Frame(0.05);
    EXPECT_EQ(label->GetText(), "健64");
    // Neither the event nor another frame updates the label, so 64 stays although Health is 10.
    Player().Health = 10;
    world.Events().BroadcastPlayerPropertiesChanged();
    Frame(0.05);
    EXPECT_EQ(label->GetText(), "健64");
}

TEST_F(HudWidgetTest, FoodsShowTheWholeSecondsLeftAsOfTheLastRefresh) {
    Player().EatFoodList.clear();
    Food fish;
    // 30 - 10.4 leaves 19.6 s, shown as 19s because the fraction is cut off, not rounded. The old
    // food is at 5 - 9 = -4 s and is shown as 0s instead of a negative number.
    fish.KeepTime = 30.0f;
    fish.StartTime = tw::Time::GameTime() - 10.4f;
    Food old;
    old.KeepTime = 5.0f;
    old.StartTime = tw::Time::GameTime() - 9.0f;
    Player().EatFoodList = {fish, old};
    tw::GameObject* go = tw::GameObject::Create("Foods", canvas->GetTransform());
    auto* list = go->AddComponent<UIFoodList>();
    tw::GameObject* view = tw::GameObject::Create("FoodList", go->GetTransform());
    view->AddComponent<tw::ui::RectTransform>();
    view->AddComponent<tw::ui::ScrollRect>();
    list->ItemList.List = view->GetComponent<tw::ui::ScrollRect>();
    // Frames without the module pump: the player's own food update stays out.
    app->Frame();
    auto texts = [&] {
        std::vector<std::string> out;
        for (const auto& entry : list->ItemList.ContentList())
            out.push_back(static_cast<UIFoodListItem*>(entry.Get())->Name.Get()->GetText());
        return out;
    };
    EXPECT_EQ(texts(), (std::vector<std::string>{"19s", "0s"}));
    // Five seconds on, 14.6 s are left, but the text changes no sooner than the broadcast, which
    // recomputes it without needing a frame.
    clock->Advance(5.0);
    app->Frame();
    EXPECT_EQ(texts(), (std::vector<std::string>{"19s", "0s"})) << "no count-down by itself";
    world.Events().BroadcastPlayerPropertiesChanged();
    EXPECT_EQ(texts(), (std::vector<std::string>{"14s", "0s"}));
}

}  // namespace
}  // namespace Game::Tidewend
