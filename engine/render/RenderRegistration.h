#pragma once

namespace tw {

// The render classes for the type registry (scenes and templates name them).
void RegisterRenderTypes();

}  // namespace tw
