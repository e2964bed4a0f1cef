#include "engine/render/MaterialAsset.h"

#include "engine/resources/Resources.h"

namespace tw {

Material* MaterialAsset::GetMaterial() {
    // Later edits to Shader or MainColor do not reach a material already made.
    if (Material* made = mMaterial.Get())
        return made;
    Material* made = Material::Create(Shader, GetName());
    made->SetMainColor(MainColor);
    mMaterial = made;
    return made;
}

Material* MaterialAsset::Resolve(std::string_view rPath, const char* rShader, Color rColor) {
    if (auto* asset = Resources::Load<MaterialAsset>(rPath))
        return asset->GetMaterial();
    const std::string path(rPath);
    // The last path segment becomes the name: "sea/Deep" gives "Deep".
    const size_t slash = path.find_last_of('/');
    Material* made =
        Material::Create(rShader, slash == std::string::npos ? path : path.substr(slash + 1));
    made->SetMainColor(rColor);
    return made;
}

}  // namespace tw
