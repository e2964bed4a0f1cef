/*
 * Keeps an image fitted around another rectangle, by the same steps as the text fitter but
 * measuring the target's size. The image can be found on the own object, while the target must be
 * assigned before Start, as there is no search for it. The size is compared each frame and the
 * image changed only on a difference.
 */
#include "game/ui/widgets/UIImageFitterTrans.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/ImageFit.h"

namespace Game::Tidewend {

namespace {

const char* IsNull(const void* p) {
    return p == nullptr ? "True" : "False";
}

}  // namespace

void UIImageFitterTrans::Start() {
    if (!image)
        image = GetGameObject()->GetComponent<tw::ui::Image>();
    tw::ui::Image* img = image.Get();
    tw::ui::RectTransform* target = targetTrans.Get();
    if (img == nullptr || target == nullptr) {
        tw::Log::Error(tw::Format("请检查，目标Trans是否为null：{0},目标Image是否为null:{1}",
                                  IsNull(target), IsNull(img)));
    }
    if (img != nullptr)
        imageRectTrans = tw::ui::RectTransform::Of(img->GetGameObject());
    if (target == nullptr)
        return;
    const tw::Vector3 scale = target->GetLocalScale();
    // Read only here: scaling the target later, as an animation might, does not resize the image.
    transScale = {scale.x, scale.y};
    Refresh();
}

void UIImageFitterTrans::Update() {
    if (!targetTrans || !imageRectTrans)
        return;
    if (ImageFitChanged(GetTransSize(), lastTransSize))
        Refresh();
}

void UIImageFitterTrans::Refresh() {
    const tw::Vector2 size = GetTransSize();
    UpdateImageSize(size, sizeOffset);
    // Stored without the offset, since Update compares it with a bare measure; with the offset in
    // it, the two would differ whenever the offset is not zero.
    lastTransSize = size;
}

tw::Vector2 UIImageFitterTrans::GetTransSize() {
    tw::ui::RectTransform* target = targetTrans.Get();
    if (target == nullptr)
        return {};
    tw::Vector2 size = target->GetSize();
    // A target of 200 by 80 at scale 0.5 counts as 100 by 40; with useTransScale off it counts as
    // 200 by 80.
    if (useTransScale)
        size = {size.x * transScale.x, size.y * transScale.y};
    return size;
}

void UIImageFitterTrans::UpdateImageSize(tw::Vector2 rSize, tw::Vector2 rOffset) {
    FitImageSize(imageRectTrans.Get(), rSize, rOffset);
}

}  // namespace Game::Tidewend
