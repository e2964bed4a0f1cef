#pragma once

#include "engine/core/Math.h"

namespace Skerrow {

// Cuts strips off a rectangle (x, y, width, height); rRect keeps the rest.
class RectExtension {
  public:
    // Left: the strip keeps x and the rest moves right. Right: the strip ends where the
    // rectangle ends. Either way the rest becomes fWidth + fPadding narrower.
    static tw::Rect SplitByWidth(tw::Rect& rRect, bool isLeft, float fWidth, float fPadding);
    // Top: the strip keeps y and the rest moves down. Bottom: the strip ends where the
    // rectangle ends. Either way the rest becomes fHeight + fPadding lower.
    static tw::Rect SplitByHeight(tw::Rect& rRect, bool isTop, float fHeight, float fPadding);
};

}  // namespace Skerrow
