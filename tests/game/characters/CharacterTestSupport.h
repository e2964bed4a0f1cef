#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/ScriptedRandom.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/serialize/ComponentCopy.h"
#include "game/characters/CharacterMonster.h"
#include "game/characters/CharactersRegistration.h"
#include "game/combat/DestructibleMonsterComponent.h"
#include "game/combat/DestructiblePlayerComponent.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/hub/IWorldModel.h"
#include "game/pool/TemplateLibrary.h"
#include "tests/game/hub/NullWorldModel.h"

namespace Game::Tidewend::Testing {

// The world as the creatures see it: the stand-in player and the effects asked for.
class CreatureWorld : public NullWorldModel {
  public:
    // A world module installed by another fixture's registration would answer instead.
    CreatureWorld() {
        IWorldModel::SetFactory(nullptr);
        IWorldModel::SetCurrent(this);
    }
    ~CreatureWorld() override { IWorldModel::SetCurrent(nullptr); }
    CreatureWorld(const CreatureWorld&) = delete;
    CreatureWorld& operator=(const CreatureWorld&) = delete;

    tw::Ref<DestructiblePlayerComponent> Player;
    std::vector<std::string> Effects;

    DestructiblePlayerComponent* CPlayerDestructible() override { return Player.Get(); }
    EffectPrefab* DoSpawnEffectAutoFree(const std::string& rEffectName,
                                        const tw::Vector3&) override {
        Effects.push_back(rEffectName);
        return nullptr;
    }
};

inline float Planar(tw::Vector3 a, tw::Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// A fresh engine per test on a manual clock with scripted random numbers, the global
// settings at their constructor values, a flat floor of 100 x 100 m with its top at y = 0
// on the "Default" layer, and a stand-in player with 100 health that the world reports.
class CreatureTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 0.25;

    static void SetUpTestSuite() {
        tw::RegisterSceneTypes();
        RegisterCharactersTypes();
        tw::InstallFieldCopyHooks();
    }

    void SetUp() override {
        tw::AppOptions options;
        options.headless = true;
        app = std::make_unique<tw::Application>(options, clock);
        random = std::make_unique<tw::ScriptedRandom>();
        GameSetting::GInstance = tw::Ref<GameSetting>(&setting);
        GameEvent::GInstance = tw::Ref<GameEvent>(&events);
        floor = Solid("Floor", {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f});
        tw::GameObject* playerObject = tw::GameObject::Create("Player");
        player = playerObject->AddComponent<DestructiblePlayerComponent>();
        player->Properties->HP = 100;
        player->Properties->Def = 0;
        player->Properties->RecoveryHealthRate = 0.0f;
        player->SetHealth(100);
        PlacePlayer({50.0f, 1.0f, 50.0f});
        world.Player = player;
    }

    void TearDown() override {
        TemplateLibrary::ClearBuilt();
        app.reset();
        random.reset();
        GameSetting::GInstance = {};
        GameEvent::GInstance = {};
    }

    tw::BoxCollider* Solid(const std::string& rName, tw::Vector3 rCenter, tw::Vector3 rSize,
                           int nLayer = 0) {
        tw::GameObject* go = tw::GameObject::Create(rName);
        go->GetTransform()->SetPosition(rCenter);
        go->SetLayer(nLayer);
        auto* box = go->AddComponent<tw::BoxCollider>();
        box->SetSize(rSize);
        return box;
    }

    void PlacePlayer(tw::Vector3 rPosition) { player->GetTransform()->SetPosition(rPosition); }

    // The height of a template's capsule centre when it stands on the floor, and a little.
    static float StandingHeight(const std::string& rTemplate) {
        const tw::GameObject* original = TemplateLibrary::Get(rTemplate);
        const auto* controller =
            original != nullptr ? original->GetComponent<tw::CharacterController>() : nullptr;
        return controller != nullptr ? 0.5f * controller->GetHeight() + 0.02f : 1.0f;
    }

    // A copy of a monster template with its capsule's centre at rPosition, spawned, with
    // 10 attack and 100 health.
    CharacterMonster* SpawnMonster(const std::string& rTemplate, tw::Vector3 rPosition,
                                   EAttackMode eMode) {
        const tw::GameObject* original = TemplateLibrary::Get(rTemplate);
        EXPECT_NE(original, nullptr) << rTemplate;
        if (original == nullptr)
            return nullptr;
        tw::GameObject* copy = tw::Instantiate(original, rPosition, tw::Quaternion::Identity());
        auto* monster = copy->GetComponent<CharacterMonster>();
        monster->AttackMode = eMode;
        auto* destructible = copy->GetComponent<DestructibleMonsterComponent>();
        destructible->Properties->Atk = 10;
        destructible->Properties->HP = 100;
        destructible->SetHealth(100);
        monster->OnSpawn();
        return monster;
    }

    void Step(int nFrames = 1) {
        for (int i = 0; i < nFrames; ++i) {
            clock->Advance(kFrame);
            app->Frame();
        }
    }

    // Steps until the predicate holds, at most nFrames; whether it held.
    template <class P>
    bool StepUntil(P&& rPredicate, int nFrames) {
        for (int i = 0; i < nFrames; ++i) {
            if (rPredicate())
                return true;
            Step();
        }
        return rPredicate();
    }

    std::shared_ptr<tw::ManualTimeSource> clock = std::make_shared<tw::ManualTimeSource>();
    std::unique_ptr<tw::Application> app;
    std::unique_ptr<tw::ScriptedRandom> random;
    tw::LogCapture log;
    GameSetting setting;
    GameEvent events;
    CreatureWorld world;
    tw::BoxCollider* floor = nullptr;
    DestructiblePlayerComponent* player = nullptr;
};

}  // namespace Game::Tidewend::Testing
