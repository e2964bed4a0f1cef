/*
 * Ties a held building item to the building editor: switching in names the item and begins
 * building, holding feeds the aim to the editor, and switching out ends building and clears the
 * item. A use spends one piece only when the editor reports a placement. The editor is looked up
 * on each call and may be absent.
 */
#include "game/tools/IBBuilding.h"

#include <memory>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/building/GameBuildingEditor.h"
#include "game/building/MBuilding.h"
#include "game/data/GameSetting.h"
#include "game/player/MPlayer.h"

namespace Game::Tidewend {

namespace {

GameBuildingEditor* Editor() {
    MBuilding* building = MBuilding::GInstance.Get();
    return building != nullptr ? building->BuildingEditor.get() : nullptr;
}

// Without an editor the id is kept on the player instead, so the choice is not lost.
void SetQuickBuildingItem(int32_t nItemId) {
    if (GameBuildingEditor* editor = Editor())
        editor->SetQuickBuildingItem(nItemId);
    else if (MPlayer* player = HoldItemPlayer::Player())
        player->QuickBuildingItem = nItemId;
}

}  // namespace

void IBBuilding::OnInitialize(ItemSlot& rSlot) {
    IBHoldItem::OnInitialize(rSlot);
    GameSetting* setting = GameSetting::Instance();
    mDataTool = setting != nullptr ? setting->GetIBBuildingDataTool() : nullptr;
    // Without this row the base spawns no hand object, but the editor calls below do not depend on
    // it.
    if (mDataTool == nullptr)
        tw::Log::Error(tw::Format(
            "Item({0}) 使用【{1}】类型行为处理。但是GameSetting中未配置正确的[ToolTable]的ID",
            rSlot.ItemId, ClassName()));
}

void IBBuilding::Hold(const tw::Ray& rRay) {
    if (GameBuildingEditor* editor = Editor(); editor != nullptr && editor->IsBuilding())
        editor->DoTrackUpdate(rRay);
}

void IBBuilding::OnSwitchEnter() {
    IBHoldItem::OnSwitchEnter();
    // The item is named before building begins, so the editor starts with the right piece; 0
    // stands for none.
    SetQuickBuildingItem(mSlot != nullptr ? mSlot->ItemId : 0);
    if (GameBuildingEditor* editor = Editor())
        editor->BeginBuilding();
}

void IBBuilding::OnSwitchLeave() {
    IBHoldItem::OnSwitchLeave();
    if (GameBuildingEditor* editor = Editor())
        editor->EndBuilding();
    MPlayer* player = HoldItemPlayer::Player();
    if (player != nullptr) {
        // A placed last piece has already emptied the slot (count 0): nothing comes back.
        if (mSlot != nullptr && mSlot->Count == 1 && player->QuickBuildingItemFromQuickCreating)
            player->BreakUpCraftItem(mSlot);
        player->SetQuickBuildingItemFromQuickCreating(nullptr);
    }
    SetQuickBuildingItem(0);
}

void IBBuilding::Use(const tw::Ray& rUseRay) {
    // The base use comes first, so its animation plays whether or not a piece is placed.
    IBHoldItem::Use(rUseRay);
    GameBuildingEditor* editor = Editor();
    ItemSlot* slot = mSlot;
    // DoSpawn is tested last, so nothing is placed when there is no slot to take it from.
    if (editor == nullptr || slot == nullptr || !editor->DoSpawn())
        return;
    // Taking the last piece switches this behaviour out and drops it from the slot inside
    // this call: keep it alive to the end.
    std::shared_ptr<ItemBehavior> self = slot->Behavior;
    slot->AddCount(-1);
}

}  // namespace Game::Tidewend
