#include <gtest/gtest.h>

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
#include "game/pool/TemplateLibrary.h"

namespace Skerrow::WorldGenerator::testing {
namespace {

using Game::Tidewend::CropsPrefab;
using Game::Tidewend::IslandObjectPrefab;
using Game::Tidewend::TemplateLibrary;
using tw::Color;

// The sea's surface; every island's rim lies below it and its objects above.
constexpr float kSeaLevel = 0.0f;

struct AssetCase {
    const char* Name;
    EIslandType Type;
    const char* DisplayName;
    const char* Ground;
    bool (*GroundColour)(Color);
};

void PrintTo(const AssetCase& rCase, std::ostream* pOut) {
    *pOut << rCase.Name;
}

bool Green(Color c) {
    return c.g > c.r + 0.15f && c.g > c.b + 0.15f && c.g > 0.45f;
}
bool DeepGreen(Color c) {
    return c.g > c.r + 0.1f && c.g > c.b + 0.1f && c.g <= 0.45f;
}
bool Olive(Color c) {
    return std::abs(c.r - c.g) < 0.1f && c.g > c.b + 0.15f && c.g < 0.6f;
}
bool WhiteGrey(Color c) {
    return c.r > 0.75f && c.g > 0.75f && c.b > 0.75f && std::abs(c.r - c.b) < 0.1f;
}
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
        mHooks = tw::InstalledComponentCopyHooks();
        tw::InstallFieldCopyHooks();
        tw::AppOptions options;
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
        if (range != nullptr && range->MinHight > kSeaLevel && range->MaxHight > range->MinHight)
            return true;
    }
    return false;
}

void CheckEntries(const std::vector<PrefabSpawn>& rEntries, const char* rKind, const char* rTag) {
    EXPECT_FALSE(rEntries.empty()) << rKind;
    for (const PrefabSpawn& entry : rEntries) {
        const tw::GameObject* prefab = entry.Prefab.Get();
        ASSERT_NE(prefab, nullptr) << rKind << ": the template is named and known";
        EXPECT_GT(entry.Probability, 0) << prefab->GetName();
        EXPECT_NE(entry.SpawnNum, nullptr) << prefab->GetName();
        EXPECT_TRUE(AboveTheSea(entry)) << prefab->GetName();
        if (rTag != nullptr) {
            EXPECT_EQ(prefab->GetTag(), rTag) << prefab->GetName();
            EXPECT_NE(prefab->GetComponent<IslandObjectPrefab>(), nullptr) << prefab->GetName();
        } else {
            const auto* crop = prefab->GetComponent<CropsPrefab>();
            ASSERT_NE(crop, nullptr) << prefab->GetName();
            EXPECT_FALSE(crop->AllowFromPool) << prefab->GetName();
        }
    }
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
        EXPECT_GE(style.Size + style.SizeOffsetMin, 120) << "style " << i;
        EXPECT_LE(style.Size + style.SizeOffsetMax, 360) << "style " << i;
        EXPECT_LE(style.SizeOffsetMin, style.SizeOffsetMax) << "style " << i;
        EXPECT_GE(style.Size + style.SizeOffsetMin, 60) << "style " << i;
        EXPECT_GT(style.VegetationNumMax, style.VegetationNumMin) << "style " << i;
        EXPECT_GE(style.VegetationNumMin, 1) << "style " << i;
        EXPECT_GE(style.MineralNumMin, 1) << "style " << i;
        EXPECT_GE(style.CropsNumMin, 1) << "style " << i;
    }

    // The hill: the highest ground the noise and the cap allow is 8-25 m above the sea,
    // the centre stands above it and the rim eases down below it.
    const HightMapSetting& map = setting->HightMap;
    ASSERT_GT(map.Octaves, 0);
    float amplitude = 1.0f;
    float reach = 0.0f;
    for (int i = 0; i < map.Octaves; ++i) {
        reach += amplitude;
        amplitude *= map.Persistence;
    }
    const float peak = std::min(setting->Mesh.HightMax, map.HightOffset + map.HightScale * reach);
    EXPECT_GE(peak - kSeaLevel, 8.0f);
    EXPECT_LE(peak - kSeaLevel, 25.0f);
    EXPECT_GT(map.HightOffset, kSeaLevel);
    EXPECT_LT(setting->Mesh.RadiusOutsideHight, kSeaLevel) << "the shore under the waves";
    EXPECT_GT(setting->Mesh.Radius, 0.0f);
    EXPECT_LT(setting->Mesh.Radius, 1.0f) << "room for the slope into the sea";

    EXPECT_EQ(setting->BGM.rfind(tw::Synth::ClipName(tw::SynthSound::AmbientPad), 0), 0u)
        << setting->BGM << " is a synthesiser clip";

    CheckEntries(setting->VegetationSpawns, "vegetation", "Tree");
    CheckEntries(setting->MineralSpawns, "mineral", "Mine");
    CheckEntries(setting->CropsSpawns, "crops", nullptr);

    ASSERT_NE(setting->MainMaterial.Get(), nullptr) << "the ground material is named";
    const Color ground = setting->MainMaterial->GetMainColor();
    EXPECT_TRUE(c.GroundColour(ground))
        << c.Ground << " ground, not " << ground.r << " " << ground.g << " " << ground.b;
}

INSTANTIATE_TEST_SUITE_P(Islands, IslandSettingAssetsTest, ::testing::ValuesIn(kAssets),
                         [](const auto& rInfo) { return std::string(rInfo.param.Name); });

}  // namespace
}  // namespace Skerrow::WorldGenerator::testing
