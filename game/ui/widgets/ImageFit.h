#pragma once

#include "engine/core/Math.h"

namespace tw::ui {
class RectTransform;
}

namespace Game::Tidewend {

// The rect's size becomes rSize plus rOffset on every side.
void FitImageSize(tw::ui::RectTransform* rRect, tw::Vector2 rSize, tw::Vector2 rOffset);
// Sizes closer than this (squared) count as unchanged.
bool ImageFitChanged(tw::Vector2 rMeasured, tw::Vector2 rLast);

}  // namespace Game::Tidewend
