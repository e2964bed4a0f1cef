/*
 * Keeps an image fitted around a text. Start finds the parts and takes the text's scale, and
 * Update then measures the text each frame but resizes the image only when the measure differs
 * from the last one. The stored measure leaves out sizeOffset, so a change to the offset alone
 * needs a call to Refresh.
 */
#include "game/ui/widgets/UIImageFitterText.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/ImageFit.h"

namespace Game::Tidewend {

namespace {

// Gives the words for the error message in Start, which asks to check whether the text or the
// image is null.
const char* IsNull(const void* p) {
    return p == nullptr ? "True" : "False";
}

}  // namespace

void UIImageFitterText::Start() {
    if (!image)
        image = GetGameObject()->GetComponent<tw::ui::Image>();
    if (!targetText)
        targetText = GetGameObject()->GetComponentInChildren<tw::ui::Text>();
    tw::ui::Image* img = image.Get();
    tw::ui::Text* text = targetText.Get();
    if (img == nullptr || text == nullptr) {
        tw::Log::Error(tw::Format("请检查，目标Text是否为null：{0},目标Image是否为null:{1}",
                                  IsNull(text), IsNull(img)));
    }
    // Start goes on with whichever part was found; Update does nothing until both the text and the
    // image's rect are there.
    if (img != nullptr)
        imageRectTrans = tw::ui::RectTransform::Of(img->GetGameObject());
    if (text == nullptr)
        return;
    if (tw::ui::RectTransform* rect = tw::ui::RectTransform::Of(text->GetGameObject())) {
        const tw::Vector3 scale = rect->GetLocalScale();
        // Taken once, so a later change of the text's scale has no effect until textScale is set
        // again. The value authored in the field is replaced here.
        textScale = {scale.x, scale.y};
    }
    if (useSuggestTextSetting) {
        text->SetAlignment(tw::TextAnchor::MiddleCenter);
        text->SetHorizontalOverflow(tw::HorizontalWrapMode::Overflow);
        text->SetVerticalOverflow(tw::VerticalWrapMode::Overflow);
    }
    Refresh();
}

void UIImageFitterText::Update() {
    if (!targetText || !imageRectTrans)
        return;
    if (ImageFitChanged(GetTextPreferredSize(), lastTextSize))
        Refresh();
}

void UIImageFitterText::Refresh() {
    const tw::Vector2 size = GetTextPreferredSize();
    UpdateImageSize(size, sizeOffset);
    lastTextSize = size;
}

// The preferred size does not include the object's own scale, so it is multiplied in: a text of
// 100 by 20 at scale 0.5 measures 50 by 10.
tw::Vector2 UIImageFitterText::GetTextPreferredSize() {
    tw::ui::Text* text = targetText.Get();
    if (text == nullptr)
        return {};
    tw::Vector2 size{text->PreferredWidth(), text->PreferredHeight()};
    if (useTextScale)
        size = {size.x * textScale.x, size.y * textScale.y};
    return size;
}

void UIImageFitterText::UpdateImageSize(tw::Vector2 rSize, tw::Vector2 rOffset) {
    FitImageSize(imageRectTrans.Get(), rSize, rOffset);
}

}  // namespace Game::Tidewend
