#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw {

enum class TextureFormat {
    RGBA32,  // four 8-bit channels
    RFloat,  // one 32-bit float channel (height maps)
};

enum class FilterMode { Point, Bilinear, Trilinear };

// A picture or a float grid kept on the processor and uploaded when it is drawn with.
// Pixel rows run from the bottom up. Writes land in the processor copy; Apply makes them
// the texture's content (and rebuilds the mip chain when it has one).
class Texture2D final : public Object {
  public:
    // Sizes below 1 are refused (error, null).
    static Texture2D* Create(int width, int height, TextureFormat format, bool mipChain,
                             std::string name = "Texture2D");

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    TextureFormat GetFormat() const { return mFormat; }
    bool HasMipChain() const { return mMipChain; }
    // Levels of the chain (1 without mips).
    int MipCount() const;

    // New size, content cleared.
    bool Reinitialize(int width, int height);

    // Level 0 only (the chain is derived from it); the length must be width x height.
    bool SetPixelData(const std::vector<float>& values, int mipLevel = 0);
    bool SetPixels32(const std::vector<uint8_t>& rgba);
    float GetPixelFloat(int x, int y) const;
    Color GetPixel(int x, int y) const;
    const std::vector<float>& FloatData() const { return mFloats; }
    const std::vector<uint8_t>& ByteData() const { return mBytes; }
    void Apply(bool updateMipmaps = true);

    FilterMode GetFilterMode() const { return mFilter; }
    void SetFilterMode(FilterMode mode) { mFilter = mode; }
    float GetMipMapBias() const { return mMipBias; }
    void SetMipMapBias(float bias) { mMipBias = bias; }

    // Grows on every Apply or reinitialisation.
    uint64_t Version() const { return mVersion; }
    // What Apply last published (the renderer uploads this one).
    uint64_t AppliedVersion() const { return mAppliedVersion; }
    bool MipsRequested() const { return mMipsRequested; }

  private:
    Texture2D() = default;
    bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < mWidth && y < mHeight; }

    int mWidth = 0;
    int mHeight = 0;
    TextureFormat mFormat = TextureFormat::RGBA32;
    bool mMipChain = false;
    bool mMipsRequested = false;
    std::vector<float> mFloats;
    std::vector<uint8_t> mBytes;
    FilterMode mFilter = FilterMode::Bilinear;
    float mMipBias = 0.0f;
    uint64_t mVersion = 1;
    uint64_t mAppliedVersion = 0;
};

}  // namespace tw
