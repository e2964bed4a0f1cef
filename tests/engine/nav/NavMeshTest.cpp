/*
 * Builds navigation tiles from small block worlds and checks both the tiles and the paths found
 * over them. A test fills `world`, places a surface and starts a build; `RunJobs` then does the
 * queued work and `Step` brings the result into the mesh, in that order. `world`, `jobs` and `log`
 * come from the fixture, while tile counts and path queries go through static calls on `NavMesh`,
 * so all the surfaces of a test share one mesh. The early tests cover path results, the later ones
 * the tile grid, removal, rebuilding and the built-in worker.
 */
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "tests/engine/nav/NavFixture.h"

namespace tw::testing {
namespace {

// Height is left out, so a path corner lying a little above or below the asked point still counts
// as being on it.
float Planar(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Where the segment a-b crosses the plane z = 0, as x; NaN when it does not.
float CrossingAtZeroZ(Vector3 a, Vector3 b) {
    // z = 0 belongs to the positive side. A path with a corner exactly on the plane is therefore
    // counted once: z from -5 to 0 crosses, z from 0 to 5 does not.
    if ((a.z < 0.0f) == (b.z < 0.0f) || a.z == b.z)
        return NAN;
    // The share of the way from a to b at which z reaches 0. For a = (7, -5) and b = (9, 5) in x
    // and z, t is 5 / 10 = 0.5 and the result is x = 8. The signs differ here, so the divisor is
    // not zero.
    const float t = -a.z / (b.z - a.z);
    return a.x + (b.x - a.x) * t;
}

class Waiter : public Behaviour {
  public:
    // Stays -1 until the routine has got past its await.
    int resumedAtFrame = -1;
    bool sawTile = false;
};

// `frame` is a plain pointer read after the await, so the caller's counter must still exist when
// the routine resumes. The waiter is held as a `Ref` and tested after the await, because its
// object may be destroyed in the meantime.
Routine WaitForBuild(Ref<Waiter> waiter, std::shared_ptr<NavBuildOperation> op, const int* frame) {
    co_await op;
    if (!waiter)
        co_return;
    waiter->resumedAtFrame = *frame;
    // Read at the moment of resuming, so it shows that the tile is already in the mesh when
    // waiting routines go on.
    waiter->sawTile = NavMesh::TileCount() == 1;
}

class NavMeshTest : public NavTest {
  protected:
    // A 20 m square of ground with a wall 12 m long and 3 m high across its middle.
    void WallWorld() {
        // The wall spans x from -6 to 6 on ground that spans -10 to 10, which leaves a 4 m passage
        // at either end.
        world = Ground(-10, -10, 10, 10);
        world.Append(Block({-6, 0, -0.5f}, {6, 3, 0.5f}));
    }
};

TEST_F(NavMeshTest, ATileBuiltInTheBackgroundLeadsAroundAnObstacle) {
    WallWorld();
    NavMeshSurface* surface = Surface({0, 0, 0}, {20, 10, 20});
    auto* waiter = surface->GetGameObject()->AddComponent<Waiter>();
    // The test's own frame counter. It is set before each `Step`, so the routine records which
    // step resumed it.
    int frame = 0;
    auto op = surface->BuildAsync();
    waiter->StartCoroutine(WaitForBuild(Ref<Waiter>(waiter), op, &frame));

    // Nothing lands before the worker has built the tile and a frame has taken it.
    frame = 1;
    Step();
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(1, NavMesh::PendingCount());
    ASSERT_EQ(1u, jobs.size());
    // Running the job does the building only. The tile count stays 0 and the operation stays open
    // until the next `Step`.
    RunJobs();
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(0, NavMesh::TileCount());
    frame = 2;
    Step();
    ASSERT_TRUE(op->IsDone());
    EXPECT_TRUE(op->AddedTile());
    EXPECT_TRUE(surface->HasTile());
    EXPECT_EQ(2, waiter->resumedAtFrame);
    EXPECT_TRUE(waiter->sawTile);

    NavMeshPath path;
    const Vector3 from{0, 0, -5}, to{0, 0, 5};
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::kAllAreas, path));
    EXPECT_EQ(NavMeshPathStatus::PathComplete, path.Status());
    const auto& corners = path.Corners();
    // Start, end and at least one bend; two corners would mean a straight line through the wall.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_LT(Planar(corners.front(), from), 0.3f);
    EXPECT_LT(Planar(corners.back(), to), 0.3f);
    // Exactly one segment may cross the wall's centre line, and it must do so beyond x = 6 or x =
    // -6. Either side is accepted, as the two ways round are equally long.
    int crossings = 0;
    for (size_t i = 1; i < corners.size(); ++i) {
        const float x = CrossingAtZeroZ(corners[i - 1], corners[i]);
        if (!std::isnan(x)) {
            ++crossings;
            EXPECT_GT(std::fabs(x), 6.0f) << "crosses the wall at x = " << x;
        }
    }
    EXPECT_EQ(1, crossings);
}

TEST_F(NavMeshTest, EndsOffTheMeshGiveAnInvalidPath) {
    WallWorld();
    NavMeshSurface* surface = Surface({0, 0, 0}, {20, 10, 20});
    ASSERT_TRUE(Build(surface)->AddedTile());
    struct Case {
        const char* name;
        Vector3 from;
        Vector3 to;
        // A set of area bits. The call after the loop passes with bit 0 alone, so `~1`, which
        // clears just that bit, fails because of the mask and not because of the points.
        int areaMask;
    };
    // The tile reaches 10 m from the origin on x and z, so x = 40 lies 30 m outside. Each row
    // spoils one thing and leaves the rest of the query valid.
    const Case cases[] = {
        {"end beyond the tile", {0, 0, -5}, {40, 0, 0}, NavMesh::kAllAreas},
        {"start beyond the tile", {-40, 0, 0}, {0, 0, 5}, NavMesh::kAllAreas},
        {"end far below the ground", {0, 0, -5}, {0, -10, 5}, NavMesh::kAllAreas},
        {"end high above the ground", {0, 0, -5}, {0, 10, 5}, NavMesh::kAllAreas},
        {"no area in the mask", {0, 0, -5}, {0, 0, 5}, 0},
        {"walkable area left out", {0, 0, -5}, {0, 0, 5}, ~1},
        {"end not a number", {0, 0, -5}, {NAN, 0, 5}, NavMesh::kAllAreas},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshPath path;
        EXPECT_FALSE(NavMesh::CalculatePath(c.from, c.to, c.areaMask, path));
        EXPECT_EQ(NavMeshPathStatus::PathInvalid, path.Status());
        EXPECT_TRUE(path.Corners().empty());
    }
    // The same ends on the mesh.
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, 1, path));
}

TEST_F(NavMeshTest, AnUnreachableEndGivesAPartialPathToTheNearestReachablePoint) {
    // Two platforms with a 4 m gap between them.
    world = Ground(-10, -5, -2, 5);
    world.Append(Ground(2, -5, 10, 5));
    ASSERT_TRUE(Build(Surface({0, 0, 0}, {20, 10, 20}))->AddedTile());
    NavMeshPath path;
    const Vector3 to{6, 0, 0};
    // A partial path also returns true, so a caller has to read `Status` to learn that the end was
    // not reached.
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, to, NavMesh::kAllAreas, path));
    EXPECT_EQ(NavMeshPathStatus::PathPartial, path.Status());
    ASSERT_FALSE(path.Corners().empty());
    // The platform ends at x = -2. The tolerance accepts -2.8 to -2.2, so a point at or past the
    // edge fails.
    const Vector3 last = path.Corners().back();
    // At the near platform's edge, kept an agent radius in.
    EXPECT_NEAR(-2.5f, last.x, 0.3f);
    EXPECT_NEAR(0.0f, last.z, 0.3f);
}

TEST_F(NavMeshTest, NeighbouringTilesJoinIntoOnePath) {
    world = Ground(-20, -10, 20, 10, 0.0f, 8);
    ASSERT_TRUE(Build(Surface({-10, 0, 0}, {20, 10, 20}))->AddedTile());
    NavMeshPath path;
    const Vector3 from{-15, 0, 1}, to{15, 0, -1};
    // With the west tile alone, x = 15 is off the mesh. That gives no path at all, unlike an end
    // on the mesh that cannot be reached, which gives a partial one.
    EXPECT_FALSE(NavMesh::CalculatePath(from, to, NavMesh::kAllAreas, path));

    // The centres are 20 m apart, exactly one tile size, so the tiles meet at x = 0.
    ASSERT_TRUE(Build(Surface({10, 0, 0}, {20, 10, 20}))->AddedTile());
    EXPECT_EQ(2, NavMesh::TileCount());
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::kAllAreas, path));
    EXPECT_EQ(NavMeshPathStatus::PathComplete, path.Status());
    // Open ground: a straight line across the shared edge.
    ASSERT_EQ(2u, path.Corners().size());
    EXPECT_LT(Planar(path.Corners().back(), to), 0.01f);
}

TEST_F(NavMeshTest, TilesOffTheGridOrOnATakenCellAreRefused) {
    world = Ground(-40, -40, 40, 40);
    // The first tile fixes the grid: 20 m cells centred on multiples of 20. The cases below are
    // measured against it.
    ASSERT_TRUE(Build(Surface({0, 0, 0}, {20, 10, 20}))->AddedTile());
    struct Case {
        const char* name;
        Vector3 position;
        Vector3 size;
    };
    // The last row has the right size and a free cell at x = 20, so only its zero height can be
    // the reason for refusal.
    const Case cases[] = {
        {"other size", {25, 0, 0}, {30, 10, 30}},
        {"between grid points", {15, 0, 0}, {20, 10, 20}},
        {"cell already taken", {0, 0, 0}, {20, 10, 20}},
        {"no height", {20, 0, 0}, {20, 0, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // A refusal is settled inside the call: the operation comes back done, no job is queued
        // and one error is logged.
        auto op = Surface(c.position, c.size)->BuildAsync();
        EXPECT_TRUE(op->IsDone());
        EXPECT_FALSE(op->AddedTile());
        EXPECT_TRUE(jobs.empty());
        EXPECT_EQ(1, log.Count(LogLevel::Error));
    }
    EXPECT_EQ(1, NavMesh::TileCount());
}

TEST_F(NavMeshTest, DestroyingTheSurfaceRemovesItsTile) {
    world = Ground(-20, -10, 20, 10, 0.0f, 8);
    NavMeshSurface* west = Surface({-10, 0, 0}, {20, 10, 20});
    NavMeshSurface* east = Surface({10, 0, 0}, {20, 10, 20});
    ASSERT_TRUE(Build(west)->AddedTile());
    ASSERT_TRUE(Build(east)->AddedTile());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-15, 0, 0}, {15, 0, 0}, NavMesh::kAllAreas, path));

    // The tile goes at once, without a `Step`. Paths within the west tile must still be found
    // afterwards.
    Object::DestroyImmediate(east->GetGameObject());
    EXPECT_EQ(1, NavMesh::TileCount());
    EXPECT_FALSE(NavMesh::CalculatePath({-15, 0, 0}, {15, 0, 0}, NavMesh::kAllAreas, path));
    EXPECT_EQ(NavMeshPathStatus::PathInvalid, path.Status());
    EXPECT_TRUE(NavMesh::CalculatePath({-15, 0, 0}, {-5, 0, 0}, NavMesh::kAllAreas, path));

    Object::DestroyImmediate(west->GetGameObject());
    EXPECT_EQ(0, NavMesh::TileCount());
    EXPECT_FALSE(NavMesh::CalculatePath({-15, 0, 0}, {-5, 0, 0}, NavMesh::kAllAreas, path));
    // The grid is free again: a tile of another size elsewhere is taken.
    world = Ground(95, 95, 135, 135);
    EXPECT_TRUE(Build(Surface({115, 0, 115}, {30, 10, 30}))->AddedTile());
}

TEST_F(NavMeshTest, ASurfaceDestroyedWhileBuildingAddsNothing) {
    WallWorld();
    NavMeshSurface* surface = Surface({0, 0, 0}, {20, 10, 20});
    auto op = surface->BuildAsync();
    // The job is still waiting at this point. Running it afterwards shows that its result is
    // dropped and nothing stays pending.
    Object::DestroyImmediate(surface->GetGameObject());
    EXPECT_TRUE(op->IsDone());
    RunJobs();
    Step();
    EXPECT_FALSE(op->AddedTile());
    EXPECT_EQ(0, NavMesh::TileCount());
    EXPECT_EQ(0, NavMesh::PendingCount());
}

TEST_F(NavMeshTest, ABuildAgainReplacesTheTileWithTheWorldOfNow) {
    WallWorld();
    NavMeshSurface* surface = Surface({0, 0, 0}, {20, 10, 20});
    ASSERT_TRUE(Build(surface)->AddedTile());
    // The wall is gone: the path now runs straight.
    world = Ground(-10, -10, 10, 10);
    auto first = surface->BuildAsync();
    // A second build of the same surface ends the first at once, without a tile. Only the second
    // result reaches the mesh, where it replaces the old tile instead of being refused for a taken
    // cell.
    auto second = surface->BuildAsync();
    EXPECT_TRUE(first->IsDone());
    EXPECT_FALSE(first->AddedTile());
    RunJobs();
    Step();
    EXPECT_TRUE(second->AddedTile());
    EXPECT_EQ(1, NavMesh::TileCount());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::kAllAreas, path));
    EXPECT_EQ(2u, path.Corners().size());
}

TEST_F(NavMeshTest, TheOwnWorkerBuildsWhenNoExecutorIsGiven) {
    NavMesh::SetExecutor(nullptr);
    world = Ground(-10, -10, 10, 10);
    auto op = Surface({0, 0, 0}, {20, 10, 20})->BuildAsync();
    // The work runs on a real thread here, so the test polls for up to 5000 rounds of at least 1
    // ms each. `Step` is needed in each round, because a finished tile is taken only there.
    for (int i = 0; i < 5000 && !op->IsDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Step();
    }
    ASSERT_TRUE(op->IsDone());
    EXPECT_TRUE(op->AddedTile());
}

}  // namespace
}  // namespace tw::testing
