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
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptedRandom.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/WaterSurface.h"
#include "engine/serialize/ComponentCopy.h"
#include "framework/core/Delegate.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/hub/IWorldModel.h"
#include "game/objects/ObjectsRegistration.h"
#include "game/pool/PrefabMap.h"
#include "game/pool/TemplateLibrary.h"
#include "tests/game/hub/NullWorldModel.h"

namespace Game::Tidewend::Testing {

// The world as the objects see it: a player position and transform, the water, a ship
// root and an island found by name among a hit's parents; spills and effects noted.
class ObjectsWorld : public NullWorldModel {
  public:
    // There is one current world at a time: a second instance would replace this one, and its
    // destructor would leave none set.
    ObjectsWorld() { IWorldModel::SetCurrent(this); }
    ~ObjectsWorld() override { IWorldModel::SetCurrent(nullptr); }

    // Position and transform are answered separately and not kept in step; a test that needs both
    // sets both.
    tw::Vector3 Player;
    tw::Transform* PlayerObject = nullptr;
    tw::WaterSurface* Water = nullptr;
    tw::Transform* ShipRoot = nullptr;
    tw::Transform* Island = nullptr;
    // Calls in the order they came, as text; the fixture adds the tips of the event hub to the
    // same list.
    std::vector<std::string> Log;

    void PlayerPick(IPickableObject&, bool) override { Log.push_back("pick"); }
    void DoSpawnSpileItem(const tw::Vector3& rPosition, const tw::Vector3& rForce,
                          const std::vector<Item>& rItemList, bool bIsSingle,
                          float fRange) override {
        // Of position and force only y is noted, which keeps the expected strings short.
        Log.push_back(tw::Format("spill {0} at {1} force {2} {3} range {4}", Items(rItemList),
                                 rPosition.y, rForce.y, bIsSingle ? "single" : "whole", fRange));
    }
    void DoSpawnSpileItemInBounds(const tw::Bounds&, const tw::Vector3&, const tw::Vector3&,
                                  const std::vector<Item>& rItemList) override {
        Log.push_back("spill bounds " + Items(rItemList));
    }
    EffectPrefab* DoSpawnEffectAutoFree(const std::string& rName,
                                        const tw::Vector3& rPosition) override {
        Log.push_back(tw::Format("effect {0} at {1}", rName, rPosition.y));
        // No effect object is made, so callers get null and only the log shows the request.
        return nullptr;
    }
    tw::Vector3 PlayerPosition() const override { return Player; }
    tw::WaterSurface* WorldWater() const override { return Water; }
    tw::Transform* PlayerTransform() const override { return PlayerObject; }
    tw::Transform* FindShipBuildingRoot(const tw::Transform& rHit) override {
        // The answer is the root itself, however deep the hit lies below it; a hit elsewhere, or
        // no ship set, gives null.
        return ShipRoot != nullptr && rHit.IsChildOf(ShipRoot) ? ShipRoot : nullptr;
    }
    IslandGround FindIsland(const tw::Transform& rHit) override {
        IslandGround ground;
        // Only the transform is filled in; without a match the ground keeps its default values.
        if (Island != nullptr && rHit.IsChildOf(Island))
            ground.Transform = Island;
        return ground;
    }

    // Each entry ends in a space, as in "10001x1 10002x3 ", so a spill line has two spaces before
    // "at" and expected strings must match that.
    static std::string Items(const std::vector<Item>& rItemList) {
        std::string out;
        for (const Item& item : rItemList)
            out += tw::Format("{0}x{1} ", item.Id, item.Count);
        return out;
    }
};

// A fresh headless engine per test on a manual clock with scripted random numbers, the
// settings and the event hub at their constructor values, and the template pool.
class ObjectsTest : public ::testing::Test {
  protected:
    static constexpr double kFixedStep = 0.02;

    void SetUp() override {
        tw::RegisterSceneTypes();
        RegisterObjectsTypes();
        // Saved before the field copy hooks replace them, so TearDown can put them back for other
        // tests.
        mPreviousCopyHooks = tw::InstalledComponentCopyHooks();
        tw::InstallFieldCopyHooks();
        tw::AppOptions options;
        options.headless = true;
        // The clock is shared with the application, so advancing it in Frame moves the engine's
        // time.
        app = std::make_unique<tw::Application>(options, clock);
        // The global instances refer to members of the fixture, so TearDown has to reset them
        // before the fixture goes away.
        GameSetting::GInstance = tw::Ref<GameSetting>(&setting);
        GameEvent::GInstance = tw::Ref<GameEvent>(&events);
        events.OnTips += Skerrow::Delegate<void(const std::string&)>(
            [this](const std::string& rTip) { world.Log.push_back("tip " + rTip); });
        map = std::make_unique<PrefabMap>();
        map->Initialize();
        PrefabMap::GInstance = tw::Ref<PrefabMap>(map.get());
    }
    void TearDown() override {
        PrefabMap::GInstance = {};
        TemplateLibrary::ClearBuilt();
        // The application is destroyed before the map, so the map still exists while the engine
        // shuts down.
        app.reset();
        map.reset();
        GameSetting::GInstance = {};
        GameEvent::GInstance = {};
        tw::InstallComponentCopyHooks(mPreviousCopyHooks);
    }

    void Frame(double seconds) {
        // The clock moves first so that the frame sees the new time; a long step such as 0.25 s is
        // still one application frame.
        clock->Advance(seconds);
        app->Frame();
    }
    // Frames of one physics step each, for rSeconds.
    void Run(double rSeconds) {
        // 0.02 is not exact in binary, and the small margin stops rounding from adding a frame:
        // 0.5 s gives 25. A length between steps rounds up, so 0.05 s gives 3.
        for (double t = 0.0; t < rSeconds - 1e-9; t += kFixedStep)
            Frame(kFixedStep);
    }
    // An unknown pool name also gives false, so a false result alone does not prove that the
    // object is in use.
    bool Parked(const std::string& rPool, const tw::Component* rObject) const {
        const Skerrow::GOPool* pool = map->FindPool(rPool);
        return pool != nullptr && pool->IsParked(rObject->GetGameObject());
    }
    // A box of solid ground at rCenter on the named layer.
    static tw::BoxCollider* Solid(const std::string& rName, tw::Vector3 rCenter, tw::Vector3 rSize,
                                  const std::string& rLayer = "Default",
                                  tw::Transform* rParent = nullptr) {
        tw::GameObject* go = tw::GameObject::Create(rName, rParent);
        // Set after parenting and as a world position, so rCenter does not depend on where the
        // parent stands.
        go->GetTransform()->SetPosition(rCenter);
        go->SetLayer(tw::LayerMask::NameToLayer(rLayer));
        auto* box = go->AddComponent<tw::BoxCollider>();
        box->SetSize(rSize);
        return box;
    }
    // Flat water (no waves) with its surface at rHeight.
    tw::WaterSurface* FlatWater(float rHeight) {
        tw::GameObject* go = tw::GameObject::Create("Sea");
        go->GetTransform()->SetPosition({0.0f, rHeight, 0.0f});
        auto* water = go->AddComponent<tw::WaterSurface>();
        water->SetWaveHeight(0.0f);
        // Also becomes the water that WorldWater returns, so objects find it without further
        // setup; a second call replaces it.
        world.Water = water;
        return water;
    }

    std::shared_ptr<tw::ManualTimeSource> clock = std::make_shared<tw::ManualTimeSource>();
    std::unique_ptr<tw::Application> app;
    tw::ScriptedRandom random;
    GameSetting setting;
    GameEvent events;
    // Current from the fixture's construction, before SetUp runs, until its destruction after
    // TearDown.
    ObjectsWorld world;
    std::unique_ptr<PrefabMap> map;
    tw::ComponentCopyHooks mPreviousCopyHooks;
};

}  // namespace Game::Tidewend::Testing
