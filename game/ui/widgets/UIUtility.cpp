/*
 * Loads texts and sprites for widgets in coroutines that run on the shared CoroutineManager. A
 * routine keeps its widget as a tw::Ref across the wait and looks it up again afterwards, so a
 * result for a destroyed widget is dropped.
 */
#include "game/ui/widgets/UIUtility.h"

#include <memory>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/core/CoroutineManager.h"

namespace Game::Tidewend {

void UIUtility::LoadTextAsync(tw::ui::Text* rText, std::string rResourcePath) {
    Skerrow::CoroutineManager::Start(HandleLoadTextAsync(rText, std::move(rResourcePath)));
}

void UIUtility::LoadSpriteAsync(tw::ui::Image* rImage, std::string rResourcePath) {
    Skerrow::CoroutineManager::Start(HandleLoadSpriteAsync(rImage, std::move(rResourcePath)));
}

// The path is taken by value because the coroutine outlives its caller's arguments; it is still
// read for the error message after the wait.
tw::Routine UIUtility::HandleLoadTextAsync(tw::ui::Text* rText, std::string rResourcePath) {
    // The widget may be destroyed while the load runs; the handle then reads absent.
    tw::Ref<tw::ui::Text> text(rText);
    if (!text)
        co_return;
    std::shared_ptr<tw::ResourceRequest> request =
        tw::Resources::LoadAsync(rResourcePath, tw::TypeOf<tw::TextAsset>());
    co_await request;
    tw::ui::Text* widget = text.Get();
    if (widget == nullptr)
        co_return;
    // The cast gives null both for a missing asset and for one of another type, so the two end in
    // the same error and empty text.
    auto* asset = dynamic_cast<tw::TextAsset*>(request->Asset());
    if (asset == nullptr) {
        tw::Log::Error(tw::Format("UIUtility: no text resource at \"{0}\"", rResourcePath));
        widget->SetText(std::string());
        co_return;
    }
    widget->SetText(asset->Text());
}

tw::Routine UIUtility::HandleLoadSpriteAsync(tw::ui::Image* rImage, std::string rResourcePath) {
    tw::Ref<tw::ui::Image> image(rImage);
    if (!image)
        co_return;
    std::shared_ptr<tw::ResourceRequest> request =
        tw::Resources::LoadAsync(rResourcePath, tw::TypeOf<tw::Sprite>());
    co_await request;
    // A failed load also gives null here, which clears the sprite without a log entry.
    if (tw::ui::Image* widget = image.Get())
        widget->SetSprite(dynamic_cast<tw::Sprite*>(request->Asset()));
}

}  // namespace Game::Tidewend
