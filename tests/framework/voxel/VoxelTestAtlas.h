/*
 * Draws a small texture atlas in memory and sets up four block kinds that use it, so voxel tests
 * need no asset files. The constructor paints the pixels, cuts one sprite per tile and makes the
 * material; Fill then hands these to a VoxelSetting. The struct keeps plain pointers and frees
 * nothing itself.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "framework/voxel/BlockCustomData.h"
#include "framework/voxel/BlockSideData.h"
#include "framework/voxel/BlockSingleData.h"
#include "framework/voxel/VoxelSetting.h"

namespace Skerrow::Voxel::testing {

// Four 16 x 16 tiles in a row, drawn by code: grass top, grass side, dirt, stone.
struct VoxelTestAtlas {
    static constexpr int kTile = 16;
    // The values are the columns of the atlas and also the indices into Sprites, so the two must
    // stay in step.
    enum Tile { GrassTop = 0, GrassSide = 1, Dirt = 2, Stone = 3 };
    // Block ids of the setting's rows.
    enum Kind { StoneBlock = 1, MeadowBlock = 2, GrassBlock = 3, DirtBlock = 4 };

    tw::Texture2D* Texture = nullptr;
    tw::Sprite* Sprites[4] = {};
    tw::Material* Material = nullptr;

    VoxelTestAtlas() {
        Texture =
            tw::Texture2D::Create(4 * kTile, kTile, tw::TextureFormat::RGBA32, false, "VoxelAtlas");
        // Point filtering takes one texel as it is, which keeps colours of neighbouring tiles from
        // mixing at the edges.
        Texture->SetFilterMode(tw::FilterMode::Point);
        // Four bytes for each of 64 x 16 pixels, 4096 in all.
        std::vector<uint8_t> rgba(static_cast<size_t>(4 * kTile * kTile) * 4);
        for (int y = 0; y < kTile; ++y)
            for (int x = 0; x < 4 * kTile; ++x) {
                // The quotient picks the tile and the remainder the column in it: x = 37 is column
                // 5 of tile 2.
                const tw::Color c = Pixel(x / kTile, x % kTile, y);
                // Rows are stored one after another: x = 37, y = 1 begins at byte (64 + 37) * 4 =
                // 404.
                uint8_t* p = &rgba[(static_cast<size_t>(y) * 4 * kTile + x) * 4];
                p[0] = static_cast<uint8_t>(c.r * 255.0f);
                p[1] = static_cast<uint8_t>(c.g * 255.0f);
                p[2] = static_cast<uint8_t>(c.b * 255.0f);
                p[3] = 255;
            }
        Texture->SetPixels32(rgba);
        // Goes after SetPixels32, since it applies the pixels set so far.
        Texture->Apply(false);
        // Tile 2 starts at pixel 32, so its sprite covers x from 32 to 48.
        for (int t = 0; t < 4; ++t)
            Sprites[t] = tw::Sprite::Create(
                Texture, tw::Rect(static_cast<float>(t * kTile), 0, kTile, kTile));
        Material = tw::Material::Create(tw::Shaders::kStandard, "VoxelAtlas");
        Material->SetTexture("_MainTex", Texture);
        Material->SetMainColor({1, 1, 1, 1});
    }

    // A speckled tile; the grass side is dirt under a green band at its top.
    static tw::Color Pixel(int tile, int x, int y) {
        // Darkens a regular pattern of pixels, such as (0, 0) and (1, 1), where 7 + 13 = 20
        // divides by 5. All three colour channels shrink alike, so the hue stays the same.
        const float speck = ((x * 7 + y * 13) % 5 == 0) ? 0.85f : 1.0f;
        tw::Color green{0.30f * speck, 0.62f * speck, 0.22f * speck, 1};
        tw::Color brown{0.50f * speck, 0.34f * speck, 0.20f * speck, 1};
        tw::Color grey{0.52f * speck, 0.52f * speck, 0.54f * speck, 1};
        switch (tile) {
            case GrassTop:
                return green;
            case GrassSide:
                // Row 0 is the bottom of the tile, so the band is rows 12 to 15.
                return y >= kTile - 4 ? green : brown;
            case Dirt:
                return brown;
            // Stone, and any number outside the enum.
            default:
                return grey;
        }
    }

    // Stone (single), meadow (side: grass top and bottom, grass sides), grass-topped dirt
    // (custom) and dirt (single).
    void Fill(VoxelSetting& rSetting) const {
        rSetting.AtlasMaterial = tw::Ref<tw::Material>(Material);
        // The ids start at 1 while rows start at 0, so id 3 is row 2. Id 0 stays unused, since
        // neighbours count such blocks as empty.
        rSetting.DataTable = {{StoneBlock, "Skerrow.Voxel.BlockSingleData", nullptr},
                              {MeadowBlock, "Skerrow.Voxel.BlockSideData", nullptr},
                              {GrassBlock, "Skerrow.Voxel.BlockCustomData", nullptr},
                              {DirtBlock, "Skerrow.Voxel.BlockSingleData", nullptr}};
        // The rows begin with null data, and OnCreate has to make the objects from the type names
        // before the casts below use them. Callers register the voxel types beforehand.
        rSetting.OnCreate();
        auto sprite = [this](Tile t) { return tw::Ref<tw::Sprite>(Sprites[t]); };
        // Casting to a reference throws if a row holds another type, so a wrong type name fails
        // here and not later in a test.
        dynamic_cast<BlockSingleData&>(*rSetting.DataTable[0].Data).All = sprite(Stone);
        auto& meadow = dynamic_cast<BlockSideData&>(*rSetting.DataTable[1].Data);
        meadow.TopBottom = sprite(GrassTop);
        meadow.Side = sprite(GrassSide);
        auto& grass = dynamic_cast<BlockCustomData&>(*rSetting.DataTable[2].Data);
        grass.Top = sprite(GrassTop);
        grass.Bottom = sprite(Dirt);
        // The four sides share one sprite; only top and bottom differ.
        grass.Front = grass.Back = grass.Left = grass.Right = sprite(GrassSide);
        dynamic_cast<BlockSingleData&>(*rSetting.DataTable[3].Data).All = sprite(Dirt);
    }
};

}  // namespace Skerrow::Voxel::testing
