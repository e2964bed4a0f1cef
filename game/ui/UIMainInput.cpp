/*
 * Turns key presses into taps on the main screen's widgets and decides each frame whether the
 * mouse is in play mode. Start switches two global input settings and subscribes to the
 * blank-screen click; OnDestroy sets both back and drops the subscription. Update sets the mode
 * first, then handles Escape, then the mapped keys. The mRaising flag links Update to the event
 * handler, which would otherwise recapture the pointer on the very click that Escape raises.
 */
#include "game/ui/UIMainInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputAdapter.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Delegate.h"
#include "game/hub/GameEvent.h"
#include "game/ui/UIMain.h"
#include "game/ui/widgets/UIControlHoldItem.h"
#include "game/ui/widgets/UIControlHoldItemHammer.h"
#include "game/world/MWorld.h"

namespace Game::Tidewend {

namespace {

using ClickHandler = Skerrow::Delegate<void()>;

// The keys Update polls. Each also needs an answer in KeyWidget: a key added to just one of the
// two places does nothing when pressed.
constexpr tw::Key kKeys[] = {tw::Key::Num1, tw::Key::Num2, tw::Key::Num3, tw::Key::Num4,
                             tw::Key::Num5, tw::Key::Num6, tw::Key::Num7, tw::Key::Num8,
                             tw::Key::Tab,  tw::Key::C,    tw::Key::E,    tw::Key::R,
                             tw::Key::X,    tw::Key::B};

template <class T>
tw::ui::RectTransform* RectOf(const T* rPart) {
    return rPart ? rPart->GetGameObject()->template GetComponent<tw::ui::RectTransform>() : nullptr;
}

tw::ui::RectTransform* RectOf(const tw::GameObject* rObject) {
    return rObject ? rObject->GetComponent<tw::ui::RectTransform>() : nullptr;
}

tw::ui::RectTransform* HammerButton(const UIMain& rScreen, tw::Key nKey) {
    // The cast gives null when no control is up or it is not the hammer's, so R, X and B then
    // stand for nothing.
    auto* hammer = dynamic_cast<UIControlHoldItemHammer*>(rScreen.ControlHoldItem());
    if (hammer == nullptr)
        return nullptr;
    if (nKey == tw::Key::X)
        return RectOf(hammer->BtnRecoveryAimBuilding.Get());
    if (nKey == tw::Key::B)
        return RectOf(hammer->BtnOpenBuilding.Get());
    // R is what remains after X and B. Its button is found by child name, so renaming that child
    // leaves the key without a widget.
    tw::Transform* rotate = hammer->GetTransform()->Find("BtnRotation");
    return rotate ? rotate->GetGameObject()->GetComponent<tw::ui::RectTransform>() : nullptr;
}

}  // namespace

tw::ui::RectTransform* UIMainInput::KeyWidget(const UIMain& rScreen, tw::Key nKey) {
    // Relies on Num1 to Num8 having consecutive values: Num3 gives 2, the third quick item. Keys
    // outside that range go on to the switch.
    const int quick = static_cast<int>(nKey) - static_cast<int>(tw::Key::Num1);
    if (quick >= 0 && quick < 8) {
        if (quick >= static_cast<int>(rScreen.QuickItems.size()))
            return nullptr;
        return RectOf(rScreen.QuickItems[static_cast<size_t>(quick)].Get());
    }
    switch (nKey) {
        case tw::Key::Tab:
            return RectOf(rScreen.BtnOpenPack.Get());
        case tw::Key::C:
            return RectOf(rScreen.BtnOpenCraftList.Get());
        case tw::Key::E:
            return RectOf(rScreen.BtnRecv.Get());
        case tw::Key::R:
        case tw::Key::X:
        case tw::Key::B:
            return HammerButton(rScreen, nKey);
        default:
            return nullptr;
    }
}

void UIMainInput::Start() {
    mScreen = tw::Ref<UIMain>(GetGameObject()->GetComponent<UIMain>());
    // Both settings are static, so they outlive this component; OnDestroy sets them to true
    // whatever they were before.
    tw::InputAdapter::SetTouchFallback(false);
    tw::Input::SetClickResumesCapture(false);
    if (GameEvent* events = GameEvent::Instance()) {
        const ClickHandler handler(this, &UIMainInput::GameEvent_OnBlankScreenClick);
        // Removing an equal handler first keeps the subscription single if Start runs again.
        events->OnBlankScreenClick.Unsubscribe(handler);
        events->OnBlankScreenClick.Subscribe(handler);
        mSubscribed = true;
    }
}

void UIMainInput::OnDestroy() {
    if (mSubscribed) {
        if (GameEvent* events = GameEvent::GInstance.Get())
            events->OnBlankScreenClick.Unsubscribe(
                ClickHandler(this, &UIMainInput::GameEvent_OnBlankScreenClick));
    }
    tw::InputAdapter::SetTouchFallback(true);
    tw::Input::SetClickResumesCapture(true);
}

void UIMainInput::Update() {
    const MWorld* world = MWorld::Instance();
    // Set ahead of the text-field return, so the mode keeps following the world while the player
    // types. No world means no play mode.
    tw::Input::SetPlayMode(world != nullptr && world->AllowControl && world->AllowControlCamera);
    // A text field takes the keys as typing.
    if (tw::ui::InputField::Focused() != nullptr)
        return;
    if (tw::Input::GetKeyDown(tw::Key::Escape)) {
        // The flag is up just for the broadcast, which works as long as the handlers run before
        // that call returns.
        mRaising = true;
        if (GameEvent* events = GameEvent::Instance())
            events->BroadcastBlankScreenClick();
        mRaising = false;
    }
    const UIMain* screen = mScreen.Get();
    if (screen == nullptr)
        return;
    for (tw::Key key : kKeys) {
        if (!tw::Input::GetKeyDown(key))
            continue;
        if (tw::ui::RectTransform* widget = KeyWidget(*screen, key))
            tw::ui::EventSystem::TapCentre(widget);
    }
}

void UIMainInput::GameEvent_OnBlankScreenClick() {
    // Escape's own click leaves the pointer free.
    if (!mRaising)
        tw::Input::ResumeCapture();
}

}  // namespace Game::Tidewend
