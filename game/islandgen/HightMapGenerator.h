#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Texture2D.h"
#include "game/islandgen/HightMapSetting.h"

namespace Skerrow {

// A square grid of heights (row-major: column j of row i at i x Size + j) with a float
// texture of it that is made on first read and uploaded only when the data changed.
class HightMapGenerator {
  public:
    // Larger sides are refused: the grid would not fit in memory.
    static constexpr int32_t MaxSize = 8192;

    HightMapGenerator() = default;
    explicit HightMapGenerator(int32_t nSize);
    virtual ~HightMapGenerator() = default;
    HightMapGenerator(const HightMapGenerator&) = delete;
    HightMapGenerator& operator=(const HightMapGenerator&) = delete;

    const std::vector<float>& Data() const { return mData; }
    int32_t Size() const { return mSize; }

    // A zeroed nSize x nSize grid; sizes outside 0 .. MaxSize are refused (error, unchanged).
    void Reset(int32_t nSize);
    // Takes a finished nSize x nSize grid (one built elsewhere); a wrong length is refused
    // (error, unchanged).
    void SetData(int32_t nSize, std::vector<float> rData);
    // Fills Data for the current Size; rOctaveOffset needs an entry per octave.
    virtual void DoGenerator(const HightMapSetting& rSetting,
                             const std::vector<tw::Vector2>& rOctaveOffset) = 0;

    // The texture holding the current data (null, with an error, while Size is 0).
    tw::Texture2D* HightMapTexture();
    void RefreshTexture();

  protected:
    float* WritableData() { return mData.data(); }
    void SetDataDirty() { mDataDirty = true; }
    // Logs and answers false when the offsets do not cover the octaves.
    bool CheckOffsets(const HightMapSetting& rSetting,
                      const std::vector<tw::Vector2>& rOctaveOffset, const char* who) const;

  private:
    std::vector<float> mData;
    int32_t mSize = 0;
    bool mDataDirty = false;
    tw::Ref<tw::Texture2D> mHightMapTexture;
};

}  // namespace Skerrow
