/*
 * Fills in the hooks that the base spawner leaves open: the chest spawners in Group follow its
 * spawn and removal, and each monster's row is a random normal one from the game tables. A null
 * row makes the base skip that monster.
 */
#include "game/world/MonsterGenerator.h"

#include "engine/core/GameObject.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/world/TreasureChestGenerator.h"

namespace Game::Tidewend {

void MonsterGenerator::SpawnChests() {
    for (const tw::Ref<TreasureChestGenerator>& member : Group) {
        TreasureChestGenerator* chest = member.Get();
        if (chest == nullptr)
            continue;
        // Without AllowGroup the chest gets no OnSpawn and is only switched inactive.
        if (AllowGroup)
            chest->OnSpawn();
        chest->GetGameObject()->SetActive(AllowGroup);
    }
}

void MonsterGenerator::ChestsDied() {
    for (const tw::Ref<TreasureChestGenerator>& member : Group) {
        if (TreasureChestGenerator* chest = member.Get())
            chest->OnDied();
    }
}

DataMonster* MonsterGenerator::NextMonsterRow() {
    GameSetting* setting = GameSetting::Instance();
    GameData* tables = setting != nullptr ? setting->DataTable.get() : nullptr;
    return tables != nullptr ? tables->RandomMonsterNormal() : nullptr;
}

}  // namespace Game::Tidewend
