/*
 * Packs byte blobs under unique paths into one archive. Add checks and stores the entries, Build
 * lays them out in the order they were added, and WriteFile saves what Build returns. MeshBytes
 * and ClipBytes need no builder; their results are meant to go to Add as an entry's bytes. Every
 * number passes through Put, so the layout is little-endian whatever the host.
 */
#include "engine/resources/AssetBundleBuilder.h"

#include <bit>
#include <cstdio>
#include <fstream>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace tw {

namespace {

// Writes the low sizeof(T) bytes of the value, lowest first. The argument's type sets the width in
// the file, so callers cast to choose it: a uint16_t of 0x1234 becomes 0x34, 0x12.
template <class T>
void Put(std::string& rOut, T value) {
    auto v = static_cast<uint64_t>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        rOut.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutFloat(std::string& rOut, float value) {
    Put(rOut, std::bit_cast<uint32_t>(value));
}

}  // namespace

AssetBundleBuilder::AssetBundleBuilder(std::string rBundleName)
    : mBundleName(std::move(rBundleName)) {}

bool AssetBundleBuilder::Add(std::string rPath, AssetBundleEntryKind rKind, std::string rBytes) {
    // Build stores the path length in 16 bits, hence the upper bound.
    if (rPath.empty() || rPath.size() > 0xFFFF) {
        Log::Error(
            Format("AssetBundleBuilder {0}: a path must hold 1 to 65535 bytes", mBundleName));
        return false;
    }
    for (const Entry& e : mEntries) {
        if (e.path == rPath) {
            Log::Error(Format("AssetBundleBuilder {0}: {1} is added already", mBundleName, rPath));
            return false;
        }
    }
    mEntries.push_back({std::move(rPath), rKind, std::move(rBytes)});
    return true;
}

std::string AssetBundleBuilder::Build() const {
    std::string out;
    Put(out, AssetBundle::kMagic);
    Put(out, AssetBundle::kVersion);
    Put(out, static_cast<uint32_t>(mBundleName.size()));
    out += mBundleName;
    Put(out, static_cast<uint32_t>(mEntries.size()));
    size_t table = out.size();
    for (const Entry& e : mEntries)
        table += 2 + e.path.size() + 1 + 4 + 4;
    // Offsets count from the start of the archive, so the table's size must be known before its
    // first row is written. With the name "ui" the header takes 18 bytes; paths "a/b" and "c" add
    // 14 and 12, so the first entry's bytes start at 44 and, if it holds 5, the second's at 49.
    uint64_t offset = table;
    for (const Entry& e : mEntries) {
        Put(out, static_cast<uint16_t>(e.path.size()));
        out += e.path;
        Put(out, static_cast<uint8_t>(e.kind));
        Put(out, static_cast<uint32_t>(offset));
        Put(out, static_cast<uint32_t>(e.bytes.size()));
        offset += e.bytes.size();
    }
    for (const Entry& e : mEntries)
        out += e.bytes;
    return out;
}

bool AssetBundleBuilder::WriteFile(const std::string& rPath, std::string& rError) const {
    const std::string bytes = Build();
    const std::string temp = rPath + ".tmp";
    {
        // The inner scope closes the stream before the rename, which some platforms refuse for an
        // open file.
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file || !file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) ||
            !file.flush()) {
            rError = Format("cannot write {0}", temp);
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), rPath.c_str()) != 0) {
        rError = Format("cannot replace {0}", rPath);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

std::string AssetBundleBuilder::MeshBytes(const std::vector<Vector3>& rVertices,
                                          const std::vector<Vector3>& rNormals,
                                          const std::vector<Vector2>& rUVs,
                                          const std::vector<uint32_t>& rIndices) {
    std::string out;
    Put(out, static_cast<uint32_t>(rVertices.size()));
    Put(out, static_cast<uint32_t>(rIndices.size()));
    // Only presence is recorded, not the arrays' lengths, so a non-empty array needs one element
    // per vertex for a reader to find the block after it.
    uint8_t flags = (rNormals.empty() ? 0 : 1) | (rUVs.empty() ? 0 : 2);
    Put(out, flags);
    for (const Vector3& v : rVertices) {
        PutFloat(out, v.x);
        PutFloat(out, v.y);
        PutFloat(out, v.z);
    }
    for (const Vector3& n : rNormals) {
        PutFloat(out, n.x);
        PutFloat(out, n.y);
        PutFloat(out, n.z);
    }
    for (const Vector2& uv : rUVs) {
        PutFloat(out, uv.x);
        PutFloat(out, uv.y);
    }
    for (uint32_t i : rIndices)
        Put(out, i);
    return out;
}

std::string AssetBundleBuilder::ClipBytes(int nFrequency, const std::vector<int16_t>& rSamples) {
    std::string out;
    Put(out, static_cast<uint32_t>(nFrequency));
    Put(out, static_cast<uint32_t>(rSamples.size()));
    for (int16_t s : rSamples)
        Put(out, static_cast<uint16_t>(s));
    return out;
}

}  // namespace tw
