#pragma once

namespace tw {

// The navigation classes for the type registry (templates name them).
void RegisterNavTypes();

}  // namespace tw
