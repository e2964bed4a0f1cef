#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "framework/core/TSingletonSetting.h"
#include "game/data/DropSetting.h"
#include "game/data/EquipPackSetting.h"
#include "game/data/FXGenNum.h"
#include "game/data/FloatingSetting.h"
#include "game/data/GameData.h"
#include "game/data/IslandSetting.h"
#include "game/data/PhysicsPickSetting.h"
#include "game/data/PoleRecvItemSetting.h"
#include "game/data/SfxSetting.h"
#include "game/data/SharkSetting.h"
#include "game/data/WeatherSettingV1.h"
#include "game/data/WorldChunkSetting.h"
#include "game/stats/PropertiesBase.h"
#include "game/stats/PropertiesPlayer.h"

namespace Game::Tidewend {

// The one global tuning asset: every number the rules read that is not a table row, the
// data tables, the sound entries and the small setting records. Nothing writes to it at
// run time except its tool-row cache.
class GameSetting : public Skerrow::TSingletonSetting<GameSetting> {
  public:
    static constexpr std::string_view kBuildingLayerName = "ShipBuilding";
    static constexpr std::string_view kIslandLayerName = "IslandCollider";

    // Stand-ins for player values the asset leaves unusable, where the record's own
    // Default() would give 0 again.
    static constexpr int32_t kFallbackPlayerHP = 100;
    static constexpr int32_t kFallbackPackSize = 20;
    static constexpr int32_t kFallbackStorageSize = 20;

    std::shared_ptr<GameData> DataTable;
    // The tables of the one instance (made on first use), or null when there is none.
    static GameData* Tables();
    std::shared_ptr<WorldChunkSetting> WorldChunk;
    std::shared_ptr<FloatingSetting> Floating;
    std::shared_ptr<IslandSetting> Island;
    int32_t OneIslandTypeSpawnMax = 2;
    tw::Vector3 ItemSpawnOffset{0.0f, 2.0f, 0.0f};
    float ItemSpawnLifeTime = 30.0f;
    float ItemSpawnLifeDistance = 200.0f;
    float IslandSpawnLifeDistance = 800.0f;
    float PlayerMoveSpeedBase = 4.0f;
    tw::Vector2 PlayerLookSpeed{1.0f, 1.0f};
    tw::Vector2 PlayerLookUpRange{80.0f, -30.0f};  // pitch limits in degrees: x upper, y lower
    float PlayerUseOarShipMoveSpeed = 2.0f;
    float PlayerOutShipMoveSpeedRate = 0.3f;
    float PlayerInShipMoveSpeedRate = 1.0f;
    std::shared_ptr<PhysicsPickSetting> PlayerPick;
    std::vector<std::string> PlayerPickHUDLayers;
    float PlayerPickHUDDistance = 12.0f;
    std::shared_ptr<PropertiesPlayer> PlayerDefaultProperties;
    float PlayerAimDistance = 10.0f;
    int32_t QuickDefaultSize = 6;
    std::vector<EquipPackSetting> EquipPairs;
    std::shared_ptr<PoleRecvItemSetting> PoleRecvItems;
    float HealthEnergyEmptyHurtRate = 0.1f;
    int32_t HealthEnergyEmptyHurtSeconds = 3;
    int32_t ThirstyHurtValue = 5;
    int32_t ThirstyHurtSeconds = 3;
    int32_t HungerHurtValue = 5;
    int32_t HungerHurtSeconds = 3;
    int32_t AllowShipControlPlayerLevel = 2;
    std::vector<int32_t> LockItemList;
    std::vector<int32_t> AutoUnlockCraftItems;
    float ShoujiwangRate = 0.5f;
    float FishingRate = 0.5f;
    float FellingRate = 0.5f;
    float MiningRate = 0.5f;
    float HuntingRate = 0.5f;
    float PerkBackHome_UseDistance = 6.0f;
    float SharkMoveSpeedBase = 4.0f;
    float MonsterMoveSpeedBase = 4.0f;
    float MonsterDiedToDestroyTime = 10.0f;
    float AIMinTargetDistance = 0.8f;
    tw::Vector3 CharacterSpawnHightAlignOffset{0.0f, 0.2f, 0.0f};
    std::vector<std::string> CharacterSpawnHightAlignLayers{"Island", "Default"};
    float CharacterSpawnHightAlignDistance = 10.0f;
    float MonsterEliteRate = 0.1f;
    float MonsterNormalLvRateMin = 0.6f;
    float MonsterNormalLvRateMax = 1.4f;
    float MonsterEliteLvRateMin = 1.6f;
    float MonsterEliteLvRateMax = 2.5f;
    std::vector<FXGenNum> FXNumGen;
    std::shared_ptr<SharkSetting> Shark;
    int32_t BuildingGridMapSize = 100;
    int32_t BuildingCraftType = 1;
    std::shared_ptr<PropertiesBase> BuildingDefaultProperties;
    int32_t IBBuildingDataToolId = 30001;

  private:
    DataItemTool* mIBBuildingDataTool = nullptr;

  public:
    int32_t BuildingAnchorItemId = 41005;
    std::shared_ptr<DropSetting> DropMonster;
    std::shared_ptr<DropSetting> DropTreasureChest;
    std::vector<FXGenNum> DropFXNumGen;
    float AttackShapeScale = 2.0f;
    std::shared_ptr<WeatherSettingV1> Weather;
    int32_t TaskDefaultUnlockGroup = 0;
    int32_t TaskSequenceGroup = 1;
    float TaskUpdateDelay = 0.1f;
    int32_t PE_RecvFloating = 1;
    int32_t PE_Mining = 1;
    int32_t PE_RecvIslandObject = 1;
    int32_t PE_AtkMonster = 1;
    int32_t PE_UsePole = 1;
    int32_t PE_UseHook = 1;
    int32_t PE_UseOar = 1;
    SfxSetting Sfx;
    std::vector<std::string> GameTipList;
    float GameTipKeepTime = 0.0f;
    float GameTipSpaceTime = 0.0f;
    std::string GameTipEncounterIsland;
    float HighFrequencyDistance = 10.0f;
    float TickFloatPrefab = 0.05f;
    float TickSeaWaveUpdateMaterial = 0.05f;
    float TickDefault = 0.05f;
    float TickBGMStateCheck = 0.05f;
    int32_t SaveVersion = 1;

    GameSetting();
    ~GameSetting() override = default;

    // Finishes loading (tables read, missing records made, unusable values replaced),
    // then the base initialisation, then the tables' initialisation, then the tool-row
    // cache is cleared.
    void Initialize() override;

    // What the editor does when a value changes: keeps floating objects inside half a
    // chunk. Run at load, as there is no editor.
    void OnValidate();

    // The tool row of IBBuildingDataToolId, kept once found.
    DataItemTool* GetIBBuildingDataTool();
    // Caller-held row caches: the cached row while it has the id, else looked up and
    // cached. Without tables the cache is emptied and the answer is none.
    DataItem* RefDataItem(DataItem*& rItem, int32_t nItemId);
    DataItemBuilding* RefDataItemBuilding(DataItemBuilding*& rItem, int32_t nItemId);

    // The layer mask of PlayerPickHUDLayers; unknown names add nothing.
    int PlayerPickHUDMask() const;
    // Icon or name of the first EquipPairs entry of that pair; null when none has it.
    const std::string* GetEquipPairIcon(int32_t nPair) const;
    const std::string* GetEquipPairName(int32_t nPair) const;

    int32_t MonsterFXNum(int32_t nLv) const;
    int32_t DropFXNum(int32_t nLv) const;
    // Uniform in [min, max] of their two fields.
    float MonsterNormalLvRate() const;
    float MonsterEliteLvRate() const;

    // Clamps a distance to at most half the chunk size.
    void NormalizeDistance(float& rDistance) const;

  private:
    void LoadAuthoredData();
    void CreateMissingRecords();
    void CheckAuthoredValues();
};

}  // namespace Game::Tidewend
