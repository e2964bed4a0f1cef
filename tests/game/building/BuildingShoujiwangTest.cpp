/*
 * Checks the net that catches floating objects, from its overlap query to the release of its
 * catch. A spy subclass records each query and passes it on, so the tests see both what was asked
 * and what was caught. Most tests drive a loose net by calling DoFrame themselves: a frame looks
 * for objects in a box ahead of the net, hangs them under it and draws them in by the frame's
 * delta. Two tests go through the game instead, one dismantling a net placed on the ship and one
 * using the pick-up button.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ScriptedRandom.h"
#include "engine/physics/Collider.h"
#include "game/building/BuildingManager.h"
#include "game/characters/PhysicsPick.h"
#include "game/player/ESkillID.h"
#include "tests/game/building/ShipTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;
using tw::Vector3;

// A net that notes every catch query it makes.
class SpyNet : public BuildingShoujiwang {
  public:
    struct Query {
        Vector3 center;
        Vector3 halfExtents;
        tw::Quaternion rotation;
    };
    // The length tells whether a frame asked at all, which the number of caught objects alone
    // can't show.
    std::vector<Query> queries;

  protected:
    int QueryFloating(const Vector3& rCenter, const Vector3& rHalfExtents,
                      const tw::Quaternion& rRotation, tw::Collider** rResults,
                      int nCapacity) override {
        queries.push_back({rCenter, rHalfExtents, rRotation});
        // The real query still runs, so catching works the same as without the spy.
        return BuildingShoujiwang::QueryFloating(rCenter, rHalfExtents, rRotation, rResults,
                                                 nCapacity);
    }
};

// A floating object whose death forgets to leave its container.
class StubbornFloating : public FloatingPrefab {
  public:
    void OnDied() override {}
};

class BuildingShoujiwangTest : public ShipTest {
  protected:
    void SetUp() override {
        ShipTest::SetUp();
        tw::Class<SpyNet>("Game.Tidewend.Testing.SpyNet").Base<BuildingShoujiwang>();
    }

    // A net at rPosition, turned, catching 3 x 2 x 3 one section ahead.
    SpyNet& MakeNet(Vector3 rPosition, EBuildingRotation eRotation = EBuildingRotation::Forward) {
        // Stands on its own, not registered as a piece of the ship, so the tests decide when and
        // with what delta its frames run.
        tw::GameObject* go = tw::GameObject::Create("Net");
        auto* net = go->AddComponent<SpyNet>();
        net->CenterOffset = {0.0f, 0.0f, 3.0f};
        net->Size = {3.0f, 2.0f, 3.0f};
        go->GetTransform()->SetPosition(rPosition);
        go->GetTransform()->SetRotation(
            BuildingManager::GetRotation(eRotation, tw::Quaternion::Identity()));
        return *net;
    }
};

TEST_F(BuildingShoujiwangTest, TheCatchBoxFollowsTheNetsTurn) {
    SpyNet& net = MakeNet({10.0f, 0.0f, 0.0f}, EBuildingRotation::Right);
    // Unequal sides, so that swapped axes or a box turned twice would show.
    net.Size = {3.0f, 2.0f, 4.0f};
    net.DoFrame(0.0f);
    ASSERT_EQ(net.queries.size(), 1u);
    const SpyNet::Query& query = net.queries[0];
    // The right turn takes the offset of 3 along z to 3 along x: 10 + 3 = 13.
    EXPECT_NEAR(query.center.x, 13.0f, 1e-5f);
    EXPECT_NEAR(query.center.y, 0.0f, 1e-5f);
    EXPECT_NEAR(query.center.z, 0.0f, 1e-5f);
    // Half of each side in the net's own frame; the turn is handed over separately as the rotation
    // and must not be worked into the extents.
    EXPECT_EQ(query.halfExtents, Vector3(1.5f, 1.0f, 2.0f));
    EXPECT_EQ(query.rotation, net.GetTransform()->GetRotation());
}

TEST_F(BuildingShoujiwangTest, AFullNetQueriesNothingAndANearlyFullOneTakesOneMore) {
    SpyNet& net = MakeNet({0.0f, 0.0f, 0.0f});
    // Fills nine of the ten places by hand, with barrels 20 below the net, far outside the box, so
    // the query can't find them.
    for (int i = 0; i < 9; ++i)
        net.OnHookFloating(Barrel({0.0f, -20.0f, static_cast<float>(i)}));
    std::vector<FloatingPrefab*> inBox;
    // All three lie inside the box, which reaches 1.5 to each side of x = 0 and z = 3, but there
    // is room for one.
    for (float x : {-0.8f, 0.0f, 0.8f})
        inBox.push_back(Barrel({x, 0.0f, 3.0f}));
    net.DoFrame(0.0f);
    ASSERT_EQ(net.queries.size(), 1u);
    EXPECT_EQ(net.CaughtCount(), 10);
    int caught = 0;
    // Which of the three is taken depends on the order of the query's results, so just the number
    // is checked.
    for (FloatingPrefab* barrel : inBox)
        caught += barrel->Container() == &net ? 1 : 0;
    EXPECT_EQ(caught, 1);
    net.DoFrame(0.0f);
    EXPECT_EQ(net.queries.size(), 1u) << "a full net runs no query";
}

TEST_F(BuildingShoujiwangTest, ACaughtObjectHangsUnderTheNetOnTheCollectLayerAndIsNotCaughtAgain) {
    SpyNet& net = MakeNet({0.0f, 0.0f, 0.0f});
    FloatingPrefab* barrel = Barrel({0.5f, 0.2f, 3.5f});
    // A scale other than one, so that the reset to one on catching can be seen.
    barrel->GetTransform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    net.DoFrame(0.0f);
    ASSERT_EQ(net.CaughtCount(), 1);
    EXPECT_EQ(barrel->GetTransform()->GetParent(), net.GetTransform());
    EXPECT_EQ(barrel->GetTransform()->GetLocalScale(), Vector3::One());
    // Taking the net as parent keeps the world position, and a delta of zero draws nothing in yet.
    EXPECT_EQ(barrel->GetTransform()->GetPosition(), Vector3(0.5f, 0.2f, 3.5f));
    const int collect = tw::LayerMask::NameToLayer("FloatingCollect");
    EXPECT_EQ(barrel->GetGameObject()->GetLayer(), collect);
    EXPECT_EQ(barrel->GetTransform()->GetChild(0)->GetGameObject()->GetLayer(), collect);
    // Tries both ways in, the query and the hook, with an object the net already holds.
    net.DoFrame(0.0f);
    net.OnHookFloating(barrel);
    EXPECT_EQ(net.CaughtCount(), 1) << "no second catch";
}

TEST_F(BuildingShoujiwangTest, TheGhostOfANetCatchesNothing) {
    SpyNet& net = MakeNet({0.0f, 0.0f, 0.0f});
    // The flag marks a piece that is still being placed; the net must stop before its query, not
    // just drop the results.
    net.TempBuilding = true;
    FloatingPrefab* barrel = Barrel({0.0f, 0.0f, 3.0f});
    net.DoFrame(0.1f);
    EXPECT_TRUE(net.queries.empty());
    EXPECT_EQ(barrel->Container(), nullptr);
}

TEST_F(BuildingShoujiwangTest, CaughtObjectsAreDrawnInByTheGameDelta) {
    struct Case {
        float delta;
        float left;  // share of the way still to go
    };
    // In 0.05 seconds 0.6 of the way is covered, which is 12 per second, so the barrel goes from z
    // = 3.0 to 1.2. In 0.1 seconds that would be 1.2 ways, held at one so that the barrel stops at
    // the net and does not pass it. A zero or negative delta moves nothing.
    for (Case c : {Case{0.05f, 0.4f}, Case{0.1f, 0.0f}, Case{0.0f, 1.0f}, Case{-1.0f, 1.0f}}) {
        SCOPED_TRACE(c.delta);
        SpyNet& net = MakeNet({0.0f, 0.0f, 0.0f});
        FloatingPrefab* barrel = Barrel({0.0f, 0.0f, 3.0f});
        // Catches with a zero delta first, so the next frame starts from the full distance.
        net.DoFrame(0.0f);
        ASSERT_EQ(net.CaughtCount(), 1);
        net.DoFrame(c.delta);
        EXPECT_NEAR(barrel->GetTransform()->GetLocalPosition().z, 3.0f * c.left, 1e-5f);
        net.ClearAndFree();
    }
}

TEST_F(BuildingShoujiwangTest, FreeingTheNetEndsEvenWhenAnObjectStaysListed) {
    SpyNet& net = MakeNet({0.0f, 0.0f, 0.0f});
    tw::GameObject* go = tw::GameObject::Create("Stubborn");
    auto* stubborn = go->AddComponent<StubbornFloating>();
    FloatingPrefab* barrel = Barrel({0.0f, 0.0f, 3.0f});
    // Hooked before the barrel, so the entry that will not go away stands in front of one that can
    // be freed. A loop that waits for the list to shrink would never end here.
    net.OnHookFloating(stubborn);
    net.OnHookFloating(barrel);
    net.OnDied();
    EXPECT_EQ(net.CaughtCount(), 0);
    // The barrel behind the stubborn object must still reach its pool.
    EXPECT_TRUE(map->FindPool(kBarrelTemplate)->IsParked(barrel->GetGameObject()));
}

TEST_F(BuildingShoujiwangTest, ADismantledNetReturnsItsCatchToThePool) {
    StartManager();
    // Placed through the ship, so this is a real BuildingShoujiwang and not the spy, and it is
    // updated by the game's frame.
    MBuildingState& state = Place(kNetItem, {0.0f, 0.0f, 0.0f});
    auto* net = dynamic_cast<BuildingShoujiwang*>(state.BuildingObject.Get());
    ASSERT_NE(net, nullptr);
    FloatingPrefab* barrel = Barrel({0.0f, 0.0f, 3.0f});
    Frame(0.1);
    ASSERT_EQ(barrel->Container(), net) << "the placed net catches in its own update";
    ASSERT_TRUE(Ship().DoRecoveryBuilding(net));
    EXPECT_TRUE(map->FindPool(kBarrelTemplate)->IsParked(barrel->GetGameObject()));
    EXPECT_EQ(Player().GetItemCount(kWood, false), 0) << "not given to the player";
}

TEST_F(BuildingShoujiwangTest, ThePickUpButtonGivesTheCollectingBonusForAnObjectOfARealNet) {
    struct Case {
        const char* name;
        bool skill;
        float draw;
        int32_t wood;
    };
    // The skill, once learnt, stays: the case without it comes first.
    const Case cases[] = {
        {"without the skill", false, 0.3f, 5},
        {"drawn under the rate", true, 0.3f, 6},
        {"drawn over the rate", true, 0.7f, 5},
    };
    Player().RefreshPLData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MPlayer& player = Player();
        // Takes away what the case before gave, so each expected count stands for one barrel: 5
        // wood, or 6 with the bonus.
        if (const int32_t wood = player.GetItemCount(kWood, false); wood > 0)
            player.RemoveItem({Item(kWood, wood)}, false);
        if (c.skill && !player.IsSkillUnlock(static_cast<int32_t>(ESkillID::Collecting)))
            player.AddSkill(static_cast<int32_t>(ESkillID::Collecting));
        SpyNet& net = MakeNet({0.0f, 0.0f, 0.0f});
        FloatingPrefab* barrel = Barrel({0.0f, 0.0f, 3.0f}, {Item(kWood, 5)});
        net.DoFrame(0.0f);
        ASSERT_EQ(barrel->Container(), &net);
        // Sets the aim directly in place of looking at the barrel, as the button acts on what the
        // pick component holds.
        PhysicsPick& pick = *MWorld::Instance()->GetPhysicsPick();
        pick.AimObject = tw::Ref<IPickableObject>(barrel);
        pick.PickedCount = 1;
        tw::ScriptedRandom random;
        // One draw decides the bonus, and the rate lies between 0.3 and 0.7. The first two cases
        // share the draw 0.3, so the skill alone makes the difference between them. The generator
        // is not passed to any call, so it has to stay alive while the button is handled.
        random.PushUnits({c.draw});

        MWorld::Instance()->DoRecvPickRangeObject();

        EXPECT_EQ(player.GetItemCount(kWood, false), c.wood);
        // Picking the barrel up must also strike it from the net's list; otherwise the net would
        // go on drawing in a parked object.
        EXPECT_EQ(net.CaughtCount(), 0) << "the object left the net";
        EXPECT_TRUE(map->FindPool(kBarrelTemplate)->IsParked(barrel->GetGameObject()));
    }
}

}  // namespace
}  // namespace Game::Tidewend
