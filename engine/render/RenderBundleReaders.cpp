/*
 * Turns the raw bytes of bundle entries into materials, meshes and textures.
 * RegisterRenderBundleReaders ties one reader function to each entry kind. Each reader parses its
 * bytes, creates the object and returns it in the shared field of the result; on bad data it logs
 * through Fail with the bundle and path and returns the result without an object. The binary
 * helpers do no bounds checks, so ReadMesh compares the counts with the entry's size before it
 * reads any arrays.
 */
#include "engine/render/RenderBundleReaders.h"

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/AssetBundle.h"
#include "engine/serialize/JsonValue.h"

namespace tw {

namespace {

void Fail(const AssetBundleSource& rSource, std::string_view rWhy) {
    Log::Error(
        Format("AssetBundle {0}: {1}: {2}", rSource.bundle.BundleName(), rSource.path, rWhy));
}

uint32_t U32(std::string_view rBytes, size_t nAt) {
    uint32_t v = 0;
    // Lowest byte first, whatever the machine's own order: the bytes 1, 2, 0, 0 give 513. The step
    // through uint8_t stops a byte of 128 or more from being sign-extended over the higher bits.
    for (size_t i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<uint8_t>(rBytes[nAt + i])) << (8 * i);
    return v;
}

float F32(std::string_view rBytes, size_t nAt) {
    // Reinterprets the 32 bits as a float; it does not convert the integer's value.
    return std::bit_cast<float>(U32(rBytes, nAt));
}

float Channel(const JsonValue& rColor, const char* rName, float fDefault) {
    const JsonValue* v = rColor.Find(rName);
    // A channel that is missing or not a number takes the default, so a partly written colour
    // still loads.
    return v && v->IsNumber() ? static_cast<float>(v->GetDouble()) : fDefault;
}

AssetBundleMade ReadMaterial(const AssetBundleSource& rSource) {
    AssetBundleMade made;
    JsonValue root;
    std::string error;
    if (!JsonValue::Parse(rSource.bytes, root, &error) || !root.IsObject()) {
        // Parsing can succeed on a value that is not an object; the parser then has no message, so
        // one is given here.
        Fail(rSource, error.empty() ? "a material must be a JSON object" : error);
        return made;
    }
    std::string shader = Shaders::kStandard;
    if (const JsonValue* s = root.Find("Shader"); s && s->IsString())
        shader = s->GetString();
    Material* material = Material::Create(shader);
    if (const JsonValue* c = root.Find("Color"); c && c->IsObject()) {
        material->SetMainColor(Color{Channel(*c, "r", 1.0f), Channel(*c, "g", 1.0f),
                                     Channel(*c, "b", 1.0f), Channel(*c, "a", 1.0f)});
    }
    if (const JsonValue* t = root.Find("MainTex"))
        material->SetTexture("_MainTex",
                             dynamic_cast<Texture2D*>(AssetBundle::ReadReference(*t).Get()));
    made.shared = material;
    return made;
}

AssetBundleMade ReadMesh(const AssetBundleSource& rSource) {
    AssetBundleMade made;
    std::string_view b = rSource.bytes;
    if (b.size() < 9) {
        Fail(rSource, "the mesh header runs past the end");
        return made;
    }
    // Held in 64 bits so that the size sum below cannot overflow, even with both counts at their
    // 32-bit maximum.
    const uint64_t vertices = U32(b, 0), indices = U32(b, 4);
    const auto flags = static_cast<uint8_t>(b[8]);
    // The position always takes 12 bytes; bit 0 of the flags adds a normal (12) and bit 1 texture
    // coordinates (8).
    const uint64_t perVertex = 12 + ((flags & 1) ? 12 : 0) + ((flags & 2) ? 8 : 0);
    // The entry must be used up exactly: 3 vertices with both flags and 3 indices need 9 + 3 * 32
    // + 12 = 117 bytes. Checking first also means a false count is refused before any array is
    // sized from it. Unknown flag bits are refused because their data would shift everything after
    // it.
    if ((flags & ~3u) != 0 || 9 + vertices * perVertex + indices * 4 != b.size() ||
        indices % 3 != 0) {
        Fail(rSource, "the mesh counts do not match its bytes");
        return made;
    }
    size_t at = 9;
    // Shares the read position with the code below, so the arrays must be read in stored order:
    // positions, normals, texture coordinates, indices.
    auto readVectors3 = [&](std::vector<Vector3>& rOut) {
        rOut.resize(vertices);
        for (Vector3& v : rOut) {
            v = Vector3{F32(b, at), F32(b, at + 4), F32(b, at + 8)};
            at += 12;
        }
    };
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> triangles(indices);
    readVectors3(positions);
    if (flags & 1)
        readVectors3(normals);
    if (flags & 2) {
        uvs.resize(vertices);
        for (Vector2& uv : uvs) {
            uv = Vector2{F32(b, at), F32(b, at + 4)};
            at += 8;
        }
    }
    for (uint32_t& i : triangles) {
        i = U32(b, at);
        at += 4;
    }
    Mesh* mesh = Mesh::Create();
    if (vertices > 65535)
        mesh->SetIndexFormat(IndexFormat::UInt32);
    mesh->SetVertices(std::move(positions));
    // Without its flag this array is empty; no normals are computed in its place.
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(0, std::move(uvs));
    if (!mesh->SetTriangles(std::move(triangles))) {
        // The mesh already exists at this point, so it is destroyed rather than left behind half
        // filled.
        Object::DestroyImmediate(mesh);
        Fail(rSource, "the mesh's triangles are invalid");
        return made;
    }
    mesh->RecalculateBounds();
    made.shared = mesh;
    return made;
}

AssetBundleMade ReadTexture(const AssetBundleSource& rSource) {
    AssetBundleMade made;
    Image image;
    std::string error;
    if (!Image::DecodePng(rSource.bytes, image, error)) {
        Fail(rSource, error);
        return made;
    }
    Texture2D* texture = Texture2D::Create(image.width, image.height, TextureFormat::RGBA32, false);
    if (!texture)
        return made;
    // Pictures store the top row first; textures the bottom row.
    std::vector<uint8_t> rows(image.rgba.size());
    const size_t stride = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        // Row 0 of a texture 4 high comes from picture row 3. The casts to size_t keep the byte
        // offsets from overflowing int on large pictures.
        std::memcpy(rows.data() + static_cast<size_t>(y) * stride,
                    image.rgba.data() + static_cast<size_t>(image.height - 1 - y) * stride, stride);
    }
    texture->SetPixels32(rows);
    texture->Apply(false);
    made.shared = texture;
    return made;
}

}  // namespace

void RegisterRenderBundleReaders() {
    AssetBundle::SetKindReader(AssetBundleEntryKind::Material, ReadMaterial);
    AssetBundle::SetKindReader(AssetBundleEntryKind::Mesh, ReadMesh);
    AssetBundle::SetKindReader(AssetBundleEntryKind::Texture, ReadTexture);
}

}  // namespace tw
