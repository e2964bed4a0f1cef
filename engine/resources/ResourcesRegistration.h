#pragma once

namespace tw {
// Registers the resource folder's classes with the type registry.
void RegisterResourceTypes();
}  // namespace tw
