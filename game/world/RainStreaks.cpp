/*
 * Slides the first child down a little each frame, within one Spacing.
 */
#include "game/world/RainStreaks.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Game::Tidewend {

void RainStreaks::Update() {
    tw::Transform* transform = GetGameObject()->GetTransform();
    if (transform->ChildCount() == 0 || Spacing <= 0.0f)
        return;
    // With the defaults, an offset of 1.9 and a frame of 0.05 s give 2.5, which wraps to 0.5.
    mOffset = std::fmod(mOffset + tw::Time::DeltaTime() * FallSpeed, Spacing);
    transform->GetChild(0)->SetLocalPosition(tw::Vector3(0.0f, -mOffset, 0.0f));
}

}  // namespace Game::Tidewend
