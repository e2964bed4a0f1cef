/*
 * Moves a ship position over the chunk grid and checks which chunks exist, which are frozen, what
 * they hold and when they go back to their pool. Step advances the time and then refreshes the
 * grid around the position. The nine chunks around it are active, those left behind freeze with a
 * time stamp, and after 30 s frozen they are freed. Some tests replace the grid to start afresh
 * and then have to set its Water again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/app/StateDump.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "game/objects/FloatingPrefab.h"
#include "tests/game/world/ChunkTestSupport.h"

namespace Game::Tidewend {
namespace {

using Testing::ChunkTest;
using tw::Vector3;

using Key = std::tuple<int, int, int>;

// A tuple comes with an ordering, so keys can be kept in a std::set and whole sets compared,
// whatever order the grid's map is walked in.
Key KeyOf(const Vector3Int& rIndex) {
    return {rIndex.x, rIndex.y, rIndex.z};
}

class WorldChunkGridTest : public ChunkTest {
  protected:
    // Frozen chunks are included, since they stay in the map until they are freed.
    std::set<Key> Keys() const {
        std::set<Key> keys;
        for (const auto& [index, chunk] : grid->Chunks())
            keys.insert(KeyOf(index));
        return keys;
    }
    std::set<Key> FrozenKeys() const {
        std::set<Key> keys;
        for (const auto& [index, chunk] : grid->Chunks())
            if (chunk->IsFreeze())
                keys.insert(KeyOf(index));
        return keys;
    }
    // Keys (x0..x1, 0, -1..1).
    static std::set<Key> Columns(int x0, int x1) {
        // Each column adds three keys: Columns(-1, 1) is the block of nine around the origin, and
        // Columns(-1, 2) has twelve.
        std::set<Key> keys;
        for (int x = x0; x <= x1; ++x)
            for (int z = -1; z <= 1; ++z)
                keys.insert({x, 0, z});
        return keys;
    }
};

// A chunk is 200 m wide, so 100 gives 0.5 and goes to 0, 300 gives 1.5 and goes to 2, and 500
// gives 2.5 and also goes to 2. The negative side mirrors this: -300 gives -2.
TEST_F(WorldChunkGridTest, PositionsRoundToTheNearestChunkWithHalvesToEven) {
    struct Case {
        float x;
        int index;
    };
    const WorldChunkSetting& chunks = *setting->WorldChunk;
    for (const Case& c : {Case{99.0f, 0}, Case{100.0f, 0}, Case{101.0f, 1}, Case{300.0f, 2},
                          Case{-100.0f, 0}, Case{-300.0f, -2}, Case{500.0f, 2}}) {
        EXPECT_EQ(chunks.PositionToIndex(Vector3(c.x, 0.0f, c.x)).x, c.index) << c.x;
        // The block is centred on that chunk.
        Step(0.0, Vector3(c.x, 0.0f, 0.0f));
        ASSERT_NE(grid->Center.Get(), nullptr);
        EXPECT_EQ(grid->Center->GetTransform()->GetPosition(),
                  Vector3(200.0f * static_cast<float>(c.index), 0.0f, 0.0f))
            << c.x;
    }
}

// The position (10, 0, -20) still rounds to chunk 0, so the expected places are plain multiples of
// 200 m.
TEST_F(WorldChunkGridTest, TheBlockHoldsNineSlotsInTheirFixedOrder) {
    Step(0.0, Vector3(10.0f, 0.0f, -20.0f));
    ASSERT_EQ(grid->Length(), 9);
    // Left top first, row by row, right bottom last; top is +z.
    const int offsets[9][2] = {{-1, 1}, {0, 1},   {1, 1},  {-1, 0}, {0, 0},
                               {1, 0},  {-1, -1}, {0, -1}, {1, -1}};
    for (int i = 0; i < 9; ++i) {
        ASSERT_NE(grid->Item(i), nullptr) << i;
        EXPECT_EQ(grid->Item(i)->GetTransform()->GetPosition(),
                  Vector3(200.0f * offsets[i][0], 0.0f, 200.0f * offsets[i][1]))
            << i;
        EXPECT_EQ(grid->Item(i)->GetTransform()->GetParent(), root) << i;
    }
    EXPECT_EQ(grid->Item(0), grid->LeftTop.Get());
    EXPECT_EQ(grid->Item(4), grid->Center.Get());
    EXPECT_EQ(grid->Item(8), grid->RightBottom.Get());
    // The capture starts here, so the one error counted belongs to the index just past the end,
    // which gives null.
    tw::LogCapture capture;
    EXPECT_EQ(grid->Item(9), nullptr);
    EXPECT_EQ(capture.Count(tw::LogLevel::Error), 1);
}

// 250 / 200 rounds to 1, so the block becomes columns 0 to 2. Column -1 is frozen and kept, which
// makes twelve chunks in the map.
TEST_F(WorldChunkGridTest, CrossingABorderMakesThreeChunksAndFreezesThree) {
    Step(1.0, Vector3::Zero());
    EXPECT_EQ(Keys(), Columns(-1, 1));
    EXPECT_TRUE(FrozenKeys().empty());
    // Kept to show that the chunk on the right becomes the centre as it is, without being made
    // again.
    WorldChunkPrefab* right = grid->Right.Get();

    Step(1.0, Vector3(250.0f, 0.0f, 0.0f));
    EXPECT_EQ(Keys(), Columns(-1, 2));
    EXPECT_EQ(FrozenKeys(), Columns(-1, -1));
    EXPECT_EQ(grid->FrozenChunks().size(), 3u);
    EXPECT_EQ(grid->Center.Get(), right);
    EXPECT_EQ(grid->Length(), 9);
    for (const auto& [index, chunk] : grid->Chunks())
        if (index.x == -1) {
            EXPECT_FLOAT_EQ(chunk->FreezeStamp(), tw::Time::GameTime());
        }
}

TEST_F(WorldChunkGridTest, ReturningWithinTheFreezeTimeFindsWhatWasLeftAndLaterAFreshChunk) {
    struct Case {
        const char* name;
        double away;  // seconds outside the block
        bool kept;
    };
    // The two times enclose the limit: a chunk frozen for exactly 30 s is already freed.
    for (const Case& c : {Case{"29.5 s away", 29.5, true}, Case{"30 s away", 30.0, false}}) {
        grid = std::make_unique<WorldChunkGrid>();
        grid->Water = water;
        Step(1.0, Vector3(-4000.0f, 0.0f, 0.0f));  // away from the other case's chunks
        // Home is chunk -20 and next rounds from -18.75 to -19, so the left column, chunk -21 at x
        // = -4200, falls out of the block.
        const Vector3 home(-4000.0f, 0.0f, 0.0f);
        const Vector3 next(-3750.0f, 0.0f, 0.0f);
        WorldChunkPrefab* left = grid->Left.Get();
        ASSERT_EQ(left->ObjectList().size(), 30u) << c.name;
        // The player takes one object off the chunk.
        auto* taken = dynamic_cast<FloatingPrefab*>(left->ObjectList()[0].Get());
        // The object goes back to the pool by itself here, which leaves 29 on the chunk and is
        // part of the pool count read below.
        taken->OnDied();
        map->TFree(taken);

        Step(1.0, next);
        // Read after the crossing, because filling the three new chunks takes objects from the
        // same pool.
        const size_t parkedObjects = FloatingPool()->FreeCount();
        Step(c.away, next);
        EXPECT_EQ(Keys().size(), c.kept ? 12u : 9u) << c.name;
        if (!c.kept) {
            EXPECT_EQ(map->WorldChunkPool()->FreeCount(), 3u) << c.name;
            // The frozen chunks' objects went back to their pool.
            EXPECT_EQ(FloatingPool()->FreeCount(), parkedObjects + 29 + 30 + 30) << c.name;
            // The freed chunk is parked in its pool and not destroyed, so the old pointer can
            // still be read.
            EXPECT_TRUE(left->ObjectList().empty()) << c.name;
        }

        // In the kept case 30.5 s have passed since the freeze by now, yet the chunk survives: one
        // that is back in the block is not freed for its age.
        Step(1.0, home);
        ASSERT_NE(grid->Left.Get(), nullptr) << c.name;
        EXPECT_FALSE(grid->Left->IsFreeze()) << c.name;
        // Kept: the same chunk with what was left on it; freed: filled afresh.
        EXPECT_EQ(grid->Left->ObjectList().size(), c.kept ? 29u : 30u) << c.name;
        if (c.kept) {
            EXPECT_EQ(grid->Left.Get(), left) << c.name;
        }
        for (WorldChunkPrefab* chunk : {grid->LeftTop.Get(), grid->Left.Get()})
            EXPECT_EQ(chunk->GetTransform()->GetPosition().x, -4200.0f) << c.name;
    }
}

// With the first freeze at t, the ship is back at t + 11 and leaves again at t + 21, hence the
// difference of 21. The second stay then counts from t + 21, and the chunk goes 30 s after that.
TEST_F(WorldChunkGridTest, OnlyASwitchFromActiveToFrozenStampsTheChunk) {
    Step(1.0, Vector3::Zero());
    WorldChunkPrefab* left = grid->Left.Get();
    const Vector3 east(250.0f, 0.0f, 0.0f);
    Step(1.0, east);
    const float first = left->FreezeStamp();
    Step(10.0, east);  // still frozen: the stamp stays
    EXPECT_FLOAT_EQ(left->FreezeStamp(), first);
    Step(1.0, Vector3::Zero());
    EXPECT_FALSE(left->IsFreeze());
    EXPECT_FLOAT_EQ(left->FreezeStamp(), first);  // kept until the next freeze
    Step(10.0, east);
    const float second = left->FreezeStamp();
    EXPECT_FLOAT_EQ(second - first, 21.0f);
    // 29 s after the second departure (50 s after the first) it is still there.
    Step(29.0, east);
    // FindChunk also finds frozen chunks, so null further down means that the entry is gone from
    // the map.
    EXPECT_EQ(grid->FindChunk(Vector3Int{-1, 0, 0}), left);
    EXPECT_FALSE(left->IsDead());
    Step(1.0, east);
    EXPECT_EQ(grid->FindChunk(Vector3Int{-1, 0, 0}), nullptr);
}

TEST_F(WorldChunkGridTest, AnEmptyChunkPoolLeavesTheSlotsEmptyUntilALaterFrame) {
    PrefabMap empty;  // never initialised: no chunk pool
    PrefabMap::GInstance = tw::Ref<PrefabMap>(&empty);
    Step(1.0, Vector3::Zero());
    EXPECT_EQ(grid->Length(), 9);
    // A chunk that could not be made leaves a null slot and no entry in the map, so a later
    // refresh tries again. Length still says 9, so callers have to check each item for null.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(grid->Item(i), nullptr) << i;
    EXPECT_TRUE(grid->Chunks().empty());

    // The working map goes back in place before the second step, and before the local one ends its
    // life.
    PrefabMap::GInstance = tw::Ref<PrefabMap>(map.get());
    Step(1.0, Vector3::Zero());
    EXPECT_EQ(Keys(), Columns(-1, 1));
    for (int i = 0; i < 9; ++i)
        EXPECT_NE(grid->Item(i), nullptr) << i;
}

// Equal minimum and maximum fix the drawn distance. At 4 m far more than 30 objects would fit, so
// the first case shows that 30 is a cap and not a matter of space.
TEST_F(WorldChunkGridTest, ChunksFillWithObjectsSpacedByOneDrawnDistance) {
    struct Case {
        const char* name;
        float distance;
        size_t atLeast;
        size_t atMost;
    };
    // A square of 200 m takes 30 objects 20 m apart; 100 m apart only its corners, edge
    // middles and centre fit.
    for (const Case& c :
         {Case{"4 m", 4.0f, 30, 30}, Case{"20 m", 20.0f, 30, 30}, Case{"100 m", 100.0f, 1, 9}}) {
        setting->Floating->MinDistance = c.distance;
        setting->Floating->MaxDistance = c.distance;
        grid = std::make_unique<WorldChunkGrid>();
        grid->Water = water;
        // Puts each case at its own place: 4000, 20000 and 100000 m.
        Step(1.0, Vector3(c.distance * 1000.0f, 0.0f, 0.0f));
        for (int i = 0; i < 9; ++i) {
            const WorldChunkPrefab* chunk = grid->Item(i);
            const auto& objects = chunk->ObjectList();
            EXPECT_GE(objects.size(), c.atLeast) << c.name;
            EXPECT_LE(objects.size(), c.atMost) << c.name;
            std::vector<Vector3> points;
            for (const auto& entry : objects) {
                auto* object = dynamic_cast<FloatingPrefab*>(entry.Get());
                ASSERT_NE(object, nullptr);
                const Vector3 local = object->GetTransform()->GetLocalPosition();
                EXPECT_EQ(object->GetTransform()->GetParent(), chunk->GetTransform());
                // Local positions stay within half a chunk width of the centre, so no object lies
                // over the border.
                EXPECT_LE(std::max(std::abs(local.x), std::abs(local.z)), 100.0f);
                EXPECT_EQ(local.y, 0.0f);
                EXPECT_EQ(object->GetGameObject()->GetLayer(),
                          tw::LayerMask::NameToLayer("Floating"));
                EXPECT_EQ(object->Water.Get(), water);
                points.push_back(local);
            }
            // Compares each pair once, inside one chunk only; the spacing to objects of a
            // neighbouring chunk is not checked. The small tolerance takes up float rounding.
            for (size_t a = 0; a < points.size(); ++a)
                for (size_t b = a + 1; b < points.size(); ++b)
                    EXPECT_GE((points[a] - points[b]).Magnitude(), c.distance - 1e-3f) << c.name;
        }
    }
}

TEST_F(WorldChunkGridTest, ADeadChunkLeavesTheMapUnderTheIndexItWasMadeFor) {
    // Off the origin, the chunk left behind at index -1 sits where index 0 is found.
    root->SetPosition(Vector3(150.0f, 0.0f, 0.0f));
    {
        tw::LogCapture capture;
        // A shifted root is reported with one error and a false result, but the grid still runs on
        // it below.
        EXPECT_FALSE(WorldChunkGrid::CheckWorldTransform(root));
        EXPECT_EQ(capture.Count(tw::LogLevel::Error), 1);
    }
    Step(1.0, Vector3::Zero());
    Step(1.0, Vector3(250.0f, 0.0f, 0.0f));
    Step(30.0, Vector3(250.0f, 0.0f, 0.0f));
    // The chunk of index -1 stands at -200 + 150 = -50, which rounds to index 0. Removed by its
    // position it would take out the live column 0 and leave its own entry behind.
    EXPECT_EQ(Keys(), Columns(0, 2));
    for (const auto& [index, chunk] : grid->Chunks())
        EXPECT_FALSE(chunk->IsFreeze());

    root->SetPosition(Vector3::Zero());
    tw::LogCapture quiet;
    EXPECT_TRUE(WorldChunkGrid::CheckWorldTransform(root));
    EXPECT_EQ(quiet.Count(tw::LogLevel::Error), 0);
}

// The move along z makes the centre (0, 0, 1) and freezes the row z = -1, which gives twelve
// chunks with three frozen. Frozen chunks are dumped with all their 30 objects too.
TEST_F(WorldChunkGridTest, TheStateDumpListsEachChunkWithItsFloatingObjects) {
    Step(1.0, Vector3::Zero());
    Step(1.0, Vector3(0.0f, 0.0f, 250.0f));
    const tw::JsonValue state = tw::StateDump::Collect();
    const tw::JsonValue* section = state.Find("chunks");
    ASSERT_NE(section, nullptr);
    const tw::JsonValue* center = section->Find("center");
    ASSERT_NE(center, nullptr);
    std::vector<int64_t> centre;
    for (const tw::JsonValue& axis : center->Items())
        centre.push_back(axis.GetInt());
    EXPECT_EQ(centre, (std::vector<int64_t>{0, 0, 1}));
    int chunks = 0;
    int frozen = 0;
    for (const tw::JsonValue& chunk : section->Find("chunks")->Items()) {
        ++chunks;
        frozen += chunk.Find("frozen")->GetBool() ? 1 : 0;
        EXPECT_EQ(chunk.Find("floatingCount")->GetInt(), 30);
        int listed = 0;
        for (const tw::JsonValue& object : chunk.Find("floating")->Items()) {
            ++listed;
            EXPECT_EQ(object.Find("kind")->GetString(), "Floating_Crate");
        }
        EXPECT_EQ(listed, 30);
    }
    EXPECT_EQ(chunks, 12);
    EXPECT_EQ(frozen, 3);
    // The grid's end takes its section out of the dump, so a later Collect does not reach into a
    // destroyed grid.
    grid.reset();
    EXPECT_FALSE(tw::StateDump::IsRegistered("chunks"));
}

}  // namespace
}  // namespace Game::Tidewend
