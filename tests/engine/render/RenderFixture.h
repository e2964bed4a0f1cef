/*
 * Gives each render test its own application on a clock that moves when the test says so. Screen
 * and environment settings outlive an application, so they are reset both before and after a test.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/Screen.h"

namespace tw::testing {

// A fresh engine per test on a manual clock, with the render state back at its defaults.
class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app = std::make_unique<Application>(AppOptions{}, clock);
        Screen::Reset();
        RenderEnvironment::Reset();
    }
    void TearDown() override {
        // The application goes first, so that its scene is gone before the render assets it used
        // are cleared.
        app.reset();
        RenderAssets::Clear();
        Screen::Reset();
        RenderEnvironment::Reset();
    }
    // Moves the clock before running one frame, so the frame sees the time that has passed.
    void Step(double seconds) {
        clock->Advance(seconds);
        app->Frame();
    }

    std::shared_ptr<ManualTimeSource> clock = std::make_shared<ManualTimeSource>();
    std::unique_ptr<Application> app;
    LogCapture log;
};

}  // namespace tw::testing
