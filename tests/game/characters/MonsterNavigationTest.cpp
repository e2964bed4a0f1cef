#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavInputGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "tests/game/characters/CharacterTestSupport.h"

namespace Game::Tidewend::Testing {
namespace {

// A flat grid of quads at y = 0 over [x0, x1] x [z0, z1].
tw::NavInputGeometry Ground(float x0, float z0, float x1, float z1) {
    constexpr int kSteps = 4;
    tw::NavInputGeometry g;
    for (int j = 0; j <= kSteps; ++j) {
        for (int i = 0; i <= kSteps; ++i)
            g.vertices.push_back({x0 + (x1 - x0) * i / kSteps, 0.0f, z0 + (z1 - z0) * j / kSteps});
    }
    for (int j = 0; j < kSteps; ++j) {
        for (int i = 0; i < kSteps; ++i) {
            const int a = j * (kSteps + 1) + i, b = a + 1, c = a + kSteps + 1, d = c + 1;
            g.indices.insert(g.indices.end(), {a, c, b, b, c, d});
        }
    }
    return g;
}

// The twelve triangles of a box.
tw::NavInputGeometry Block(tw::Vector3 lo, tw::Vector3 hi) {
    tw::NavInputGeometry g;
    for (int k = 0; k < 8; ++k)
        g.vertices.push_back({k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z});
    g.indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    return g;
}

// A 40 m square of floor with a wall 6 m wide and 2 m high across it at z = -4, both
// solid and walkable around, the navigation tile built before the first frame.
class MonsterNavigationTest : public CreatureTest {
  protected:
    static constexpr float kWallZ = -4.0f;
    static constexpr float kWallHalfWidth = 3.0f;

    void SetUp() override {
        CreatureTest::SetUp();
        tw::NavMesh::Clear();
        geometry = Ground(-20.0f, -20.0f, 20.0f, 20.0f);
        geometry.Append(
            Block({-kWallHalfWidth, 0.0f, kWallZ - 0.5f}, {kWallHalfWidth, 2.0f, kWallZ + 0.5f}));
        tw::NavMesh::SetGeometrySource(
            [this](const tw::Bounds&, tw::NavInputGeometry& rOut) { rOut.Append(geometry); });
        tw::NavMesh::SetExecutor([](tw::NavMesh::Job rJob) { rJob(); });
        Solid("Wall", {0.0f, 1.0f, kWallZ}, {2.0f * kWallHalfWidth, 2.0f, 1.0f});
        tw::GameObject* tile = tw::GameObject::Create("Tile");
        auto* surface = tile->AddComponent<tw::NavMeshSurface>();
        surface->SetSize({40.0f, 10.0f, 40.0f});
        surface->BuildAsync();
        tw::NavMesh::ProcessPending();
        ASSERT_EQ(tw::NavMesh::TileCount(), 1);
        // The strikes draw their dodge from a seeded generator.
        random.reset();
        tw::Random::InitState(7);
    }
    void TearDown() override {
        CreatureTest::TearDown();
        tw::NavMesh::Clear();
        tw::NavMesh::SetGeometrySource(nullptr);
        tw::NavMesh::SetExecutor(nullptr);
    }

    tw::NavInputGeometry geometry;
};

// Where the segment a-b crosses the plane of the wall, as x; NaN when it does not.
float CrossingAtWall(tw::Vector3 a, tw::Vector3 b, float z) {
    if ((a.z < z) == (b.z < z) || a.z == b.z)
        return NAN;
    const float t = (z - a.z) / (b.z - a.z);
    return a.x + (b.x - a.x) * t;
}

TEST_F(MonsterNavigationTest, AnActiveMonsterHuntsAroundTheWallStrikesAndGivesUpFarFromItsStart) {
    CharacterMonster* wolf = SpawnMonster(
        "Monster_Wolf", {0.0f, StandingHeight("Monster_Wolf"), -8.0f}, EAttackMode::Active);
    ASSERT_TRUE(wolf->AllowNavMesh);
    const tw::Vector3 spawn = wolf->GetTransform()->GetPosition();
    // Behind the wall, 5.5 m away.
    PlacePlayer({0.0f, spawn.y, -2.5f});
    std::vector<tw::Vector3> trail;
    int hits = 0;
    bool attacked = false;
    wolf->SubscribeAnimEvent(Character::AnimEventHandler([&](const std::string& rEvent) {
        if (rEvent == "HitTarget")
            ++hits;
    }));
    const auto frame = [&] {
        Step();
        trail.push_back(wolf->GetTransform()->GetPosition());
        attacked = attacked || wolf->GetAnimator()->GetCurrentStateInfo().name == "Attack";
    };
    const auto until = [&](const std::function<bool()>& rDone, int nFrames) {
        for (int i = 0; i < nFrames && !rDone(); ++i)
            frame();
        return rDone();
    };
    const auto distanceToPlayer = [&] {
        return tw::Vector3::Distance(wolf->GetTransform()->GetPosition(),
                                     player->GetTransform()->GetPosition());
    };

    ASSERT_TRUE(until([&] { return wolf->Target() == player; }, 4));
    const tw::Vector3 start = wolf->AttackedSelfPosition();
    ASSERT_TRUE(until([&] { return wolf->NavPath().Corners().size() >= 3; }, 4))
        << "the path does not turn around the wall";

    // It takes the corners around the wall, stands in reach, and the strike takes health.
    ASSERT_TRUE(until([&] { return player->GetHealth() < 100; }, 80));
    EXPECT_TRUE(attacked);
    EXPECT_GE(hits, 1);
    EXPECT_LE(distanceToPlayer(), wolf->AttackDistance);
    int crossings = 0;
    for (size_t i = 1; i < trail.size(); ++i) {
        const float x = CrossingAtWall(trail[i - 1], trail[i], kWallZ);
        if (!std::isnan(x)) {
            ++crossings;
            EXPECT_GT(std::fabs(x), kWallHalfWidth) << "through the wall at x = " << x;
        }
    }
    EXPECT_EQ(crossings, 1);

    // The player leads it on to just inside the track range of the fight's start.
    PlacePlayer(start + tw::Vector3(0.0f, 0.0f, 11.9f));
    ASSERT_TRUE(until([&] { return distanceToPlayer() <= wolf->AttackDistance; }, 80));
    EXPECT_EQ(wolf->Target(), player);
    const float backDistance = setting.CharacterSpawnHightAlignDistance;
    // Then runs off: the wolf walks back towards the start and forgets on the way.
    PlacePlayer(start + tw::Vector3(0.0f, 0.0f, 20.0f));
    const float leftAt = tw::Time::GameTime();
    ASSERT_TRUE(until([&] { return wolf->LastAITickTime() > leftAt; }, 4));
    EXPECT_EQ(wolf->Target(), player);
    EXPECT_NEAR(Planar(wolf->TargetPosition(), start), 0.0f, 1e-3f);
    const float before = tw::Vector3::Distance(wolf->GetTransform()->GetPosition(), start);
    EXPECT_GT(before, backDistance);
    ASSERT_TRUE(until([&] { return wolf->Target() == nullptr; }, 8));
    const float after = tw::Vector3::Distance(wolf->GetTransform()->GetPosition(), start);
    EXPECT_LT(after, before);
    EXPECT_LE(after, backDistance);
    // Forgotten, it does not take the player again from there.
    for (int i = 0; i < 8; ++i)
        frame();
    EXPECT_EQ(wolf->Target(), nullptr);
}

}  // namespace
}  // namespace Game::Tidewend::Testing
