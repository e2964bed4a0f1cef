/*
 * Gives voxel tests a running application with a filled setting and short ways to make chunks and
 * block kinds. SetUp builds the application, then the atlas, then the setting, and each chunk made
 * afterwards refers to that one setting. Time stands under the control of the test, moving only
 * when Frame advances the clock.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualTimeSource.h"
#include "engine/render/RenderAssets.h"
#include "framework/voxel/BlockChunk.h"
#include "framework/voxel/BlockPrefabData.h"
#include "framework/voxel/BlockSingleData.h"
#include "framework/voxel/VoxelRegistration.h"
#include "framework/voxel/VoxelSetting.h"
#include "tests/framework/voxel/VoxelTestAtlas.h"

namespace Skerrow::Voxel::testing {

class VoxelTest : public ::testing::Test {
  public:
    void SetUp() override {
        RegisterVoxelTypes();
        // The application shares the fixture's clock, which is how Frame can steer its time.
        app = std::make_unique<tw::Application>(tw::AppOptions{}, clock);
        atlas = std::make_unique<VoxelTestAtlas>();
        atlas->Fill(setting);
    }
    void TearDown() override {
        // The application goes before the rendering assets its objects used are cleared.
        app.reset();
        tw::RenderAssets::Clear();
    }

    // A chunk of that size with its blocks made, on a new object at the origin.
    BlockChunk* Chunk(int32_t size) {
        auto* chunk = tw::GameObject::Create("Chunk")->AddComponent<BlockChunk>();
        chunk->Data = tw::Ref<VoxelSetting>(&setting);
        // The size must be in place before CreateBlockMap, which makes the blocks for it.
        chunk->Size = size;
        chunk->CreateBlockMap();
        return chunk;
    }
    // Returns the shared object of the row, not a copy, so a change to it reaches every block of
    // that kind. An unknown id gives null.
    std::shared_ptr<BlockData> Kind(int id) const {
        for (const VoxelBlock& row : setting.DataTable)
            if (row.Id == id)
                return row.Data;
        return nullptr;
    }
    std::shared_ptr<BlockData> Stone() const { return Kind(VoxelTestAtlas::StoneBlock); }
    // A kind whose blocks emit nothing yet hide their neighbours' faces.
    static std::shared_ptr<BlockData> PrefabKind(int32_t nId) {
        auto kind = std::make_shared<BlockPrefabData>();
        kind->Id = nId;
        return kind;
    }
    // Stone with id 0: its blocks are meshed yet count as empty to their neighbours.
    std::shared_ptr<BlockData> ZeroIdStone() const {
        // Copied so that the new id does not alter the setting's stone row.
        auto kind =
            std::make_shared<BlockSingleData>(*std::dynamic_pointer_cast<BlockSingleData>(Stone()));
        kind->Id = 0;
        return kind;
    }
    void Frame(double seconds = 1.0 / 60.0) {
        // The clock moves first, so the frame sees the new time.
        clock->Advance(seconds);
        app->Frame();
    }

    std::shared_ptr<tw::ManualTimeSource> clock = std::make_shared<tw::ManualTimeSource>();
    std::unique_ptr<tw::Application> app;
    std::unique_ptr<VoxelTestAtlas> atlas;
    VoxelSetting setting;
    // Created with the fixture, before SetUp runs, so errors logged during the setup are counted
    // too.
    tw::LogCapture log;
};

}  // namespace Skerrow::Voxel::testing
