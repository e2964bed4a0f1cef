/*
 * Draws each monster of the pack from the weighted MonsterSpawns list and looks its id up in the
 * game tables, while the bound chests follow the spawner's spawn and removal. Placing, loot and
 * clearing stay with the base.
 */
#include "game/world/MonsterSpawnGenerator.h"

#include "engine/core/GameObject.h"
#include "framework/core/ProbabilityGenerator.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/world/TreasureChestGenerator.h"

namespace Game::Tidewend {

void MonsterSpawnGenerator::OnMenuSpawnMonster() {
    // SpawnMonster returns at once while this flag is set; it also clears the old pack itself.
    mSpawnMonster = false;
    SpawnMonster();
}

void MonsterSpawnGenerator::OnMenuReSpawnMonster() {
    DoClearMonster();
    mSpawnMonster = false;
    SpawnMonster();
}

void MonsterSpawnGenerator::SpawnChests() {
    for (const tw::Ref<TreasureChestGenerator>& member : TreasureChest) {
        if (TreasureChestGenerator* chest = member.Get()) {
            chest->OnSpawn();
            chest->GetGameObject()->SetActive(true);
        }
    }
}

void MonsterSpawnGenerator::ChestsDied() {
    for (const tw::Ref<TreasureChestGenerator>& member : TreasureChest) {
        if (TreasureChestGenerator* chest = member.Get())
            chest->OnDied();
    }
}

DataMonster* MonsterSpawnGenerator::NextMonsterRow() {
    const MonsterSpawnData* entry = Skerrow::ProbabilityGenerator::DoGenerator(MonsterSpawns);
    // A null result makes the base skip this monster, so the pack shrinks instead of drawing
    // again.
    if (entry == nullptr)
        return nullptr;
    GameSetting* setting = GameSetting::Instance();
    GameData* tables = setting != nullptr ? setting->DataTable.get() : nullptr;
    return tables != nullptr ? tables->GetDataMonsterFromId(entry->MonsterId) : nullptr;
}

}  // namespace Game::Tidewend
