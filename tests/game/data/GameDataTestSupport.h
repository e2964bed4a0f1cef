/*
 * Gives tests a private settings object with an empty data table, plus short helpers that make
 * rows to put into it. The object is reachable through the global instance for the lifetime of the
 * scope.
 */
#pragma once

#include <memory>

#include "game/data/DataRegistration.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"

namespace Game::Tidewend::Testing {

// A settings object of the test's own, standing in as GameSetting::Instance() while it
// lives. It starts with an empty table object.
class ScopedGameSetting {
  public:
    ScopedGameSetting() : mSetting(std::make_unique<GameSetting>()) {
        RegisterDataTypes();
        mSetting->DataTable = std::make_shared<GameData>();
        GameSetting::GInstance = tw::Ref<GameSetting>(mSetting.get());
    }
    // This clears the global reference and does not restore an earlier one. The body runs before
    // mSetting is destroyed, so the reference is gone before the object it points to.
    ~ScopedGameSetting() { GameSetting::GInstance = tw::Ref<GameSetting>(); }
    ScopedGameSetting(const ScopedGameSetting&) = delete;
    ScopedGameSetting& operator=(const ScopedGameSetting&) = delete;

    GameSetting& Setting() { return *mSetting; }
    GameData& Data() { return *mSetting->DataTable; }

  private:
    std::unique_ptr<GameSetting> mSetting;
};

inline DataItem MakeItem(int32_t nId, int32_t nCraftType = 0,
                         EItemType eType = EItemType::Material) {
    DataItem item;
    item.Id = nId;
    item.Name = "道具" + std::to_string(nId);
    item.CraftType = nCraftType;
    item.Type = eType;
    return item;
}

inline DataCraftType MakeCraftType(int32_t nCraftType, const char* name) {
    DataCraftType type;
    type.CraftType = nCraftType;
    type.Name = name;
    return type;
}

}  // namespace Game::Tidewend::Testing
