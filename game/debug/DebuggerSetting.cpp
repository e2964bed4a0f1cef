/*
 * Carries out the developer operations on the current player, taking the inputs from the fields of
 * the setting. Each operation fetches the player first, the two that grant items and recipes also
 * need the data tables, and a missing one ends the operation before anything is changed. Items go
 * in through the player's AddItem, while recipes and perk points are written straight into the
 * player's state.
 */
#include "game/debug/DebuggerSetting.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/core/Module.h"
#include "game/data/GameSetting.h"
#include "game/hub/IPlayerModel.h"
#include "game/items/Item.h"
#include "game/loot/ItemDropGenerator.h"
#include "game/stats/StatMath.h"

namespace Game::Tidewend {

namespace {

// Logs the missing player but still returns null, so each caller has to test the result itself.
IPlayerModel* RequirePlayer(const char* operation) {
    IPlayerModel* player = IPlayerModel::Current();
    if (!player)
        tw::Log::Warning(std::string("DebuggerSetting.") + operation + "：玩家尚未创建，未执行");
    return player;
}

}  // namespace

void DebuggerSetting::DoGenItem() {
    IPlayerModel* player = RequirePlayer("DoGenItem");
    GameData* tables = GameSetting::Tables();
    if (!player || !tables)
        return;
    for (int32_t id : GenItemIds) {
        Item item(id, GenItemCount);
        if (tables->GetDataItemEquipFromItemId(id)) {
            item.UpdateLv(GenItemEquipLv, GenItemEquipLvRate);
            for (int32_t fxId : GenItemEquipFXIds) {
                if (DataFX* row = tables->GetDataFXFromId(fxId))
                    item.AddFXBehavior(ItemDropGenerator::CreateFX(row));
            }
        }
        player->AddItem(item, false);
    }
}

void DebuggerSetting::Debug_UnlockAll() {
    IPlayerModel* player = RequirePlayer("Debug_UnlockAll");
    GameData* tables = GameSetting::Tables();
    if (!player || !tables)
        return;
    // A reference to the player's own list, so each push_back unlocks at once; the search keeps a
    // second run from entering an id twice.
    std::vector<int32_t>& unlocked = player->GetUnlockCraftItems();
    for (const DataItemCraft& craft : tables->CraftTable) {
        if (std::find(unlocked.begin(), unlocked.end(), craft.Id) == unlocked.end())
            unlocked.push_back(craft.Id);
    }
    // Runs after the loop above, so that every type filters against the complete unlock list.
    for (DataCraftType& type : tables->CraftTypeTable)
        type.RefreshFilterdHandCraftItemList(*tables, unlocked);
    if (Skerrow::Module* module = player->GetModule())
        module->SetDirty();
}

void DebuggerSetting::DoAddPlayerPerk() {
    IPlayerModel* player = RequirePlayer("DoAddPlayerPerk");
    if (!player)
        return;
    player->SetPlayerPerk(StatMath::Add(player->GetPlayerPerk(), PlayerPerk));
}

}  // namespace Game::Tidewend
