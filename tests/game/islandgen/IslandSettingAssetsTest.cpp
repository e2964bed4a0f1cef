/*
 * Loads each authored island setting with its real templates and holds it to the content rules:
 * names, sizes, counts, hill height, music, spawn entries and ground colour. No island is
 * generated; the values are checked as data. The types are registered before the load, since
 * entries name their templates and the templates need their component classes. CheckEntries
 * applies the common rules to one spawn list and the rule of its kind to each template, and small
 * predicates answer what a template or colour is.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/WaterSurface.h"
#include "engine/resources/Resources.h"
#include "engine/serialize/ComponentCopy.h"
#include "game/islandgen/IslandGenRegistration.h"
#include "game/islandgen/IslandGeneratorSetting.h"
#include "game/islandgen/PrefabSpawnCondition/HightRange.h"
#include "game/objects/CropsPrefab.h"
#include "game/objects/IslandObjectPrefab.h"
#include "game/objects/ObjectsRegistration.h"
#include "game/objects/TreasureChestPrefab.h"
#include "game/pool/TemplateLibrary.h"
#include "game/world/MonsterGenerator.h"
#include "game/world/ObjectGenerator.h"
#include "game/world/TreasureChestGenerator.h"
#include "game/world/WorldRegistration.h"

namespace Skerrow::WorldGenerator::testing {
namespace {

using Game::Tidewend::CropsPrefab;
using Game::Tidewend::IslandObjectPrefab;
using Game::Tidewend::MonsterGenerator;
using Game::Tidewend::MonsterGeneratorBase;
using Game::Tidewend::ObjectGenerator;
using Game::Tidewend::TemplateLibrary;
using Game::Tidewend::TreasureChestGenerator;
using tw::Color;

// The sea's surface; every island's rim lies below it and its objects above.
constexpr float kSeaLevel = 0.0f;

struct AssetCase {
    // Serves as the asset's name below "Islands/" and as the test's name.
    const char* Name;
    EIslandType Type;
    const char* DisplayName;
    // Wording for the failure message only; GroundColour decides.
    const char* Ground;
    bool (*GroundColour)(Color);
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it the output would
// show the struct's raw bytes.
void PrintTo(const AssetCase& rCase, std::ostream* pOut) {
    *pOut << rCase.Name;
}

// A clear green leads red and blue by more than 0.15 and is brighter than 0.45. At 0.45 and below
// DeepGreen takes over, so no colour satisfies both.
bool Green(Color c) {
    return c.g > c.r + 0.15f && c.g > c.b + 0.15f && c.g > 0.45f;
}
// The lead is only 0.1 here, as dark colours lie closer together: (0.15, 0.3, 0.15) passes.
bool DeepGreen(Color c) {
    return c.g > c.r + 0.1f && c.g > c.b + 0.1f && c.g <= 0.45f;
}
// Red and green nearly equal, both well over blue, and not bright: (0.4, 0.45, 0.2) passes, while
// a yellow of (0.8, 0.8, 0.2) fails at the 0.6 limit.
bool Olive(Color c) {
    return std::abs(c.r - c.g) < 0.1f && c.g > c.b + 0.15f && c.g < 0.6f;
}
bool WhiteGrey(Color c) {
    return c.r > 0.75f && c.g > 0.75f && c.b > 0.75f && std::abs(c.r - c.b) < 0.1f;
}
// Light, with red over green over blue, as in (0.85, 0.75, 0.55).
bool Sand(Color c) {
    return c.r > 0.7f && c.r > c.g && c.g > c.b + 0.1f;
}

const AssetCase kAssets[] = {
    {"Grassland", EIslandType::Grassland, "草原", "green", &Green},
    {"DarkForest", EIslandType::DarkForest, "黑暗森林", "deep green", &DeepGreen},
    {"Swamp", EIslandType::Swamp, "沼泽", "olive", &Olive},
    {"SnowMountain", EIslandType::SnowMountain, "雪山", "white-grey", &WhiteGrey},
    {"Desert", EIslandType::Desert, "沙漠", "sand", &Sand},
};

// The authored assets read with the island types and the object templates registered.
class IslandSettingAssetsTest : public ::testing::TestWithParam<AssetCase> {
  protected:
    void SetUp() override {
        Game::Tidewend::RegisterIslandGenTypes();
        Game::Tidewend::RegisterObjectsTypes();
        // The spawner templates the monster, mineral and chest entries name.
        Game::Tidewend::RegisterWorldTypes();
        // The hooks and the resource root belong to the whole process, so the old ones are kept
        // for TearDown to put back.
        mHooks = tw::InstalledComponentCopyHooks();
        tw::InstallFieldCopyHooks();
        tw::AppOptions options;
        // Only data is read, so no window is needed.
        options.headless = true;
        app = std::make_unique<tw::Application>(options, clock);
        mRoot = tw::Resources::Root();
        tw::Resources::Clear();
        tw::Resources::SetRoot(std::string(TW_SOURCE_DIR) + "/assets/resources");
    }
    void TearDown() override {
        tw::Resources::Clear();
        tw::Resources::SetRoot(mRoot);
        TemplateLibrary::ClearBuilt();
        app.reset();
        tw::RenderAssets::Clear();
        tw::InstallComponentCopyHooks(mHooks);
    }

    std::shared_ptr<tw::ManualTimeSource> clock = std::make_shared<tw::ManualTimeSource>();
    std::unique_ptr<tw::Application> app;
    std::string mRoot;
    tw::ComponentCopyHooks mHooks;
};

// A condition keeping the entry above the sea.
bool AboveTheSea(const PrefabSpawn& rEntry) {
    for (const auto& condition : rEntry.SpawnConditions) {
        const auto* range = dynamic_cast<const PrefabSpawnCondition::HightRange*>(condition.get());
        // A lower bound of exactly 0 does not count, as objects there would stand in the
        // waterline, and the upper bound must leave a range that can be met. One such condition is
        // enough, whatever the others are.
        if (range != nullptr && range->MinHight > kSeaLevel && range->MaxHight > range->MinHight)
            return true;
    }
    return false;
}

// What an entry's template may be: an island object with the kind's tag, a crop, or a
// spawner of the kind's objects.
enum class EEntry { Object, Crop, ObjectOrResourceSpawner, MonsterSpawner, ChestSpawner };

// A resource spawner whose every variant names a registered object that swings hit.
bool ResourceSpawner(const tw::GameObject& rPrefab) {
    const auto* spawner = rPrefab.GetComponent<ObjectGenerator>();
    // An empty list would otherwise pass the loop unchecked and count as a good spawner.
    if (spawner == nullptr || spawner->ObjectList.empty())
        return false;
    for (const auto& variant : spawner->ObjectList) {
        const tw::GameObject* object = TemplateLibrary::Get(variant.PrefabName);
        if (object == nullptr || (object->GetTag() != "Tree" && object->GetTag() != "Mine"))
            return false;
    }
    return true;
}

// A monster spawner, or a group holding at least one.
bool MonsterSpawner(const tw::GameObject& rPrefab) {
    // Searches for the base class, so each kind of monster spawner derived from it counts.
    return rPrefab.GetComponentInChildren<MonsterGeneratorBase>(true) != nullptr;
}

// rTag has to be given for the two kinds that accept an island object; the others leave it null. A
// failed ASSERT leaves only this function, so the calling test goes on with its next list.
void CheckEntries(const std::vector<PrefabSpawn>& rEntries, const char* rKind, EEntry eEntry,
                  const char* rTag = nullptr) {
    EXPECT_FALSE(rEntries.empty()) << rKind;
    for (const PrefabSpawn& entry : rEntries) {
        const tw::GameObject* prefab = entry.Prefab.Get();
        ASSERT_NE(prefab, nullptr) << rKind << ": the template is named and known";
        EXPECT_GT(entry.Probability, 0) << prefab->GetName();
        EXPECT_NE(entry.SpawnNum, nullptr) << prefab->GetName();
        EXPECT_TRUE(AboveTheSea(entry)) << prefab->GetName();
        // Worked out for each entry but read only by the Object and ObjectOrResourceSpawner cases.
        // The empty text stands in for a missing tag so that no null is compared.
        const bool object = prefab->GetTag() == (rTag != nullptr ? rTag : "") &&
                            prefab->GetComponent<IslandObjectPrefab>() != nullptr;
        switch (eEntry) {
            case EEntry::Object:
                EXPECT_TRUE(object) << prefab->GetName() << " is an island object tagged " << rTag;
                break;
            case EEntry::ObjectOrResourceSpawner:
                EXPECT_TRUE(object || ResourceSpawner(*prefab))
                    << prefab->GetName() << " is an island object tagged " << rTag
                    << " or a resource spawner";
                break;
            // The braces give `crop` a scope of its own; without them the later case labels would
            // jump past its initialisation and the switch would not compile.
            case EEntry::Crop: {
                const auto* crop = prefab->GetComponent<CropsPrefab>();
                ASSERT_NE(crop, nullptr) << prefab->GetName();
                EXPECT_FALSE(crop->AllowFromPool) << prefab->GetName();
                break;
            }
            case EEntry::MonsterSpawner:
                EXPECT_TRUE(MonsterSpawner(*prefab)) << prefab->GetName();
                break;
            case EEntry::ChestSpawner:
                EXPECT_NE(prefab->GetComponent<TreasureChestGenerator>(), nullptr)
                    << prefab->GetName();
                break;
        }
    }
}

// A pack that holds a locked chest in its group.
bool GuardsALockedChest(const tw::GameObject& rPrefab) {
    // Looks for MonsterGenerator on the template itself, so a pack that sits in a child is not
    // found.
    const auto* pack = rPrefab.GetComponent<MonsterGenerator>();
    if (pack == nullptr || !pack->AllowGroup)
        return false;
    // Follows each member from its chest spawner to the chest template that the spawner names, and
    // from there to the lock. A member that is empty, or whose name gives no template, is passed
    // over, and one locked chest settles it.
    for (const auto& member : pack->Group) {
        const TreasureChestGenerator* chest = member.Get();
        const tw::GameObject* held =
            chest != nullptr ? TemplateLibrary::Get(chest->TreasureChestPrefabName) : nullptr;
        const auto* locked =
            held != nullptr ? held->GetComponent<Game::Tidewend::TreasureChestPrefab>() : nullptr;
        if (locked != nullptr && locked->Lock)
            return true;
    }
    return false;
}

TEST_P(IslandSettingAssetsTest, TheAssetFollowsTheContentRules) {
    const AssetCase& c = GetParam();
    auto* setting = tw::Resources::Load<IslandGeneratorSetting>(std::string("Islands/") + c.Name);
    ASSERT_NE(setting, nullptr) << c.Name;
    EXPECT_EQ(setting->IslandType, c.Type) << "the asset's name names its type";
    EXPECT_EQ(setting->DisplayName, c.DisplayName);

    // Styles 1 and 2 are forced by callers; every drawn size lies in 120-360.
    ASSERT_GE(setting->Styles.size(), 3u);
    for (size_t i = 0; i < setting->Styles.size(); ++i) {
        const auto& style = setting->Styles[i];
        EXPECT_GT(style.Probability, 0) << "style " << i;
        // The bounds apply to the extremes: a size of 150 with offsets from -30 to 20 spans 120 to
        // 170 and passes, while -31 would fail.
        EXPECT_GE(style.Size + style.SizeOffsetMin, 120) << "style " << i;
        EXPECT_LE(style.Size + style.SizeOffsetMax, 360) << "style " << i;
        EXPECT_LE(style.SizeOffsetMin, style.SizeOffsetMax) << "style " << i;
        EXPECT_GE(style.Size + style.SizeOffsetMin, 60) << "style " << i;
        EXPECT_GT(style.VegetationNumMax, style.VegetationNumMin) << "style " << i;
        EXPECT_GE(style.VegetationNumMin, 1) << "style " << i;
        EXPECT_GE(style.MineralNumMin, 1) << "style " << i;
        EXPECT_GE(style.CropsNumMin, 1) << "style " << i;
        // Every island gets its monsters and chests.
        EXPECT_GE(style.MonsterNumMin, 1) << "style " << i;
        EXPECT_GT(style.MonsterNumMax, style.MonsterNumMin) << "style " << i;
        EXPECT_GE(style.TreasureChestTypeMin, 1) << "style " << i;
        EXPECT_GT(style.TreasureChestTypeMax, style.TreasureChestTypeMin) << "style " << i;
        EXPECT_GE(style.TreasureChestNum, 1) << "style " << i;
        // Addon lists are optional, but CheckEntries fails on an empty list, so it is called only
        // when there is something in it.
        if (!style.AddonMonsterSpawns.empty())
            CheckEntries(style.AddonMonsterSpawns, "style monster", EEntry::MonsterSpawner);
    }

    // The hill: the highest ground the noise and the cap allow is 8-25 m above the sea,
    // the centre stands above it and the rim eases down below it.
    const HightMapSetting& map = setting->HightMap;
    ASSERT_GT(map.Octaves, 0);
    // Sums the amplitudes of all octaves, the most the noise can add up to before scaling. With 3
    // octaves and a persistence of 0.5 that is 1 + 0.5 + 0.25 = 1.75.
    float amplitude = 1.0f;
    float reach = 0.0f;
    for (int i = 0; i < map.Octaves; ++i) {
        reach += amplitude;
        amplitude *= map.Persistence;
    }
    // With a reach of 1.75, an offset of 2 and a scale of 8 the noise could rise to 2 + 14 = 16; a
    // HightMax of 12 would cap the peak at 12.
    const float peak = std::min(setting->Mesh.HightMax, map.HightOffset + map.HightScale * reach);
    EXPECT_GE(peak - kSeaLevel, 8.0f);
    EXPECT_LE(peak - kSeaLevel, 25.0f);
    EXPECT_GT(map.HightOffset, kSeaLevel);
    EXPECT_LT(setting->Mesh.RadiusOutsideHight, kSeaLevel) << "the shore under the waves";
    EXPECT_GT(setting->Mesh.Radius, 0.0f);
    EXPECT_LT(setting->Mesh.Radius, 1.0f) << "room for the slope into the sea";

    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // name begins with the clip's name; anything may follow it.
    EXPECT_EQ(setting->BGM.rfind(tw::Synth::ClipName(tw::SynthSound::AmbientPad), 0), 0u)
        << setting->BGM << " is a synthesiser clip";

    CheckEntries(setting->VegetationSpawns, "vegetation", EEntry::Object, "Tree");
    CheckEntries(setting->MineralSpawns, "mineral", EEntry::ObjectOrResourceSpawner, "Mine");
    CheckEntries(setting->CropsSpawns, "crops", EEntry::Crop);
    CheckEntries(setting->MonsterSpawns, "monster", EEntry::MonsterSpawner);
    CheckEntries(setting->TreasureChestSpawns, "chest", EEntry::ChestSpawner);
    // A pack guarding a locked chest is among them.
    ASSERT_FALSE(setting->MonsterSpawns.empty());
    EXPECT_TRUE(std::any_of(setting->MonsterSpawns.begin(), setting->MonsterSpawns.end(),
                            [](const PrefabSpawn& e) {
                                // The null test is needed even after CheckEntries, whose ASSERT on
                                // a missing template does not end this test.
                                return e.Prefab.Get() != nullptr && GuardsALockedChest(*e.Prefab);
                            }));

    // Must hold before the colour is read through the reference below.
    ASSERT_NE(setting->MainMaterial.Get(), nullptr) << "the ground material is named";
    const Color ground = setting->MainMaterial->GetMainColor();
    EXPECT_TRUE(c.GroundColour(ground))
        << c.Ground << " ground, not " << ground.r << " " << ground.g << " " << ground.b;
}

// A row added to kAssets gets its own named test here without further changes.
INSTANTIATE_TEST_SUITE_P(Islands, IslandSettingAssetsTest, ::testing::ValuesIn(kAssets),
                         [](const auto& rInfo) { return std::string(rInfo.param.Name); });

}  // namespace
}  // namespace Skerrow::WorldGenerator::testing
