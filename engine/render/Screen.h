#pragma once

namespace tw {

// The size of what is drawn on, in pixels: the window's drawable area, or 1280 x 720
// when there is no window.
class Screen {
  public:
    static int Width();
    static int Height();
    // Sizes below 1 are taken as 1.
    static void SetSize(int width, int height);
    static bool IsFullScreen();
    static void SetFullScreenState(bool fullScreen);
    static void Reset();
};

}  // namespace tw
