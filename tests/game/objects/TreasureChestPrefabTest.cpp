/*
 * Follows a treasure chest from its pool through opening and back again. The fixture takes chests
 * from the map by template name, places and fills them, and spawns them. The world's calls and the
 * chest-opened event all write to world.Log, so one comparison checks both what happened and in
 * which order. Frame() then moves time on, and Parked() tells whether the object is back in its
 * pool.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/objects/EffectPrefab.h"
#include "game/objects/TreasureChestPrefab.h"
#include "tests/game/objects/ObjectsTestSupport.h"

namespace Game::Tidewend::Testing {
namespace {

using tw::Vector3;

constexpr const char* kLockedChest = "Test_LockedChest";

tw::GameObject* BuildLockedChest() {
    tw::GameObject* root = tw::GameObject::CreateTemplate(kLockedChest);
    root->AddComponent<TreasureChestPrefab>()->Lock = true;
    return root;
}

class TreasureChestPrefabTest : public ObjectsTest {
  protected:
    void SetUp() override {
        // SetUp runs before each test while the library is static and keeps its entries, hence the
        // check before registering.
        if (!TemplateLibrary::Contains(kLockedChest))
            TemplateLibrary::Register(kLockedChest, &BuildLockedChest);
        ObjectsTest::SetUp();
        events.OnStatOpenTreasureChest +=
            Skerrow::Delegate<void()>([this] { world.Log.push_back("opened"); });
    }
    TreasureChestPrefab* Chest(const std::string& rTemplate) {
        auto* chest = map->TAlloc<TreasureChestPrefab>(rTemplate);
        EXPECT_NE(chest, nullptr) << rTemplate;
        // EXPECT_NE reports a failure but does not leave the function, so null must be caught
        // here. The caller's ASSERT_NE then ends the test.
        if (chest == nullptr)
            return nullptr;
        chest->GetTransform()->SetPosition({0.0f, 1.0f, 0.0f});
        chest->SetItemList({Item(10001, 3), Item(10002, 1)});
        chest->OnSpawn();
        return chest;
    }
};

TEST_F(TreasureChestPrefabTest, ALockedChestShowsItsTipAndKeepsItsItems) {
    TreasureChestPrefab* chest = Chest(kLockedChest);
    ASSERT_NE(chest, nullptr);
    ASSERT_TRUE(chest->IsLock());
    chest->Recv();
    EXPECT_EQ(world.Log,
              std::vector<std::string>{std::string("tip ") + TreasureChestPrefab::kLockedTip});
    EXPECT_FALSE(chest->Recved());
    EXPECT_EQ(chest->ItemList.size(), 2u);
}

TEST_F(TreasureChestPrefabTest, OpensOnceSpillingWholeItemsAndGoesBackToItsPoolAfterItsDelay) {
    TreasureChestPrefab* chest = Chest("TreasureChest");
    ASSERT_NE(chest, nullptr);
    EXPECT_FALSE(chest->IsLock());
    Frame(0.25);
    chest->Recv();
    chest->Recv();
    // One spill, one effect and one event for two Recv() calls: the second call adds nothing to
    // the log.
    EXPECT_EQ(world.Log,
              (std::vector<std::string>{"spill 10001x3 10002x1  at 3 force 2 whole range 1",
                                        "effect TreasureChestRecvEffect at 3", "opened"}));
    Frame(0.3);
    // Still out 0.3 after opening and parked at 0.3 + 0.125 = 0.425, so the delay is pinned
    // between those two.
    EXPECT_FALSE(Parked("TreasureChest", chest));
    Frame(0.125);
    EXPECT_TRUE(Parked("TreasureChest", chest));
    EXPECT_EQ(chest->RecvedTime(), -1.0f);
}

TEST_F(TreasureChestPrefabTest, AnOpenedChestComesBackFromItsPoolLockedAsAuthored) {
    TreasureChestPrefab* chest = Chest(kLockedChest);
    ASSERT_NE(chest, nullptr);
    chest->GetGameObject()->SendMessage("Unlock");
    EXPECT_FALSE(chest->IsLock());
    Frame(0.25);
    chest->Recv();
    Frame(0.5);
    ASSERT_TRUE(Parked(kLockedChest, chest));

    TreasureChestPrefab* again = Chest(kLockedChest);
    // The same object must come back. A newly built chest would be locked anyway and would prove
    // nothing about the reset.
    ASSERT_EQ(again, chest);
    EXPECT_TRUE(again->IsLock());
    EXPECT_FALSE(again->Recved());
}

TEST_F(TreasureChestPrefabTest, TheOpeningEffectGoesBackToItsPoolAfterItsLife) {
    auto* effect = map->TAlloc<EffectPrefab>("TreasureChestRecvEffect");
    ASSERT_NE(effect, nullptr);
    effect->StartAutoFree();
    Frame(effect->LiveTime * 0.5);
    EXPECT_FALSE(Parked("TreasureChestRecvEffect", effect));
    Frame(effect->LiveTime * 0.5);
    EXPECT_TRUE(Parked("TreasureChestRecvEffect", effect));
}

}  // namespace
}  // namespace Game::Tidewend::Testing
