#pragma once

namespace tw {
// Lets asset bundles hold materials, meshes and PNG textures.
void RegisterRenderBundleReaders();
}  // namespace tw
