/*
 * Keeps a list of floating texts, each a copy of a template with its own start time, path and
 * life. AddText makes and places a copy, then Update moves every text along its path and destroys
 * it when its time is up. Positions are worked out from the start point each time rather than
 * added up, so the frame rate does not change the path. Start must have run before a text can be
 * added.
 */
#include "game/ui/widgets/UIEffectTextParent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

namespace Skerrow {

void UIEffectTextParent::Start() {
    // Start only forwards to this virtual hook; a derived class that overrides the hook must call
    // the base one, or Trans stays empty and AddText fails.
    OnStart();
}

void UIEffectTextParent::OnStart() {
    // The template is hidden, and a copy is switched on only once its text, colour and size are
    // set.
    if (tw::ui::Text* text = TextTemplate.Get())
        text->GetGameObject()->SetActive(false);
    Trans = tw::ui::RectTransform::Of(GetGameObject());
}

tw::ui::Text* UIEffectTextParent::AddText(tw::Vector3 rWorldPosition, const std::string& rText,
                                          float fDistance, float fKeepTime, tw::Color rColor,
                                          int nFontSize) {
    tw::ui::Text* text = TextTemplate.Get();
    tw::ui::RectTransform* trans = Trans.Get();
    if (text == nullptr || trans == nullptr) {
        tw::Log::Error("UIEffectTextParent: a text was added without a template or before start");
        return nullptr;
    }
    tw::GameObject* copy = tw::Instantiate(text->GetGameObject(), trans->GetTransform(), false);
    auto* ui = copy != nullptr ? copy->GetComponent<tw::ui::Text>() : nullptr;
    if (ui == nullptr)
        return nullptr;
    ui->SetText(rText);
    ui->SetColor(rColor);
    ui->SetFontSize(nFontSize);
    copy->SetActive(true);
    UIText entry;
    entry.UI = ui;
    entry.Distance = fDistance;
    entry.StartTime = tw::Time::RealtimeSinceStartup();
    entry.KeepTime = fKeepTime;
    entry.WorldPosition = rWorldPosition;
    mUITextList.push_back(entry);
    // Placed at once, so that the copy does not wait for the next Update at the template's
    // position.
    Place(entry, entry.StartTime);
    return ui;
}

void UIEffectTextParent::Place(const UIText& rText, float fNow) {
    tw::ui::Text* ui = rText.UI.Get();
    if (ui == nullptr)
        return;
    // Normalized, so the length of WorldMoveDirection does not matter and Distance alone sets how
    // far a text goes. With a start at 10 s, a keep time of 2 and a distance of 3, the time 11 s
    // gives t = 0.5 and a shift of 1.5.
    const tw::Vector3 direction = WorldMoveDirection.Normalized();
    // A keep time of 0 or less is over at once.
    const float t = rText.KeepTime > 0.0f
                        ? tw::Mathf::Clamp01((fNow - rText.StartTime) / rText.KeepTime)
                        : 1.0f;
    const tw::Vector3 position = rText.WorldPosition + direction * (t * rText.Distance);
    tw::ui::RectTransform* rect = tw::ui::RectTransform::Of(ui->GetGameObject());
    if (rect == nullptr)
        return;
    if (IsWroldPosition) {
        rect->SetAnchoredPosition3D(position);
        return;
    }
    tw::ui::RectTransform* trans = Trans.Get();
    const tw::Camera* camera = tw::Camera::Main();
    if (trans == nullptr || camera == nullptr)
        return;
    // Projected anew on each call, so a text stays at its world point while the camera moves.
    // Without a main camera it keeps its last place.
    const tw::Vector2 screen = tw::ui::RectTransformUtility::WorldToScreenPoint(camera, position);
    tw::Vector2 local;
    if (tw::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*trans, screen, nullptr,
                                                                         local))
        rect->SetAnchoredPosition(local);
}

void UIEffectTextParent::Update() {
    const float now = tw::Time::RealtimeSinceStartup();
    // The index moves on only when nothing was erased, because an erase shifts the next text into
    // the current place.
    for (size_t i = 0; i < mUITextList.size();) {
        const UIText& text = mUITextList[i];
        Place(text, now);
        if (now - text.StartTime >= text.KeepTime) {
            // The copy may already have been destroyed elsewhere; its record is still removed on
            // time.
            if (tw::ui::Text* ui = text.UI.Get())
                tw::Object::Destroy(ui->GetGameObject());
            mUITextList.erase(mUITextList.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void UIEffectTextParent::OnDestroy() {
    mUITextList.clear();
}

}  // namespace Skerrow
