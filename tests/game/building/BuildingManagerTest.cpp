#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/building/BuildingManager.h"
#include "game/building/BuildingShoujiwang.h"

namespace Game::Tidewend {
namespace {

class BuildingManagerTest : public ::testing::Test {
  protected:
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
        made.push_back(go);
        T* piece = go->AddComponent<T>();
        piece->Min = rMin;
        piece->Max = rMax;
        piece->Rotation = eRotation;
        go->GetTransform()->SetLocalPosition(rAt);
        return *piece;
    }

    std::vector<Vector3Int> Footprint(Building& rPiece, EBuildingRotation eRotation) {
        std::vector<Vector3Int> cells;
        BuildingManager::DoForeachBuildingGrid(rPiece, {0, 0, 0}, eRotation,
                                               [&](Building&, const Vector3Int& rCell) {
                                                   cells.push_back(rCell);
                                                   return true;
                                               });
        return cells;
    }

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

struct CellCase {
    const char* name;
    float local;
    int32_t cell;
};

class CellConversionTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellConversionTest, RoundsToTheNearestCellWithHalvesToEven) {
    const CellCase& c = GetParam();
    const Vector3Int g = BuildingManager::PositionToGPosition({c.local, c.local, c.local});
    EXPECT_EQ(g, (Vector3Int{c.cell, c.cell, c.cell}));
}

INSTANTIATE_TEST_SUITE_P(Cells, CellConversionTest,
                         ::testing::Values(CellCase{"HalfRoundsDownToEvenZero", 0.3f, 0},
                                           CellCase{"TwoAndAHalfRoundsToTwo", 1.5f, 2},
                                           CellCase{"NegativeHalfRoundsToZero", -0.3f, 0},
                                           CellCase{"OneCell", 0.6f, 1},
                                           CellCase{"ThreeUnitsAreFiveCells", 3.0f, 5},
                                           CellCase{"NegativeSection", -3.0f, -5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuildingManagerTest, IndicesShiftByHalfTheMapAndOnlyTheMapIsValid) {
    // With 20 cells the grid positions run from -10 to 9.
    EXPECT_NE(manager->GetGridDataFromGPosition({-10, -10, -10}), nullptr);
    EXPECT_NE(manager->GetGridDataFromGPosition({9, 9, 9}), nullptr);
    EXPECT_EQ(manager->GetGridDataFromGPosition({10, 0, 0}), nullptr);
    EXPECT_EQ(manager->GetGridDataFromGPosition({0, -11, 0}), nullptr);
    EXPECT_EQ(manager->GPositionToIndex({-10, 0, 9}), (Vector3Int{0, 10, 19}));
    EXPECT_EQ(manager->IndexToGPosition({0, 10, 19}), (Vector3Int{-10, 0, 9}));
    // With 21, from -10 to 10.
    manager->InializeGridMap(21);
    EXPECT_EQ(manager->GridMap.size(), 21u * 21u * 21u);
    EXPECT_NE(manager->GetGridDataFromGPosition({10, 10, 10}), nullptr);
    EXPECT_EQ(manager->GetGridDataFromGPosition({11, 0, 0}), nullptr);
    EXPECT_EQ(BuildingManager::GPositionToPosition({5, -1, 0}), tw::Vector3(3.0f, -0.6f, 0.0f));
}

TEST_F(BuildingManagerTest, WorldPositionsLoseOnlyTheManagersPosition) {
    manager->GetTransform()->SetPosition({10.0f, 0.0f, 0.0f});
    manager->GetTransform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    EXPECT_EQ(manager->WorldPositionToGPosition({13.0f, 0.6f, 0.0f}), (Vector3Int{5, 1, 0}));
}

TEST_F(BuildingManagerTest, LeftAndRightSwapTheExtentsBackDoesNot) {
    Building& piece = Piece({-2, 0, -1}, {2, 0, 1}, {});
    const std::vector<Vector3Int> right = Footprint(piece, EBuildingRotation::Right);
    ASSERT_EQ(right.size(), 15u);
    EXPECT_EQ(right.front(), (Vector3Int{-1, 0, -2}));
    EXPECT_EQ(right[1], (Vector3Int{-1, 0, -1})) << "z innermost";
    EXPECT_EQ(right.back(), (Vector3Int{1, 0, 2}));
    EXPECT_EQ(Footprint(piece, EBuildingRotation::Back),
              Footprint(piece, EBuildingRotation::Forward));
    EXPECT_EQ(Footprint(piece, EBuildingRotation::Forward).front(), (Vector3Int{-2, 0, -1}));
}

TEST_F(BuildingManagerTest, APieceFillsItsCellsAndFreesThem) {
    Building& piece = Piece({-2, 0, -2}, {2, 0, 2}, {3.0f, 0.0f, 0.0f});
    manager->OnCreateBuilding(&piece);
    EXPECT_EQ(Occupied(), 25);
    EXPECT_EQ(manager->GetBuilding({5, 0, 0}, 2, 0, 2), &piece);
    EXPECT_EQ(manager->GetBuilding({5, 0, 0}, 3, 0, 0), nullptr);
    EXPECT_EQ(manager->GetGridDataFromWorldPosition({4.2f, 0.0f, -1.2f})->BuildingObject.Get(),
              &piece);
    manager->OnDestroyBuilding(&piece);
    EXPECT_EQ(Occupied(), 0);
    EXPECT_EQ(manager->GetBuilding({5, 0, 0}, 0, 0, 0), nullptr);
    EXPECT_FALSE(log.Contains(tw::LogLevel::Warning, "移除建筑时遇见建筑占用格子错误情况"));
    // Freeing again finds free cells: a warning per cell, nothing else changes.
    manager->OnDestroyBuilding(&piece);
    EXPECT_TRUE(log.Contains(tw::LogLevel::Warning, "移除建筑时遇见建筑占用格子错误情况"));
}

TEST_F(BuildingManagerTest, AnOverlappingPieceFillsNothing) {
    Building& first = Piece({-2, 0, -2}, {2, 0, 2}, {});
    manager->OnCreateBuilding(&first);
    Building& second = Piece({-2, 0, -2}, {2, 0, 2}, {1.2f, 0.0f, 0.0f});
    EXPECT_FALSE(manager->CanSpawnBuilding(second));
    manager->OnCreateBuilding(&second);
    EXPECT_TRUE(log.Contains(tw::LogLevel::Error, "建筑物不能放置到该位置"));
    EXPECT_EQ(Occupied(), 25);
    EXPECT_EQ(manager->GetBuilding({4, 0, 0}, 0, 0, 0), nullptr) << "its own cells stay free";
    // Beside it, three cells further, there is room.
    EXPECT_TRUE(manager->CanSpawnBuilding(second, {5, 0, 0}, EBuildingRotation::Forward));
    // A footprint reaching outside the map is not free.
    EXPECT_FALSE(manager->CanSpawnBuilding(second, {8, 0, 0}, EBuildingRotation::Forward));
}

TEST_F(BuildingManagerTest, AnInFloorPieceTakesNoCells) {
    Building& post = Piece({0, 0, 0}, {0, 2, 0}, {});
    post.InFloorBuilding = true;
    manager->OnCreateBuilding(&post);
    EXPECT_EQ(Occupied(), 0);
}

TEST_F(BuildingManagerTest, RotationsTurnAboutUpAndNoneKeepsTheTurn) {
    EXPECT_EQ(BuildingManager::Rotation(EBuildingRotation::Right, {0, 0, 1}),
              (Vector3Int{1, 0, 0}));
    EXPECT_EQ(BuildingManager::Rotation(EBuildingRotation::Back, {0, 0, 1}),
              (Vector3Int{0, 0, -1}));
    EXPECT_EQ(BuildingManager::Rotation(EBuildingRotation::Left, {0, 0, 1}),
              (Vector3Int{-1, 0, 0}));
    EXPECT_EQ(Building::GetNextRotation(EBuildingRotation::Left), EBuildingRotation::Forward);
    EXPECT_EQ(Building::GetNextRotation(EBuildingRotation::None), EBuildingRotation::Forward);

    Building& piece = Piece({-1, -1, -1}, {1, 1, 1}, {}, EBuildingRotation::Right);
    piece.GetTransform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    piece.DoRotation(EBuildingRotation::None);
    EXPECT_EQ(piece.GetTransform()->GetLocalRotation(), tw::Quaternion::Identity());
    EXPECT_EQ(piece.Rotation, EBuildingRotation::Right);
    piece.DoNextRotation();
    EXPECT_EQ(piece.Rotation, EBuildingRotation::Back);
}

TEST_F(BuildingManagerTest, BoundsRunBetweenTheFootprintsOuterCellCentres) {
    Building& piece = Piece({-1, -1, -1}, {1, 1, 1}, {});
    tw::Vector3 min;
    tw::Vector3 max;
    piece.GetBounds(min, max);
    EXPECT_EQ(min, tw::Vector3(-0.6f, -0.6f, -0.6f));
    EXPECT_EQ(max, tw::Vector3(0.6f, 0.6f, 0.6f));
    // Widening keeps what the box held: the origin stays inside.
    Building& far = Piece({-2, 0, -2}, {2, 0, 2}, {3.0f, 0.0f, 3.0f});
    tw::Vector3 lo;
    tw::Vector3 hi;
    far.RefreshBounds(lo, hi);
    EXPECT_NEAR(lo.x, 0.0f, 1e-5f);
    EXPECT_NEAR(hi.x, 4.2f, 1e-5f);
    EXPECT_NEAR(hi.z, 4.2f, 1e-5f);
}

TEST_F(BuildingManagerTest, ARayFindsThePieceOnTheManagersLayer) {
    const int layer = tw::LayerMask::NameToLayer("ShipBuilding");
    manager->GetGameObject()->SetLayer(layer);
    BuildingShoujiwang& net = Piece<BuildingShoujiwang>({-2, 0, -2}, {2, 0, 2}, {0, 0, 5.0f});
    // The collider sits on a child, as the meshes do.
    tw::GameObject* part = tw::GameObject::Create("Part", net.GetTransform());
    part->SetLayer(layer);
    part->AddComponent<tw::BoxCollider>()->SetSize({3.0f, 0.6f, 3.0f});
    EXPECT_EQ(manager->GetBuildingByRay(tw::Ray({0, 5.0f, 5.0f}, {0, -1, 0})), &net);
    EXPECT_EQ(manager->GetBuildingByRay(tw::Ray({0, 5.0f, 0.0f}, {0, -1, 0})), nullptr);
    // Further than 30 units: none.
    EXPECT_EQ(manager->GetBuildingByRay(tw::Ray({0, 40.0f, 5.0f}, {0, -1, 0})), nullptr);
    // On another layer: none.
    part->SetLayer(tw::LayerMask::NameToLayer("Island"));
    EXPECT_EQ(manager->GetBuildingByRay(tw::Ray({0, 5.0f, 5.0f}, {0, -1, 0})), nullptr);
}

}  // namespace
}  // namespace Game::Tidewend
