#pragma once

namespace Skerrow {
// Registers the asset-bundle classes (and what they build on).
void RegisterAssetTypes();
// The asset references and the asset classes they name (part of RegisterAssetTypes).
void RegisterAssetRefTypes();
}  // namespace Skerrow
