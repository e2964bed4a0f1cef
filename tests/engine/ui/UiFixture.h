#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tw::ui {

// A headless application on a manual clock with one overlay canvas on a 1280 x 720 screen.
class UiFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::Reset();
        Input::Reset();
        clock = std::make_shared<ManualTimeSource>();
        app = std::make_unique<Application>(AppOptions{}, clock);
        root = RectTransform::Create("Canvas");
        canvas = root->GetGameObject()->AddComponent<Canvas>();
    }
    void TearDown() override {
        app.reset();
        Screen::Reset();
        Input::Reset();
    }

    // A widget of `size` at `position` from the lower left corner of `parent`.
    RectTransform* Widget(const std::string& name, RectTransform* parent, Vector2 position,
                          Vector2 size) {
        RectTransform* rt = RectTransform::Create(name, parent);
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition(position);
        rt->SetSizeDelta(size);
        return rt;
    }

    // One frame after `seconds` of real time.
    void Step(double seconds = 1.0 / 60.0) {
        clock->Advance(seconds);
        app->Frame();
    }

    std::shared_ptr<ManualTimeSource> clock;
    std::unique_ptr<Application> app;
    RectTransform* root = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace tw::ui
