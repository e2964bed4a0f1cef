/*
 * Names four gizmo shapes, with explicit numbers from 0 to 3.
 */
#pragma once

namespace Skerrow {

enum class EGizmosType {
    Cube = 0,
    Sphere = 1,
    Mesh = 2,
    Icon = 3,
};

}  // namespace Skerrow
