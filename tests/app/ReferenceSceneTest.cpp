/*
 * Checks the benchmark scene's save and what is built from it. One case starts the whole scene on
 * a freshly written save and compares its counts, one loads the save with a plain application and
 * inspects the modules, and one expects writing to be refused while an application exists. Each
 * case has its own temporary folder, and the first two end by requiring a log with nothing but
 * Info entries. Modules, preference store and data folder are reached through statics, so the
 * order of setup and teardown matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameStartup.h"
#include "bench/ReferenceScene.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/Module.h"
#include "game/building/MBuilding.h"
#include "game/building/MBuildingState.h"
#include "game/player/MPlayer.h"
#include "game/world/MWorld.h"
#include "tests/engine/prefs/TempFolder.h"

namespace Game::Tidewend::Bench {
namespace {

// Returns the texts rather than a count, so a failed comparison with the empty vector prints the
// messages themselves.
std::vector<std::string> Complaints(const tw::LogCapture& rLog) {
    std::vector<std::string> out;
    for (const tw::LogEntry& e : rLog.Entries()) {
        if (e.level != tw::LogLevel::Info)
            out.push_back(e.text);
    }
    return out;
}

// What the benchmarks measure is only worth its numbers when the scene holds what it
// says: every saved piece built, the island's full scatter, the monsters, the shark and
// the floating count, with the player aboard and nothing complained of.
TEST(ReferenceSceneTest, TheSceneHoldsTheShipIslandMonstersSharkAndFloatingObjects) {
    tw::LogCapture log;
    tw::test::TempFolder data;
    std::string error;
    // Written before the scene starts, since WriteSave refuses once an application exists.
    ASSERT_TRUE(ReferenceScene::WriteSave(data.Path(), error)) << error;
    ReferenceScene scene;
    ASSERT_TRUE(scene.Start(ReferenceScene::Options(data.Path()), error)) << error;
    const ReferenceCounts counts = ReferenceScene::Count();
    EXPECT_EQ(counts.Pieces, ReferenceScene::kPieces);
    EXPECT_EQ(counts.Floors, 64);
    EXPECT_EQ(counts.Walls, 32);
    EXPECT_EQ(counts.Storages, 1);
    EXPECT_EQ(counts.CraftingBuildings, 2);
    EXPECT_EQ(counts.Nets, 1);
    EXPECT_EQ(counts.IslandObjects, ReferenceScene::kIslandObjects);
    EXPECT_EQ(counts.Monsters, ReferenceScene::kMonsters);
    EXPECT_TRUE(counts.Shark);
    EXPECT_EQ(counts.Floating, ReferenceScene::kFloating);
    EXPECT_TRUE(counts.PlayerAboard);
    EXPECT_GT(scene.ArrivalFrames(), 0);
    EXPECT_EQ(Complaints(log), std::vector<std::string>{});
}

// The save alone, read back by the modules of a new run: the ship with its queues and the
// finished tutorial.
TEST(ReferenceSceneTest, TheSaveReadsBackAsTheShipWithItsQueuesAndTheTutorialDone) {
    tw::LogCapture log;
    tw::test::TempFolder data;
    std::string error;
    ASSERT_TRUE(ReferenceScene::WriteSave(data.Path(), error)) << error;
    {
        // The application lives in this inner block so that it is destroyed before the statics
        // below are cleared.
        tw::Application app(ReferenceScene::Options(data.Path()));
        StartUp(app);
        MBuilding* building = MBuilding::Instance();
        MPlayer* player = MPlayer::Instance();
        ASSERT_NE(building, nullptr);
        ASSERT_NE(player, nullptr);
        ASSERT_EQ(building->BuildingStateList.size(), static_cast<size_t>(ReferenceScene::kPieces));
        // Summed over all pieces, so the check does not depend on which piece holds the queue.
        size_t queued = 0;
        for (const auto& state : building->BuildingStateList)
            queued += state->CreatingCraftItems.size();
        EXPECT_GE(queued, 1u) << "a crafting building's queue is saved";
        EXPECT_EQ(player->GuideStep, 4);
    }
    // These statics outlive the application, so they are emptied by hand or the next test in the
    // process would find this run's modules and folder. The log is compared afterwards, so
    // complaints made during teardown count too.
    Skerrow::Module::InstanceList.clear();
    MWorld::GInstance = {};
    MBuilding::GInstance = {};
    MPlayer::GInstance = {};
    tw::PlayerPrefs::SetStore(nullptr);
    tw::DataFolder::SetOverride({});
    EXPECT_EQ(Complaints(log), std::vector<std::string>{});
}

TEST(ReferenceSceneTest, ASaveIsNotWrittenInsideARunningGame) {
    tw::LogCapture log;
    tw::test::TempFolder data;
    // The folder is as fresh as in the tests where the same call succeeds; the difference is this
    // live application.
    tw::Application app(ReferenceScene::Options(data.Path()));
    std::string error;
    EXPECT_FALSE(ReferenceScene::WriteSave(data.Path(), error));
    EXPECT_NE(error.find("run of its own"), std::string::npos) << error;
}

}  // namespace
}  // namespace Game::Tidewend::Bench
