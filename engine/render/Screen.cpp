/*
 * Keeps the drawing size and the full-screen flag as plain process-wide values; the setters only
 * store, and nothing here resizes a window.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace tw {

namespace {
constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
int gWidth = kDefaultWidth;
int gHeight = kDefaultHeight;
bool gFullScreen = false;
}  // namespace

int Screen::Width() {
    return gWidth;
}

int Screen::Height() {
    return gHeight;
}

void Screen::SetSize(int width, int height) {
    // Both sides stay at 1 or more, so 0 x 0 reads back as 1 x 1.
    gWidth = std::max(width, 1);
    gHeight = std::max(height, 1);
}

bool Screen::IsFullScreen() {
    return gFullScreen;
}

void Screen::SetFullScreenState(bool fullScreen) {
    gFullScreen = fullScreen;
}

void Screen::Reset() {
    gWidth = kDefaultWidth;
    gHeight = kDefaultHeight;
    gFullScreen = false;
}

}  // namespace tw
