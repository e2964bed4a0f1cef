/*
 * Tests how MBuilding and a GameBuildingManager turn a saved list of piece states into live pooled
 * pieces on a ship. SetUp loads the authored ship into the module, and StartManager then adds a
 * manager and runs the frame in which the pieces and their grid cells appear. Each state links to
 * its piece and its destructible, and the tests follow those links to check the grid, the pool,
 * the bounds and the change event. A cell is 0.6 long, so a floor 3.0 wide covers 5 cells and
 * local position 3.0 is cell 5.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/building/BuildingAnchor.h"
#include "game/building/BuildingFloor.h"
#include "game/building/GameBuildingManager.h"
#include "game/building/MBuilding.h"
#include "game/combat/DestructibleBuildingComponent.h"
#include "game/pool/PrefabMap.h"
#include "game/pool/TemplateLibrary.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace Game::Tidewend {
namespace {

using namespace Testing;
using tw::Vector3;

constexpr int32_t kFloor = 40001;
// SetUp adds no building row for this id, so a state that carries it cannot be matched to a
// template.
constexpr int32_t kMissing = 40999;

// A file that cannot be opened yields an empty string here, not an error.
std::string ReadAsset(const char* rName) {
    std::ifstream in(std::string(TW_SOURCE_DIR) + "/assets/resources/" + rName);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The building module with the authored starting ship, the code-built piece templates and
// a building manager on a ship's building root.
class MBuildingShipTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The row and the ship file have to be in place before Restart, because the building
        // module reads its saved state when it starts.
        world.Data().BuildingTable.push_back(DataItemBuilding{kFloor, "floor", "Building_Floor"});
        res.Write("MBuilding.json", ReadAsset("MBuilding.json"));
        Restart();
        map = std::make_unique<PrefabMap>();
        map->Initialize();
        PrefabMap::GInstance = tw::Ref<PrefabMap>(map.get());
        world.Events().OnBuildingChanged += Skerrow::Delegate<void()>([this] { ++changed; });
    }
    // The global reference is emptied first, but the map itself is freed last, so the pool still
    // exists while PlayerTest::TearDown runs.
    void TearDown() override {
        PrefabMap::GInstance = {};
        TemplateLibrary::ClearBuilt();
        PlayerTest::TearDown();
        map.reset();
    }

    // The root gets its layer before the frame that starts the manager, and the pieces are
    // expected on that same layer. The frame also uses up 0.1 s of the delay before the change is
    // announced. A second call replaces the manager field but leaves the first root alive.
    GameBuildingManager& StartManager() {
        tw::GameObject* root = tw::GameObject::Create("BuildingRoot");
        root->SetLayer(tw::LayerMask::NameToLayer("ShipBuilding"));
        manager = root->AddComponent<GameBuildingManager>();
        Frame(0.1);
        return *manager;
    }

    MBuilding& Building() { return *MBuilding::Instance(); }

    std::unique_ptr<PrefabMap> map;
    GameBuildingManager* manager = nullptr;
    int changed = 0;
};

TEST_F(MBuildingShipTest, TheManagersStartRebuildsTheAuthoredDeck) {
    ASSERT_EQ(Building().BuildingStateList.size(), 4u);
    StartManager();
    // Same order as the states in the file, since the loop below compares them by index.
    const std::vector<Vector3> expected{
        {0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 3.0f}, {3.0f, 0.0f, 3.0f}};
    int cells = 0;
    // An overlap would let two floors share a cell and bring the count below 100.
    for (const GridData& cell : manager->GridMap)
        cells += cell.State == EGridState::Building ? 1 : 0;
    EXPECT_EQ(cells, 4 * 25) << "four floors of 5 x 5 cells, none overlapping";
    for (size_t i = 0; i < expected.size(); ++i) {
        const MBuildingState& state = *Building().BuildingStateList[i];
        ::Game::Tidewend::Building* piece = state.BuildingObject.Get();
        ASSERT_NE(piece, nullptr) << i;
        EXPECT_NE(dynamic_cast<BuildingFloor*>(piece), nullptr);
        EXPECT_EQ(piece->GetTransform()->GetParent(), manager->GetTransform());
        EXPECT_EQ(piece->GetTransform()->GetLocalPosition(), expected[i]);
        EXPECT_EQ(piece->GetGameObject()->GetLayer(), tw::LayerMask::NameToLayer("ShipBuilding"));
        EXPECT_FALSE(piece->TempBuilding);
        ASSERT_NE(state.Destructible.Get(), nullptr);
        // Exactly one handler: this subscription is how a destroyed piece gets back to the module.
        EXPECT_EQ(state.Destructible->OnDied.Count(), 1);
        EXPECT_EQ(Building().GetBuildingState(piece), &state);
        // The collider fills the piece's cells: 3 x 0.6 x 3 about its origin.
        auto* box = piece->GetComponent<tw::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetSize(), Vector3(3.0f, 0.6f, 3.0f));
    }
    // The bounds run through cell centres, not collider edges. The floor at 0 spans cells -2 to 2,
    // so the minimum is -2 x 0.6 = -1.2. The floor at 3.0 spans cells 3 to 7, so the maximum is 7
    // x 0.6 = 4.2. One layer of cells at height 0 leaves both y values at 0.
    EXPECT_NEAR(Building().Min.x, -1.2f, 1e-5f);
    EXPECT_NEAR(Building().Max.z, 4.2f, 1e-5f);
    EXPECT_EQ(Building().Min.y, 0.0f);
    EXPECT_EQ(Building().Max.y, 0.0f);
    EXPECT_FALSE(Building().GetContainBuildingAnchor());
    // The changed ship is announced a second after the start.
    for (int i = 0; i < 9; ++i)
        Frame(0.1);
    EXPECT_EQ(changed, 0);
    // Two frames rather than one, so that rounding in the summed tenths cannot leave the timer
    // just short. Four pieces still make a single announcement.
    Frame(0.1);
    Frame(0.1);
    EXPECT_EQ(changed, 1);
}

TEST_F(MBuildingShipTest, ADestroyedPieceGoesWithItsStateAndItsCells) {
    StartManager();
    // The piece and destructible pointers are taken before the event fires, because the module
    // then drops this state from its list and the reference must not be used again.
    MBuildingState& far = *Building().BuildingStateList[3];
    ::Game::Tidewend::Building* piece = far.BuildingObject.Get();
    DestructibleBuildingComponent* destructible = far.Destructible.Get();
    destructible->OnDied.Invoke(nullptr, destructible);
    ASSERT_EQ(Building().BuildingStateList.size(), 3u);
    EXPECT_EQ(Building().GetBuildingState(piece), nullptr);
    EXPECT_EQ(manager->GetBuilding({5, 0, 5}, 0, 0, 0), nullptr) << "its cells are free";
    // The handler has to come off as the piece is parked, or a reused piece would report its death
    // twice.
    EXPECT_EQ(destructible->OnDied.Count(), 0);
    EXPECT_TRUE(map->FindPool("Building_Floor")->IsParked(piece->GetGameObject()));
    EXPECT_NEAR(Building().Max.x, 4.2f, 1e-5f) << "the floor at (3, 0, 0) still reaches x 4.2";
    EXPECT_NEAR(Building().Max.z, 4.2f, 1e-5f) << "and the one at (0, 0, 3) z 4.2";
    // No frame has run since the start, so this is the removal announcing itself at once, not the
    // delayed start announcement.
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(Building().IsDirty());
}

TEST_F(MBuildingShipTest, ANewManagerTakesThePiecesOver) {
    GameBuildingManager& first = StartManager();
    ::Game::Tidewend::Building* old = Building().BuildingStateList[0]->BuildingObject.Get();
    GameBuildingManager& second = StartManager();
    EXPECT_EQ(Building().BuildingManager.Get(), &second);
    EXPECT_NE(&first, &second);
    ::Game::Tidewend::Building* now = Building().BuildingStateList[0]->BuildingObject.Get();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->GetTransform()->GetParent(), second.GetTransform());
    // The pool hands the first manager's piece out again.
    EXPECT_EQ(now, old);
    // Only the links to the manager and the pieces are cleared; the states remain for the next
    // manager to build from.
    Building().OnDestroyBuildingManager();
    EXPECT_EQ(Building().BuildingStateList[0]->BuildingObject.Get(), nullptr);
    EXPECT_EQ(Building().BuildingManager.Get(), nullptr);
    EXPECT_EQ(Building().BuildingStateList.size(), 4u) << "the saved ship stays";
}

TEST_F(MBuildingShipTest, AStateWithoutARowGetsNoPieceAndSaysSo) {
    auto state = std::make_shared<MBuildingState>();
    state->BuildingItemId = kMissing;
    // If this state counted, its floor would push Max.x to 9.0 + 1.2 = 10.2.
    state->Position = Vector3(9.0f, 0.0f, 0.0f);
    Building().BuildingStateList.push_back(state);
    StartManager();
    EXPECT_EQ(state->BuildingObject.Get(), nullptr);
    EXPECT_TRUE(
        capture.Contains(tw::LogLevel::Error,
                         "MBuilding.DoRefreshBuildingObject => BuildingItemId:$40999 not found!"));
    EXPECT_NEAR(Building().Max.x, 4.2f, 1e-5f) << "the missing piece widens nothing";
}

TEST_F(MBuildingShipTest, TheWorldsGridQuestionsGoToTheCurrentManager) {
    IBuildingModel& model = Building();
    const tw::Ray down({3.0f, 5.0f, 3.0f}, {0.0f, -1.0f, 0.0f});
    EXPECT_EQ(model.GetBuildingByRay(down).Get(), nullptr) << "no manager yet";
    EXPECT_FALSE(model.WorldPositionToGPosition({3.0f, 0.0f, 3.0f}).has_value());
    StartManager();
    // The pieces are children of the manager and move with it. World x 13 is now local x 3, so the
    // ray meets the floor at (3, 0, 3), and (13, 0.6, 3) becomes cell (5, 1, 5).
    manager->GetTransform()->SetPosition({10.0f, 0.0f, 0.0f});
    const tw::Ray onFar({13.0f, 5.0f, 3.0f}, {0.0f, -1.0f, 0.0f});
    tw::Ref<::Game::Tidewend::Building> hit = model.GetBuildingByRay(onFar);
    ASSERT_NE(hit.Get(), nullptr);
    EXPECT_EQ(hit.Get(), Building().BuildingStateList[3]->BuildingObject.Get());
    EXPECT_EQ(model.GetBuildingStateItemId(hit), std::optional<int32_t>(kFloor));
    EXPECT_EQ(model.GetBuildingStateItemId({}), std::nullopt);
    EXPECT_EQ(model.WorldPositionToGPosition({13.0f, 0.6f, 3.0f}),
              (std::optional<std::array<int32_t, 3>>{{5, 1, 5}}));
}

TEST_F(MBuildingShipTest, TheAnchorIsKnownByItsItemId) {
    auto anchor = std::make_shared<MBuildingState>();
    anchor->BuildingItemId = world.Setting().BuildingAnchorItemId;
    // No manager is started: the answer comes from the state list alone, without a live piece.
    Building().BuildingStateList.push_back(anchor);
    EXPECT_TRUE(Building().GetContainBuildingAnchor());
}

}  // namespace
}  // namespace Game::Tidewend
