#pragma once

#include "engine/core/Object.h"

namespace Skerrow {

// Asset kinds the engine has no class for. Each is registered so that references to it
// resolve, and nothing loads one: a load of it gives null.
enum class UnloadableKind {
    Texture3D,
    Cubemap,
    RenderTexture,
    AnimationClip,
    AnimatorOverrideController,
    AudioMixer,
    Shader,
    ShaderVariantCollection,
    Flare,
    PhysicMaterial,
    PhysicsMaterial2D,
    Font,
    AvatarMask,
};

template <UnloadableKind K>
class UnloadableAsset final : public tw::Object {
  public:
    UnloadableAsset() = default;
};

}  // namespace Skerrow
