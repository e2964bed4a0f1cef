/*
 * Steps the shark manager frame by frame beside a real ship and checks when a shark comes, whom it
 * attacks and when it goes. Two clocks drive it: the pause between ship attacks, and the time the
 * player has been swimming without a break. The set-up builds the ship, runs a frame, registers
 * the ship with the world and then hands over the settings; a test may call Setting again to
 * silence or hasten one of the clocks. Tests advance game time with RunUntil or RunWhileNot and
 * then read the manager, the shark, the ship's SharkDrop flag and the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ScriptedRandom.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterPlayer.h"
#include "game/characters/CharacterShark.h"
#include "game/characters/PlayerTemplate.h"
#include "game/characters/SharkTemplate.h"
#include "game/combat/DestructibleMonsterComponent.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "game/data/DataMonster.h"
#include "game/data/SharkSetting.h"
#include "game/stats/PropertiesBase.h"
#include "game/world/IslandPrefab.h"
#include "game/world/SharkManager.h"
#include "game/world/ShipControl.h"
#include "game/world/WorldControl.h"
#include "tests/game/building/ShipTestSupport.h"

namespace Game::Tidewend::Testing {
namespace {

using tw::Vector3;

constexpr int32_t kSharkId = 1001;
// Game seconds per frame. Time checks in the tests leave a margin of about this size, because the
// manager can act on whole frames only.
constexpr double kStep = 0.1;

// The world module stepping the manager beside a real ship: two floor pieces of the
// building module at the origin, a deck to stand on at x = -20, the template pool with the
// shark, and the game's player. The shark's first ship attack comes after 5 s; the player
// may swim 15 s.
class SharkManagerTest : public ShipTest {
  protected:
    void AddRows() override {
        ShipTest::AddRows();
        DataMonster shark;
        shark.Id = kSharkId;
        shark.Name = "鲨鱼";
        shark.Type = EMonsterType::None;
        shark.Atk = 20;
        shark.HP = 300;
        shark.Def = 5;
        shark.Prefab = SharkTemplate::kName;
        world.Data().MonsterTable.push_back(shark);
        // Gives the building pieces 100 health, the value the bite test compares against to see
        // that a piece was hurt.
        auto pieces = std::make_shared<PropertiesBase>();
        pieces->HP = 100;
        world.Setting().BuildingDefaultProperties = pieces;
    }

    void SetUp() override {
        ShipTest::SetUp();
        StartManager();
        first = &Place(kFloorItem, {0.0f, 0.0f, 0.0f});
        far = &Place(kFloorItem, {3.0f, 0.0f, 0.0f});
        tw::GameObject* shipObject = tw::GameObject::Create("Ship");
        ship = shipObject->AddComponent<ShipControl>();
        tw::GameObject* deck = tw::GameObject::Create("Deck", shipObject->GetTransform());
        ship->BuildingRoot = tw::Ref<tw::Transform>(deck->GetTransform());
        tw::GameObject* plank = tw::GameObject::Create("Plank", deck->GetTransform());
        plank->SetLayer(tw::LayerMask::NameToLayer("ShipBuilding"));
        plank->GetTransform()->SetPosition({-20.0f, 0.0f, 0.0f});
        plank->AddComponent<tw::BoxCollider>()->SetSize({4.0f, 1.0f, 4.0f});
        tw::GameObject::Create("World")->AddComponent<WorldControl>();
        // The components made above get one frame before the ship is registered. The settings
        // follow last, so the first pause begins with the ship already in place.
        Frame(kStep);
        World().OnSpawnShip(ship);
        Setting(5.0f, 15.0f, kSharkId);
    }

    static MWorld& World() { return *MWorld::Instance(); }
    static SharkManager& Manager() { return *World().GetSharkManager(); }
    CharacterShark* Shark() const { return Manager().Shark(); }

    void Setting(float fShipPause, float fSwim, int32_t nMonsterId) {
        auto setting = std::make_shared<SharkSetting>();
        // Both ends of the range are equal, so the drawn pause is exact whatever the random gives.
        // A pause of 1e6 s keeps ship attacks out of a test, and 0 makes one due at once.
        setting->AttackBuildingRange = {fShipPause, fShipPause};
        setting->AttackPlayerSleepTime = fSwim;
        setting->MonsterId = nMonsterId;
        Manager().Initialize(setting);
    }

    CharacterPlayer& SpawnPlayer() {
        tw::GameObject* copy = tw::Instantiate(TemplateLibrary::Get(PlayerTemplate::kName));
        player = copy->GetComponent<CharacterPlayer>();
        // Without gravity the player stays at the height he is put at. Swim() needs the player
        // pointer set above, and it runs before the frame so that the first step already sees him
        // in the water.
        player->Gravity = 0.0f;
        Swim();
        Frame(kStep);
        return *player;
    }
    // Open water north of the ship, or the deck.
    void Swim(Vector3 rAt = {0.0f, 0.0f, 40.0f}) { player->GetTransform()->SetPosition(rAt); }
    void Board() {
        // The plank is 1 high and centred at 0, so its top is at 0.5. Half the player's height
        // puts his feet there, and 0.02 keeps him just clear of the surface.
        player->GetTransform()->SetPosition(
            {-20.0f, 0.5f + PlayerTemplate::kHeight * 0.5f + 0.02f, 0.0f});
        Frame(kStep);
        // A fatal failure here leaves Board() but not the test that called it.
        ASSERT_TRUE(player->InShip());
    }

    void RunUntil(double rUntil) {
        // Half a step of slack keeps a rounding error from adding a frame: for a target of 10.0, a
        // clock at 9.9999 stops instead of running on to 10.1. The loop may therefore end up to
        // half a step early.
        while (tw::Time::GameTimeAsDouble() + kStep * 0.5 < rUntil)
            Frame(kStep);
    }
    template <class P>
    bool RunWhileNot(P&& rDone, double rSeconds) {
        // The limit is in game seconds. The condition is tested before each frame and once more at
        // the end, so a result of false means that the time ran out.
        const double end = tw::Time::GameTimeAsDouble() + rSeconds;
        while (!rDone() && tw::Time::GameTimeAsDouble() < end)
            Frame(kStep);
        return rDone();
    }

    int Logged(const std::string& rText) const {
        return static_cast<int>(
            std::count_if(capture.Entries().begin(), capture.Entries().end(),
                          [&](const tw::LogEntry& e) { return e.text == rText; }));
    }

    DestructibleComponent& Health(CharacterShark& rShark) {
        return *rShark.GetComponent<DestructibleMonsterComponent>();
    }

    tw::LogCapture capture;
    MBuildingState* first = nullptr;
    // The piece at x = 3, which the ship's shark picks in these tests.
    MBuildingState* far = nullptr;
    ShipControl* ship = nullptr;
    CharacterPlayer* player = nullptr;
};

TEST_F(SharkManagerTest, AboardAfterTheDrawnPauseItBitesTheFarPieceAndHoldsTheShip) {
    // The two checks bracket the 5 s pause, leaving room for the frame of 0.1 s that the set-up
    // has already used.
    RunUntil(4.95);
    EXPECT_EQ(Shark(), nullptr);
    RunUntil(5.25);
    CharacterShark* shark = Shark();
    ASSERT_NE(shark, nullptr);
    EXPECT_EQ(shark->Target(), far->Destructible.Get());
    EXPECT_EQ(Health(*shark).GetHealth(), 300) << "level 100: the row's health";
    const Vector3 spot = shark->TargetAttackPosition();
    // Read before another frame runs, because the shark leaves its starting point as soon as it
    // swims.
    const Vector3 start = shark->GetTransform()->GetPosition();
    EXPECT_NEAR((start - spot.Normalized() * CharacterShark::kSpawnDistance).Magnitude(), 0.0f,
                1e-3f)
        << "60 m out on the side of the spot";

    DestructibleComponent& piece = *far->Destructible.Get();
    ASSERT_TRUE(RunWhileNot([&] { return piece.GetHealth() < 100; }, 30.0));
    EXPECT_TRUE(ship->SharkDrop);
    EXPECT_EQ(ship->Movment(), Vector3::Zero());
    // The time of the first bite is the base for the next one. It must stand unchanged 3.0 s later
    // and have moved on by 3.2 s, which leaves the shark about two frames to strike again.
    const float bite = shark->LastAttackTime();
    RunUntil(bite + 3.0);
    EXPECT_EQ(shark->LastAttackTime(), bite) << "not before 3 s";
    RunUntil(bite + 3.2);
    EXPECT_GT(shark->LastAttackTime(), bite + 3.0f);
}

TEST_F(SharkManagerTest, APieceKilledByTheBiteLeavesTheShipAndSendsTheSharkHomeToBeFreed) {
    RunUntil(5.25);
    CharacterShark* shark = Shark();
    ASSERT_NE(shark, nullptr);
    DestructibleComponent* piece = far->Destructible.Get();
    // With 1 health left the first bite kills the piece, so the test need not wait for several
    // bites.
    piece->SetHealth(1);
    const size_t pieces = Ship().BuildingStateList.size();
    ASSERT_TRUE(RunWhileNot([&] { return !shark->IsValidTarget(); }, 30.0));
    // The building module removed the piece in the same death that released the ship.
    EXPECT_EQ(Ship().BuildingStateList.size(), pieces - 1);
    EXPECT_FALSE(ship->SharkDrop);
    ASSERT_TRUE(RunWhileNot([&] { return Shark() == nullptr; }, 40.0)) << "asleep at home";
    EXPECT_FALSE(shark->GetGameObject()->ActiveSelf()) << "back in its pool";
    // Despite its name, the value lies ahead: it is the time of the next ship attack, counted from
    // the frame in which the shark was freed.
    EXPECT_FLOAT_EQ(Manager().LastAttackBuildingTime(), tw::Time::GameTime() + 5.0f);
}

TEST_F(SharkManagerTest, APieceDismantledUnderTheSharkReleasesTheShip) {
    RunUntil(5.25);
    CharacterShark* shark = Shark();
    ASSERT_NE(shark, nullptr);
    // The ship must already be held before the piece is dismantled, or the release below would
    // prove nothing.
    ASSERT_TRUE(RunWhileNot([&] { return ship->SharkDrop; }, 30.0));
    // The building module strips the piece's death listeners and pools it: no death comes.
    ASSERT_TRUE(Ship().DoRecoveryBuilding(far->BuildingObject.Get()));
    Frame(kStep);
    EXPECT_FALSE(shark->IsValidTarget());
    EXPECT_FALSE(ship->SharkDrop);
    // Exactly one message: the target is cleared once, not again on later checks.
    EXPECT_EQ(Logged("鲨鱼：清除目标"), 1);
    EXPECT_FALSE(shark->IsSleep) << "on its way home";
}

TEST_F(SharkManagerTest, AfterAnUninterruptedSwimItHuntsAndBitesThePlayerThenLeavesWhenHeBoards) {
    // The ship pause is far longer than the test, so a shark that appears can have come for the
    // swimmer alone.
    Setting(1e6f, 15.0f, kSharkId);
    tw::ScriptedRandom random;
    // Must be queued before the shark is spawned. The value 90 puts it on the +x side, so the
    // offset from the player is (60, 0, 0).
    random.PushUInt(90);  // spawned 60 m east of the player
    SpawnPlayer();
    const float dive = Manager().LastPlayerDropSeaTime();
    EXPECT_GT(dive, 0.0f);
    RunUntil(dive + 14.9);
    EXPECT_EQ(Shark(), nullptr);
    RunUntil(dive + 15.05);
    CharacterShark* shark = Shark();
    ASSERT_NE(shark, nullptr);
    EXPECT_TRUE(shark->AllowAttackPlayer());
    const Vector3 offset = shark->GetTransform()->GetPosition() - World().PlayerPosition;
    // It may have swum one frame already.
    EXPECT_NEAR(offset.x, 60.0f, 0.41f);
    EXPECT_NEAR(offset.z, 0.0f, 1e-3f);

    auto* health = player->GetComponent<DestructiblePlayerComponent>();
    const int full = health->GetHealth();
    ASSERT_TRUE(RunWhileNot([&] { return health->GetHealth() < full; }, 30.0));
    EXPECT_EQ(full - health->GetHealth(), 20) << "a fifth of 100";
    EXPECT_GE(Logged("鲨鱼：攻击玩家"), 1);

    Board();
    // Boarding ends the hunt within Board()'s single frame: the flag drops, the speed returns to
    // its base value and the swim time goes back to 0, which stands for not swimming.
    EXPECT_FALSE(shark->AllowAttackPlayer());
    EXPECT_FLOAT_EQ(shark->MoveSpeed, world.Setting().SharkMoveSpeedBase);
    EXPECT_EQ(Manager().LastPlayerDropSeaTime(), 0.0f);
    EXPECT_EQ(Shark(), shark) << "it swims home first";
}

TEST_F(SharkManagerTest, ASwimShorterThanTheSleepTimeStartsTheCountAgain) {
    Setting(1e6f, 15.0f, kSharkId);
    SpawnPlayer();
    RunUntil(10.0);
    // One frame aboard is enough to wipe the first 10 s; the next frame in the water records a new
    // start.
    Board();
    Swim();
    Frame(kStep);
    const float dive = Manager().LastPlayerDropSeaTime();
    EXPECT_GT(dive, 10.0f);
    RunUntil(dive + 14.9);
    EXPECT_EQ(Shark(), nullptr) << "25 s in the water, never 15 s at once";
    RunUntil(dive + 15.05);
    EXPECT_NE(Shark(), nullptr);
}

TEST_F(SharkManagerTest, NearAnIslandNoSharkExists) {
    RunUntil(5.25);
    CharacterShark* shark = Shark();
    ASSERT_NE(shark, nullptr);
    tw::GameObject* go = tw::GameObject::Create("Island");
    go->GetTransform()->SetPosition({0.0f, 0.0f, 60.0f});
    auto* island = go->AddComponent<IslandPrefab>();
    // The island lies at z = 60 and its reach is 40 / 2 + 5 = 25. The swimmer at z = 45 is 15 away
    // and inside it; at z = 34.9 he is 25.1 away and just outside.
    island->SetGeneratedSize(40);
    World().CWorld->SetIsland(island);
    SpawnPlayer();
    Swim({0.0f, 0.0f, 45.0f});  // within 40 / 2 + 5 of the island
    Frame(kStep);
    EXPECT_EQ(Shark(), nullptr) << "removed at once";
    EXPECT_FALSE(ship->SharkDrop);
    // A value of -1 means that no death is being timed: the shark was taken away, not killed.
    EXPECT_EQ(Manager().LastDiedTime(), -1.0f);
    // Longer than both the 5 s pause and the 15 s swim, so either clock would have brought a shark
    // by now if the island did not hold it back.
    RunUntil(40.0);
    EXPECT_EQ(Shark(), nullptr) << "neither for the ship nor for the swimmer";
    Swim({0.0f, 0.0f, 34.9f});
    Frame(kStep);
    RunUntil(tw::Time::GameTime() + 5.2);
    EXPECT_NE(Shark(), nullptr) << "away from the island it comes again";
}

TEST_F(SharkManagerTest, AKilledSharkStaysForTheDespawnDelayAfterItsDeathWasSeen) {
    RunUntil(5.25);
    CharacterShark* shark = Shark();
    ASSERT_NE(shark, nullptr);
    Health(*shark).SetHealth(0);
    Frame(kStep);
    // The delay counts from the frame in which the manager noticed the death, not from the moment
    // the health was set.
    const float seen = tw::Time::GameTime();
    EXPECT_FLOAT_EQ(Manager().LastDiedTime(), seen);
    EXPECT_FALSE(shark->IsValidTarget());
    const float despawn = world.Setting().MonsterDiedToDestroyTime;
    // At exactly the delay the shark must still be there. It goes on the next frame, so the time
    // measured below lies above the delay by one step at most, with 1e-3 for rounding.
    RunUntil(seen + despawn);
    EXPECT_EQ(Shark(), shark) << "not before more than the delay";
    ASSERT_TRUE(RunWhileNot([&] { return Shark() == nullptr; }, 1.0));
    EXPECT_GT(tw::Time::GameTime() - seen, despawn);
    EXPECT_LE(tw::Time::GameTime() - seen, despawn + kStep + 1e-3);
    EXPECT_EQ(Manager().LastDiedTime(), -1.0f);
    EXPECT_NEAR(Manager().LastAttackBuildingTime(), tw::Time::GameTime() + 5.0f, 1e-4f)
        << "the next ship attack is drawn from that moment";
}

TEST_F(SharkManagerTest, WhileASharkExistsNoSecondOneComesAndASwimmerTurnsTheSameShark) {
    RunUntil(5.25);
    CharacterShark* shark = Shark();
    ASSERT_NE(shark, nullptr);
    ASSERT_FALSE(shark->AllowAttackPlayer());
    // Makes a ship attack due at once and cuts the swim to 2 s, so both reasons for a new shark
    // arise while the first still lives.
    Setting(0.0f, 2.0f, kSharkId);
    SpawnPlayer();
    RunUntil(tw::Time::GameTime() + 2.2);
    EXPECT_EQ(Shark(), shark);
    EXPECT_TRUE(shark->AllowAttackPlayer()) << "the ship's shark now hunts the swimmer";
    EXPECT_EQ(shark->Target(), far->Destructible.Get()) << "it keeps its piece";
    // Calling the two entry points directly must change nothing either while a shark exists.
    Manager().CheckAndSpawnShark(Vector3());
    Manager().DoAttackTarget();
    EXPECT_EQ(Shark(), shark);
    EXPECT_EQ(tw::SceneManager::FindObjectsOfType<CharacterShark>().size(), 1u);
}

TEST_F(SharkManagerTest, AWrongMonsterIdIsLoggedAtEveryTryAndNoSharkComes) {
    // The pause of 0 makes an attack due in each frame. A failed try does not use it up, so three
    // frames give three messages.
    Setting(0.0f, 15.0f, 4242);
    Frame(kStep);
    Frame(kStep);
    Frame(kStep);
    EXPECT_EQ(Shark(), nullptr);
    EXPECT_EQ(Logged("鲨鱼怪物、配置怪物Id错误(Id:4242)"), 3);
}

}  // namespace
}  // namespace Game::Tidewend::Testing
