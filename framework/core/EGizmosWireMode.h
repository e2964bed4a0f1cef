/*
 * Names three wire modes, with explicit numbers from 0 to 2.
 */
#pragma once

namespace Skerrow {

enum class EGizmosWireMode {
    None = 0,
    Wireframe = 1,
    All = 2,
};

}  // namespace Skerrow
