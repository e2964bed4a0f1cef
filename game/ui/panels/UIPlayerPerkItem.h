#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/data/DataPlayerPerk.h"
#include "game/ui/widgets/TListItem.h"

namespace Game::Tidewend {

// A perk's round badge: its icon and name over a backdrop telling whether the perk is
// complete, can be unlocked next or is locked.
class UIPlayerPerkItem : public TListItem<UIPlayerPerkItem, DataPlayerPerk> {
  public:
    static constexpr const char* kTemplateName = "UIPlayerPerkItem";

    enum class EState { Completed, CanNextUnlock, Locked };

    tw::Ref<tw::ui::Image> BG;
    tw::Ref<tw::ui::Image> Icon;
    tw::Ref<tw::ui::Text> Name;
    tw::Ref<tw::ui::Image> Selected;
    // With ImgCompleted set the backdrop shows the sprites, else it is tinted.
    tw::Ref<tw::Sprite> ImgCompleted;
    tw::Ref<tw::Sprite> ImgCanNextUnlock;
    tw::Ref<tw::Sprite> ImgLocked;
    tw::Color ColorCompleted = tw::Color(0.35f, 0.85f, 0.4f, 1.0f);
    tw::Color ColorCanNextUnlock = tw::Color(0.95f, 0.8f, 0.25f, 1.0f);
    tw::Color ColorLocked = tw::Color(0.45f, 0.45f, 0.45f, 1.0f);

    void Refresh() override;
    EState State() const { return mState; }

    // Back in the pool the entry forgets its perk and whoever listened to its clicks.
    void OnFree() override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    EState mState = EState::Locked;
    int mClickToken = 0;
};

}  // namespace Game::Tidewend
