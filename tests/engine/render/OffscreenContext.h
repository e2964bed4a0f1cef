#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Window.h"
#include "engine/render/Renderer.h"

namespace tw::testing {

// A hidden window on SDL's offscreen driver (no display needed) with a renderer.
struct OffscreenContext {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::string error;

    explicit OffscreenContext(int width = 1280, int height = 720) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowSettings s;
        s.width = width;
        s.height = height;
        s.hidden = true;
        window = Window::Open(s, error);
        if (window)
            renderer = Renderer::Create(error);
    }
    bool Ready() const { return renderer != nullptr; }
    int Width() const { return window->DrawableWidth(); }
    int Height() const { return window->DrawableHeight(); }
    ~OffscreenContext() {
        renderer.reset();
        window.reset();
    }
};

// Pictures go under the build folder, for people to look at.
inline std::string PicturePath(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(TW_BUILD_DIR) / "pictures";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

}  // namespace tw::testing
