/*
 * Exercises the volume that a melee swing leaves in the world, from its allocation out of the pool
 * to its return. The fixture sets up an attacker, a tool and a camera, and Swing configures and
 * spawns a volume; the frames that follow let it meet colliders. Hits are judged by health, by
 * HasHandled and by the ordered log of calls. The tests cover who is hit, how often within one
 * life, which layers and tags count, and when the life ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ScriptedRandom.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/DestructibleAttackShapePlayerComponent.h"
#include "game/combat/DestructibleMonsterComponent.h"
#include "game/combat/DestructibleObjectComponent.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "game/data/DataItemTool.h"
#include "tests/game/combat/CombatTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;
using tw::Vector3;

constexpr int32_t kAxe = 30006;
constexpr int32_t kPickaxe = 30007;
// One name serves as the tool's attack shape, the key into the template library and the name of
// the pool, so the three must stay the same.
constexpr const char* kMelee = "AttackShape_Melee";

// The player at the origin facing +z, its own collider on "Player", the main camera looking
// along +x, an axe in hand. Swing() does what the world module does for a melee hit.
class AttackShapeTest : public CombatTest {
  protected:
    void AddRows() override {
        world.AddItemRow(kAxe, EItemType::Tool, 1);
        world.AddItemRow(kPickaxe, EItemType::Tool, 1);
    }
    void SetUp() override {
        CombatTest::SetUp();
        tool.Id = kAxe;
        // Player and Default are left out, and two tests build on that: one widens the mask to
        // every layer, the other adds Default later.
        tool.HitLayers = "Monster,MonsterShark,Island";
        tool.HitEffectPrefab = "Effect_Hit";
        tool.AttackShapePrefab = kMelee;
        tool.AttackScale = 1.0f;
        tool.AttackDistance = 1.2f;  // a sphere of radius 0.5 x 1.2 x 2
        tool.AttackLife = 1.0f;

        tw::GameObject* body = Place("Player", Vector3(), "Player");
        body->AddComponent<tw::BoxCollider>()->SetSize(Vector3(0.6f, 1.8f, 0.6f));
        attacker = body->AddComponent<DestructiblePlayerComponent>();
        // With the default rate of 0.5 in Swing, a hit on a monster takes 10 x 0.5 = 5 health.
        attacker->Properties->Atk = 10;
        attacker->Properties->HP = 100;
        player.Health = 100;

        tw::GameObject* camera = Place("Main Camera", Vector3(0.0f, 1.6f, 0.0f));
        camera->SetTag("MainCamera");
        camera->AddComponent<tw::Camera>();
        // The camera deliberately looks along another axis than the attacker. The place of the
        // effect follows the camera and the test for being in front follows the attacker, so
        // mixing up the two shows in the results.
        camera->GetTransform()->SetRotation(tw::Quaternion::Euler(0.0f, 90.0f, 0.0f));

        Hold(kAxe);
        WatchHub();
    }

    // An id of 0 gives a slot with a count of 0, which stands for empty hands. The list is kept in
    // a member because the player is given only the address of its first slot, and that address is
    // renewed on each call.
    void Hold(int32_t nItemId) {
        held = MakeSlots({{nItemId, nItemId > 0 ? 1 : 0}});
        player.HoldSlot = held[0].get();
    }

    // Returns null when the pool gives no volume, so callers assert on the result first. The
    // defaults give each kind of target its own hurt: 5 for a monster, 4 for a tree and 3 for a
    // rock.
    DestructibleAttackShapePlayerComponent* Swing(float fMstHurtRate = 0.5f, int32_t nLogging = 4,
                                                  int32_t nMining = 3) {
        auto* volume = map->TAlloc<DestructibleAttackShapePlayerComponent>(kMelee);
        if (volume == nullptr)
            return nullptr;
        // Everything is set anew for each swing, and before OnSpawn, because the pool may hand out
        // a volume that still carries the values of its last use.
        volume->HitLayersMask = tool.GetHitLayerMask();
        volume->Setup(attacker, tool.CreateSpawnAttackShape());
        volume->DataTool = &tool;
        volume->MstHurtRate = fMstHurtRate;
        volume->LoggingHurt = nLogging;
        volume->MiningHurt = nMining;
        volume->OnSpawn();
        return volume;
    }

    // The ball has a radius of 0.2, so at a distance of 1 it reaches from 0.8 to 1.2 and overlaps
    // the usual sphere of 1.2.
    DestructibleMonsterComponent* Monster(const std::string& rName, Vector3 rPosition,
                                          const std::string& rLayer = "Monster") {
        tw::GameObject* go = Place(rName, rPosition, rLayer, "Monster");
        go->AddComponent<tw::SphereCollider>()->SetRadius(0.2f);
        auto* monster = go->AddComponent<DestructibleMonsterComponent>();
        monster->Properties->HP = 100;
        // Comes after HP is set; the tests count on GetHealth starting at that value.
        monster->RefreshFromFinishProperties();
        Watch(monster);
        return monster;
    }

    // The tag decides which kind of hit the target takes. The box reaches 0.1 to each side of its
    // centre, which matters where a test places it near the edge of the sphere.
    DestructibleObjectComponent* Target(const std::string& rName, Vector3 rPosition,
                                        const std::string& rTag,
                                        const std::string& rLayer = "Island") {
        tw::GameObject* go = Place(rName, rPosition, rLayer, rTag);
        go->AddComponent<tw::BoxCollider>()->SetSize(Vector3(0.2f, 0.2f, 0.2f));
        auto* target = go->AddComponent<DestructibleObjectComponent>();
        target->Properties->HP = 10;
        target->RefreshFromFinishProperties();
        Watch(target);
        return target;
    }

    // For use after a Swing, once the pool for the melee shape exists.
    bool Parked(const DestructibleAttackShapeComponent* rVolume) const {
        return map->FindPool(kMelee)->IsParked(rVolume->GetGameObject());
    }

    // The volume gets a pointer to this member and not a copy. Tests therefore change the fields
    // before they call Swing.
    DataItemTool tool;
    ItemSlotList held;
    DestructiblePlayerComponent* attacker = nullptr;
};

TEST_F(AttackShapeTest, TheMeleeTemplateIsAnInvisibleTriggerSphere) {
    tw::GameObject* shape = TemplateLibrary::Get(kMelee);
    ASSERT_NE(shape, nullptr);
    auto* sphere = shape->GetComponent<tw::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->IsTrigger());
    // The radius of 0.5 is why the scale is twice the attack distance: a distance of 1.5 needs a
    // scale of 3.
    EXPECT_FLOAT_EQ(sphere->GetRadius(), 0.5f);
    EXPECT_NE(shape->GetComponent<DestructibleAttackShapePlayerComponent>(), nullptr);
    EXPECT_EQ(shape->GetComponentInChildren<tw::MeshRenderer>(true), nullptr);
}

// Being handled and being hit are different things. A target behind the attacker is put on the
// list at its first contact without being hurt, and the list then blocks it for the rest of that
// life.
TEST_F(AttackShapeTest, OneMetBehindStaysUnhitEvenAfterMovingInFront) {
    DestructibleMonsterComponent* front = Monster("Front", Vector3(0.0f, 0.0f, 1.0f));
    DestructibleMonsterComponent* behind = Monster("Behind", Vector3(0.0f, 0.0f, -1.0f));
    tw::ScriptedRandom random;
    // Exactly one value is queued, and none may be left at the end. That proves a single roll was
    // made, the one for Front.
    random.PushUnit(1.0f);  // the one hit that lands does not miss
    DestructibleAttackShapePlayerComponent* volume = Swing();
    ASSERT_NE(volume, nullptr);

    Frame();
    EXPECT_EQ(front->GetHealth(), 95) << "10 Atk x 0.5";
    EXPECT_EQ(behind->GetHealth(), 100);
    EXPECT_TRUE(volume->HasHandled(behind));
    // The whole log is compared, so this also shows that Behind caused no sound, effect or
    // callback.
    EXPECT_EQ(log, (CallLog{"hit Front 5", "hited Front", "sfx Hit", "effect Effect_Hit",
                            "attackHited Front"}));
    ASSERT_EQ(effects.Effects.size(), 1u);
    const Vector3 at = effects.Effects[0].position;  // the attacker + camera forward x 2 + lift
    // The attacker is at the origin and the camera looks along +x, so 2 m forward gives x = 2; had
    // the attacker's facing been used, the 2 would appear in z. The remaining 1.5 in y is the
    // lift.
    EXPECT_NEAR(at.x, 2.0f, 1e-5f);
    EXPECT_NEAR(at.y, 1.5f, 1e-5f);
    EXPECT_NEAR(at.z, 0.0f, 1e-5f);

    // Out, then in front: it enters again, but this life has handled it.
    log.clear();
    // Moved well outside the sphere for a frame, so that the later move counts as a new entry and
    // not as a contact that never ended.
    behind->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, 20.0f));
    Frame();
    behind->GetTransform()->SetPosition(Vector3(0.3f, 0.0f, 0.8f));
    Frame();
    EXPECT_EQ(behind->GetHealth(), 100);
    EXPECT_EQ(front->GetHealth(), 95) << "once per life";
    EXPECT_EQ(log, CallLog{});
    EXPECT_EQ(random.PendingUnits(), 0u);
}

// The wolf has no collider besides its CharacterController, and it comes in through Move instead
// of being placed, so the volume must notice a controller that walks into it.
TEST_F(AttackShapeTest, AMonsterWalkingIntoTheSwingOnItsControllerIsHit) {
    tw::GameObject* go = Place("Wolf", Vector3(0.0f, 0.0f, 6.0f), "Monster", "Monster");
    auto* controller = go->AddComponent<tw::CharacterController>();
    controller->SetRadius(0.3f);
    controller->SetHeight(1.0f);
    auto* wolf = go->AddComponent<DestructibleMonsterComponent>();
    wolf->Properties->HP = 100;
    wolf->RefreshFromFinishProperties();
    tw::ScriptedRandom random;
    random.PushUnit(1.0f);
    ASSERT_NE(Swing(), nullptr);
    // At z = 6 the wolf is far outside the sphere of 1.2, so the first frame has to leave it
    // alone. Moving by -5 brings it to z = 1.
    Frame();
    EXPECT_EQ(wolf->GetHealth(), 100);
    controller->Move(Vector3(0.0f, 0.0f, -5.0f));
    Frame();
    EXPECT_EQ(wolf->GetHealth(), 95);
}

TEST_F(AttackShapeTest, TheAttackersOwnColliderNeverCounts) {
    DestructibleAttackShapePlayerComponent* volume = Swing();
    ASSERT_NE(volume, nullptr);
    // All bits are set, the Player layer included, so the mask can no longer be what spares the
    // attacker.
    volume->HitLayersMask = -1;  // even on every layer
    Frame();
    EXPECT_FALSE(volume->HasHandled(attacker));
    EXPECT_EQ(player.Health, 100);
    EXPECT_EQ(log, CallLog{});
}

TEST_F(AttackShapeTest, ALayerOutsideTheMaskIsNeitherHitNorListed) {
    DestructibleMonsterComponent* stray = Monster("Stray", Vector3(0.0f, 0.0f, 1.0f), "Default");
    DestructibleAttackShapePlayerComponent* volume = Swing();
    ASSERT_NE(volume, nullptr);
    Frame();
    // A refusal by layer leaves no trace on the list, unlike a refusal for being behind, so the
    // target can still be hit later in the same life.
    EXPECT_FALSE(volume->HasHandled(stray));
    EXPECT_EQ(log, CallLog{});

    // Not listed: once its layer is allowed, its next entry is hit.
    tw::ScriptedRandom random;
    // Queued only now, because nothing before this point may roll for a miss.
    random.PushUnit(1.0f);
    // Adds the Default bit on the live volume and keeps the layers it had. The stray then has to
    // leave and come back, since it is a fresh entry that gets tested.
    volume->HitLayersMask |= tw::LayerMask::GetMask({"Default"});
    stray->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, 20.0f));
    Frame();
    stray->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, 1.0f));
    Frame();
    EXPECT_EQ(stray->GetHealth(), 95);
}

TEST_F(AttackShapeTest, AGoneAttackerHitsNothing) {
    DestructibleMonsterComponent* monster = Monster("Boar", Vector3(0.0f, 0.0f, 1.0f));
    DestructibleAttackShapePlayerComponent* volume = Swing();
    ASSERT_NE(volume, nullptr);
    // The attacker goes after the swing but before the first frame, so the volume is already out
    // when it loses its owner. The monster must not be listed either.
    tw::Object::DestroyImmediate(attacker->GetGameObject());
    Frame();
    EXPECT_EQ(monster->GetHealth(), 100);
    EXPECT_FALSE(volume->HasHandled(monster));
    EXPECT_EQ(log, CallLog{});
    // Skips the overlap, so OnHit has to notice the missing attacker by itself.
    volume->OnHit(monster);  // called directly, too
    EXPECT_EQ(log, CallLog{});
}

TEST_F(AttackShapeTest, TheVolumeTakesTheAttackersPlaceScaleAndFacingAtTheSwing) {
    attacker->GetTransform()->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    tool.AttackDistance = 1.5f;
    tool.AttackScale = 7.0f;  // not used
    // The radius is 0.5 x 1.5 x 2 = 1.5. The near face of this box is at 1.2 and that of the far
    // one at 1.6, so the two lie on either side of the edge. Had the scale of 7 counted, both
    // would be inside.
    DestructibleObjectComponent* near = Target("Near", Vector3(10.0f, 0.0f, 1.3f), "Untagged");
    DestructibleObjectComponent* far = Target("Far", Vector3(10.0f, 0.0f, 1.7f), "Untagged");
    DestructibleAttackShapePlayerComponent* volume = Swing();
    ASSERT_NE(volume, nullptr);
    // Turned away after the swing: the facing at the swing still counts.
    attacker->GetTransform()->SetRotation(tw::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    EXPECT_EQ(volume->GetTransform()->GetPosition(), Vector3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(volume->GetTransform()->GetLocalScale(), Vector3(3.0f, 3.0f, 3.0f));
    EXPECT_FLOAT_EQ(volume->SpawnAttackerForward.z, 1.0f);
    EXPECT_EQ(volume->Life, 1.0f);

    Frame();
    EXPECT_TRUE(volume->HasHandled(near)) << "inside the scaled radius of 1.5";
    EXPECT_FALSE(volume->HasHandled(far));
    // This is what proves the stored facing. A target behind would be listed as handled too, but
    // without the effect and the callback, and after the half turn Near would be behind.
    EXPECT_EQ(log, (CallLog{"effect Effect_Hit", "attackHited Near"}));
}

// Follows one volume through two lives, covering the exact frame on which it is parked, what is
// reset with it and its reuse by the next swing.
TEST_F(AttackShapeTest, ALifeOfAFifthOfASecondEndsOnTheFirstFrameThatLongAfterItsSpawn) {
    for (int i = 0; i < 20; ++i)
        Frame();  // the clock at exactly 1 s, so that the spawn time is exact
    tool.AttackLife = 0.2f;
    DestructibleMonsterComponent* monster = Monster("Boar", Vector3(0.0f, 0.0f, 1.0f));
    tw::ScriptedRandom random;
    // One value for each of the two lives, as the monster is to be hit once in each.
    random.PushUnits({1.0f, 1.0f});
    DestructibleAttackShapePlayerComponent* volume = Swing();
    ASSERT_NE(volume, nullptr);
    EXPECT_FLOAT_EQ(volume->SpawnTime(), 1.0f);

    std::vector<bool> parked;
    // The frames end at 1.05, 1.10, 1.15 and 1.20 s, and the volume has to be parked on the last
    // of them, neither a frame early nor a frame late.
    for (int i = 0; i < 4; ++i) {
        Frame();
        parked.push_back(Parked(volume));
    }
    // 1.2 s in single precision lies just above 1.2, so the fourth frame is 0.2 s after.
    EXPECT_EQ(parked, (std::vector<bool>{false, false, false, true}));
    // A spawn time of -1 marks a volume whose life is over.
    EXPECT_EQ(volume->SpawnTime(), -1.0f);
    EXPECT_FALSE(volume->HasHandled(monster)) << "the list goes with the life";

    // The pool hands the same volume out again, and the new life hits the monster again.
    DestructibleAttackShapePlayerComponent* again = Swing();
    // The same address shows that the volume came back from the pool, so the hit that follows
    // depends on its list having been emptied.
    EXPECT_EQ(again, volume);
    Frame();
    // Two hits of 5 from 100, one in each life.
    EXPECT_EQ(monster->GetHealth(), 90);
    EXPECT_EQ(random.PendingUnits(), 0u);
}

// One target and one held item, with the health and the exact calls that must follow. An empty
// require list means that any tool will do, and held 0 means empty hands.
struct TagCase {
    const char* name;
    const char* tag;
    std::vector<int32_t> require;
    int32_t held;
    const char* hitEffect;
    // What is left of the 10 that Target starts with, so 10 means that no health was taken.
    int32_t health;
    CallLog log;
};

class AttackShapeTagTest : public AttackShapeTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(AttackShapeTagTest, HitsByTagAndTool) {
    const TagCase& c = GetParam();
    Hold(c.held);
    tool.HitEffectPrefab = c.hitEffect;
    DestructibleObjectComponent* target = Target("Target", Vector3(0.0f, 0.0f, 1.0f), c.tag);
    // Set before the swing, as the requirement is weighed when the hit lands.
    target->RequireHoldItems = c.require;
    ASSERT_NE(Swing(), nullptr);
    Frame();
    EXPECT_EQ(target->GetHealth(), c.health);
    // The order of the calls counts as well as their content: a tip comes before the hit, then the
    // sound, the effect and last the attackHited callback.
    EXPECT_EQ(log, c.log);
}

// A rock takes the mining hurt, 10 - 3 = 7, and a tree the logging hurt, 10 - 4 = 6. The wrong
// tool does not cancel the hit: it lands with a hurt of 0 after a tip, and sound and effect still
// play. An untagged target loses no health and has no hit entry or sound in the log.
INSTANTIATE_TEST_SUITE_P(
    Tags, AttackShapeTagTest,
    ::testing::Values(TagCase{"AnAxeOnARockThatNeedsAPickaxe",
                              "Mine",
                              {kPickaxe},
                              kAxe,
                              "Effect_Hit",
                              10,
                              {"tip 太硬了！", "hit Target 0", "hited Target", "sfx HitMine",
                               "effect Effect_Hit", "attackHited Target"}},
                      TagCase{"APickaxeOnThatRock",
                              "Mine",
                              {kPickaxe},
                              kPickaxe,
                              "Effect_Hit",
                              7,
                              {"hit Target 3", "hited Target", "sfx HitMine", "effect Effect_Hit",
                               "attackHited Target"}},
                      TagCase{"EmptyHandsOnThatRock",
                              "Mine",
                              {kPickaxe},
                              0,
                              "Effect_Hit",
                              10,
                              {"tip 太硬了！", "hit Target 0", "hited Target", "sfx HitMine",
                               "effect Effect_Hit", "attackHited Target"}},
                      TagCase{"AnAxeOnATreeAnyToolMayFell",
                              "Tree",
                              {},
                              kAxe,
                              "Effect_Hit",
                              6,
                              {"hit Target 4", "hited Target", "sfx HitTree", "effect Effect_Hit",
                               "attackHited Target"}},
                      TagCase{"AnUntaggedTargetOnlyShowsTheHit",
                              "Untagged",
                              {},
                              kAxe,
                              "Effect_Hit",
                              10,
                              {"effect Effect_Hit", "attackHited Target"}},
                      TagCase{
                          "AToolWithoutAHitEffect",
                          "Tree",
                          {},
                          kAxe,
                          "",
                          6,
                          {"hit Target 4", "hited Target", "sfx HitTree", "attackHited Target"}}),
    [](const ::testing::TestParamInfo<TagCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Game::Tidewend
