/*
 * Checks that island generation gives bit-identical results for a given setting and seed. Hilly()
 * fills the fixture's setting, Generate() runs one generation and reduces its results to a SHA-256
 * string, and the test compares the strings across repeated runs, worker counts and the background
 * form, then against a recorded value. All runs of a case reuse one island, so anything left over
 * from an earlier generation that affects the result also shows up as a different digest.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Digest.h"
#include "engine/core/JobSystem.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/islandgen/HightMapMeshComputeShader.h"
#include "game/islandgen/PrefabInstanceSet/RotationFromAngleRangeSet.h"
#include "game/islandgen/PrefabInstanceSet/ScaleRangeSet.h"
#include "game/islandgen/PrefabSpawnCondition/HightRange.h"
#include "game/islandgen/PrefabSpawnCondition/MinDistance.h"
#include "game/islandgen/PrefabSpawnNum/Density.h"
#include "game/islandgen/PrefabSpawnNum/Range.h"
#include "tests/game/islandgen/IslandTestSupport.h"

namespace Skerrow::WorldGenerator::testing {
namespace {

// A hilly island with vegetation, minerals, a special entry and a chest.
void Hilly(IslandTest& t, int variant) {
    // Variants 0, 1 and 2 give base sizes of 120, 180 and 240 with 2, 3 and 4 octaves, and only
    // variant 1 uses the half-size height map. Changing any value here changes the recorded
    // digests.
    IslandGeneratorSetting& s = t.setting;
    s.HightMap.Scale = 30.0f + 10.0f * variant;
    s.HightMap.Octaves = 2 + variant;
    s.HightMap.Persistence = 0.5f;
    s.HightMap.Lacunarity = 2.0f;
    s.HightMap.HightOffset = 4.0f;
    s.HightMap.HightScale = 12.0f;
    s.Mesh.Radius = 0.8f;
    s.Mesh.RadiusOutsideHight = -2.0f;
    s.HightMapHalfSize = variant == 1;
    IslandGeneratorSetting::Style& style = s.Styles[0];
    style.Size = 120 + 60 * variant;
    style.SizeOffsetMin = -10;
    style.SizeOffsetMax = 10;
    style.VegetationNumMin = 1;
    style.VegetationNumMax = 3;
    style.MineralNumMin = 1;
    style.MineralNumMax = 2;

    PrefabSpawn tree = t.Entry(0);
    auto density = std::make_shared<PrefabSpawnNum::Density>();
    density->DensityBy100 = 6;
    density->NumOffsetMin = 0;
    density->NumOffsetMax = 4;
    tree.SpawnNum = density;
    auto above = std::make_shared<PrefabSpawnCondition::HightRange>();
    above->MinHight = 0.5f;
    auto apart = std::make_shared<PrefabSpawnCondition::MinDistance>();
    apart->Distance = 4.0f;
    tree.SpawnConditions = {above, apart};
    tree.InstanceSets = {std::make_shared<PrefabInstanceSet::ScaleRangeSet>(),
                         std::make_shared<PrefabInstanceSet::RotationFromAngleRangeSet>()};
    // Copied once tree is complete, so bush takes over its spawn number and conditions. The copy
    // shares the objects behind the pointers: a later change to apart or above would reach both
    // entries. Assigning a new InstanceSets list below leaves tree's own list alone.
    PrefabSpawn bush = tree;
    bush.Probability = 30;
    auto tilt = std::make_shared<PrefabInstanceSet::RotationFromAngleRangeSet>();
    tilt->MinAngle = -10.0f;
    tilt->MaxAngle = 10.0f;
    bush.InstanceSets = {tilt};
    s.VegetationSpawns = {tree, bush};

    PrefabSpawn rock = t.Entry(0);
    auto range = std::make_shared<PrefabSpawnNum::Range>();
    range->MinNum = 3;
    range->MaxNum = 9;
    rock.SpawnNum = range;
    // Shares the height condition with tree and bush but leaves out the minimum distance.
    rock.SpawnConditions = {above};
    s.MineralSpawns = {rock};
    style.SpecialSpawns = {t.Entry(2)};
    s.TreasureChestSpawns = {t.Entry(1)};
}

void Add(tw::Digest& d, const void* p, size_t n) {
    d.Update(p, n);
}
// Hashes the vector's raw bytes, so a difference in the last bit of a coordinate, or 0 against -0,
// changes the digest although a float comparison might pass.
void Add(tw::Digest& d, tw::Vector3 v) {
    Add(d, &v, sizeof v);
}

// Runs frames until the background generation has attached and scattered.
void FinishInBackground(IslandTest& t, const IslandGenerateOperation& op) {
    // Waits for the worker before any frame is run, so the frames below are not used up while it
    // is still building.
    while (!op.WorkerFinished())
        std::this_thread::yield();
    // Attaching takes one frame and scattering the next, so two should be enough. The limit of
    // four turns a generation that never ends into a failed expectation instead of a hang.
    for (int frame = 0; frame < 4 && !op.IsDone(); ++frame) {
        t.clock->Advance(1.0 / 60.0);
        t.app->Frame();
    }
    EXPECT_TRUE(op.IsDone());
    EXPECT_TRUE(op.Attached());
}

// Generates once (synchronously, or in the background when workers is 0) and digests
// every value the generation produced.
std::string Generate(IslandTest& t, uint32_t seed, int workers) {
    // Puts the shared random state at the same start for each run of a seed, so draws made by an
    // earlier run cannot carry over into this one.
    tw::Random::InitState(seed ^ 0x5eedu);
    if (workers == 0) {
        // The returned operation is a temporary that lives until the end of the full expression,
        // so the reference stays valid for the whole call.
        FinishInBackground(t, *t.island->DoGeneratorAsync(&t.setting, seed, true));
    } else {
        tw::JobSystem jobs(workers);
        t.island->HightMapGen().SetJobSystem(&jobs);
        t.island->CSHightMapMesh = tw::Ref<tw::ComputeShader>(HightMapMeshComputeShader::Create());
        t.island->CSHightMapMesh->SetJobSystem(&jobs);
        t.island->DoGenerator(&t.setting, seed, true);
        // jobs is destroyed at the end of this block while the island and its shader live on. Both
        // pointers must be reset first, or the next generation would use a destroyed job system.
        t.island->HightMapGen().SetJobSystem(nullptr);
        t.island->CSHightMapMesh->SetJobSystem(nullptr);
    }

    // The order in which values are added is part of the result: moving, adding or dropping one
    // changes the digest even when the island is the same.
    tw::Digest d("SHA256");
    const IslandGeneratorContext& c = *t.island->Context();
    const int32_t size = c.IslandSize();
    const uint32_t spawnSeed = c.SpawnInitializeSeed();
    Add(d, &size, sizeof size);
    Add(d, &spawnSeed, sizeof spawnSeed);
    for (tw::Vector2 o : c.OctavesOffsets())
        Add(d, &o, sizeof o);
    const auto& heights = t.island->HightMapGen().Data();
    Add(d, heights.data(), heights.size() * sizeof(float));
    // The collider mesh and the visible mesh are both hashed, so a difference in just one of them
    // is caught.
    for (const tw::Mesh* mesh :
         {t.Child("Collider")->GetComponent<tw::MeshCollider>()->GetSharedMesh(),
          t.Child("Mesh")->GetComponent<tw::MeshFilter>()->GetSharedMesh()}) {
        for (tw::Vector3 v : mesh->GetVertices())
            Add(d, v);
        for (tw::Vector3 n : mesh->GetNormals())
            Add(d, n);
        Add(d, mesh->GetTriangles().data(), mesh->GetTriangles().size() * sizeof(uint32_t));
    }
    // Children are hashed in sibling order, so the same objects spawned in another order give
    // another digest.
    tw::Transform* root = t.Child("Spawn")->GetTransform();
    for (int i = 0; i < root->ChildCount(); ++i) {
        tw::Transform* o = root->GetChild(i);
        Add(d, o->GetPosition());
        Add(d, o->GetLocalScale());
        const tw::Quaternion q = o->GetLocalRotation();
        Add(d, &q, sizeof q);
    }
    return tw::Digest::Hex(d.Finish());
}

struct DigestCase {
    const char* name;
    int variant;
    // Unsigned, since one case uses 4000000000, which is past the signed 32-bit maximum of
    // 2147483647.
    uint32_t seed;
    const char* sha256;
};

class IslandDeterminismTest : public IslandTest,
                              public ::testing::WithParamInterface<DigestCase> {};

// The second run repeats the first exactly, the third changes only the worker count to 8, and 0
// selects the background form. The first digest is the reference for the others, so a mismatch
// there points to nondeterminism, while a mismatch with the recorded value alone points to a
// changed result.
TEST_P(IslandDeterminismTest, SameBitsOnEveryRunWorkerCountAndForm) {
    const DigestCase& c = GetParam();
    Hilly(*this, c.variant);
    const std::string one = Generate(*this, c.seed, 1);
    EXPECT_EQ(one, Generate(*this, c.seed, 1));
    EXPECT_EQ(one, Generate(*this, c.seed, 8));
    EXPECT_EQ(one, Generate(*this, c.seed, 0)) << "background";
    EXPECT_EQ(c.sha256, one) << c.name;
    // The special entry and the chest ask for 2 + 1 = 3 objects, so more than 5 means that
    // vegetation or minerals were scattered too and the digest covers them.
    EXPECT_GT(Child("Spawn")->GetTransform()->ChildCount(), 5);
}

// Recorded from a run; a deliberate change of the generation updates them.
const DigestCase kDigests[] = {
    {"Small_Seed1", 0, 1u, "84c22fecaa71fb9afbc20255b9a72457045305a3a33baa0831910d7aaa77c7f9"},
    {"Small_Seed90210", 0, 90210u,
     "1b0bf1f688d74b6eedd47befdb57ab0f001e8aa264e9ec14705fcc95bcc94ea9"},
    {"HalfMap_Seed7", 1, 7u, "c8af8ef89b29f64ef339275eeb188abd1dee51cfa9f28d88abbe0d103b2c89ee"},
    {"HalfMap_Seed4000000000", 1, 4000000000u,
     "6110718a4265ae1f376d0fb39978b94d5425d773720941ca7c1d9128f162e743"},
    {"Large_Seed31337", 2, 31337u,
     "8991b6a70a8938dd31e275c56e209af084dc1a52a42bc0b60de47e62864af4cf"},
};

INSTANTIATE_TEST_SUITE_P(Cases, IslandDeterminismTest, ::testing::ValuesIn(kDigests),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Skerrow::WorldGenerator::testing
