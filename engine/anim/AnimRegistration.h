#pragma once

namespace tw {

// The animation classes and records for the type registry (assets, templates and saved
// fields name them).
void RegisterAnimTypes();

}  // namespace tw
