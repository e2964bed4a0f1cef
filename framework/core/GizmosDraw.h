#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/core/EGizmosType.h"
#include "framework/core/EGizmosWireMode.h"
#include "framework/core/IGizmosValue.h"

namespace tw {
class Transform;
}

namespace Skerrow {

// How an object's editor gizmo is drawn: plain authored data.
class GizmosDraw {
  public:
    EGizmosWireMode WireMode = EGizmosWireMode::None;
    tw::Color Color = tw::Color::White();
    tw::Vector3 Offset = tw::Vector3::Zero();
    EGizmosType Type = EGizmosType::Cube;
    bool ZTest = false;
    tw::Vector3 Size = tw::Vector3::One();
    float Radius = 1.0f;
    // The mesh asset; typed as a plain engine object until meshes exist.
    tw::Ref<tw::Object> Mesh;
    int SubMeshIndex = 0;
    std::string Icon;
    bool AllocScale = false;
    tw::Ref<IGizmosValue> Value;

    // The supplied value wins when there is one.
    tw::Vector3 SizeValue() const;
    float RediusValue() const;

    // Which parameters the editor shows.
    bool IsVisibleCubeParams() const { return Type == EGizmosType::Cube && !Value; }
    bool IsVisibleSphereParams() const { return Type == EGizmosType::Sphere && !Value; }
    bool IsVisibleMeshParams() const { return Type == EGizmosType::Mesh; }
    bool IsVisibleIconParams() const { return Type == EGizmosType::Icon; }

    // Gizmos are drawn by the editor only; the running game draws none, so this does nothing.
    void OnDraw(const tw::Transform& rTransform) const;
};

}  // namespace Skerrow
