/*
 * Builds a hill of blocks, renders it offscreen and checks that grass, dirt and stone each cover a
 * fair share of the picture. The atlas supplies the colours, the chunk turns blocks into a mesh,
 * and the picture is read back and sampled. Classify sorts every sample by hue, so the test judges
 * rough proportions and not exact pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/RenderAssets.h"
#include "framework/voxel/BlockChunk.h"
#include "framework/voxel/VoxelRegistration.h"
#include "tests/engine/app/OffscreenPicture.h"
#include "tests/framework/voxel/VoxelTestAtlas.h"

namespace Skerrow::Voxel::testing {
namespace {

using tw::Color;

// What a pixel of the picture shows, told by its hue.
enum class Seen { Grass, Dirt, Stone, Other };

// Compares channels with each other, because shading that scales them alike leaves the ratios
// unchanged. The tests run in order and the first match wins.
Seen Classify(Color c) {
    const float bright = c.r + c.g + c.b;
    // Near black the ratios say little, so such pixels are sorted out first.
    if (bright < 0.15f)
        return Seen::Other;
    // The atlas green (0.30, 0.62, 0.22) passes: 0.62 is above 0.375 and above 0.308. The
    // background (0.55, 0.7, 0.9) fails on blue and ends as Other.
    if (c.g > c.r * 1.25f && c.g > c.b * 1.4f)
        return Seen::Grass;
    // The atlas brown (0.50, 0.34, 0.20) passes: 0.50 is above 0.391 and above 0.30.
    if (c.r > c.g * 1.15f && c.r > c.b * 1.5f)
        return Seen::Dirt;
    // Grey means near-equal channels. Blue gets more room because the stone tile is slightly
    // bluish, 0.54 against 0.52.
    if (std::fabs(c.r - c.g) < 0.05f && std::fabs(c.g - c.b) < 0.07f)
        return Seen::Stone;
    return Seen::Other;
}

// A terraced round hill: stone below, two layers of dirt, grass-topped dirt on top.
TEST(VoxelPictureTest, ATerracedHillOfGrassToppedDirtOnStone) {
    tw::testing::OffscreenPicture picture("voxel-chunk.png");
    RegisterVoxelTypes();
    // Capturing starts before the application exists, so errors from its start count in the final
    // check too.
    tw::LogCapture log;
    tw::AppOptions options;
    options.fixedDt = 1.0 / 30.0;
    auto app = std::make_unique<tw::Application>(options);
    tw::Input::Reset();
    {
        VoxelTestAtlas atlas;
        VoxelSetting setting;
        atlas.Fill(setting);
        // Finds a block kind by its id, not by its row; an id without a row gives null.
        auto kind = [&setting](int id) {
            for (const VoxelBlock& row : setting.DataTable)
                if (row.Id == id)
                    return row.Data;
            return std::shared_ptr<BlockData>();
        };

        auto* chunk = tw::GameObject::Create("Hill")->AddComponent<BlockChunk>();
        chunk->Data = tw::Ref<VoxelSetting>(&setting);
        // The size has to be set before CreateBlockMap makes the blocks. 21 gives positions -10 to
        // 10.
        chunk->Size = 21;
        chunk->CreateBlockMap();
        const int half = chunk->Size / 2;
        for (int x = -half; x <= half; ++x)
            for (int z = -half; z <= half; ++z) {
                const float r = std::sqrt(static_cast<float>(x * x + z * z));
                // The terrace drops one step for every 1.6 units from the axis and never goes
                // below 0. At r = 0 the level is 6 and the top is 3; at r = 4 it is 4 and 1; at a
                // corner, r is about 14.1 and 6 - 8 is clamped to 0, so the top is -3.
                const int level = std::max(0, 6 - static_cast<int>(r / 1.6f));
                const int top = -3 + level;
                for (int y = -half; y <= top; ++y) {
                    // With a top of 3 the column has grass at 3, dirt at 2 and 1, and stone from 0
                    // down to -10.
                    const int id = y == top       ? VoxelTestAtlas::GrassBlock
                                   : y >= top - 2 ? VoxelTestAtlas::DirtBlock
                                                  : VoxelTestAtlas::StoneBlock;
                    chunk->SetBlockDataFromPosition({x, y, z}, kind(id));
                }
            }
        // One refresh after the whole fill is enough, and it must come before the picture is
        // taken.
        chunk->RefreshBlockMesh();
        ASSERT_GT(chunk->MeshData->VertexCount(), 0);

        tw::Light* sun = tw::GameObject::Create("Sun")->AddComponent<tw::Light>();
        sun->GetTransform()->SetRotation(tw::Quaternion::Euler(50.0f, -30.0f, 0.0f));
        tw::Camera* camera = tw::testing::AddMainCamera({19.0f, 10.0f, -22.0f}, 0.3f, 200.0f);
        camera->GetTransform()->LookAt({0.0f, -4.0f, 0.0f});
        camera->SetBackgroundColor({0.55f, 0.7f, 0.9f, 1});

        // A machine that cannot render skips the test instead of failing it.
        if (!picture.Take(*app, 4))
            GTEST_SKIP() << "no offscreen OpenGL here";
        tw::Image image;
        std::string error;
        ASSERT_TRUE(picture.Read(image, error)) << error;
        int seen[4] = {};
        // Every fourth pixel in both directions, one in sixteen, is plenty for proportions.
        for (int y = 0; y < image.height; y += 4)
            for (int x = 0; x < image.width; x += 4)
                ++seen[static_cast<int>(Classify(image.Pixel(x, y)))];
        // The total includes the background, so the limits below are shares of the whole picture:
        // 5 percent for grass and 2 percent each for dirt and stone.
        const int all = seen[0] + seen[1] + seen[2] + seen[3];
        // Grass covers the terraces, dirt shows on their risers, stone on the sides below.
        EXPECT_GT(seen[static_cast<int>(Seen::Grass)], all / 20) << "grass";
        EXPECT_GT(seen[static_cast<int>(Seen::Dirt)], all / 50) << "dirt";
        EXPECT_GT(seen[static_cast<int>(Seen::Stone)], all / 50) << "stone";
        EXPECT_EQ(0, log.Count(tw::LogLevel::Error));
    }
    // The application is torn down first, then the shared state it used is cleared so that later
    // tests in the same process start afresh.
    app.reset();
    tw::RenderAssets::Clear();
    tw::AudioSystem::Shutdown();
    tw::Input::Reset();
}

}  // namespace
}  // namespace Skerrow::Voxel::testing
