#include "game/world/IslandSpawnerTemplates.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "game/items/ItemGenerator.h"
#include "game/loot/ItemNumRange.h"
#include "game/loot/ItemSpawnNumRange.h"
#include "game/objects/GeneratorPrefab.h"
#include "game/objects/ResourceObjectTemplates.h"
#include "game/pool/TemplateLibrary.h"
#include "game/world/MonsterGenerator.h"
#include "game/world/ObjectGenerator.h"
#include "game/world/TreasureChestGenerator.h"

namespace Game::Tidewend {

namespace {

using tw::Vector3;

constexpr const char* kLockedChest = "TreasureChestLocked";
// What a spawner places takes its layer: chests and resources where the pick-up button and
// swings find them and monster spawners ignore them, monsters where aim and hits find them.
constexpr const char* kObjectLayer = "Island";
constexpr const char* kMonsterLayer = "Monster";
// The player's approach wakes a guarded pack from this far.
constexpr float kTriggerRadius = 8.0f;

// Item ids of the item table.
constexpr int32_t kWood = 10001;
constexpr int32_t kStone = 10003;
constexpr int32_t kIronOre = 10013;
constexpr int32_t kGoldOre = 10019;
constexpr int32_t kBerry = 20007;

struct Loot {
    int32_t Id;
    int32_t Min;
    // Excluded.
    int32_t Max;
};

std::shared_ptr<ItemSpawnNumRange> ChestLoot(std::initializer_list<Loot> rRows) {
    auto rule = std::make_shared<ItemSpawnNumRange>();
    for (const Loot& row : rRows) {
        ItemNumRange item;
        item.Id = row.Id;
        item.NumMin = row.Min;
        item.NumMax = row.Max;
        rule->Items.push_back(item);
    }
    return rule;
}

ItemGenerator Drop(int32_t nId, int32_t nProbability, int32_t nMin, int32_t nMax) {
    ItemGenerator drop;
    drop.Probability = nProbability;
    drop.Id = nId;
    drop.MinCount = nMin;
    drop.MaxCount = nMax;
    return drop;
}

ObjectGeneratorSetting Resource(const char* rPrefab, int32_t nProbability,
                                std::initializer_list<ItemGenerator> rDrops, int32_t nHealthMin,
                                int32_t nHealthMax) {
    ObjectGeneratorSetting setting;
    setting.Probability = nProbability;
    setting.PrefabName = rPrefab;
    setting.GeneratorItems = rDrops;
    setting.GeneratorItemMinCount = 1;
    setting.GeneratorItemMaxCount = 3;
    setting.HealthMin = nHealthMin;
    setting.HealthMax = nHealthMax;
    return setting;
}

void SetLayer(tw::GameObject& rGo, const char* rLayer) {
    rGo.SetLayer(tw::LayerMask::NameToLayer(rLayer));
}

// One of the four resource objects by weight, spilled on the first hurting hit.
void AddResourceSpawner(tw::GameObject& rGo) {
    SetLayer(rGo, kObjectLayer);
    auto* generator = rGo.AddComponent<ObjectGenerator>();
    generator->Probability = 1;
    generator->ObjectList = {
        Resource(kResourceObjectTemplateNames[0], 30, {Drop(kWood, 1, 1, 3)}, 2, 4),
        Resource(kResourceObjectTemplateNames[1], 20, {Drop(kBerry, 2, 1, 4), Drop(kWood, 1, 1, 2)},
                 2, 4),
        Resource(kResourceObjectTemplateNames[2], 30, {Drop(kStone, 1, 2, 5)}, 4, 7),
        Resource(kResourceObjectTemplateNames[3], 20,
                 {Drop(kIronOre, 3, 1, 3), Drop(kGoldOre, 1, 1, 2), Drop(kStone, 2, 1, 3)}, 6, 9),
    };
}

tw::GameObject* BuildResourceSpawner() {
    tw::GameObject* root = tw::GameObject::CreateTemplate(kIslandSpawnerTemplateNames[1]);
    AddResourceSpawner(*root);
    return root;
}

// Unlocked: a chest nothing guards.
tw::GameObject* BuildChestSpawner() {
    tw::GameObject* root = tw::GameObject::CreateTemplate(kIslandSpawnerTemplateNames[2]);
    SetLayer(*root, kObjectLayer);
    auto* chest = root->AddComponent<TreasureChestGenerator>();
    chest->ItemSpawn = ChestLoot({{kWood, 3, 7}, {kStone, 2, 5}, {kIronOre, 1, 3}});
    return root;
}

// A pack that wakes when the player comes near, guarding a locked chest at its centre which
// opens once the last of them died.
tw::GameObject* BuildMonsterSpawner() {
    tw::GameObject* root = tw::GameObject::CreateTemplate(kIslandSpawnerTemplateNames[0]);
    SetLayer(*root, kMonsterLayer);
    auto* spawner = root->AddComponent<MonsterGenerator>();
    spawner->Probability = 1;
    spawner->IsTrigger = true;
    spawner->AllowGroup = true;
    spawner->Radius = 4.0f;
    auto* sphere = root->AddComponent<tw::SphereCollider>();
    sphere->SetRadius(kTriggerRadius);
    sphere->SetTrigger(true);
    tw::GameObject* chestGo = tw::GameObject::Create("Chest", root->GetTransform());
    SetLayer(*chestGo, kObjectLayer);
    auto* chest = chestGo->AddComponent<TreasureChestGenerator>();
    chest->TreasureChestPrefabName = kLockedChest;
    chest->ItemSpawn = ChestLoot({{kWood, 4, 9}, {kIronOre, 2, 4}, {kGoldOre, 1, 3}});
    spawner->Group.push_back(tw::Ref<TreasureChestGenerator>(chest));
    spawner->OnAllMonsterDied.AddCall(chestGo, "Unlock");
    return root;
}

// Resource spawners around a pack that spawns at once; the group turns on two or three.
tw::GameObject* BuildSpawnerGroup() {
    tw::GameObject* root = tw::GameObject::CreateTemplate(kIslandSpawnerTemplateNames[3]);
    SetLayer(*root, kObjectLayer);
    auto* group = root->AddComponent<GeneratorPrefab>();
    group->ActiveMinCount = 2;
    group->ActiveMaxCount = 4;
    const Vector3 spots[] = {{3.0f, 0.0f, 0.0f}, {-2.0f, 0.0f, 2.5f}, {-1.5f, 0.0f, -3.0f}};
    for (size_t i = 0; i < std::size(spots); ++i) {
        tw::GameObject* member =
            tw::GameObject::Create("Resource" + std::to_string(i), root->GetTransform());
        member->GetTransform()->SetLocalPosition(spots[i]);
        AddResourceSpawner(*member);
    }
    tw::GameObject* pack = tw::GameObject::Create("Pack", root->GetTransform());
    SetLayer(*pack, kMonsterLayer);
    auto* spawner = pack->AddComponent<MonsterGenerator>();
    // Outside the draw: a group member of weight 0 is always on.
    spawner->Probability = 0;
    spawner->TotalMin = 2;
    spawner->TotalMax = 4;
    return root;
}

}  // namespace

void RegisterIslandSpawnerTemplates() {
    constexpr TemplateLibrary::Builder kBuilders[] = {&BuildMonsterSpawner, &BuildResourceSpawner,
                                                      &BuildChestSpawner, &BuildSpawnerGroup};
    static_assert(std::size(kBuilders) == kIslandSpawnerTemplateNames.size());
    for (size_t i = 0; i < kIslandSpawnerTemplateNames.size(); ++i) {
        if (!TemplateLibrary::Contains(kIslandSpawnerTemplateNames[i]))
            TemplateLibrary::Register(kIslandSpawnerTemplateNames[i], kBuilders[i]);
    }
}

}  // namespace Game::Tidewend
