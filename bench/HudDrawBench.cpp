// The HUD and a 60-slot pack list drawn at 1280 x 720 on the software renderer through SDL's
// offscreen driver (goal: under 3 ms a frame in under 20 draw calls). Each iteration paints
// the interface's draw list and draws it, waiting for the renderer to finish; the time is
// wall-clock, since the renderer's own threads do the filling.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "SlotListScene.h"
#include "engine/app/Window.h"
#include "engine/render/Screen.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UIRenderer.h"
#include "game/ui/IconSprites.h"

namespace {

using namespace Game::Tidewend;
using Game::Tidewend::Bench::SlotListScene;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

tw::ui::RectTransform* Box(tw::ui::RectTransform* rParent, const std::string& rName,
                           tw::Vector2 rAnchor, tw::Vector2 rAt, tw::Vector2 rSize) {
    tw::ui::RectTransform* rect = tw::ui::RectTransform::Create(rName, rParent);
    rect->SetAnchors(rAnchor, rAnchor);
    rect->SetPivot(rAnchor);
    rect->SetAnchoredPosition(rAt);
    rect->SetSizeDelta(rSize);
    return rect;
}

tw::ui::Image* Picture(tw::ui::RectTransform* rRect, const char* rSprite, tw::Color rColor) {
    auto* image = rRect->GetGameObject()->AddComponent<tw::ui::Image>();
    image->SetSprite(rSprite ? tw::SpriteRegistry::Find(rSprite) : nullptr);
    image->SetColor(rColor);
    return image;
}

tw::ui::Text* Words(tw::ui::RectTransform* rRect, const char* rText, int nSize) {
    auto* text = rRect->GetGameObject()->AddComponent<tw::ui::Text>();
    text->SetFontSize(nSize);
    text->SetText(rText);
    return text;
}

// The main screen's HUD as the player sees it in the pack: health bar, area name and tip,
// the round menu buttons with labels and red dots, the joystick, the centre dot and the
// quick bar of six slot views bound to the first six slots.
void BuildHud(SlotListScene& rScene) {
    tw::ui::RectTransform* hud = Box(rScene.Root, "Hud", {0, 0}, {0, 0}, {0, 0});
    hud->SetAnchors({0, 0}, {1, 1});
    hud->SetAsFirstSibling();
    tw::ui::RectTransform* health = Box(hud, "Health", {0, 1}, {20, -20}, {300, 36});
    Picture(health, "ui_panel_dark", tw::Color(1, 1, 1, 1));
    Picture(Box(health, "Fill", {0, 0}, {4, 4}, {292, 28}), "ui_white",
            tw::Color(0.8f, 0.1f, 0.1f));
    Words(Box(health, "Value", {0, 0}, {110, 4}, {120, 28}), "100/100", 22);
    Words(Box(hud, "Area", {0.5f, 1}, {0, -16}, {240, 40}), "无尽之海", 30);
    Words(Box(hud, "Tips", {0.5f, 1}, {0, -60}, {400, 30}), "按住拾取漂浮的物资", 20);
    const char* labels[] = {"背包", "制作", "技能", "任务", "商店", "设置"};
    for (int i = 0; i < 6; ++i) {
        tw::ui::RectTransform* button =
            Box(hud, labels[i], {1, 1}, {-20, -20 - 96.0f * i}, {84, 84});
        Picture(button, "ui_circle", tw::Color(0, 0, 0, 0.45f));
        Words(Box(button, "Label", {0.5f, 0.5f}, {0, 0}, {60, 30}), labels[i], 22);
        Picture(Box(button, "Dot", {1, 1}, {0, 0}, {18, 18}), "ui_red_dot", tw::Color(1, 1, 1));
    }
    tw::ui::RectTransform* stick = Box(hud, "Joystick", {0, 0}, {60, 60}, {200, 200});
    Picture(stick, "ui_circle", tw::Color(1, 1, 1, 0.25f));
    Picture(Box(stick, "Knob", {0.5f, 0.5f}, {0, 0}, {80, 80}), "ui_circle", tw::Color(1, 1, 1));
    Picture(Box(hud, "Dot", {0.5f, 0.5f}, {0, 0}, {8, 8}), "ui_circle", tw::Color(1, 1, 1));
    for (size_t i = 0; i < 6; ++i) {
        auto* view = rScene.Map->TAlloc<UIItemSlot>(UIItemSlot::kTemplateName);
        if (view == nullptr)
            continue;
        auto* rect = view->GetGameObject()->GetComponent<tw::ui::RectTransform>();
        rect->SetParent(hud, false);
        rect->SetAnchors({0.5f, 0}, {0.5f, 0});
        rect->SetPivot({0.5f, 0});
        rect->SetAnchoredPosition({-260.0f + 104.0f * static_cast<float>(i), 12});
        view->SetData(rScene.Slots[i].get(), false);
    }
}

// The pack's list in a masked view over the middle of the screen, ten slots a row; the
// rows below its lower edge are clipped.
void PlaceList(SlotListScene& rScene) {
    tw::ui::RectTransform* view = rScene.View;
    view->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    view->SetSizeDelta({1060, 430});
    view->SetAnchoredPosition({0, 40});
    // The list lies on its panel's backdrop, which belongs to the panel, not to the list: the
    // mask only clips.
    Picture(view, "ui_panel", tw::Color(1, 1, 1, 1));
    view->GetGameObject()->AddComponent<tw::ui::Mask>()->SetShowMaskGraphic(false);
    tw::ui::RectTransform* content = rScene.Content;
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    auto* grid = content->GetGameObject()->AddComponent<tw::ui::GridLayoutGroup>();
    grid->SetCellSize({96, 96});
    grid->SetSpacing({8, 8});
    grid->SetConstraint(tw::ui::GridConstraint::FixedColumnCount, 10);
    content->GetGameObject()->AddComponent<tw::ui::ContentSizeFitter>()->SetVerticalFit(
        tw::ui::FitMode::PreferredSize);
}

void BM_HudAndSixtySlotListDrawn(benchmark::State& state) {
    setenv("LP_NUM_THREADS", "8", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SlotListScene scene;
    tw::WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.hidden = true;
    std::string error;
    std::unique_ptr<tw::Window> window = tw::Window::Open(settings, error);
    std::unique_ptr<tw::UIRenderer> renderer = window ? tw::UIRenderer::Create(error) : nullptr;
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    tw::Screen::SetSize(kWidth, kHeight);
    // Item icons drawn as the game draws them at start-up, then the pack listed again.
    for (DataItem& row : scene.Setting->DataTable->ItemTable)
        row.Icon = "Icon/Item" + std::to_string(row.Id);
    RegisterIconSprites(*scene.Setting->DataTable, *scene.Setting);
    BuildHud(scene);
    PlaceList(scene);
    scene.List.UpdateList(&scene.Slots);
    // The icon loads complete in later frames.
    for (int i = 0; i < 5; ++i)
        scene.Frame();
    tw::UIDrawList list;
    const bool draw = state.range(0) != 0;
    for (auto _ : state) {
        glClearColor(0.1f, 0.3f, 0.45f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        if (draw) {
            tw::ui::UIPainter::Paint(list);
            renderer->Draw(list, kWidth, kHeight);
        }
        glFinish();
    }
    state.counters["draw_calls"] = renderer->Stats().drawCalls;
    state.counters["quads"] = renderer->Stats().quads;
    renderer.reset();
    window.reset();
}
// Argument 0 only clears and waits: the floor of a frame on this renderer.
BENCHMARK(BM_HudAndSixtySlotListDrawn)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("drawn")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
