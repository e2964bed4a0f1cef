/*
 * Holds a texture's pixels in one of two arrays, chosen by the format: floats for RFloat, four
 * bytes per pixel otherwise. Reinitialize sizes that array, the setters replace it whole, and
 * Apply stamps the version that counts as published. New pixels therefore go unannounced until
 * Apply runs.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <memory>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/RenderAssets.h"

namespace tw {

Texture2D* Texture2D::Create(int width, int height, TextureFormat format, bool mipChain,
                             std::string name) {
    if (width < 1 || height < 1) {
        Log::Error(
            Format("Texture '{0}': a size of {1} x {2} is not possible", name, width, height));
        return nullptr;
    }
    // RenderAssets takes ownership here; the caller gets a plain pointer that it must not delete.
    auto* t = RenderAssets::Adopt(std::unique_ptr<Texture2D>(new Texture2D()));
    t->SetName(std::move(name));
    // The format has to be set before Reinitialize, which picks and sizes the array by it.
    t->mFormat = format;
    t->mMipChain = mipChain;
    t->Reinitialize(width, height);
    return t;
}

int Texture2D::MipCount() const {
    if (!mMipChain)
        return 1;
    int levels = 1;
    // Halves the longer side, rounding down, until it reaches 1: 1280 x 720 goes 1280, 640 and so
    // on to 5, 2, 1, which makes 11 levels.
    for (int s = std::max(mWidth, mHeight); s > 1; s /= 2)
        ++levels;
    return levels;
}

bool Texture2D::Reinitialize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error(
            Format("Texture '{0}': a size of {1} x {2} is not possible", GetName(), width, height),
            this);
        return false;
    }
    mWidth = width;
    mHeight = height;
    size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (mFormat == TextureFormat::RFloat) {
        mFloats.assign(n, 0.0f);
        mBytes.clear();
    } else {
        // All zero bytes, so a fresh colour texture is transparent black.
        mBytes.assign(n * 4, 0);
        mFloats.clear();
    }
    // Only mVersion moves; mAppliedVersion stays behind until the next Apply.
    ++mVersion;
    return true;
}

bool Texture2D::SetPixelData(const std::vector<float>& values, int mipLevel) {
    if (mFormat != TextureFormat::RFloat) {
        Log::Error(Format("Texture '{0}': float data needs the float format", GetName()), this);
        return false;
    }
    if (mipLevel != 0) {
        Log::Error(
            Format("Texture '{0}': only level 0 takes data; the chain follows from it", GetName()),
            this);
        return false;
    }
    if (values.size() != mFloats.size()) {
        Log::Error(Format("Texture '{0}': {1} values for {2} x {3} pixels", GetName(),
                          values.size(), mWidth, mHeight),
                   this);
        return false;
    }
    // Neither version changes here, so a caller has to follow up with Apply.
    mFloats = values;
    return true;
}

bool Texture2D::SetPixels32(const std::vector<uint8_t>& rgba) {
    if (mFormat != TextureFormat::RGBA32 || rgba.size() != mBytes.size()) {
        Log::Error(Format("Texture '{0}': {1} bytes do not fit {2} x {3} colour pixels", GetName(),
                          rgba.size(), mWidth, mHeight),
                   this);
        return false;
    }
    mBytes = rgba;
    return true;
}

float Texture2D::GetPixelFloat(int x, int y) const {
    if (!InBounds(x, y))
        return 0.0f;
    // Rows lie one after another: in a texture 4 wide, pixel (1, 2) is at index 9.
    size_t i = static_cast<size_t>(y) * mWidth + x;
    if (mFormat == TextureFormat::RFloat)
        return mFloats[i];
    // Colour textures answer with the red channel alone, scaled to 0 to 1.
    return mBytes[i * 4] / 255.0f;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (!InBounds(x, y))
        return Color::Clear();
    size_t i = static_cast<size_t>(y) * mWidth + x;
    if (mFormat == TextureFormat::RFloat)
        return {mFloats[i], 0.0f, 0.0f, 1.0f};
    return {mBytes[i * 4] / 255.0f, mBytes[i * 4 + 1] / 255.0f, mBytes[i * 4 + 2] / 255.0f,
            mBytes[i * 4 + 3] / 255.0f};
}

void Texture2D::Apply(bool updateMipmaps) {
    // Asking for mipmaps has no effect on a texture created without a chain.
    mMipsRequested = mMipChain && updateMipmaps;
    ++mVersion;
    mAppliedVersion = mVersion;
}

}  // namespace tw
