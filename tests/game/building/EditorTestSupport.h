#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ray.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/building/BuildingAlgenFloor.h"
#include "game/building/BuildingFloor.h"
#include "game/building/BuildingPillar.h"
#include "game/building/BuildingTrack.h"
#include "game/building/BuildingWall.h"
#include "game/building/GameBuildingEditor.h"
#include "game/building/GameBuildingManager.h"
#include "game/building/MBuilding.h"
#include "game/pool/PrefabMap.h"
#include "game/pool/TemplateLibrary.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace Game::Tidewend::Testing {

// Building items of the editor tests, each with its own template.
constexpr int32_t kDeckItem = 41901;     // a floor section, 5 x 1 x 5, on tracks only
constexpr int32_t kWallItem = 41902;     // a wall, 5 wide, 4 high
constexpr int32_t kBlockItem = 41903;    // one cell, placed anywhere
constexpr int32_t kPostItem = 41904;     // a post standing on other pieces
constexpr int32_t kStorageItem = 41905;  // 3 x 2 x 3, aligned to the sections
constexpr int32_t kNetItem = 41004;      // the collecting net, limited in number

// A piece template: the kind with its extents, a box collider over its cells and one
// visible box so that tints have a renderer to swap.
template <class T>
tw::GameObject* PieceTemplate(const char* rName, Vector3Int rMin, Vector3Int rMax,
                              bool bOnlyTrack) {
    tw::GameObject* root = tw::GameObject::CreateTemplate(rName);
    T* piece = root->AddComponent<T>();
    piece->Min = rMin;
    piece->Max = rMax;
    piece->OnlyTrack = bOnlyTrack;
    const tw::Vector3 size(static_cast<float>(rMax.x - rMin.x + 1) * Building::kGridSize,
                           static_cast<float>(rMax.y - rMin.y + 1) * Building::kGridSize,
                           static_cast<float>(rMax.z - rMin.z + 1) * Building::kGridSize);
    const tw::Vector3 centre(static_cast<float>(rMin.x + rMax.x) * 0.5f * Building::kGridSize,
                             static_cast<float>(rMin.y + rMax.y) * 0.5f * Building::kGridSize,
                             static_cast<float>(rMin.z + rMax.z) * 0.5f * Building::kGridSize);
    auto* box = root->AddComponent<tw::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(centre);
    tw::GameObject* look = tw::GameObject::Create("Look", root->GetTransform());
    look->GetTransform()->SetLocalPosition(centre);
    look->AddComponent<tw::MeshFilter>()->SetSharedMesh(
        tw::MeshBuilder::Box(std::string(rName) + "_Mesh", size));
    tw::Material* wood = tw::Material::Create();
    wood->SetMainColor({0.6f, 0.4f, 0.2f});
    look->AddComponent<tw::MeshRenderer>()->SetSharedMaterial(wood);
    return root;
}

inline tw::GameObject* BuildDeck() {
    return PieceTemplate<BuildingFloor>("EditorTest_Deck", {-2, 0, -2}, {2, 0, 2}, true);
}
inline tw::GameObject* BuildWall() {
    return PieceTemplate<BuildingWall>("EditorTest_Wall", {-2, 0, 0}, {2, 3, 0}, true);
}
inline tw::GameObject* BuildBlock() {
    return PieceTemplate<BuildingPillar>("EditorTest_Block", {0, 0, 0}, {0, 0, 0}, false);
}
// The post's collider starts at its origin and rises 1.8: a post on a deck whose top is
// at 0.3 has its origin at 1.2.
inline tw::GameObject* BuildPost() {
    tw::GameObject* root =
        PieceTemplate<BuildingPillar>("EditorTest_Post", {0, 0, 0}, {0, 2, 0}, false);
    root->GetComponent<BuildingPillar>()->InFloorBuilding = true;
    auto* box = root->GetComponent<tw::BoxCollider>();
    box->SetSize({0.3f, 1.8f, 0.3f});
    box->SetCenter({0.0f, 0.9f, 0.0f});
    return root;
}
inline tw::GameObject* BuildStorage() {
    tw::GameObject* root =
        PieceTemplate<BuildingAlgenFloor>("EditorTest_Storage", {-1, 0, -1}, {1, 1, 1}, true);
    root->GetComponent<BuildingAlgenFloor>()->AlignFloor = true;
    return root;
}
inline tw::GameObject* BuildNet() {
    return PieceTemplate<BuildingFloor>("EditorTest_Net", {-2, 0, -2}, {2, 0, 2}, false);
}

// The player, building and world modules over an empty ship, the editor's piece rows with
// recipes, the template pool and a started building manager (with its editor) on the
// ship's layer.
class EditorTest : public PlayerTest {
  protected:
    void AddRows() override {
        PlayerTest::AddRows();
        struct Row {
            int32_t id;
            const char* prefab;
            tw::GameObject* (*build)();
        };
        const Row rows[] = {{kDeckItem, "EditorTest_Deck", &BuildDeck},
                            {kWallItem, "EditorTest_Wall", &BuildWall},
                            {kBlockItem, "EditorTest_Block", &BuildBlock},
                            {kPostItem, "EditorTest_Post", &BuildPost},
                            {kStorageItem, "EditorTest_Storage", &BuildStorage},
                            {kNetItem, "EditorTest_Net", &BuildNet}};
        for (const Row& row : rows) {
            if (!TemplateLibrary::Contains(row.prefab))
                TemplateLibrary::Register(row.prefab, row.build);
            world.AddItemRow(row.id, EItemType::Building, 1, 1.0f);
            world.Data().BuildingTable.push_back(
                DataItemBuilding{row.id, "piece " + std::to_string(row.id), row.prefab});
            DataItemCraft craft;
            craft.Id = row.id;
            craft.Name = "recipe " + std::to_string(row.id);
            craft.Compose0ItemId = kWood;
            craft.Compose0ItemNum = 4;
            craft.Compose1ItemId = kRope;
            craft.Compose1ItemNum = 2;
            world.Data().CraftTable.push_back(craft);
        }
    }

    void SetUp() override {
        PlayerTest::SetUp();
        map = std::make_unique<PrefabMap>();
        map->Initialize();
        PrefabMap::GInstance = tw::Ref<PrefabMap>(map.get());
        Player().SelectBuildingItem = kBlockItem;
        tw::GameObject* root = tw::GameObject::Create("BuildingRoot");
        root->SetLayer(tw::LayerMask::NameToLayer("ShipBuilding"));
        manager = root->AddComponent<GameBuildingManager>();
        Frame(0.1);
        editor = Building().BuildingEditor.get();
        ASSERT_NE(editor, nullptr);
    }

    void TearDown() override {
        PrefabMap::GInstance = {};
        TemplateLibrary::ClearBuilt();
        PlayerTest::TearDown();
        map.reset();
    }

    MBuilding& Building() { return *MBuilding::Instance(); }

    // A placed piece of that item at a local position, in its cells.
    ::Game::Tidewend::Building* Place(int32_t nItemId, tw::Vector3 rAt,
                                      EBuildingRotation eRotation = EBuildingRotation::Forward) {
        auto state = std::make_shared<MBuildingState>();
        state->BuildingItemId = nItemId;
        state->Position = rAt;
        state->Rotation = eRotation;
        Building().BuildingStateList.push_back(state);
        Building().DoRefreshBuildingObject();
        return state->BuildingObject.Get();
    }

    // A snap track of the ghost's extents at a cell, as the track rules lay them.
    tw::GameObject* Track(Vector3Int rCell, EBuildingRotation eRotation) {
        tw::GameObject* go = tw::GameObject::Create("Track", manager->GetTransform());
        go->SetLayer(tw::LayerMask::NameToLayer("BuildingTrack"));
        go->GetTransform()->SetLocalPosition(BuildingManager::GPositionToPosition(rCell));
        go->GetTransform()->SetLocalRotation(
            BuildingManager::GetRotation(eRotation, tw::Quaternion::Identity()));
        go->AddComponent<tw::BoxCollider>()->SetSize({3.0f, 0.6f, 3.0f});
        go->AddComponent<BuildingTrack>()->Rotation = eRotation;
        return go;
    }

    // Straight down onto a point of the ship's plane, from above.
    static tw::Ray Down(float fX, float fZ) {
        return tw::Ray({fX, 10.0f, fZ}, {0.0f, -1.0f, 0.0f});
    }

    ::Game::Tidewend::Building& Ghost() { return *editor->CurrentBuildingObject.Get(); }

    // The materials the ghost's renderers show.
    static std::vector<const tw::Material*> Looks(const ::Game::Tidewend::Building& rPiece) {
        std::vector<const tw::Material*> looks;
        for (const tw::MeshRenderer* r :
             rPiece.GetGameObject()->GetComponentsInChildren<tw::MeshRenderer>(true))
            looks.push_back(r->GetSharedMaterial());
        return looks;
    }
    static bool Shown(const ::Game::Tidewend::Building& rPiece) {
        for (const tw::MeshRenderer* r :
             rPiece.GetGameObject()->GetComponentsInChildren<tw::MeshRenderer>(true)) {
            if (!r->IsEnabled())
                return false;
        }
        return true;
    }

    std::unique_ptr<PrefabMap> map;
    GameBuildingManager* manager = nullptr;
    GameBuildingEditor* editor = nullptr;
};

}  // namespace Game::Tidewend::Testing
