#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "game/islandgen/EProcessType.h"
#include "game/islandgen/HightMapGenerator.h"
#include "game/islandgen/HightMapSetting.h"
#include "game/islandgen/InspectorContextMenu.h"

namespace Skerrow::WorldGenerator {

// Previews a height map in a material: one generator per process type, made on first use.
// There is no editor: OnValidate is the change notification and DoGeneratorHightMap the
// inspector action; both are public for callers and tests.
class HightMapGeneratorDebug : public Game::Tidewend::InspectorContextMenu {
  public:
    static constexpr int32_t kProcessTypes = 2;

    HightMapSetting Setting;
    int32_t Size = 256;
    int32_t Seed = 0;
    tw::Vector2 Offset;
    EProcessType Type = EProcessType::CPU;
    tw::Ref<tw::Material> DebugMaterial;
    bool AutoUpdate = false;
    tw::Ref<tw::ComputeShader> CSHightMap;

    // Sizes below 1 become 1; with AutoUpdate the map is generated again.
    void OnValidate();
    void DoGeneratorHightMap();

    // The generator of the chosen type (null until first used) and the preview.
    HightMapGenerator* Generator(EProcessType type) const;
    tw::Texture2D* TargetTexture() const { return mTargetTexture.Get(); }

  private:
    // Brings the chosen generator and the preview to Size; returns the generator.
    HightMapGenerator* RefreshSize();

    tw::Ref<tw::Texture2D> mTargetTexture;
    std::array<std::unique_ptr<HightMapGenerator>, kProcessTypes> mHightMapGenerator;
};

}  // namespace Skerrow::WorldGenerator
