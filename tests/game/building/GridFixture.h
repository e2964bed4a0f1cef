/*
 * Gives the grid tests a BuildingManager on its own root object, with helpers to make pieces and
 * to read back which cells they cover. The pieces are children of that root and are remembered in
 * a list, which the teardown empties out of the scene before the root goes.
 */
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/building/BuildingManager.h"
#include "game/building/BuildingRegistration.h"

namespace Game::Tidewend::Testing {

// A building manager with a 20-cell map and pieces made under it on demand.
class GridTest : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite, so the building types are registered before
    // SetUp adds a component.
    static void SetUpTestSuite() { RegisterBuildingTypes(); }
    void SetUp() override {
        manager = tw::GameObject::Create("BuildingRoot")->AddComponent<BuildingManager>();
        manager->InializeGridMap(20);
    }
    void TearDown() override {
        for (tw::GameObject* go : made)
            tw::Object::DestroyImmediate(go);
        tw::Object::DestroyImmediate(manager->GetGameObject());
    }

    // A piece of the given extents under the manager at a local position.
    template <class T = Building>
    T& Piece(Vector3Int rMin, Vector3Int rMax, tw::Vector3 rAt,
             EBuildingRotation eRotation = EBuildingRotation::Forward) {
        tw::GameObject* go = tw::GameObject::Create("Piece", manager->GetTransform());
        // Noted before anything else is done to the piece, so the teardown finds it even if the
        // test stops early.
        made.push_back(go);
        T* piece = go->AddComponent<T>();
        piece->Min = rMin;
        piece->Max = rMax;
        piece->Rotation = eRotation;
        go->GetTransform()->SetLocalPosition(rAt);
        return *piece;
    }

    // Lists the cells in the order the manager visits them, relative to the origin passed as {0,
    // 0, 0}.
    static std::vector<Vector3Int> Footprint(Building& rPiece, EBuildingRotation eRotation) {
        std::vector<Vector3Int> cells;
        BuildingManager::DoForeachBuildingGrid(rPiece, {0, 0, 0}, eRotation,
                                               [&](Building&, const Vector3Int& rCell) {
                                                   cells.push_back(rCell);
                                                   return true;
                                               });
        return cells;
    }

    // Counts over the whole map, so cells left behind by a removed piece show up too.
    int Occupied() const {
        int n = 0;
        for (const GridData& cell : manager->GridMap)
            n += cell.State == EGridState::Building ? 1 : 0;
        return n;
    }

    BuildingManager* manager = nullptr;
    std::vector<tw::GameObject*> made;
    tw::LogCapture log;
};

}  // namespace Game::Tidewend::Testing
