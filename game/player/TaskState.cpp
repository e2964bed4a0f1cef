/*
 * Works out how far a task has come and whether it is done. The task's table row names a kind and
 * its parameters; GetTaskStatNum turns them into the number reached, GetTaskReqNum into the number
 * needed. IsCompleted compares the two and Desc prints them. Nothing is stored as progress here:
 * the figures are read afresh from the shared counters, or from the player for perk tasks. The two
 * switches must agree on what P0 and P1 mean for each kind.
 */
#include "game/player/TaskState.h"

#include <array>

#include "engine/core/Format.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/player/MPlayer.h"
#include "game/player/TaskStatData.h"

namespace Game::Tidewend {

namespace {

// Puts the ten parameter columns into one array, in order, so that the list kinds can loop over
// them.
std::array<int32_t, 10> ListParams(const DataTask& rData) {
    return {rData.P0, rData.P1, rData.P2, rData.P3, rData.P4,
            rData.P5, rData.P6, rData.P7, rData.P8, rData.P9};
}

}  // namespace

// Null when the settings or the tables are absent; the other methods then report 0, not completed
// or an empty text.
DataTask* TaskState::Data() {
    GameSetting* setting = GameSetting::Instance();
    GameData* tables = setting ? setting->DataTable.get() : nullptr;
    if (tables == nullptr)
        return nullptr;
    return tables->GetDataTaskFromIdRef(Id, mData);
}

int32_t TaskState::GetTaskStatNum() {
    const DataTask* data = Data();
    if (data == nullptr)
        return 0;
    // Perk tasks ask the player and not the counters, so they are handled before the StatData
    // check and work without it. The answer is 1 or 0, against a requirement of 1.
    if (data->Type == ETaskType::UnlockPerk) {
        MPlayer* player = MPlayer::Instance();
        return player != nullptr && player->PlayerPerkIsCompleted(data->P0) ? 1 : 0;
    }
    const TaskStatData* stat = StatData;
    if (stat == nullptr)
        return 0;
    // For the per-id kinds P0 is the id to look up; -1 there asks for the sum over all ids.
    switch (data->Type) {
        case ETaskType::IslandObjectRecv:
            return stat->GetIslandObjectRecvNum(data->P0);
        case ETaskType::IslandObjectRecvFood:
            return stat->GetIslandObjectRecvFoodNum(data->P0);
        case ETaskType::ItemRecv:
            return stat->GetItemRecvNum(data->P0);
        case ETaskType::FloatingRecv:
            return stat->GetFloatingNum(data->P0);
        case ETaskType::Felling:
            return stat->GetFellingNum(data->P0);
        case ETaskType::Mining:
            return stat->GetMiningNum(data->P0);
        case ETaskType::CraftItem:
            return stat->GetCraftItemNum(data->P0);
        // The two list kinds read the use counts of the listed items, not the craft counts.
        case ETaskType::CraftItemAnyOne:
            for (int32_t id : ListParams(*data)) {
                if (stat->GetItemUseNum(id) > 0)
                    return 1;
            }
            return 0;
        case ETaskType::CraftEquip:
            return stat->GetCraftEquipNum(data->P0);
        case ETaskType::CraftItemList: {
            // Counts the listed items that were used, not how often: with 11 used four times, 12
            // never and 13 once, the result is 2.
            int32_t used = 0;
            for (int32_t id : ListParams(*data)) {
                if (stat->GetItemUseNum(id) > 0)
                    ++used;
            }
            return used;
        }
        case ETaskType::UseItem:
            return stat->GetItemUseNum(data->P0);
        case ETaskType::EatFood:
            return stat->GetEatFoodNum(data->P0);
        case ETaskType::KillMonster:
            return stat->GetKillMstNum(data->P0);
        case ETaskType::OpenTreasureChest:
            return stat->OpenTreasureChestNum;
        case ETaskType::EquipMax:
            return stat->EquipMaxNum;
        case ETaskType::BuildingShip:
            return stat->BuildingNum;
        case ETaskType::LandingGrassland:
            return stat->LandingGrasslandNum;
        case ETaskType::LandingDarkForest:
            return stat->LandingDarkForestNum;
        case ETaskType::LandingSwamp:
            return stat->LandingSwampNum;
        case ETaskType::LandingSnowMountain:
            return stat->LandingSnowMountainNum;
        case ETaskType::LandingDesert:
            return stat->LandingDesertNum;
        // Already answered above; the case keeps the switch complete over the kinds.
        case ETaskType::UnlockPerk:
            break;
    }
    return 0;
}

int32_t TaskState::GetTaskReqNum() {
    const DataTask* data = Data();
    if (data == nullptr)
        return 0;
    switch (data->Type) {
        case ETaskType::UnlockPerk:
        case ETaskType::CraftItemAnyOne:
            return 1;
        // P0 is taken by the id in these kinds, so the needed amount is in P1. Kinds with a single
        // counter have no id and keep the amount in P0.
        case ETaskType::IslandObjectRecv:
        case ETaskType::IslandObjectRecvFood:
        case ETaskType::ItemRecv:
        case ETaskType::FloatingRecv:
        case ETaskType::Felling:
        case ETaskType::Mining:
        case ETaskType::CraftItem:
        case ETaskType::CraftEquip:
        case ETaskType::UseItem:
        case ETaskType::EatFood:
        case ETaskType::KillMonster:
            return data->P1;
        case ETaskType::CraftItemList: {
            // Empty columns do not count: 11, 12, 13 and seven zeros require 3, so the 2 used
            // items above are not yet enough.
            int32_t listed = 0;
            for (int32_t id : ListParams(*data)) {
                if (id > 0)
                    ++listed;
            }
            return listed;
        }
        case ETaskType::OpenTreasureChest:
        case ETaskType::EquipMax:
        case ETaskType::BuildingShip:
        case ETaskType::LandingGrassland:
        case ETaskType::LandingDarkForest:
        case ETaskType::LandingSwamp:
        case ETaskType::LandingSnowMountain:
        case ETaskType::LandingDesert:
            return data->P0;
    }
    return 0;
}

bool TaskState::IsCompleted() {
    // Without this check a missing row would pass as done, because both numbers would be 0 and 0
    // >= 0 holds.
    if (Data() == nullptr)
        return false;
    return GetTaskStatNum() >= GetTaskReqNum();
}

std::string TaskState::Desc() {
    const DataTask* data = Data();
    if (data == nullptr)
        return std::string();
    // Adds the progress to the row's text, such as " (2/3)". The reached number is not capped, so
    // 7 of 5 shows as " (7/5)".
    return data->Desc + tw::Format(" ({0}/{1})", GetTaskStatNum(), GetTaskReqNum());
}

}  // namespace Game::Tidewend
