/*
 * Checks how the world module takes on a player, speaks for it and lets it go. A player registers
 * during its first frame; from then on the world holds its character and destructible component,
 * relays that component's hit and death delegates to the event hub, and fills the hub's attack and
 * camera shake slots. Destroying the player undoes the references and the slots. While a player is
 * registered, each frame also copies its position into the world and collects the pick-ups around
 * it, which the last test looks at.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/CharacterPlayer.h"
#include "game/characters/PhysicsPick.h"
#include "game/combat/DestructibleObjectComponent.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "game/objects/FloatingPrefab.h"
#include "game/world/MWorld.h"
#include "tests/game/characters/PlayerControllerTestSupport.h"

namespace Game::Tidewend::Testing {
namespace {

using tw::Vector3;

class MWorldPlayerTest : public PlayerControllerTest {};

TEST_F(MWorldPlayerTest, WithoutAPlayerTheShipCountsAsBoardedAndNothingElse) {
    // With nobody registered the ship query answers true and the other two answer false. The same
    // neutral answers must come through the interface, whose getter has to return a model even
    // then.
    EXPECT_TRUE(World().PlayerInShip());
    EXPECT_FALSE(World().PlayerInWater());
    EXPECT_FALSE(World().PlayerInIsland());
    IWorldModel* model = IWorldModel::Get();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->PlayerInShip());
    EXPECT_TRUE(model->AllowControl());
}

TEST_F(MWorldPlayerTest, ARegisteredPlayerStartsAboveTheShipWithThePlayersRecord) {
    World().ShipPosition = Vector3(3.0f, 0.5f, -2.0f);
    tw::GameObject* copy = tw::Instantiate(TemplateLibrary::Get(PlayerTemplate::kName));
    player = copy->GetComponent<CharacterPlayer>();
    // Move input and a health of 10 are given before the start runs, so the zero direction and the
    // full health checked below can only come from registering.
    player->OnMove(tw::InputValue(tw::Vector2(0.0f, 1.0f)));
    Player().SetHealth(10);
    // Registers in its start, within this frame, before it moves.
    Frame(kFrame);
    ASSERT_EQ(World().CPlayer.Get(), player);
    auto* destructible = copy->GetComponent<DestructiblePlayerComponent>();
    ASSERT_EQ(World().CPlayerDestructible.Get(), destructible);
    EXPECT_EQ(destructible->Properties, Player().Properties) << "one record, shared";
    EXPECT_EQ(destructible->GetHealth(), Player().Properties->HP) << "refreshed to full";
    EXPECT_EQ(player->MoveDirection(), Vector3::Zero());
    // 6 m above the ship's place, less this frame's fall.
    const Vector3 at = player->GetTransform()->GetPosition();
    EXPECT_EQ(at.x, 3.0f);
    EXPECT_EQ(at.z, -2.0f);
    // The ship lies at y = 0.5, so the landing height is 0.5 + 6 = 6.5; one short frame of falling
    // may take off less than half a metre.
    EXPECT_GT(at.y, 6.0f);
    EXPECT_LE(at.y, 6.5f);
    EXPECT_FLOAT_EQ(player->MoveSpeed, world.Setting().PlayerMoveSpeedBase);
    EXPECT_TRUE(static_cast<bool>(world.Events().ImplDoAttack));
    EXPECT_TRUE(static_cast<bool>(world.Events().ImplDoCameraShock));
}

TEST_F(MWorldPlayerTest, ThePlayersHitsAndDeathAreRaisedThroughTheHub) {
    Spawn();
    DestructiblePlayerComponent& self = *World().CPlayerDestructible;
    auto* boar = tw::GameObject::Create("Boar")->AddComponent<DestructibleObjectComponent>();
    std::vector<std::string> heard;
    world.Events().OnPlayerHit += Skerrow::Delegate<void(DestructibleComponent*, const Hurt&)>(
        [&](DestructibleComponent* rAttack, const Hurt& rHurt) {
            // The attacker is compared by address, so a "?" in the result would mean that the hub
            // passed on some other component.
            heard.push_back(std::string(rAttack == boar ? "boar" : "?") + " hit " +
                            std::to_string(rHurt.Value));
        });
    world.Events().OnPlayerDied +=
        Skerrow::Delegate<void(DestructibleComponent*)>([&](DestructibleComponent* rAttack) {
            heard.push_back(std::string(rAttack == boar ? "boar" : "?") + " died");
        });
    Hurt hurt;
    hurt.Value = 7;
    // Invoking the component's own delegates deals no damage; it only shows that the listeners
    // added at registration pass attacker and hurt on to the hub, hit first and death second.
    self.OnHit.Invoke(boar, &self, hurt);
    self.OnDied.Invoke(boar, &self);
    EXPECT_EQ(heard, (std::vector<std::string>{"boar hit 7", "boar died"}));
}

TEST_F(MWorldPlayerTest, AGoingPlayerUnregistersAndTakesItsListenersAndSlots) {
    Spawn();
    DestructiblePlayerComponent* self = World().CPlayerDestructible.Get();
    ASSERT_EQ(self->OnHit.Count(), 1);
    // A second registration of the same player does not listen twice.
    World().OnSpawnPlayer(player);
    EXPECT_EQ(self->OnHit.Count(), 1);
    EXPECT_EQ(self->OnDied.Count(), 1);

    // Immediate destruction unregisters the player within this call, so the checks need no frame
    // in between. The raw pointer self must not be read from here on.
    tw::Object::DestroyImmediate(player->GetGameObject());
    EXPECT_EQ(World().CPlayer.Get(), nullptr);
    EXPECT_EQ(World().CPlayerDestructible.Get(), nullptr);
    EXPECT_TRUE(World().PlayerInShip());
    EXPECT_FALSE(static_cast<bool>(world.Events().ImplDoAttack));
    EXPECT_FALSE(static_cast<bool>(world.Events().ImplDoCameraShock));
}

TEST_F(MWorldPlayerTest, EveryFrameTheWorldFindsThePickUpsAroundThePlayer) {
    auto pick = std::make_shared<PhysicsPickSetting>();
    // Only objects on these layers are looked for, and the barrel is put on the same one. The
    // setting is in place before Spawn, after which the world must have a PhysicsPick.
    pick->Layers = {"Floating"};
    world.Setting().PlayerPick = pick;
    Spawn();
    ASSERT_NE(World().GetPhysicsPick(), nullptr);
    // Without gravity the player stays where it is, so the barrel remains sqrt(1 + 0.25 + 1) = 1.5
    // m away during the frame.
    player->Gravity = 0.0f;
    const Vector3 at = player->GetTransform()->GetPosition();
    tw::GameObject* barrel = tw::GameObject::Create("Barrel");
    barrel->SetLayer(tw::LayerMask::NameToLayer("Floating"));
    barrel->GetTransform()->SetPosition(at + Vector3(1.0f, -0.5f, -1.0f));
    barrel->AddComponent<FloatingPrefab>();
    barrel->AddComponent<tw::SphereCollider>()->SetRadius(0.3f);
    Frame(kFrame);
    EXPECT_EQ(World().PlayerPosition, player->GetTransform()->GetPosition());
    EXPECT_EQ(World().GetPhysicsPick()->PickedCount, 1);
    EXPECT_NE(World().GetPhysicsPick()->Pop(), nullptr);
}

}  // namespace
}  // namespace Game::Tidewend::Testing
