/*
 * Computes a camera shake's offset from the game time passed since its start.
 */
#include "game/combat/Shock.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Game::Tidewend {

bool Shock::Update(float& StartTime, tw::Transform* rShockTransform) const {
    // Guards the division below; such a shake has nothing to play.
    if (!(TimeLength > 0.0f))
        return true;
    const float elapsed = tw::Time::GameTime() - StartTime;
    // A StartTime of 0 or less moves nothing, but the result still follows the elapsed time.
    if (StartTime > 0.0f && Curve.Length() > 0 && rShockTransform != nullptr) {
        // Past the end the curve is read at 1.
        const float t = tw::Mathf::Clamp01(elapsed / TimeLength);
        const float v = Curve.Evaluate(t) * Scale;
        rShockTransform->SetLocalPosition(tw::Vector3(v, v, 0.0f));
    }
    return elapsed > TimeLength;
}

}  // namespace Game::Tidewend
