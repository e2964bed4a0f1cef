/*
 * Checks that TidewendGlobalDebugger, once a frame has run, exposes the player and building
 * modules by pointing at their own lists.
 */
#include "game/building/TidewendGlobalDebugger.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/building/MBuilding.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace Game::Tidewend {
namespace {

using GlobalDebuggerTest = Testing::PlayerTest;

TEST_F(GlobalDebuggerTest, ViewsShowTheModulesLiveLists) {
    tw::GameObject* go = tw::GameObject::Create("Debugger");
    auto* debugger = go->AddComponent<TidewendGlobalDebugger>();
    Frame(0.02);
    MPlayer& player = Player();
    ASSERT_EQ(&player, debugger->Player.mPlayer);
    ASSERT_EQ(&player.UnlockCraftItems, debugger->Player.UnlockCraftItems);
    EXPECT_EQ(player.Properties, debugger->Player.Properties);
    // Added after the debugger's only frame, so the view can show the new id only if it points at
    // the live list instead of holding a copy.
    player.UnlockItems.push_back(987654);
    EXPECT_EQ(987654, debugger->Player.UnlockItems->back());
    ASSERT_EQ(MBuilding::Instance(), debugger->Building.mBuilding);
    EXPECT_EQ(&MBuilding::Instance()->BuildingStateList, debugger->Building.BuildingStateList);
    tw::Object::DestroyImmediate(go);
}

}  // namespace
}  // namespace Game::Tidewend
