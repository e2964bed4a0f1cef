#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/AssetBundle.h"

namespace tw {

// Writes asset bundles in the layout AssetBundle opens (tools and tests).
class AssetBundleBuilder {
  public:
    explicit AssetBundleBuilder(std::string rBundleName);

    // False with an error line for an empty or over-long path, or one added already.
    bool Add(std::string rPath, AssetBundleEntryKind rKind, std::string rBytes);
    size_t Count() const { return mEntries.size(); }

    std::string Build() const;
    // Through a temporary file and a rename: the old file or the new one, never a cut one.
    bool WriteFile(const std::string& rPath, std::string& rError) const;

    // Mesh bytes: vertex count, index count, flags (1 normals, 2 texture coordinates), then
    // positions, normals, coordinates as little-endian floats and 32-bit indices.
    static std::string MeshBytes(const std::vector<Vector3>& rVertices,
                                 const std::vector<Vector3>& rNormals,
                                 const std::vector<Vector2>& rUVs,
                                 const std::vector<uint32_t>& rIndices);
    // Clip bytes: frequency, sample count, then 16-bit mono samples.
    static std::string ClipBytes(int nFrequency, const std::vector<int16_t>& rSamples);

  private:
    struct Entry {
        std::string path;
        AssetBundleEntryKind kind;
        std::string bytes;
    };
    std::string mBundleName;
    std::vector<Entry> mEntries;
};

}  // namespace tw
