/*
 * Plays ClickSfx through the event hub when the button on the same object is clicked. Start finds
 * the button and keeps the listener's token, which OnDestroy needs to remove it.
 */
#include "game/ui/widgets/ButtonClickSound.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/hub/GameEvent.h"
#include "game/sound/AudioClipLibrary.h"

namespace Game::Tidewend {

void ButtonClickSound::Start() {
    if (!ClickSfx)
        ClickSfx = AudioClipLibrary::Find("Click");
    mSelfBtn = GetGameObject()->GetComponent<tw::ui::Button>();
    if (tw::ui::Button* button = mSelfBtn.Get()) {
        // The listener looks the component up through a reference at each click instead of
        // capturing a bare pointer.
        tw::Ref<ButtonClickSound> self(this);
        mListener = button->OnClick().AddListener([self]() {
            if (ButtonClickSound* sound = self.Get())
                sound->OnBtnClick();
        });
    }
}

void ButtonClickSound::OnDestroy() {
    if (tw::ui::Button* button = mSelfBtn.Get(); button != nullptr && mListener != 0)
        button->OnClick().RemoveListener(mListener);
    mListener = 0;
}

void ButtonClickSound::OnBtnClick() {
    if (GameEvent* events = GameEvent::Instance())
        events->DoPlaySfx(ClickSfx.Get());
}

}  // namespace Game::Tidewend
