/*
 * Fills an item panel with the lines of one slot and, for equipment, a second list with the lines
 * of the worn item it would be compared with. Refresh always renews the first list, then decides
 * whether there is something to compare and shows or hides the second plane to match. The lines
 * are kept in members because the lists are given pointers to them.
 */
#include "game/ui/widgets/UIItemInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"

#include "game/data/DataItemEquip.h"
#include "game/player/MPlayer.h"

namespace Game::Tidewend {

void UIItemInfo::Awake() {
    tw::GameObject* equip = EquipPlane.Get();
    if (EquipList.List.Get() == nullptr && equip != nullptr)
        EquipList.List = equip->GetComponentInChildren<tw::ui::ScrollRect>(true);
    if (CurrentList.List.Get() == nullptr) {
        // The first scroll view outside the equipment plane is taken, so that the two lists do not
        // end up sharing one view.
        for (tw::ui::ScrollRect* view :
             GetGameObject()->GetComponentsInChildren<tw::ui::ScrollRect>(true)) {
            if (equip == nullptr || !view->GetTransform()->IsChildOf(equip->GetTransform())) {
                CurrentList.List = view;
                break;
            }
        }
    }
    for (LineList* list : {&CurrentList, &EquipList}) {
        if (list->PrefabName.empty())
            list->PrefabName = UIPropertiesInfoItem::kTemplateName;
    }
}

void UIItemInfo::Refresh(ItemSlot* rSlot) {
    // With no slot or no list the panel keeps what it showed before.
    if (rSlot == nullptr || CurrentList.List.Get() == nullptr)
        return;
    CurrentList.Clear();
    mCurrentLines = rSlot->ToInfoTextList();
    CurrentList.UpdateList(&mCurrentLines);
    const DataItemEquip* equip = rSlot->Equip();
    if (equip == nullptr) {
        ShowEquipPlane(false);
        return;
    }
    const MPlayer* player = MPlayer::Instance();
    // A tool is compared only while the player holds something.
    if (rSlot->Tool() != nullptr && (player == nullptr || player->HoldSlot == nullptr)) {
        ShowEquipPlane(false);
        return;
    }
    ItemSlot* worn = nullptr;
    if (player != nullptr) {
        for (const auto& slot : player->EquipSlotList) {
            // The shown slot itself is skipped, so a worn item is not compared with itself.
            if (slot.get() == rSlot || slot->IsEmpty())
                continue;
            const DataItemEquip* other = slot->Equip();
            // Items compete when their Pair values are equal; the first such worn item in list
            // order is used.
            if (other != nullptr && other->Pair == equip->Pair) {
                worn = slot.get();
                break;
            }
        }
    }
    ShowEquipPlane(worn != nullptr);
    EquipList.Clear();
    mEquipLines.clear();
    if (worn == nullptr)
        return;
    mEquipLines = worn->ToInfoTextList();
    EquipList.UpdateList(&mEquipLines);
}

void UIItemInfo::ShowEquipPlane(bool bShown) {
    // SetActive is called only on a real change, and a panel without the plane is left alone.
    if (tw::GameObject* plane = EquipPlane.Get(); plane && plane->ActiveSelf() != bShown)
        plane->SetActive(bShown);
}

}  // namespace Game::Tidewend
