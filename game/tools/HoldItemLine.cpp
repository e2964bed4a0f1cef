#include "game/tools/HoldItemLine.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Game::Tidewend {

namespace {

// Thinner than this reads as no line: the box keeps a sliver rather than a zero scale.
constexpr float kMinLength = 1e-3f;

}  // namespace

void HoldItemLine::Stretch() {
    const tw::Transform* from = From.Get();
    const tw::Transform* to = To.Get();
    if (from == nullptr || to == nullptr)
        return;
    const tw::Vector3 a = from->GetPosition();
    const tw::Vector3 b = to->GetPosition();
    const tw::Vector3 span = b - a;
    const float length = span.Magnitude();
    tw::Transform* t = GetTransform();
    t->SetPosition((a + b) * 0.5f);
    if (length > kMinLength)
        t->SetRotation(tw::Quaternion::LookRotation(span * (1.0f / length)));
    t->SetLocalScale({1.0f, 1.0f, length > kMinLength ? length : kMinLength});
}

void HoldItemLine::LateUpdate() {
    Stretch();
}

}  // namespace Game::Tidewend
