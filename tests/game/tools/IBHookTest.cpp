/*
 * Throws the hook from a deck at a floating object 16 m off and checks what reaches the player's
 * pack, the log and the object pool. A throw starts with OnAttack and then runs frame by frame on
 * the animator's events until HookStart turns false. The hand object keeps what it drags in
 * HookFloatings, and two tests wait for that list to fill so they can step in halfway. Sounds are
 * counted as entries of the shared log, which set-up clears last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/objects/FloatingPrefab.h"
#include "game/tools/IBHook.h"
#include "tests/game/tools/ToolTestSupport.h"

namespace Game::Tidewend::Testing {
namespace {

using tw::Vector3;

// The player on a deck 1 m above the flat sea, facing +z with the hook in hand, a floating
// object 16 m ahead.
class IBHookTest : public ToolTest {
  protected:
    void SetUp() override {
        ToolTest::SetUp();
        Spawn();
        Ground("Deck", "Default", 0.0f, 0.0f, 1.0f, {4.0f, 1.0f, 4.0f});
        PlaceOn(0.0f, 1.0f, 0.0f);
        Frame(kFrame);
        slot = &Take(kTestHook);
        // 1.5 s outlasts the hook row's 1.0 s cool-down, and the hand object has to be there by
        // the end of it for the asserts below.
        RunUntil(tw::Time::GameTimeAsDouble() + 1.5);
        hook = Behaviour<IBHook>(*slot);
        ASSERT_NE(hook, nullptr);
        ASSERT_TRUE(hook->HItemObject);
        ahead = Floating({0.0f, 0.0f, 16.0f}, 3);
        ASSERT_NE(ahead, nullptr);
        log.clear();
    }
    // Compares whole entries, so "sfx HookDrop" does not also count "sfx HookDropEnd".
    int Count(const std::string& rEntry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), rEntry));
    }
    // Frames until the throw is over ("HookRecv" handled), pressing attack again each frame
    // when asked; false when it never ends.
    bool ThrowAndWait(bool bPressAgain) {
        player->OnAttack();
        for (int i = 0; i < 120; ++i) {
            Frame(kFrame);
            // The first frame is not judged, so a throw that has yet to start is not taken for a
            // finished one.
            if (i > 0 && !hook->HookStart())
                return true;
            if (bPressAgain)
                player->OnAttack();
        }
        return false;
    }

    // None of these is owned here: the slot belongs to the player, the behaviour to the slot and
    // the floating object to the prefab pool.
    ItemSlot* slot = nullptr;
    IBHook* hook = nullptr;
    FloatingPrefab* ahead = nullptr;
};

TEST_F(IBHookTest, AThrowThroughTheAnimatorsEventsBringsTheFloatingObjectsItemsIn) {
    player->OnAttack();
    Frame(kFrame);
    EXPECT_EQ(StateName(), "AnimHookDrop");
    EXPECT_TRUE(hook->HookStart());
    EXPECT_TRUE(hook->HItemObject->CanRecv()) << "the hook leaves the hand on the event";
    Frame(kFrame);
    Frame(kFrame);
    EXPECT_TRUE(hook->WaitRecv());
    EXPECT_TRUE(hook->HItemObject->IsDroping());

    // The limit of 120 frames turns a reel that hangs into a failed expectation instead of an
    // endless loop.
    for (int i = 0; i < 120 && hook->HookStart(); ++i)
        Frame(kFrame);
    EXPECT_FALSE(hook->HookStart());
    EXPECT_EQ(Count("sfx HookDrop"), 1);
    EXPECT_EQ(Count("sfx@ HookDropEnd"), 1);
    EXPECT_EQ(Count("sfx@ HookHoldItem"), 1);
    EXPECT_EQ(Count("sfx HookPut"), 1);
    EXPECT_EQ(Player().GetItemCount(kCaught, false), 3);
    EXPECT_TRUE(map->FindPool("Floating_Planks")->IsParked(ahead->GetGameObject()));
    EXPECT_TRUE(hook->HookStart() == false && hook->HItemObject->CanRecv());
    EXPECT_TRUE(hook->HItemObject->HookFloatings.empty());
}

TEST_F(IBHookTest, PressingAgainDuringAThrowDoesNothingUntilTheReelIsHandled) {
    ASSERT_TRUE(ThrowAndWait(true));
    EXPECT_EQ(Count("sfx HookDrop"), 1);
    EXPECT_EQ(Player().GetItemCount(kCaught, false), 3);
    // The next press after the cool-down throws again.
    RunUntil(tw::Time::GameTimeAsDouble() + 1.1);
    player->OnAttack();
    Frame(kFrame);
    EXPECT_EQ(Count("sfx HookDrop"), 2);
}

TEST_F(IBHookTest, AFullPackLosesTheHookedItemsButTakesTheObject) {
    for (ItemSlotList* list : {&Player().QuickSlotList, &Player().PocketSlotList}) {
        for (const auto& s : *list) {
            // The hook's own slot is not empty and stays as it is; rope in the others leaves no
            // free slot for kCaught.
            if (s->IsEmpty())
                s->Fill(kRope, 5);
        }
    }
    ASSERT_TRUE(ThrowAndWait(false));
    EXPECT_EQ(Player().GetItemCount(kCaught, false), 0);
    EXPECT_TRUE(map->FindPool("Floating_Planks")->IsParked(ahead->GetGameObject()));
}

TEST_F(IBHookTest, LootWhoseChunkWentMeanwhileIsNotPickedAtTheReel) {
    player->OnAttack();
    HoldItemHook* hand = hook->HItemObject.Get();
    for (int i = 0; i < 120 && hand->HookFloatings.empty(); ++i)
        Frame(kFrame);
    ASSERT_EQ(hand->HookFloatings.size(), 1u);
    // The chunk was freed and its objects went back; the pool hands this one out again.
    map->TFree(ahead);
    // The same pointer now stands for a different object with 5 pieces, so the address alone
    // cannot tell the hook whether this is still what it caught.
    FloatingPrefab* elsewhere = Floating({40.0f, 0.0f, -40.0f}, 5);
    ASSERT_EQ(elsewhere, ahead) << "the pool reuses the freed object";
    for (int i = 0; i < 120 && hook->HookStart(); ++i)
        Frame(kFrame);
    ASSERT_FALSE(hook->HookStart());
    EXPECT_EQ(Player().GetItemCount(kCaught, false), 0);
    EXPECT_TRUE(elsewhere->GetGameObject()->ActiveSelf()) << "left where it is now";
    EXPECT_EQ(elsewhere->ItemList.size(), 1u);
}

TEST_F(IBHookTest, PuttingTheHookAwayWhileItDragsLootReturnsTheLootToItsPool) {
    player->OnAttack();
    HoldItemHook* hand = hook->HItemObject.Get();
    for (int i = 0; i < 120 && hand->HookFloatings.empty(); ++i)
        Frame(kFrame);
    ASSERT_EQ(hand->HookFloatings.size(), 1u);
    // No frame runs between this call and the checks, so the loot has to go back to the pool
    // within the call itself.
    Player().DoClearHoldItem();
    EXPECT_TRUE(map->FindPool("Floating_Planks")->IsParked(ahead->GetGameObject()));
    EXPECT_EQ(Player().GetItemCount(kCaught, false), 0);
    EXPECT_FALSE(static_cast<bool>(hand->OnHookDropWater));
}

}  // namespace
}  // namespace Game::Tidewend::Testing
