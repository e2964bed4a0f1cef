/*
 * Drives dropped items through engine frames on a manual clock and checks when they return to
 * their pool, how they settle on a ship's deck and how they float. Another group checks one
 * buoyancy step against its formula, and a last test looks up the item table's drop names in the
 * template library. The item tests build ground, player or water first, then call Drop, then
 * advance with Frame or Run. The buoyancy test runs no frame at all, so one Apply call accounts
 * for the whole change in the body's velocity.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/CsvReader.h"
#include "game/objects/Buoyancy.h"
#include "game/objects/ItemPrefab.h"
#include "tests/game/objects/ObjectsTestSupport.h"

namespace Game::Tidewend::Testing {
namespace {

using tw::Vector3;

class ItemPrefabTest : public ObjectsTest {
  protected:
    // A dropped wood cube at rPosition, spawned now.
    ItemPrefab* Drop(Vector3 rPosition) {
        // The pool name matters to callers too: Parked must be asked with the same "Drop_Wood".
        // ASSERT_NE cannot be used in a function that returns a value, hence the expectation
        // followed by a null return; each caller asserts on the result.
        auto* item = map->TAlloc<ItemPrefab>("Drop_Wood");
        EXPECT_NE(item, nullptr);
        if (item == nullptr)
            return nullptr;
        // Position and contents go in before OnSpawn, so the item is in place and filled when its
        // spawn code runs.
        item->GetTransform()->SetPosition(rPosition);
        item->SetItemList({Item(10001, 1)});
        item->OnSpawn();
        return item;
    }
};

// Age is the number of seconds run before the check, Distance the metres between item and player
// along x, Gone whether the item should be back in its pool by then.
struct LifeCase {
    const char* Name;
    double Age;
    float Distance;
    bool Gone;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; it makes a failure show the case name instead of raw bytes.
void PrintTo(const LifeCase& rCase, std::ostream* pOut) {
    *pOut << rCase.Name;
}

class DroppedItemLife : public ItemPrefabTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(DroppedItemLife, GoesWhenOlderThanItsLifeOrFartherThanItsDistance) {
    const LifeCase& c = GetParam();
    // The top of the floor is at y = 0 and it reaches from x = -300 to 300, so the item has ground
    // under it for the whole run.
    Solid("Floor", {0.0f, -0.5f, 0.0f}, {600.0f, 1.0f, 20.0f});
    // The player is moved away, not the item, so every case drops the item at the same spot.
    world.Player = Vector3(-c.Distance, 0.0f, 0.0f);
    ItemPrefab* item = Drop({0.0f, 0.175f, 0.0f});
    ASSERT_NE(item, nullptr);
    const double frame = 0.25;
    // Steps of 0.25 s add up exactly in binary: 30.5 s takes 122 frames, 29 s takes 116 and 0.25 s
    // a single one.
    for (double t = 0.0; t < c.Age - 1e-9; t += frame)
        Frame(frame);
    EXPECT_EQ(Parked("Drop_Wood", item), c.Gone)
        << item->GetTransform()->GetPosition().x << " " << item->GetTransform()->GetPosition().y
        << " at " << tw::Time::GameTime() << " from " << item->SpawnTime();
    // IsLife has to agree with the pool: false once the item is parked, true while it is out.
    EXPECT_EQ(item->IsLife(), !c.Gone);
}

// The first and last cases each cross one limit alone, 30.5 s at no distance and 201 m after one
// frame. The middle case sits just inside both, so it fails if either limit becomes tighter.
INSTANTIATE_TEST_SUITE_P(Cases, DroppedItemLife,
                         ::testing::Values(LifeCase{"OlderThan30Seconds", 30.5, 0.0f, true},
                                           LifeCase{"Age29At199Metres", 29.0, 199.0f, false},
                                           LifeCase{"At201Metres", 0.25, 201.0f, true}),
                         [](const ::testing::TestParamInfo<LifeCase>& rInfo) {
                             return std::string(rInfo.param.Name);
                         });

TEST_F(ItemPrefabTest, AnItemLandingOnTheDeckRidesTheShipAsleepAndFloatsOnceOffIt) {
    FlatWater(0.0f);
    tw::GameObject* ship = tw::GameObject::Create("Ship");
    // The chain is Ship, BuildingRoot, Deck. Items attach to the middle one, so moving the ship at
    // the top carries deck and item together.
    tw::GameObject* root = tw::GameObject::Create("BuildingRoot", ship->GetTransform());
    world.ShipRoot = root->GetTransform();
    // The top of the deck is at y = 0.7 + 0.3 = 1.0, which leaves the item's centre 0.2 above it.
    Solid("Deck", {0.0f, 0.7f, 0.0f}, {4.0f, 0.6f, 4.0f}, "ShipBuilding", root->GetTransform());
    // Set down just above the deck: the resting ray already meets it and the item sleeps
    // where it is.
    ItemPrefab* item = Drop({0.0f, 1.2f, 0.0f});
    ASSERT_NE(item, nullptr);
    Run(0.5);
    EXPECT_EQ(item->GetTransform()->GetParent(), root->GetTransform());
    ASSERT_NE(item->Body(), nullptr);
    EXPECT_TRUE(item->Body()->IsSleeping());
    const Vector3 onDeck = item->GetTransform()->GetPosition();
    EXPECT_NEAR(onDeck.y, 1.2f, 0.03f);

    // The ship moves; the item goes with it without waking.
    for (int i = 1; i <= 10; ++i) {
        // Ten moves of 0.1 bring the ship to x = 1.0, the offset expected of the item below.
        ship->GetTransform()->SetPosition({0.1f * static_cast<float>(i), 0.0f, 0.0f});
        Frame(kFixedStep);
    }
    EXPECT_NEAR(item->GetTransform()->GetPosition().x, onDeck.x + 1.0f, 1e-3f);
    EXPECT_NEAR(item->GetTransform()->GetPosition().y, onDeck.y, 1e-3f);
    EXPECT_TRUE(item->Body()->IsSleeping());

    // Pushed over the side, it is detached and floats where the lift of its depth below
    // the surface and the level offset holds its weight.
    item->GetTransform()->SetPosition({6.0f, 1.0f, 0.0f});
    // Woken explicitly, so the test does not depend on the move itself waking the body.
    item->Body()->WakeUp();
    Run(8.0);
    EXPECT_EQ(item->GetTransform()->GetParent(), nullptr);
    const float y = item->GetTransform()->GetPosition().y;
    // Below the offset level there is some lift; less than the force distance under it, the lift
    // has not reached its cap. A height between the two means the item neither hangs in the air
    // nor sinks, and the velocity bound leaves room for slight bobbing.
    EXPECT_LT(y, item->WaterLevelOffset);
    EXPECT_GT(y, item->WaterLevelOffset - item->WaterForceDistance);
    EXPECT_LT(std::fabs(item->Body()->GetVelocity().y), 0.5f);
}

TEST_F(ItemPrefabTest, AnItemDroppedHighOverTheDeckFallsOntoItBeforeItRests) {
    FlatWater(0.0f);
    tw::GameObject* ship = tw::GameObject::Create("Ship");
    tw::GameObject* root = tw::GameObject::Create("BuildingRoot", ship->GetTransform());
    world.ShipRoot = root->GetTransform();
    Solid("Deck", {0.0f, 0.7f, 0.0f}, {4.0f, 0.6f, 4.0f}, "ShipBuilding", root->GetTransform());
    // Where a discard puts it: two metres over the player's feet on the deck.
    ItemPrefab* item = Drop({0.0f, 3.0f, 0.0f});
    ASSERT_NE(item, nullptr);
    Run(2.0);
    // The deck's top is at y = 1.0. An item that fell asleep in mid-air would still be near 3.0
    // and fail the upper bound; one that went through the deck would fail the lower.
    EXPECT_LT(item->GetTransform()->GetPosition().y, 1.5f) << "it fell";
    EXPECT_GT(item->GetTransform()->GetPosition().y, 1.0f) << "onto the deck";
    EXPECT_EQ(item->GetTransform()->GetParent(), root->GetTransform());
    ASSERT_NE(item->Body(), nullptr);
    EXPECT_TRUE(item->Body()->IsSleeping());
}

struct BuoyancyCase {
    const char* Name;
    // Centre of mass below the surface, the level offset included.
    float Depth;
    // Share of the full lift expected at this depth, from 0 to 1: depth 0.5 gives 0.5, depth 3.0
    // is capped at 1, and -0.3, above the surface, gives 0.
    float K;
};

void PrintTo(const BuoyancyCase& rCase, std::ostream* pOut) {
    *pOut << rCase.Name;
}

class BuoyancyStep : public ObjectsTest, public ::testing::WithParamInterface<BuoyancyCase> {};

TEST_P(BuoyancyStep, LiftGrowsWithDepthUpToTheForceDistanceThenDamps) {
    const BuoyancyCase& c = GetParam();
    tw::WaterSurface* water = FlatWater(0.0f);
    const Buoyancy::Settings settings;
    // With the surface at 0, the centre lies exactly Depth under the level offset; a negative
    // Depth puts it above.
    auto* box = Solid("Piece", {0.0f, settings.WaterLevelOffset - c.Depth, 0.0f}, {1, 1, 1});
    auto* body = box->GetGameObject()->AddComponent<tw::Rigidbody>();
    body->SetUseGravity(false);
    // Sideways speed and spin start at known non-zero values, since the lift changes neither and
    // the damping can then be read straight from them.
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    body->SetAngularVelocity({0.0f, 2.0f, 0.0f});
    const bool below = Buoyancy::Apply(*box->GetGameObject(), *body, water, settings);
    EXPECT_EQ(below, c.K > 0.0f);
    // Lift at the centre plus its balance share at the lowest point (straight below the
    // centre, so it does not turn the body), one step of 0.02 s being the unit.
    const float lift = settings.WaterForce * c.K * (1.0f + settings.WaterBalanceForceFraction);
    // Damping scales the velocity after the lift is added, which is why the expected y is lift *
    // keep and not lift alone. With K = 0 the lift is 0 and keep is 1, so a body above the water
    // is left unchanged.
    const float keep = 1.0f - c.K * settings.WaterDamping;
    EXPECT_NEAR(body->GetVelocity().y, lift * keep, 1e-4f);
    EXPECT_NEAR(body->GetVelocity().x, keep, 1e-4f);
    EXPECT_NEAR(body->GetAngularVelocity().y, 2.0f * keep, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BuoyancyStep,
                         ::testing::Values(BuoyancyCase{"AboveTheSurface", -0.3f, 0.0f},
                                           BuoyancyCase{"HalfTheForceDistance", 0.5f, 0.5f},
                                           BuoyancyCase{"CappedBelowTheForceDistance", 3.0f, 1.0f}),
                         [](const ::testing::TestParamInfo<BuoyancyCase>& rInfo) {
                             return std::string(rInfo.param.Name);
                         });

TEST(DropTemplatesContent, EveryDropNameOfTheItemTableNamesATemplate) {
    // There is no fixture here, so the types are registered by hand before the library is asked.
    RegisterObjectsTypes();
    std::ifstream file(std::string(TW_SOURCE_DIR) + "/assets/resources/Tables/ItemTable.csv");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    const std::vector<CsvRecord> rows = CsvReader::Read(text.str());
    ASSERT_FALSE(rows.empty());
    const std::vector<std::string>& header = rows.front().Cells;
    // The column is found by its header text, so columns may be reordered in the table but this
    // one cannot be renamed.
    const auto column = std::find(header.begin(), header.end(), "DropPrefab");
    ASSERT_NE(column, header.end());
    const size_t index = static_cast<size_t>(column - header.begin());
    int named = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
        // Rows too short to reach the column and rows with an empty cell name no drop and are
        // skipped.
        if (rows[i].Cells.size() <= index || rows[i].Cells[index].empty())
            continue;
        const std::string& name = rows[i].Cells[index];
        ++named;
        EXPECT_TRUE(TemplateLibrary::Contains(name)) << name;
    }
    // Keeps the test from passing on a table whose drop column is nearly empty, where the loop
    // would check next to nothing.
    EXPECT_GT(named, 100);
}

}  // namespace
}  // namespace Game::Tidewend::Testing
