/*
 * Shared base for the combat tests: it runs an application on a manual clock, puts a recorder in
 * the place of the world model and collects sounds, effects, hits, deaths and hub events in one
 * CallLog, so a test can compare their order as a single list. A derived fixture supplies its
 * rows, places objects, watches the ones it cares about and then moves the game on with Frame.
 * SetUp changes static state such as the copy hooks, the world model factory and the PrefabMap
 * instance. An override of SetUp or TearDown therefore has to call the base version too.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/serialize/ComponentCopy.h"
#include "game/combat/DestructibleComponent.h"
#include "game/hub/IWorldModel.h"
#include "game/pool/PrefabMap.h"
#include "game/pool/TemplateLibrary.h"
#include "game/world/MWorld.h"
#include "tests/game/hub/NullWorldModel.h"
#include "tests/game/inventory/ItemTestSupport.h"

namespace Game::Tidewend::Testing {

// The world as combat sees it: it notes every effect asked for.
class EffectWorld : public NullWorldModel {
  public:
    struct Effect {
        std::string name;
        tw::Vector3 position;
    };

    // Makes itself the current world model. The destructor leaves none set and does not bring back
    // an earlier one, so two of these should not be alive together.
    explicit EffectWorld(CallLog* rLog) : mLog(rLog) { IWorldModel::SetCurrent(this); }
    ~EffectWorld() override { IWorldModel::SetCurrent(nullptr); }
    EffectWorld(const EffectWorld&) = delete;
    EffectWorld& operator=(const EffectWorld&) = delete;

    std::vector<Effect> Effects;

    EffectPrefab* DoSpawnEffectAutoFree(const std::string& rEffectName,
                                        const tw::Vector3& rPosition) override {
        // The log gets the name alone, to show the order among other calls; the position is kept
        // in Effects. The null result means the calling code has no prefab to work on.
        mLog->push_back("effect " + rEffectName);
        Effects.push_back({rEffectName, rPosition});
        return nullptr;
    }

  private:
    CallLog* mLog;
};

// Settings, hub, the template pool with the code-built templates, the player module as a
// fake, the world as an EffectWorld, physics and a manual game clock. Rows go in AddRows.
class CombatTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 0.05;

    void SetUp() override {
        // Read before the next line replaces the hooks, because TearDown has to put this same set
        // back.
        mPreviousCopyHooks = tw::InstalledComponentCopyHooks();
        tw::InstallFieldCopyHooks();
        app = std::make_unique<tw::Application>(tw::AppOptions{}, clock);
        tw::Time::SetTimeScale(1.0f);
        // The world is the fake, not a module made on first use.
        IWorldModel::SetFactory(nullptr);
        // Runs before the world starts, so that the rows of a derived fixture are already there
        // when it does.
        AddRows();
        world.Start();
        world.RecordSounds(&log);
        GameSetting& setting = world.Setting();
        setting.Sfx.HitTree = std::make_shared<RecordingAudio>("HitTree", &log);
        setting.Sfx.HitMine = std::make_shared<RecordingAudio>("HitMine", &log);
        map = std::make_unique<PrefabMap>();
        map->Initialize();
        // The unique_ptr member owns the map, so TearDown empties this reference before it resets
        // the map.
        PrefabMap::GInstance = tw::Ref<PrefabMap>(map.get());
    }
    void TearDown() override {
        PrefabMap::GInstance = {};
        TemplateLibrary::ClearBuilt();
        app.reset();
        map.reset();
        // The factory was not saved in SetUp, so the one for MWorld is set outright.
        IWorldModel::SetFactory(&MWorld::InstanceModel);
        tw::InstallComponentCopyHooks(mPreviousCopyHooks);
    }
    virtual void AddRows() {}

    void Frame(double seconds = kFrame) {
        // The clock moves first so that the frame sees the new time. At the default step of 0.05,
        // 20 calls make one second.
        clock->Advance(seconds);
        app->Frame();
    }

    // Notes the hits, deaths and hub events of a destructible as "<what> <name> <value>".
    void Watch(DestructibleComponent* rDestructible) {
        // The note carries the name of the game object that was hit, not of the attacker, as in
        // "hit Barrel 5".
        rDestructible->OnHit +=
            Skerrow::Delegate<void(DestructibleComponent*, DestructibleComponent*, const Hurt&)>(
                [this](DestructibleComponent*, DestructibleComponent* t, const Hurt& h) {
                    log.push_back(tw::Format("hit {0} {1}", t->GetName(), h.Value));
                });
        rDestructible->OnDied +=
            Skerrow::Delegate<void(DestructibleComponent*, DestructibleComponent*)>(
                [this](DestructibleComponent*, DestructibleComponent* t) {
                    log.push_back("died " + t->GetName());
                });
    }
    void WatchHub() {
        // These events come from the whole hub, not from one object. A hit on a target that is
        // also watched then leaves both a "hit" and a "hited" line, which matters to tests that
        // compare the full log.
        world.Events().OnHited +=
            Skerrow::Delegate<void(DestructibleComponent*, DestructibleComponent*, const Hurt&)>(
                [this](DestructibleComponent*, DestructibleComponent* t, const Hurt&) {
                    log.push_back("hited " + t->GetName());
                });
        world.Events().OnTips += Skerrow::Delegate<void(const std::string&)>(
            [this](const std::string& t) { log.push_back("tip " + t); });
        world.Events().OnPlayerAttackHited += Skerrow::Delegate<void(DestructibleComponent*)>(
            [this](DestructibleComponent* t) { log.push_back("attackHited " + t->GetName()); });
    }

    // A scene object at rPosition on the named layer with tag rTag.
    static tw::GameObject* Place(const std::string& rName, tw::Vector3 rPosition,
                                 const std::string& rLayer = "Default",
                                 const std::string& rTag = "Untagged") {
        tw::GameObject* go = tw::GameObject::Create(rName);
        // Place, layer and tag are set before the caller adds components, so a collider or body
        // added later starts out in the right spot.
        go->GetTransform()->SetPosition(rPosition);
        go->SetLayer(tw::LayerMask::NameToLayer(rLayer));
        go->SetTag(rTag);
        return go;
    }

    tw::LogCapture capture;
    ItemTestWorld world;
    // Declared ahead of player and effects, which keep its address. Members are destroyed in
    // reverse order, so the log outlives both.
    CallLog log;
    FakePlayer player{&log};
    EffectWorld effects{&log};
    std::shared_ptr<tw::ManualTimeSource> clock = std::make_shared<tw::ManualTimeSource>();
    std::unique_ptr<tw::Application> app;
    std::unique_ptr<PrefabMap> map;
    tw::ComponentCopyHooks mPreviousCopyHooks;
};

}  // namespace Game::Tidewend::Testing
