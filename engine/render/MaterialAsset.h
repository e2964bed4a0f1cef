#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/resources/DataAsset.h"

namespace tw {

// A material authored as data: a shader name and a main colour, read from a JSON file
// of the resource folder ({"$type": "Engine.MaterialAsset", "Shader": ..., "Color": ...}).
class MaterialAsset : public DataAsset {
  public:
    std::string Shader = Shaders::kStandard;
    Color MainColor{1.0f, 1.0f, 1.0f, 1.0f};

    // The material of this asset, made on first use and shared after.
    Material* GetMaterial();

    // The material of the asset at rPath; without one (a resource folder that lacks it),
    // a new material of the given shader and colour.
    static Material* Resolve(std::string_view rPath, const char* rShader, Color rColor);

  private:
    Ref<Material> mMaterial;
};

}  // namespace tw
