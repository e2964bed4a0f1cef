// Shows that the per-frame track rebuild allocates nothing once warm.
#include <gtest/gtest.h>

#include "engine/core/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "tests/game/building/CountingMalloc.h"
#include "tests/game/building/TrackTestSupport.h"

namespace Game::Tidewend::Testing {
namespace {

// One frame of the editor: the rebuild, then the aim ray against the tracks.
int Frame(TrackShip& rShip, Building& rGhost) {
    rShip.Rebuild(rGhost);
    tw::RaycastHit hit;
    const int mask = 1 << tw::LayerMask::NameToLayer("BuildingTrack");
    tw::Physics::Raycast({0, 5, -9}, {0, -1, 0}, hit, 10.0f, mask);
    return static_cast<int>(rShip.manager->BuildingTrackList.size());
}

TEST(TrackAllocTest, AWarmRebuildOfASixtyPieceShipAllocatesNothing) {
    TrackShip ship;
    BuildSixtyPieceShip(ship);
    Building& ghost = ship.Make(Kind::Floor);
    ship.PlayerAt({0, 2, 0});
    // The player walks between two sections, so tracks move, change in number and turn.
    int most = 0;
    for (int i = 0; i < 3; ++i) {
        ship.PlayerAt({0, 2, 0});
        most = std::max(most, Frame(ship, ghost));
        ship.PlayerAt({-15, 7, -10});
        most = std::max(most, Frame(ship, ghost));
    }
    ASSERT_GT(most, 10) << "the ship offers tracks";

    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 20; ++i) {
        ship.PlayerAt({0, 2, 0});
        Frame(ship, ghost);
        ship.PlayerAt({-15, 7, -10});
        Frame(ship, ghost);
    }
    gCounting = false;
#if defined(TW_COUNT_MALLOC)
    EXPECT_EQ(gAllocations.load(), 0);
#else
    GTEST_SKIP() << "the sanitizer owns malloc: the frames ran, nothing was counted";
#endif
}

}  // namespace
}  // namespace Game::Tidewend::Testing
