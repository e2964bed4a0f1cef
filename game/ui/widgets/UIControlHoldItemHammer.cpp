/*
 * Connects the hammer's extra buttons to the building module and shows or hides two of them as
 * needed. The constructor registers the three handlers by name; two reach the building editor, and
 * the third broadcasts through the event hub. The list button is decided at each spawn, the
 * dismantle button at each Update.
 */
#include "game/ui/widgets/UIControlHoldItemHammer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/building/GameBuildingEditor.h"
#include "game/building/MBuilding.h"
#include "game/hub/GameEvent.h"
#include "game/player/MPlayer.h"

namespace Game::Tidewend {

namespace {

// Zero means no held piece, which is also the answer without a player module.
int32_t QuickBuildingItem() {
    MPlayer* player = MPlayer::GInstance.Get();
    return player != nullptr ? player->QuickBuildingItem : 0;
}

// Update calls this every frame, so the object is touched only when its state differs.
void Show(tw::ui::Button* rButton, bool bShown) {
    if (rButton != nullptr && rButton->GetGameObject()->ActiveSelf() != bShown)
        rButton->GetGameObject()->SetActive(bShown);
}

}  // namespace

UIControlHoldItemHammer::UIControlHoldItemHammer() {
    // The clicks find their handler by these strings, so a changed name must change on the sending
    // side too.
    AnswerMessage("OnOpenBuilding", [this] { OnOpenBuilding(); });
    AnswerMessage("OnRotation", [this] { OnRotation(); });
    AnswerMessage("OnRecoveryAimBuilding", [this] { OnRecoveryAimBuilding(); });
}

// Null when the module or its editor is absent; the editor stays owned by the module.
GameBuildingEditor* UIControlHoldItemHammer::Editor() {
    MBuilding* building = MBuilding::GInstance.Get();
    return building != nullptr ? building->BuildingEditor.get() : nullptr;
}

void UIControlHoldItemHammer::OnOpenBuilding() {
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastSwitchBuildingUI();
}

void UIControlHoldItemHammer::OnRotation() {
    if (GameBuildingEditor* editor = Editor())
        editor->DoRotation();
}

void UIControlHoldItemHammer::OnRecoveryAimBuilding() {
    if (GameBuildingEditor* editor = Editor())
        editor->DoRecoveryAimBuilding();
}

void UIControlHoldItemHammer::OnSpawn() {
    UIControlHoldItem::OnSpawn();
    Show(BtnOpenBuilding.Get(), QuickBuildingItem() == 0);
}

void UIControlHoldItemHammer::Update() {
    GameBuildingEditor* editor = Editor();
    // The null test has to precede IsAimBuilding, and a held piece hides the button whatever is
    // aimed at.
    Show(BtnRecoveryAimBuilding.Get(),
         QuickBuildingItem() == 0 && editor != nullptr && editor->IsAimBuilding());
}

}  // namespace Game::Tidewend
