#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "framework/core/GameObjectExtension.h"
#include "game/building/BuildingAnchor.h"
#include "game/building/BuildingShoujiwang.h"
#include "game/building/GameBuildingManager.h"
#include "game/building/MBuilding.h"
#include "game/combat/DestructibleBuildingComponent.h"
#include "game/objects/FloatingPrefab.h"
#include "game/objects/ItemPrefab.h"
#include "game/pool/PrefabMap.h"
#include "game/pool/TemplateLibrary.h"
#include "game/world/MWorld.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace Game::Tidewend::Testing {

// Building item ids of the ship tests.
constexpr int32_t kFloorItem = 40001;    // a floor; recipe 2 wood, 1 rope
constexpr int32_t kStorageItem = 41033;  // the storage; recipe 4 wood
constexpr int32_t kNetItem = 41004;      // the collecting net; no recipe
constexpr int32_t kMissingItem = 40999;  // a building without a row

// The building module on an empty ship, the world module, a template pool with the floor,
// a net, a dropped item and a floating barrel, and a building manager on a ship's root.
class ShipTest : public PlayerTest {
  protected:
    static constexpr const char* kNetTemplate = "Test_Net";
    static constexpr const char* kBarrelTemplate = "Test_Barrel";

    void AddRows() override {
        PlayerTest::AddRows();
        for (DataItem& row : world.Data().ItemTable)
            row.DropPrefab = "Drop";
        auto& buildings = world.Data().BuildingTable;
        buildings.push_back(DataItemBuilding{kFloorItem, "floor", "Building_Floor"});
        buildings.push_back(DataItemBuilding{kStorageItem, "storage", "Building_Floor"});
        buildings.push_back(DataItemBuilding{kNetItem, "net", kNetTemplate});
        DataItemCraft floor;
        floor.Id = kFloorItem;
        floor.Compose0ItemId = kWood;
        floor.Compose0ItemNum = 2;
        floor.Compose1ItemId = kRope;
        floor.Compose1ItemNum = 1;
        world.Data().CraftTable.push_back(floor);
        DataItemCraft storage;
        storage.Id = kStorageItem;
        storage.Compose0ItemId = kWood;
        storage.Compose0ItemNum = 4;
        world.Data().CraftTable.push_back(storage);
    }

    void SetUp() override {
        PlayerTest::SetUp();
        world.Setting().BuildingGridMapSize = 60;
        if (!TemplateLibrary::Contains(kNetTemplate))
            TemplateLibrary::Register(kNetTemplate, &BuildNet);
        map = std::make_unique<PrefabMap>();
        tw::GameObject* drop = tw::GameObject::CreateTemplate("Drop");
        drop->AddComponent<ItemPrefab>();
        map->Prefabs.push_back(drop);
        map->Prefabs.push_back(BuildBarrel());
        map->Prefabs.push_back(TemplateLibrary::Get("Building_Floor"));
        map->Prefabs.push_back(TemplateLibrary::Get(kNetTemplate));
        map->Initialize();
        PrefabMap::GInstance = tw::Ref<PrefabMap>(map.get());
        MWorld::Instance();
        world.Events().OnBuildingChanged += Skerrow::Delegate<void()>([this] { ++changed; });
    }
    void TearDown() override {
        PrefabMap::GInstance = {};
        TemplateLibrary::ClearBuilt();
        PlayerTest::TearDown();
        map.reset();
    }

    // A net of one section whose catch box, 3 x 2 x 3, lies one section ahead (+z).
    static tw::GameObject* BuildNet() {
        tw::GameObject* root = tw::GameObject::CreateTemplate(kNetTemplate);
        auto* net = root->AddComponent<BuildingShoujiwang>();
        net->Min = {-2, 0, -2};
        net->Max = {2, 0, 2};
        net->OnlyFirstLayer = true;
        net->CenterOffset = {0.0f, 0.0f, 3.0f};
        net->Size = {3.0f, 2.0f, 3.0f};
        root->AddComponent<DestructibleBuildingComponent>();
        root->AddComponent<tw::BoxCollider>()->SetSize({3.0f, 0.6f, 3.0f});
        return root;
    }
    // A floating pick-up on "Floating" whose collider sits on a child.
    static tw::GameObject* BuildBarrel() {
        tw::GameObject* root = tw::GameObject::CreateTemplate(kBarrelTemplate);
        root->AddComponent<FloatingPrefab>();
        tw::GameObject* body = tw::GameObject::Create("Body", root->GetTransform());
        body->AddComponent<tw::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        const int layer = tw::LayerMask::NameToLayer("Floating");
        root->SetLayer(layer);
        body->SetLayer(layer);
        return root;
    }

    GameBuildingManager& StartManager() {
        tw::GameObject* root = tw::GameObject::Create("BuildingRoot");
        root->SetLayer(tw::LayerMask::NameToLayer("ShipBuilding"));
        manager = root->AddComponent<GameBuildingManager>();
        Frame(0.1);
        return *manager;
    }

    MBuilding& Ship() { return *MBuilding::Instance(); }

    // A piece placed as the editor places it; its state.
    MBuildingState& Place(int32_t nItemId, tw::Vector3 rPosition,
                          EBuildingRotation eRotation = EBuildingRotation::Forward) {
        DataItemBuilding row{nItemId, "piece", ""};
        Ship().DoBuilding(row, rPosition, eRotation);
        return *Ship().BuildingStateList.back();
    }

    FloatingPrefab* Barrel(tw::Vector3 rPosition, std::vector<Item> rItems = {Item(kWood, 1)}) {
        auto* barrel = map->TAlloc<FloatingPrefab>(kBarrelTemplate);
        // As a chunk spawns it: a container of its own, on "Floating".
        barrel->SetContainer(nullptr);
        Skerrow::GameObjectExtension::SetLayerFromName(barrel->GetGameObject(), "Floating");
        barrel->GetTransform()->SetPosition(rPosition);
        barrel->SetItemList(rItems);
        barrel->OnSpawn();
        return barrel;
    }

    // Every slot of the quick and pocket lists full of wood.
    void FillPack() {
        Item wood(kWood, 50);
        Player().AddItem(wood, true);
        ASSERT_GT(Player().CalcAddItemOverflowCount(kRope, 1), 0);
    }

    static size_t ActiveDrops() { return tw::SceneManager::FindObjectsOfType<ItemPrefab>().size(); }

    std::unique_ptr<PrefabMap> map;
    GameBuildingManager* manager = nullptr;
    int changed = 0;
};

}  // namespace Game::Tidewend::Testing
