/*
 * Draws one perk badge: selection mark, icon, name and a background that follows the player's
 * progress. Awake ties the button on the same object to OnClick, and OnFree strips the perk and
 * its subscribers so that the badge can be reused.
 */
#include "game/ui/panels/UIPlayerPerkItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/SpriteRegistry.h"
#include "game/player/MPlayer.h"

namespace Game::Tidewend {

void UIPlayerPerkItem::Awake() {
    if (auto* button = GetGameObject()->GetComponent<tw::ui::Button>())
        mClickToken = button->OnClick().AddListener([this] { OnClick(); });
}

void UIPlayerPerkItem::OnDestroy() {
    if (auto* button = GetGameObject()->GetComponent<tw::ui::Button>())
        button->OnClick().RemoveListener(mClickToken);
}

void UIPlayerPerkItem::OnFree() {
    Data = nullptr;
    OnSelect.Clear();
}

void UIPlayerPerkItem::Refresh() {
    // Done before the null check, so a badge without a perk still updates its mark.
    if (tw::ui::Image* selected = Selected.Get())
        selected->GetGameObject()->SetActive(IsSelected());
    if (Data == nullptr)
        return;
    if (tw::ui::Image* icon = Icon.Get())
        icon->SetSprite(Data->Icon.empty() ? nullptr : tw::SpriteRegistry::Find(Data->Icon));
    if (tw::ui::Text* name = Name.Get())
        name->SetText(Data->Name);
    MPlayer* player = MPlayer::Instance();
    if (player == nullptr)
        return;
    // Completed is tested first and so wins over the other two states.
    if (player->PlayerPerkIsCompleted(Data->Id))
        mState = EState::Completed;
    else if (player->PlayerPerkCanNextUnlock(Data->Id))
        mState = EState::CanNextUnlock;
    else
        mState = EState::Locked;
    tw::ui::Image* bg = BG.Get();
    if (bg == nullptr)
        return;
    // ImgCompleted alone decides between sprites and colours. Both arrays are indexed by mState,
    // so their order must follow EState's values.
    if (ImgCompleted.Get() != nullptr) {
        const tw::Ref<tw::Sprite>* sprites[] = {&ImgCompleted, &ImgCanNextUnlock, &ImgLocked};
        bg->SetSprite(sprites[static_cast<int>(mState)]->Get());
    } else {
        const tw::Color colours[] = {ColorCompleted, ColorCanNextUnlock, ColorLocked};
        bg->SetColor(colours[static_cast<int>(mState)]);
    }
}

}  // namespace Game::Tidewend
