#pragma once

namespace Skerrow {
// Registers the asset-bundle classes (and what they build on).
void RegisterAssetTypes();
}  // namespace Skerrow
