/*
 * Fills a list entry from an Item: its id finds the table row that gives the name, and
 * NameDisplayType decides what is written beside that name.
 */
#include "game/ui/widgets/UIListItem_Item.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "game/data/DataItem.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/player/MPlayer.h"
#include "game/ui/widgets/ItemIcon.h"

namespace Game::Tidewend {

void UIListItem_Item::Refresh() {
    if (Data == nullptr)
        return;
    GameData* tables = GameSetting::Tables();
    const DataItem* row = tables ? tables->GetDataItemFromItemId(Data->Id) : nullptr;
    // An id without a row returns before anything is written, so the entry keeps its previous icon
    // and text.
    if (row == nullptr)
        return;
    if (tw::ui::Image* icon = Icon.Get())
        icon->SetSprite(ItemIcon::Find(Data->Id));
    tw::ui::Text* name = Name.Get();
    if (name == nullptr)
        return;
    switch (NameDisplayType) {
        case ENameDisplayType::Name:
            name->SetText(row->Name);
            break;
        case ENameDisplayType::NameAndCount:
            name->SetText(tw::Format("{0} x{1}", row->Name, Data->Count));
            break;
        // The shown amount is capped at the requirement: for a Count of 5, having 7 reads "5/5" in
        // green and having 2 reads "2/5" in red. Without a player it counts as 0.
        case ENameDisplayType::NameAndRequire: {
            const MPlayer* player = MPlayer::Instance();
            const int32_t have = player ? player->GetItemCount(Data->Id, false) : 0;
            name->SetText(tw::Format("{0}\n<color={1}>{2}/{3}</color>", row->Name,
                                     have < Data->Count ? "red" : "green",
                                     std::min(have, Data->Count), Data->Count));
            break;
        }
    }
}

}  // namespace Game::Tidewend
