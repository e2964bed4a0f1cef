#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/Format.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "tests/content/ContentData.h"
#include "tests/content/ContentRules.h"

namespace Game::Tidewend::Content {

// The authored content, loaded once for every test of the check.
class ContentTest : public ::testing::Test {
  protected:
    ContentData& content = ContentData::Get();
    GameSetting& setting = content.Setting();
    GameData& data = content.Data();

    std::string ItemRow(int32_t nId) const { return content.Row("ItemTable", nId); }
    std::string CraftRow(int32_t nId) const { return content.Row("CraftTable", nId); }
    std::string SettingAt(std::string_view rPath) const {
        return content.At("GameSetting.json", rPath);
    }
    // The item's name and id, for messages.
    std::string Named(int32_t nId) const {
        const DataItem* item = data.GetDataItemFromItemId(nId);
        return item ? tw::Format("{0}({1})", item->Name, nId) : tw::Format("item {0}", nId);
    }
};

}  // namespace Game::Tidewend::Content
