/*
 * Stores a material's shader name, property values and keywords, and counts changes in a version
 * number. The value setters raise the version on each call, even for an equal value, while the
 * transparency and keyword setters return early when nothing would change. Getters return a
 * neutral value for a name that was never set, without adding an entry.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <memory>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture2D.h"

namespace tw {

namespace {
bool KnownShader(std::string_view name) {
    return name == Shaders::kStandard || name == Shaders::kUnlit || name == Shaders::kWater;
}
}  // namespace

Material* Material::Create(std::string shader, std::string name) {
    if (!KnownShader(shader)) {
        Log::Error(Format("Material '{0}': there is no shader \"{1}\"; it draws as {2}", name,
                          shader, Shaders::kStandard));
    }
    // The constructor is private, which rules out std::make_unique; the asset store takes
    // ownership and the caller gets a plain pointer.
    auto* m = RenderAssets::Adopt(std::unique_ptr<Material>(new Material()));
    m->SetName(std::move(name));
    m->mShader = std::move(shader);
    // Without this entry the main colour would read as Color::Clear(), the result for a missing
    // name.
    m->mColors["_Color"] = Color::White();
    return m;
}

// Textures are shared with the source, not duplicated, while the other values are independent
// copies. The copy's version starts at 1 again, so versions of two different materials cannot be
// compared. A new member that should survive cloning has to be added here.
Material* Material::Clone(const Material& source) {
    auto* m = RenderAssets::Adopt(std::unique_ptr<Material>(new Material()));
    m->SetName(source.GetName());
    m->mShader = source.mShader;
    m->mColors = source.mColors;
    m->mFloats = source.mFloats;
    m->mVectors = source.mVectors;
    m->mTextures = source.mTextures;
    m->mKeywords = source.mKeywords;
    m->mTransparent = source.mTransparent;
    return m;
}

void Material::SetColor(std::string_view name, Color value) {
    // Indexing needs a std::string key, whereas the getters can search with the string_view
    // directly because the maps compare with std::less<>.
    mColors[std::string(name)] = value;
    ++mVersion;
}

Color Material::GetColor(std::string_view name) const {
    auto it = mColors.find(name);
    return it == mColors.end() ? Color::Clear() : it->second;
}

void Material::SetFloat(std::string_view name, float value) {
    mFloats[std::string(name)] = value;
    ++mVersion;
}

float Material::GetFloat(std::string_view name) const {
    auto it = mFloats.find(name);
    return it == mFloats.end() ? 0.0f : it->second;
}

// Tells a float that was set to 0 from one never set, which GetFloat cannot do.
bool Material::HasFloat(std::string_view name) const {
    return mFloats.find(name) != mFloats.end();
}

void Material::SetTransparent(bool transparent) {
    if (mTransparent == transparent)
        return;
    mTransparent = transparent;
    ++mVersion;
}

void Material::SetVector(std::string_view name, Vector4 value) {
    mVectors[std::string(name)] = value;
    ++mVersion;
}

Vector4 Material::GetVector(std::string_view name) const {
    auto it = mVectors.find(name);
    return it == mVectors.end() ? Vector4() : it->second;
}

void Material::SetTexture(std::string_view name, Texture2D* texture) {
    mTextures[std::string(name)] = Ref<Texture2D>(texture);
    ++mVersion;
}

Texture2D* Material::GetTexture(std::string_view name) const {
    auto it = mTextures.find(name);
    return it == mTextures.end() ? nullptr : it->second.Get();
}

void Material::EnableKeyword(std::string_view keyword) {
    // Keeps each keyword in the list once, so a single erase in DisableKeyword is enough to turn
    // it off.
    if (IsKeywordEnabled(keyword))
        return;
    mKeywords.emplace_back(keyword);
    ++mVersion;
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = std::find(mKeywords.begin(), mKeywords.end(), keyword);
    if (it == mKeywords.end())
        return;
    mKeywords.erase(it);
    ++mVersion;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(mKeywords.begin(), mKeywords.end(), keyword) != mKeywords.end();
}

}  // namespace tw
