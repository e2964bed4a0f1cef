#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw {

class Texture2D;

// The shaders a material can name.
namespace Shaders {
inline constexpr const char* kStandard = "Standard";  // lit colour, optional main texture
inline constexpr const char* kUnlit = "Unlit";        // colour and texture, no light
inline constexpr const char* kWater = "Water";        // the sea (WaterSurface)
}  // namespace Shaders

// A shader with its property values and keywords. Properties are named as the shaders
// name them ("_Color", "_MainTex", ...); a property never set reads its default.
class Material final : public Object {
  public:
    // An unknown shader name is kept (drawn with the standard shader) and logged.
    static Material* Create(std::string shader = Shaders::kStandard, std::string name = "Material");
    // A copy with the same shader, values and keywords.
    static Material* Clone(const Material& source);

    const std::string& ShaderName() const { return mShader; }

    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    Vector4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, Texture2D* texture);
    Texture2D* GetTexture(std::string_view name) const;
    bool HasFloat(std::string_view name) const;

    // Translucent: drawn after the opaque pass, back to front, blended by the colour's
    // alpha and without writing depth.
    bool IsTransparent() const { return mTransparent; }
    void SetTransparent(bool transparent);

    // Shortcuts for "_Color" and "_MainTex".
    Color GetMainColor() const { return GetColor("_Color"); }
    void SetMainColor(Color c) { SetColor("_Color", c); }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& Keywords() const { return mKeywords; }

    const std::map<std::string, Color, std::less<>>& Colors() const { return mColors; }
    const std::map<std::string, float, std::less<>>& Floats() const { return mFloats; }
    const std::map<std::string, Vector4, std::less<>>& Vectors() const { return mVectors; }

    uint64_t Version() const { return mVersion; }

  private:
    Material() = default;

    std::string mShader;
    std::map<std::string, Color, std::less<>> mColors;
    std::map<std::string, float, std::less<>> mFloats;
    std::map<std::string, Vector4, std::less<>> mVectors;
    std::map<std::string, Ref<Texture2D>, std::less<>> mTextures;
    std::vector<std::string> mKeywords;
    bool mTransparent = false;
    uint64_t mVersion = 1;
};

}  // namespace tw
