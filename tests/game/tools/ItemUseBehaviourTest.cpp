/*
 * Fills a slot from test rows, calls Use on the behaviour the slot carries, and checks the player,
 * the slot's count and the shared log. A bandage raises a property by the amount in its row, while
 * food goes through the fake player's eating, which may refuse it. The fake player, the sound
 * recorder and the event delegates write to one log, so comparing it whole also checks the order
 * of the steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "game/hub/IWorldModel.h"
#include "game/tools/IBItem.h"
#include "game/tools/IBItemFood.h"
#include "tests/game/hub/NullWorldModel.h"
#include "tests/game/inventory/ItemTestSupport.h"

namespace Game::Tidewend {
namespace {

using Testing::CallLog;
using Testing::FakePlayer;
using Testing::MakeSlots;

constexpr int32_t kBandage = 20001;  // +30 health
constexpr int32_t kFish = 20002;

// Registers itself as the current world model for as long as it lives, and hands out whatever body
// a test puts in Player, null included.
class FakeWorld : public NullWorldModel {
  public:
    FakeWorld() { IWorldModel::SetCurrent(this); }
    ~FakeWorld() override { IWorldModel::SetCurrent(nullptr); }
    DestructiblePlayerComponent* Player = nullptr;
    DestructiblePlayerComponent* CPlayerDestructible() override { return Player; }
};

class ItemUseBehaviourTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DataItem& bandage =
            world.AddItemRow(kBandage, EItemType::Item, 10, 0.0f, "Game.Tidewend.IBItem");
        // V1 is read as an EPropPlayerType and V2 as the amount added to that property.
        bandage.BehaviorV1 = static_cast<int32_t>(EPropPlayerType::Health);
        bandage.BehaviorV2 = 30;
        bandage.Name = "绷带";
        world.AddItemRow(kFish, EItemType::Food, 10, 0.0f, "Game.Tidewend.IBItemFood").Name =
            "烤鱼";
        world.Start();
        world.RecordSounds(&log);
        playerObject = tw::GameObject::Create("Player");
        auto* destructible = playerObject->AddComponent<DestructiblePlayerComponent>();
        destructible->Properties->HP = 100;
        fakeWorld.Player = destructible;
        world.Events().OnStatUseItem += Skerrow::Delegate<void(int32_t)>(
            [this](int32_t id) { log.push_back(tw::Format("stat use {0}", id)); });
        world.Events().OnStatEatFood += Skerrow::Delegate<void(int32_t)>(
            [this](int32_t id) { log.push_back(tw::Format("stat eat {0}", id)); });
        world.Events().OnTips += Skerrow::Delegate<void(const std::string&)>(
            [this](const std::string& t) { log.push_back("tip " + t); });
    }
    // Runs before the members are destroyed, so the body goes while the test world and the fake
    // world still stand.
    void TearDown() override { tw::Object::DestroyImmediate(playerObject); }

    tw::LogCapture capture;
    Testing::ItemTestWorld world;
    // Declared before player, which takes its address on construction, and therefore destroyed
    // after it.
    CallLog log;
    FakePlayer player{&log};
    FakeWorld fakeWorld;
    tw::GameObject* playerObject = nullptr;
};

TEST_F(ItemUseBehaviourTest, AConsumableRaisesItsPropertyAndTakesOne) {
    ItemSlotList slots = MakeSlots({{0, 0}});
    ASSERT_TRUE(slots[0]->Fill(kBandage, 2));
    auto* use = slots[0]->Behavior->Cast<IBItem>();
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(use->PropType, EPropPlayerType::Health);
    player.Health = 50;
    log.clear();
    use->Use();
    EXPECT_EQ(player.Health, 80);
    EXPECT_EQ(slots[0]->Count, 1);
    EXPECT_EQ(log, (CallLog{"weight", "stat use 20001"}));
    // The message gives the count from before the use: 2, although the slot is down to 1 by now.
    EXPECT_TRUE(capture.Contains(tw::LogLevel::Info, "ItemUse, Name: 绷带, Num: 2"));

    // The last one empties the slot and the behaviour goes with it.
    slots[0]->Behavior->Cast<ItemBehaviorUse>()->Use();
    // 80 + 30 would be 110, so the gain is cut off at 100.
    EXPECT_EQ(player.Health, 100);
    EXPECT_TRUE(slots[0]->IsEmpty());
    EXPECT_EQ(slots[0]->Behavior, nullptr);
}

TEST_F(ItemUseBehaviourTest, WithoutAPlayerBodyNothingIsUsed) {
    fakeWorld.Player = nullptr;
    ItemSlotList slots = MakeSlots({{0, 0}});
    ASSERT_TRUE(slots[0]->Fill(kBandage, 2));
    log.clear();
    slots[0]->Behavior->Cast<ItemBehaviorUse>()->Use();
    EXPECT_EQ(slots[0]->Count, 2);
    // An empty log means that neither the weight nor the use statistic was touched, and that no
    // tip was shown either.
    EXPECT_TRUE(log.empty());
}

TEST_F(ItemUseBehaviourTest, FoodIsEatenThroughThePlayerModuleOrRefusedWithATip) {
    ItemSlotList slots = MakeSlots({{0, 0}});
    ASSERT_TRUE(slots[0]->Fill(kFish, 1));
    player.AllowEating = false;
    log.clear();
    slots[0]->Behavior->Cast<ItemBehaviorUse>()->Use();
    // The tip is the sole entry, so a refusal comes before any statistic, weight change or sound;
    // the name in it is the one from the item's row.
    EXPECT_EQ(log, (CallLog{"tip 你已经不能再吃烤鱼了"}));
    EXPECT_EQ(slots[0]->Count, 1);

    player.AllowEating = true;
    log.clear();
    slots[0]->Behavior->Cast<ItemBehaviorUse>()->Use();
    EXPECT_EQ(log, (CallLog{"stat eat 20002", "eat 20002", "weight", "sfx Eating"}));
    EXPECT_TRUE(slots[0]->IsEmpty());
    EXPECT_TRUE(capture.Contains(tw::LogLevel::Info, "EatFood(Name:烤鱼)"));
}

}  // namespace
}  // namespace Game::Tidewend
