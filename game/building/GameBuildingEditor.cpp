/*
 * Turns the player's building item into a ghost, a yes-or-no answer and a placed piece. The item
 * id lives on the player and is read afresh by each lookup, so the setters write it there and then
 * refresh the ghost. CanBuilding judges the recipe and the net limit; DoBuilding takes the payment
 * and hands the ghost's place to MBuilding. DoBuilding does not look at the net limit, so
 * CanBuilding has to be asked first.
 */
#include "game/building/GameBuildingEditor.h"

#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Transform.h"
#include "game/building/Building.h"
#include "game/building/GameBuildingManager.h"
#include "game/building/MBuilding.h"
#include "game/data/DataItem.h"
#include "game/data/DataItemBuilding.h"
#include "game/data/DataItemCraft.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/player/MPlayer.h"
#include "game/pool/PrefabMap.h"

namespace Game::Tidewend {

namespace {

// Null when the settings, the tables or the row are absent, so callers test one pointer.
DataItemCraft* CraftOf(int32_t nItemId) {
    GameSetting* setting = GameSetting::Instance();
    GameData* tables = setting != nullptr ? setting->DataTable.get() : nullptr;
    return tables != nullptr ? tables->GetDataItemCraftFromItemId(nItemId) : nullptr;
}

std::string ItemName(int32_t nItemId) {
    GameSetting* setting = GameSetting::Instance();
    GameData* tables = setting != nullptr ? setting->DataTable.get() : nullptr;
    const DataItem* row = tables != nullptr ? tables->GetDataItemFromItemId(nItemId) : nullptr;
    return row != nullptr ? row->Name : std::string();
}

}  // namespace

GameBuildingEditor::GameBuildingEditor(GameBuildingManager* rManager) : BuildingEditor(rManager) {}

int32_t GameBuildingEditor::CurrentBuildingItemId() const {
    const MPlayer* player = MPlayer::Instance();
    return player != nullptr ? player->CurrentBuildingItem() : 0;
}

void GameBuildingEditor::SetCurrentBuildingItemId(int32_t nItemId) {
    if (MPlayer* player = MPlayer::Instance())
        player->SetCurrentBuildingItem(nItemId);
    // The refresh comes after the write, since the ghost's row is looked up from the id stored on
    // the player.
    RefreshBuilding();
}

int32_t GameBuildingEditor::QuickBuildingItem() const {
    const MPlayer* player = MPlayer::Instance();
    return player != nullptr ? player->QuickBuildingItem : 0;
}

void GameBuildingEditor::SetQuickBuildingItem(int32_t nItemId) {
    if (MPlayer* player = MPlayer::Instance())
        player->QuickBuildingItem = nItemId;
    RefreshBuilding();
}

DataItemBuilding* GameBuildingEditor::CurrentBuildingItem() {
    GameSetting* setting = GameSetting::Instance();
    if (setting == nullptr)
        return nullptr;
    return setting->RefDataItemBuilding(mCurrentBuildingItem, CurrentBuildingItemId());
}

Building* GameBuildingEditor::AllocBuilding() {
    const DataItemBuilding* row = CurrentBuildingItem();
    PrefabMap* map = PrefabMap::Instance();
    if (row == nullptr || map == nullptr)
        return nullptr;
    return map->TAlloc<Building>(row->SpawnPrefab);
}

void GameBuildingEditor::FreeBuilding(Building& rBuilding) {
    if (PrefabMap* map = PrefabMap::Instance())
        map->TFree(&rBuilding);
}

bool GameBuildingEditor::CanBuilding() {
    const DataItemBuilding* row = CurrentBuildingItem();
    if (row == nullptr)
        return false;
    const DataItemCraft* craft = CraftOf(row->Id);
    if (craft == nullptr)
        return false;
    MPlayer* player = MPlayer::Instance();
    if (player == nullptr)
        return false;
    GameEvent* events = GameEvent::Instance();
    // A held piece is already paid, so its recipe is not asked for; the net limit further down
    // still applies to it.
    if (!HasQuickBuildingItem()) {
        // A recipe that cannot be had counts as an empty list here; DoBuilding refuses it when it
        // comes to paying.
        const std::vector<Item> require =
            MBuildingState::GetCreateCraftRequire(row->Id).value_or(std::vector<Item>{});
        if (!player->IsContain(require)) {
            if (events != nullptr)
                events->BroadcastTips("建造【" + ItemName(row->Id) + "】所需要的道具数量不足");
            return false;
        }
    }
    if (craft->Id == kShoujiwangItemId) {
        const MBuilding* building = MBuilding::Instance();
        const int32_t count =
            building != nullptr ? building->CalcBuildingNumFromItemId(kShoujiwangItemId) : 0;
        // Without player properties the limit is 0, which refuses even the first net. With a limit
        // of 2 and two nets on the ship, 2 >= 2 refuses the third and the tip ends in 2/2.
        const int32_t limit = player->Properties ? player->Properties->Shoujiwang : 0;
        if (count >= limit) {
            if (events != nullptr)
                events->BroadcastMainTips(
                    tw::Format("已经达到【{0}】建造数量上限{1}/{2}", craft->Name, count, limit));
            return false;
        }
    }
    return true;
}

void GameBuildingEditor::DoBuilding() {
    const DataItemBuilding* row = CurrentBuildingItem();
    const Building* ghost = CurrentBuildingObject.Get();
    MBuilding* building = MBuilding::Instance();
    MPlayer* player = MPlayer::Instance();
    // These are checked before the payment, so a missing module or ghost costs the player nothing.
    if (row == nullptr || ghost == nullptr || building == nullptr || player == nullptr)
        return;
    // Read once, so that payment and statistics treat the piece alike even if placing it changes
    // the held item.
    const bool quick = HasQuickBuildingItem();
    if (!quick) {
        const std::optional<std::vector<Item>> require =
            MBuildingState::GetCreateCraftRequire(row->Id);
        // Paid whole or not at all: an unpaid piece is not placed.
        if (!require || !player->RemoveItem(*require, false))
            return;
    }
    // The local position is what the building state stores, as pieces are parented to the manager.
    building->DoBuilding(*row, ghost->GetTransform()->GetLocalPosition(), ghost->Rotation);
    GameSetting* setting = GameSetting::Instance();
    if (setting != nullptr && setting->Sfx.BuildRaft)
        setting->Sfx.BuildRaft->Play();
    if (!quick) {
        if (GameEvent* events = GameEvent::Instance())
            events->BroadcastStatBuildingShip();
    }
}

}  // namespace Game::Tidewend
