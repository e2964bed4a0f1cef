/*
 * Keeps a square grid of heights and a texture of it in step through one dirty flag. Changes to
 * the grid set the flag, and the texture is made, resized or filled only when it is next asked
 * for, so several changes in a row cost one upload. Refused sizes and offsets are logged and leave
 * the grid alone.
 */
#include "game/islandgen/HightMapGenerator.h"

#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Skerrow {

HightMapGenerator::HightMapGenerator(int32_t nSize) {
    Reset(nSize);
}

void HightMapGenerator::Reset(int32_t nSize) {
    if (nSize < 0 || nSize > MaxSize) {
        tw::Log::Error(
            tw::Format("HightMapGenerator: a size of {0} is outside 0 .. {1}", nSize, MaxSize));
        return;
    }
    mSize = nSize;
    mData.assign(static_cast<size_t>(nSize) * static_cast<size_t>(nSize), 0.0f);
    mDataDirty = true;
}

void HightMapGenerator::SetData(int32_t nSize, std::vector<float> rData) {
    // The range tests must come before the casts: a side of -1 becomes the largest size_t, whose
    // square wraps to 1 and would match a single height.
    if (nSize < 0 || nSize > MaxSize ||
        rData.size() != static_cast<size_t>(nSize) * static_cast<size_t>(nSize)) {
        tw::Log::Error(tw::Format("HightMapGenerator: {0} heights do not make a grid of side {1}",
                                  rData.size(), nSize));
        return;
    }
    mSize = nSize;
    mData = std::move(rData);
    mDataDirty = true;
}

bool HightMapGenerator::CheckOffsets(const HightMapSetting& rSetting,
                                     const std::vector<tw::Vector2>& rOctaveOffset,
                                     const char* who) const {
    // A count of zero or less needs no offsets and passes; testing the sign first keeps the cast
    // from turning -1 into a huge count.
    if (rSetting.Octaves > 0 && rOctaveOffset.size() < static_cast<size_t>(rSetting.Octaves)) {
        tw::Log::Error(tw::Format("{0}: {1} octaves but {2} offsets; the height map is unchanged",
                                  who, rSetting.Octaves, rOctaveOffset.size()));
        return false;
    }
    return true;
}

tw::Texture2D* HightMapGenerator::HightMapTexture() {
    RefreshTexture();
    return mHightMapTexture.Get();
}

void HightMapGenerator::RefreshTexture() {
    if (mSize < 1) {
        tw::Log::Error("HightMapGenerator: no texture for a height map of size 0");
        return;
    }
    if (!mHightMapTexture) {
        mHightMapTexture =
            tw::Texture2D::Create(mSize, mSize, tw::TextureFormat::RFloat, true, "HightMap");
        // A new texture holds none of the heights yet, so it needs an upload even if the data has
        // not changed; the same goes for a resized one below.
        mDataDirty = true;
    }
    tw::Texture2D* texture = mHightMapTexture.Get();
    // Leaving here keeps the flag set, so the upload is still due on the next call.
    if (texture == nullptr)
        return;
    // Comparing the width is enough, since both sides are set to mSize.
    if (texture->Width() != mSize) {
        texture->Reinitialize(mSize, mSize);
        mDataDirty = true;
    }
    if (mDataDirty) {
        texture->SetPixelData(mData);
        texture->Apply(true);
        texture->SetFilterMode(tw::FilterMode::Bilinear);
        texture->SetMipMapBias(0.0f);
        mDataDirty = false;
    }
}

}  // namespace Skerrow
