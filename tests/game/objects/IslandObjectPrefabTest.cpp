/*
 * Checks an island object through its life: drawing health and loot on spawn, shaking on a hit,
 * breaking into loot or pieces, and going away when the player is far off. Place builds a tagged
 * object with a destructible and fixed loot, and the tests then call OnSpawn before they shake or
 * break it. Spills, effects and statistics all land in world.Log, so one comparison checks both
 * their content and their order. Scripted random draws fix health, bonus and tilt.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/DestructibleObjectComponent.h"
#include "game/loot/ItemSpawnFixed.h"
#include "game/objects/IslandObjectPrefab.h"
#include "game/player/MPlayer.h"
#include "game/stats/PropertiesBase.h"
#include "tests/game/objects/ObjectsTestSupport.h"

namespace Game::Tidewend::Testing {
namespace {

using tw::Quaternion;
using tw::Vector3;

class IslandObjectPrefabTest : public ObjectsTest {
  protected:
    // The base fixture comes first because the world and the events are used right after it.
    void SetUp() override {
        ObjectsTest::SetUp();
        island = tw::GameObject::Create("Island");
        world.Island = island->GetTransform();
        // Both statistics write to the same log as the world, which lets a test see that the count
        // comes before the spill.
        events.OnStatFelling += Skerrow::Delegate<void(int32_t)>(
            [this](int32_t nId) { world.Log.push_back(tw::Format("felling {0}", nId)); });
        events.OnStatMining += Skerrow::Delegate<void(int32_t)>(
            [this](int32_t nId) { world.Log.push_back(tw::Format("mining {0}", nId)); });
    }

    // An island object under the island at (0, 1, 0) with a destructible and a fixed loot
    // of two wood.
    IslandObjectPrefab* Place(const std::string& rTag) {
        tw::GameObject* go = tw::GameObject::Create("Object", island->GetTransform());
        go->SetTag(rTag);
        go->GetTransform()->SetPosition({0.0f, 1.0f, 0.0f});
        go->AddComponent<DestructibleObjectComponent>();
        auto* object = go->AddComponent<IslandObjectPrefab>();
        auto loot = std::make_shared<ItemSpawnFixed>();
        // The first item's id is also what the statistic reports, as in "felling 10001".
        loot->Items = {Item(10001, 2)};
        object->ItemSpawn = loot;
        return object;
    }

    tw::GameObject* island = nullptr;
};

TEST_F(IslandObjectPrefabTest, HealthIsDrawnFromTheMinimumUpToButNotIncludingTheMaximum) {
    IslandObjectPrefab* tree = Place("Tree");
    tree->MinHealth = 3;
    tree->MaxHealth = 5;
    auto* destructible = tree->GetComponent<DestructibleObjectComponent>();
    // Draw 0 gives 3 + 0 = 3 and draw 1 gives 3 + 1 = 4. The maximum of 5 is out of range.
    for (const auto& [draw, health] : std::vector<std::pair<uint32_t, int32_t>>{{0, 3}, {1, 4}}) {
        random.PushUInt(draw);
        tree->OnSpawn();
        EXPECT_EQ(destructible->Properties->HP, health) << "draw " << draw;
        // The property and the destructible's own health must agree after each spawn, including a
        // repeated one.
        EXPECT_EQ(destructible->GetHealth(), health) << "draw " << draw;
    }
    EXPECT_EQ(random.Missing(), 0);
    // The object was spawned twice, so a size of 1 shows that the list is replaced and not added
    // to.
    EXPECT_EQ(tree->ItemList.size(), 1u);
}

// One way of breaking an object: its tag, whether it counts for the statistics, whether it has a
// collider, and the log entries expected in order.
struct DestructionCase {
    const char* Name;
    const char* Tag;
    bool OwnerPair;
    bool Collider;
    std::vector<std::string> Log;
};

// The test library finds this by argument lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const DestructionCase& rCase, std::ostream* pOut) {
    *pOut << rCase.Name;
}

class IslandObjectDestruction : public IslandObjectPrefabTest,
                                public ::testing::WithParamInterface<DestructionCase> {};

TEST_P(IslandObjectDestruction, SpillsItsItemsCountsItsTagAndShowsItsEffect) {
    const DestructionCase& c = GetParam();
    IslandObjectPrefab* object = Place(c.Tag);
    object->OwnerPair = c.OwnerPair;
    object->DestructionEffectPrefab = "Effect_Hit";
    // With a collider the loot is spilled over its bounds; without one it is spilled around a
    // single point. The expected log entries differ accordingly.
    if (c.Collider)
        object->GetGameObject()->AddComponent<tw::BoxCollider>();
    object->OnSpawn();
    // The handle reads as null once the object is destroyed, whereas the plain pointer would
    // dangle.
    const tw::Ref<IslandObjectPrefab> handle(object);
    object->DoDestruction();
    EXPECT_EQ(world.Log, c.Log);
    // The destruction takes effect by the end of a frame, so one of zero length is run before the
    // handle is checked.
    Frame(0.0);
    EXPECT_EQ(handle.Get(), nullptr);
}

// The object stands at y = 1. Its point spill appears at 3, two above it, and its effect at 1. The
// statistic needs both OwnerPair and a matching tag, so each of the last two cases lacks one of
// them.
INSTANTIATE_TEST_SUITE_P(
    Cases, IslandObjectDestruction,
    ::testing::Values(
        DestructionCase{"CountedTree",
                        "Tree",
                        true,
                        false,
                        {"felling 10001", "spill 10001x2  at 3 force 2 single range 0",
                         "effect Effect_Hit at 1"}},
        DestructionCase{"CountedRockWithACollider",
                        "Mine",
                        true,
                        true,
                        {"mining 10001", "spill bounds 10001x2 ", "effect Effect_Hit at 1"}},
        DestructionCase{"UncountedTree",
                        "Tree",
                        false,
                        false,
                        {"spill 10001x2  at 3 force 2 single range 0", "effect Effect_Hit at 1"}},
        DestructionCase{"OtherTagIsNotCounted",
                        "Untagged",
                        true,
                        false,
                        {"spill 10001x2  at 3 force 2 single range 0", "effect Effect_Hit at 1"}}),
    [](const ::testing::TestParamInfo<DestructionCase>& rInfo) {
        // Parameter names may hold letters, digits and underscores, which is why the case names
        // have no spaces.
        return std::string(rInfo.param.Name);
    });

// One bonus roll: the tag, the unlocked skill (0 for none), the scripted draw and the spill it
// should lead to.
struct BonusCase {
    const char* Name;
    const char* Tag;
    int32_t Skill;
    float Draw;
    const char* Spill;
};

void PrintTo(const BonusCase& rCase, std::ostream* pOut) {
    *pOut << rCase.Name;
}

class IslandObjectBonus : public IslandObjectPrefabTest,
                          public ::testing::WithParamInterface<BonusCase> {
  protected:
    void SetUp() override {
        IslandObjectPrefabTest::SetUp();
        // The global reference points at the fixture's own player, so TearDown clears it before
        // that member goes.
        MPlayer::GInstance = tw::Ref<MPlayer>(&player);
    }
    void TearDown() override {
        MPlayer::GInstance = {};
        IslandObjectPrefabTest::TearDown();
    }
    MPlayer player;
};

TEST_P(IslandObjectBonus, AnUnlockedSkillAndADrawAtMostTheRateAddOneUnitOfTheFirstItem) {
    const BonusCase& c = GetParam();
    if (c.Skill != 0)
        player.SkillList = {c.Skill};
    IslandObjectPrefab* object = Place(c.Tag);
    object->OnSpawn();
    // The number is queued after the spawn and right before the break, where the bonus is rolled.
    random.PushUnit(c.Draw);
    object->DoDestruction();
    ASSERT_FALSE(world.Log.empty());
    // OwnerPair is not set here, so no statistic is logged and the spill is the first entry.
    EXPECT_EQ(world.Log.front(), c.Spill);
}

// The mining rate is 0.5 with the limit included: 0.5 turns two units into three, 0.51 leaves two.
// A skill helps with its own tag alone, so felling adds nothing to a rock even at a draw of 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, IslandObjectBonus,
    ::testing::Values(BonusCase{"RockWithMiningAtTheRate", "Mine", 100003, 0.5f,
                                "spill 10001x3  at 3 force 2 single range 0"},
                      BonusCase{"RockWithMiningAboveTheRate", "Mine", 100003, 0.51f,
                                "spill 10001x2  at 3 force 2 single range 0"},
                      BonusCase{"RockWithTheFellingSkill", "Mine", 100002, 0.0f,
                                "spill 10001x2  at 3 force 2 single range 0"},
                      BonusCase{"TreeWithFelling", "Tree", 100002, 0.2f,
                                "spill 10001x3  at 3 force 2 single range 0"},
                      BonusCase{"TreeWithoutTheSkill", "Tree", 0, 0.0f,
                                "spill 10001x2  at 3 force 2 single range 0"}),
    [](const ::testing::TestParamInfo<BonusCase>& rInfo) { return std::string(rInfo.param.Name); });

TEST_F(IslandObjectPrefabTest, PiecesEachCarryTheWholeListAFloatingBodyAndTheBrokenHealth) {
    FlatWater(0.0f);
    IslandObjectPrefab* tree = Place("Tree");
    // Breaking looks for a child of this name. When it exists, its children become the pieces and
    // the tree does not spill.
    tw::GameObject* pieces = tw::GameObject::Create("Destruction", tree->GetTransform());
    for (int i = 0; i < 2; ++i) {
        tw::GameObject* piece =
            tw::GameObject::Create(tw::Format("Log{0}", i), pieces->GetTransform());
        piece->GetTransform()->SetLocalPosition({static_cast<float>(i), 0.5f, 0.0f});
        piece->AddComponent<tw::BoxCollider>();
        piece->AddComponent<DestructibleObjectComponent>();
        piece->AddComponent<IslandObjectPrefab>();
    }
    // The pieces are hidden while the tree stands; the test later checks that breaking turns each
    // of them on.
    pieces->SetActive(false);
    // Equal bounds fix the health at 7 whatever is drawn.
    tree->MinHealth = tree->MaxHealth = 7;
    tree->OwnerPair = true;
    tree->OnSpawn();
    // The draws are queued after the spawn, so they go to the pieces' tilt and not to the tree's
    // health: 3 + 0 and 3 + 1 degrees.
    random.PushUInts({0, 1});
    tree->DoDestruction();

    std::vector<IslandObjectPrefab*> made;
    // The pieces are expected directly under the island, since they have to outlive the tree they
    // were part of.
    for (int i = 0; i < island->GetTransform()->ChildCount(); ++i) {
        auto* piece = island->GetTransform()
                          ->GetChild(i)
                          ->GetGameObject()
                          ->GetComponent<IslandObjectPrefab>();
        // The tree may still be listed, because no frame has run since it broke.
        if (piece != nullptr && piece != tree)
            made.push_back(piece);
    }
    ASSERT_EQ(made.size(), 2u);
    for (size_t i = 0; i < made.size(); ++i) {
        IslandObjectPrefab* piece = made[i];
        EXPECT_TRUE(piece->GetGameObject()->ActiveSelf());
        // The list is not divided: two pieces carry two wood each.
        EXPECT_EQ(ObjectsWorld::Items(piece->ItemList), "10001x2 ");
        ASSERT_NE(piece->Body(), nullptr);
        EXPECT_EQ(piece->Body(), piece->GetComponent<tw::Rigidbody>());
        EXPECT_EQ(piece->Water.Get(), world.Water);
        // A piece takes over the health the tree was spawned with, here 7.
        EXPECT_EQ(piece->GetComponent<DestructibleObjectComponent>()->Properties->HP, 7);
        EXPECT_NEAR(piece->GetTransform()->GetPosition().x, static_cast<float>(i), 1e-4f);
        // Tilted by 3 and 4 degrees about the player's forward (none: +z).
        const Quaternion tilt =
            Quaternion::AngleAxis(3.0f + static_cast<float>(i), Vector3::Forward());
        EXPECT_NEAR(Quaternion::Angle(piece->GetTransform()->GetRotation(), tilt), 0.0f, 0.05f);
    }
    // Broken into pieces, it spills nothing itself.
    EXPECT_EQ(world.Log, std::vector<std::string>{"felling 10001"});
}

TEST_F(IslandObjectPrefabTest, AShakeTurnsAboutThePlayersForwardThenComesBackToRest) {
    tw::GameObject* player = tw::GameObject::Create("Player");
    // A quarter turn about the up axis points the player's forward along x, so a shake about a
    // fixed z axis would fail.
    player->GetTransform()->SetRotation(Quaternion::AngleAxis(90.0f, Vector3::Up()));
    world.PlayerObject = player->GetTransform();
    IslandObjectPrefab* tree = Place("Tree");
    const Quaternion rest = Quaternion::AngleAxis(30.0f, Vector3::Up());
    // The rest rotation is not the identity, so the order of the product in the expected rotation
    // matters.
    tree->GetTransform()->SetLocalRotation(rest);
    tree->ShakeCurve = tw::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 10.0f);
    tree->ShakeScale = 2.0f;
    tree->ShakeTimeLength = 1.0f;
    tree->OnSpawn();
    // This moves the clock off 0, so the shake's start time is positive and can be told from the
    // idle value of -1.
    Frame(0.25);
    tree->DoShake();
    // Half of the length of 1 s has passed, so t is 0.5. The curve gives 5 there and the scale of
    // 2 makes it 10 degrees.
    Frame(0.5);
    const Quaternion expected =
        rest * Quaternion::AngleAxis(10.0f, player->GetTransform()->Forward());
    EXPECT_NEAR(Quaternion::Angle(tree->GetTransform()->GetLocalRotation(), expected), 0.0f, 0.05f)
        << Quaternion::Angle(tree->GetTransform()->GetLocalRotation(), rest) << " at "
        << tw::Time::GameTime() << " from " << tree->ShakeTime();
    // These two frames bring t to 0.75 and then to exactly 1. Quarter seconds add up without
    // rounding, so the limit is really met.
    Frame(0.25);
    Frame(0.25);
    EXPECT_GT(tree->ShakeTime(), 0.0f) << "a t of exactly 1 still shakes";
    Frame(0.25);
    // Exact equality is asked for: the stored rest rotation is put back, since turning back by the
    // last angle could leave a rounding error.
    EXPECT_EQ(tree->GetTransform()->GetLocalRotation(), rest);
    EXPECT_EQ(tree->ShakeTime(), -1.0f);
}

TEST_F(IslandObjectPrefabTest, NoShakeWithoutALengthOrACurve) {
    IslandObjectPrefab* tree = Place("Tree");
    Frame(0.25);
    // First a length without a curve, below a curve without a length. Either lack must leave the
    // shake time at -1.
    tree->ShakeTimeLength = 1.0f;
    tree->DoShake();
    EXPECT_EQ(tree->ShakeTime(), -1.0f);
    tree->ShakeTimeLength = 0.0f;
    tree->ShakeCurve = tw::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 10.0f);
    tree->DoShake();
    EXPECT_EQ(tree->ShakeTime(), -1.0f);
}

TEST_F(IslandObjectPrefabTest, AnObjectFartherThan800MetresFromThePlayerGoes) {
    IslandObjectPrefab* near = Place("Tree");
    IslandObjectPrefab* far = Place("Mine");
    // The near object at x = 0 is 799 away. The far one at x = -1.5 is 800.5 away and just over
    // the limit.
    world.Player = Vector3(799.0f, 1.0f, 0.0f);
    far->GetTransform()->SetPosition({-1.5f, 1.0f, 0.0f});
    // One of the two objects is destroyed during the frame, so both are watched through handles.
    const tw::Ref<IslandObjectPrefab> nearHandle(near);
    const tw::Ref<IslandObjectPrefab> farHandle(far);
    Frame(0.25);
    EXPECT_NE(nearHandle.Get(), nullptr);
    EXPECT_EQ(farHandle.Get(), nullptr);
}

TEST_F(IslandObjectPrefabTest, TheDestructiblesHitAndDeathRaiseTheBoundShakeAndBreak) {
    tw::GameObject* source = tw::GameObject::CreateTemplate("BoundTree");
    source->SetTag("Tree");
    auto* destructible = source->AddComponent<DestructibleObjectComponent>();
    auto* sourceObject = source->AddComponent<IslandObjectPrefab>();
    sourceObject->ShakeCurve = tw::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 10.0f);
    sourceObject->ShakeTimeLength = 1.0f;
    // The calls are bound by object and method name on the template, the way they are set up
    // before anything is copied.
    destructible->OnHitEvent.AddCall(source, "DoShake");
    destructible->OnDiedEvent.AddCall(source, "DoDestruction");

    tw::GameObject* copy = tw::Instantiate(source, island->GetTransform());
    ASSERT_NE(copy, nullptr);
    auto* tree = copy->GetComponent<IslandObjectPrefab>();
    auto* health = copy->GetComponent<DestructibleObjectComponent>();
    ASSERT_EQ(health->OnHitEvent.Calls.size(), 1u);
    // The copy's event must point at the copy. Were it still bound to the source, hitting the copy
    // would shake and break the template.
    EXPECT_EQ(health->OnHitEvent.Calls[0].Target.Get(), copy) << "bound to the copy itself";
    tree->OnSpawn();
    Frame(0.25);
    // One point of damage leaves the object alive, so the hit event shakes it without breaking it.
    health->OnAttackHit(*health, int32_t{1});
    EXPECT_GT(tree->ShakeTime(), 0.0f);
    const tw::Ref<tw::GameObject> copyHandle(copy);
    // The second hit is far above its health and raises the death event, whose bound call destroys
    // the copy.
    health->OnAttackHit(*health, int32_t{100});
    Frame(0.0);
    EXPECT_EQ(copyHandle.Get(), nullptr);
    EXPECT_TRUE(tw::IsAlive(source));
}

}  // namespace
}  // namespace Game::Tidewend::Testing
