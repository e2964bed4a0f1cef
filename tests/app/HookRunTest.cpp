/*
 * Throws the hook at a barrel placed by the test and follows its items into the pack. The hook is
 * selected from the quick slots, a pooled barrel holding three planks is set on the water ahead of
 * the player, and an attack starts the throw. Once the throw has ended, the gain is checked in the
 * player module and again in the state dump.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "framework/core/GameObjectExtension.h"
#include "game/characters/CharacterPlayer.h"
#include "game/objects/FloatingPrefab.h"
#include "game/objects/WaterExtension.h"
#include "game/tools/IBHook.h"
#include "tests/app/GameRunTest.h"

namespace Game::Tidewend {
namespace {

using tw::Vector3;

// Item ids: the hook looked for in the quick slots, and the planks the barrel carries.
constexpr int32_t kHook = 30002;
constexpr int32_t kPlanks = 10001;

class HookRunTest : public GameRunTest {};

TEST_F(HookRunTest, AHookThrownAtAFloatingObjectAheadBringsItsItemsIntoThePack) {
    options.headless = true;
    Start();
    Enter();
    ASSERT_EQ(app->Run(75), 75);  // landed on the deck
    MPlayer& module = *MPlayer::Instance();
    ItemSlot* hookSlot = nullptr;
    for (const auto& slot : module.QuickSlotList) {
        if (slot->ItemId == kHook)
            hookSlot = slot.get();
    }
    ASSERT_NE(hookSlot, nullptr) << "the hook is a starter tool";
    module.DoSelectItem(hookSlot);
    // A slot without a behavior and one of another kind both end as null and fail the check below.
    auto* hook = hookSlot->Behavior ? hookSlot->Behavior->Cast<IBHook>() : nullptr;
    ASSERT_NE(hook, nullptr);
    ASSERT_TRUE(hook->HItemObject) << "its hand object";
    ASSERT_EQ(app->Run(60), 60);  // past the cool-down of taking it

    MWorld& world = *MWorld::Instance();
    CharacterPlayer* player = world.CPlayer.Get();
    ASSERT_NE(player, nullptr);
    const tw::Ray aim = player->AimRay();
    // Height is dropped and the length restored, so the barrel lies 16 units off however steep the
    // aim. A direction of (0, -0.6, 0.8) becomes (0, 0, 1); left at 0.8 it would give only 12.8.
    const Vector3 flat = Vector3(aim.direction.x, 0.0f, aim.direction.z).Normalized();
    const Vector3 at = WaterExtension::GetAlgentPosition(
        world.WorldWater(), player->GetTransform()->GetPosition() + flat * 16.0f, true);
    auto* floating = PrefabMap::Instance()->TAlloc<FloatingPrefab>("Floating_Barrel");
    ASSERT_NE(floating, nullptr);
    floating->ItemList = {Item(kPlanks, 3)};
    floating->Water = tw::Ref<tw::WaterSurface>(world.WorldWater());
    floating->GetTransform()->SetPosition(at);
    Skerrow::GameObjectExtension::SetLayerFromName(floating->GetGameObject(), "Floating");
    // Called last, so that the items, water, position and layer are already set when it runs.
    floating->OnSpawn();
    const int32_t before = module.GetItemCount(kPlanks, false);

    player->OnAttack();
    ASSERT_EQ(app->Run(2), 2);
    // Without this check a throw that never began would skip the loop and pass as one that ended.
    ASSERT_TRUE(hook->HookStart());
    // At most 600 frames, 12 s, so a hook that never returns fails the test instead of hanging it.
    for (int i = 0; i < 600 && hook->HookStart(); ++i)
        app->Run(1);
    EXPECT_FALSE(hook->HookStart()) << "the throw ended";
    EXPECT_EQ(module.GetItemCount(kPlanks, false), before + 3);

    const tw::JsonValue dump = tw::StateDump::Collect();
    const tw::JsonValue* state = dump.Find(PlayerState::kSection);
    ASSERT_NE(state, nullptr);
    const tw::JsonValue* items = state->Find("items");
    const tw::JsonValue* taken = state->Find("floatingRecv");
    ASSERT_NE(items, nullptr);
    ASSERT_NE(taken, nullptr);
    const std::string id = std::to_string(kPlanks);
    ASSERT_NE(items->Find(id), nullptr);
    // The pack's total, while floatingRecv counts only what was fished up: with 5 planks before
    // the throw, these would be 8 and 3.
    EXPECT_EQ(items->Find(id)->GetInt(), before + 3);
    ASSERT_NE(taken->Find(id), nullptr);
    EXPECT_EQ(taken->Find(id)->GetInt(), 3) << "one floating pick-up of three";
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Game::Tidewend
