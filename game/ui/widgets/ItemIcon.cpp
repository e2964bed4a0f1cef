/*
 * Goes from item id to table row to registered sprite, and gives null when the tables, the row or
 * the icon path is missing.
 */
#include "game/ui/widgets/ItemIcon.h"

#include "engine/ui/SpriteRegistry.h"
#include "game/data/DataItem.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"

namespace Game::Tidewend {

tw::Sprite* ItemIcon::Find(int32_t nItemId) {
    GameData* tables = GameSetting::Tables();
    const DataItem* row = tables ? tables->GetDataItemFromItemId(nItemId) : nullptr;
    if (row == nullptr || row->Icon.empty())
        return nullptr;
    return tw::SpriteRegistry::Find(row->Icon);
}

}  // namespace Game::Tidewend
