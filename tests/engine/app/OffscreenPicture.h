#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/WindowHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "tests/engine/prefs/TempFolder.h"

namespace tw::testing {

// A picture of the running scene drawn on SDL's offscreen driver (set for the life of the
// object) and kept as build/pictures/<name> for people to look at.
class OffscreenPicture {
  public:
    explicit OffscreenPicture(const std::string& rName)
        : mPath((std::filesystem::path(TW_BUILD_DIR) / "pictures" / rName).string()) {}

    const std::string& Path() const { return mPath; }

    // Opens a window on rApp, runs nFrames, saves the last one and closes the window; false
    // when there is no offscreen OpenGL here (nothing ran).
    bool Take(Application& rApp, int nFrames) {
        std::filesystem::create_directories(std::filesystem::path(mPath).parent_path());
        std::filesystem::remove(mPath);
        WindowHost host(rApp);
        ShowSettings show;
        show.screenshot = mPath;
        show.screenshotFrame = nFrames;
        show.openSoundDevice = false;
        if (host.Start(show) == ShowMode::Headless)
            return false;
        EXPECT_EQ(nFrames, rApp.Run(nFrames));
        return true;
    }
    // The saved picture.
    bool Read(Image& rImage, std::string& rError) const {
        return Image::ReadPng(mPath, rImage, rError);
    }

  private:
    test::ScopedEnv mDriver{"SDL_VIDEODRIVER", "offscreen"};
    std::string mPath;
};

// The scene's main camera on a new object "Eye" at rPosition.
inline Camera* AddMainCamera(const Vector3& rPosition, float fNear, float fFar) {
    GameObject* eye = GameObject::Create("Eye");
    eye->SetTag("MainCamera");
    eye->GetTransform()->SetPosition(rPosition);
    auto* camera = eye->AddComponent<Camera>();
    camera->SetClipPlanes(fNear, fFar);
    return camera;
}

}  // namespace tw::testing
