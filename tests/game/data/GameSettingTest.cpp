/*
 * Checks GameSetting on plain local objects, which show the construction values and the helpers'
 * arithmetic, and through GameSetting::Instance(), which adds what a load does: filling in missing
 * records, replacing unusable values, clamping and setting up the tables. The fixture registers
 * the reflected types before each test and destroys the shared instance after it, so one test's
 * asset does not reach the next. Asset tests write JSON into a TempResources, drop the old
 * instance and let Instance() read the new text. The pointer they get is good until the next
 * DestroyInstance. Tests that look at messages make their LogCapture before the load, because that
 * is when the messages are logged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/ScriptedRandom.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/serialize/FieldJson.h"
#include "tests/framework/core/TempResources.h"
#include "tests/game/data/GameDataTestSupport.h"

namespace Game::Tidewend {
namespace {

using Testing::MakeItem;
using tw::LogCapture;
using tw::LogLevel;
using tw::testing::TempResources;

// A sound entry of the test's own; the game's kinds come with the sound code.
struct TestAudio : IAudio {
    // The registered field: a value other than 0 after a load shows that the entry's own data was
    // read, not just its class.
    float Delay = 0.0f;
    // Playback is inert, as the tests look only at which entry was made and at its Delay.
    tw::AudioClip* Clip() override { return nullptr; }
    void Play() override {}
    void PlayAtPoint(const tw::Vector3&) override {}
};

class GameSettingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before a setting is written as JSON or loaded, since both go by the registered
        // fields.
        RegisterDataTypes();
        // The name is what an asset writes as $type, and the base is what lets the entry stand in
        // a field that holds an IAudio.
        tw::Class<TestAudio>("Test.TestAudio").Base<IAudio>().Field("Delay", &TestAudio::Delay);
    }
    // Runs even when an ASSERT ends the test early. The test's own TempResources is gone by then,
    // so the instance briefly outlives the files it was read from.
    void TearDown() override { GameSetting::DestroyInstance(); }

    // Loading logs what each test does not look at; keep it off the console.
    LogCapture mQuiet;

    // The settings as GameSetting::Instance() loads them from this asset text.
    GameSetting* LoadAsset(TempResources& rResources, const std::string& rFields) {
        // rFields is the inside of the object without braces or a leading comma. The comma is
        // added only when something follows it: no fields give
        // {"$type":"Game.Tidewend.GameSetting"}, and "SaveVersion":3 gives the same with
        // ,"SaveVersion":3 before the closing brace.
        std::string json = R"({"$type":"Game.Tidewend.GameSetting")";
        if (!rFields.empty())
            json += "," + rFields;
        rResources.Write("GameSetting.json", json + "}");
        // The file is written before the old instance is dropped and the new one asked for.
        // Without the drop, Instance() would hand back the settings already loaded and the new
        // text would go unread.
        GameSetting::DestroyInstance();
        return GameSetting::Instance();
    }
};

// Adding, renaming or reordering a field, or giving it another initial value, changes the JSON
// text, so the expected string has to change together with the type.
TEST_F(GameSettingTest, ConstructionValuesOfEveryField) {
    GameSetting setting;
    // Declaration order and construction values: the records marked authored are absent,
    // only PlayerPick is made, lists are empty and every entry of Sfx is none.
    const std::string sfx =
        R"("Sfx":{"BtnClick":null,"BuildRaft":null,"MeleeUse":null,"Hit":null,"HitTree":null,)"
        R"("HitMine":null,"LevelUp":null,"OpenChest":null,"WoodBreak":null,"StoneBreak":null,)"
        R"("MonsterDied":null,"ItemMove":null,"ItemDrop":null,"ItemHoldChanged":null,)"
        R"("ItemPickup":null,"HookDrop":null,"HookDropEnd":null,"HookHoldItem":null,)"
        R"("HookPut":null,"OarUse":null,"PoleDrop":null,"PoleDropEnd":null,"PoleRecv":null,)"
        R"("Eating":null})";
    // The comparison is on the whole text, so the form matters too: no spaces, whole numbers
    // without a decimal point (30), short fractions (0.3), vectors as objects of x, y and z,
    // layers as lists of names, and an absent record written as null instead of being left out.
    const std::string expected =
        R"({"DataTable":null,"WorldChunk":null,"Floating":null,"Island":null,)"
        R"("OneIslandTypeSpawnMax":2,"ItemSpawnOffset":{"x":0,"y":2,"z":0},)"
        R"("ItemSpawnLifeTime":30,"ItemSpawnLifeDistance":200,"IslandSpawnLifeDistance":800,)"
        R"("PlayerMoveSpeedBase":4,"PlayerLookSpeed":{"x":1,"y":1},)"
        R"("PlayerLookUpRange":{"x":80,"y":-30},"PlayerUseOarShipMoveSpeed":2,)"
        R"("PlayerOutShipMoveSpeedRate":0.3,"PlayerInShipMoveSpeedRate":1,)"
        R"("PlayerPick":{"Layers":[],"Range":2,"BufferSize":10},"PlayerPickHUDLayers":[],)"
        R"("PlayerPickHUDDistance":12,"PlayerDefaultProperties":null,"PlayerAimDistance":10,)"
        R"("QuickDefaultSize":6,"EquipPairs":[],"PoleRecvItems":null,)"
        R"("HealthEnergyEmptyHurtRate":0.1,"HealthEnergyEmptyHurtSeconds":3,)"
        R"("ThirstyHurtValue":5,"ThirstyHurtSeconds":3,"HungerHurtValue":5,)"
        R"("HungerHurtSeconds":3,"AllowShipControlPlayerLevel":2,"LockItemList":[],)"
        R"("AutoUnlockCraftItems":[],"ShoujiwangRate":0.5,"FishingRate":0.5,)"
        R"("FellingRate":0.5,"MiningRate":0.5,"HuntingRate":0.5,)"
        R"("PerkBackHome_UseDistance":6,"SharkMoveSpeedBase":4,"MonsterMoveSpeedBase":4,)"
        R"("MonsterDiedToDestroyTime":10,"AIMinTargetDistance":0.8,)"
        R"("CharacterSpawnHightAlignOffset":{"x":0,"y":0.2,"z":0},)"
        R"("CharacterSpawnHightAlignLayers":["Island","Default"],)"
        R"("CharacterSpawnHightAlignDistance":10,"MonsterEliteRate":0.1,)"
        R"("MonsterNormalLvRateMin":0.6,"MonsterNormalLvRateMax":1.4,)"
        R"("MonsterEliteLvRateMin":1.6,"MonsterEliteLvRateMax":2.5,"FXNumGen":[],)"
        R"("Shark":null,"BuildingGridMapSize":100,"BuildingCraftType":1,)"
        R"("BuildingDefaultProperties":null,"IBBuildingDataToolId":30001,)"
        R"("BuildingAnchorItemId":41005,"DropMonster":null,"DropTreasureChest":null,)"
        R"("DropFXNumGen":[],"AttackShapeScale":2,"Weather":null,"TaskDefaultUnlockGroup":0,)"
        R"("TaskSequenceGroup":1,"TaskUpdateDelay":0.1,"PE_RecvFloating":1,"PE_Mining":1,)"
        R"("PE_RecvIslandObject":1,"PE_AtkMonster":1,"PE_UsePole":1,"PE_UseHook":1,)"
        R"("PE_UseOar":1,)" +
        sfx +
        R"(,"GameTipList":[],"GameTipKeepTime":0,"GameTipSpaceTime":0,)"
        R"("GameTipEncounterIsland":"","HighFrequencyDistance":10,"TickFloatPrefab":0.05,)"
        R"("TickSeaWaveUpdateMaterial":0.05,"TickDefault":0.05,"TickBGMStateCheck":0.05,)"
        R"("SaveVersion":1})";
    EXPECT_EQ(tw::ToJson(setting), expected);
}

TEST_F(GameSettingTest, StaticLayerNames) {
    EXPECT_EQ(GameSetting::kBuildingLayerName, "ShipBuilding");
    EXPECT_EQ(GameSetting::kIslandLayerName, "IslandCollider");
    const tw::MemberInfo* member = tw::TypeOf<GameSetting>()->FindMember("kBuildingLayerName");
    // Stops here when the member is not registered, as the lines below read through the pointer.
    ASSERT_NE(member, nullptr);
    EXPECT_TRUE(member->IsStatic);
    // A static member belongs to no object, so null is passed where an instance would go.
    EXPECT_EQ(member->Get(nullptr).AsString(), "ShipBuilding");
}

TEST_F(GameSettingTest, InstanceLoadsTheAssetByItsAttributePath) {
    TempResources resources;
    // Both values differ from the construction values, 1 and 6, so settings made without reading
    // the asset would fail the checks below.
    GameSetting* setting = LoadAsset(resources, R"("SaveVersion":3,"QuickDefaultSize":8)");
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->SaveVersion, 3);
    EXPECT_EQ(setting->QuickDefaultSize, 8);
    // A second call gives the same object; it does not load again.
    EXPECT_EQ(GameSetting::Instance(), setting);
}

TEST_F(GameSettingTest, InitializeInitialisesTheTablesAndClearsTheToolCache) {
    Testing::ScopedGameSetting scope;
    GameSetting& setting = scope.Setting();
    GameData& data = scope.Data();
    // 30001 is the tool id a setting is constructed with, so the first lookup below works without
    // setting the id.
    data.ItemTable = {MakeItem(30001, 1), MakeItem(30002, 1)};
    data.CraftTypeTable = {Testing::MakeCraftType(1, "建筑")};
    // Sized once, before any address is taken. The checks compare pointers into the tables, and
    // growing a vector later would leave those pointers dangling.
    data.ToolTable.resize(2);
    data.ToolTable[0].Id = 30001;
    data.ToolTable[1].Id = 30002;

    DataItemTool* first = setting.GetIBBuildingDataTool();
    EXPECT_EQ(first, &data.ToolTable[0]);
    setting.IBBuildingDataToolId = 30002;
    EXPECT_EQ(setting.GetIBBuildingDataTool(), first);  // looked up once, then kept

    // Forgets the kept tool, so the id 30002 set above takes effect only from here. It also gives
    // the craft type its item list and links the tool to the item with the same id.
    setting.Initialize();
    EXPECT_TRUE(data.CraftTypeTable[0].ItemList.has_value());
    EXPECT_EQ(data.ToolTable[1].Item.Get(), &data.ItemTable[1]);
    EXPECT_EQ(setting.GetIBBuildingDataTool(), &data.ToolTable[1]);
}

TEST_F(GameSettingTest, WithoutTablesLookupsAnswerNone) {
    GameSetting setting;
    // Has to cope with a null DataTable and leave it null.
    setting.Initialize();
    EXPECT_EQ(setting.DataTable, nullptr);
    EXPECT_EQ(setting.GetIBBuildingDataTool(), nullptr);
    DataItem stale;
    // The cached record already has the id asked for. With tables present it would be kept, but
    // without them the answer is null and the caller's pointer is cleared as well.
    stale.Id = 5;
    DataItem* cache = &stale;
    EXPECT_EQ(setting.RefDataItem(cache, 5), nullptr);
    EXPECT_EQ(cache, nullptr);
    DataItemBuilding staleBuilding;
    DataItemBuilding* buildingCache = &staleBuilding;
    // The building lookup follows the same rule, here with a record left as constructed and the id
    // 0.
    EXPECT_EQ(setting.RefDataItemBuilding(buildingCache, 0), nullptr);
    EXPECT_EQ(buildingCache, nullptr);
}

TEST_F(GameSettingTest, RefDataItemKeepsAMatchingCacheAndReplacesAnother) {
    Testing::ScopedGameSetting scope;
    GameData& data = scope.Data();
    data.ItemTable = {MakeItem(1), MakeItem(2)};
    data.BuildingTable.resize(1);
    data.BuildingTable[0].Id = 40001;
    GameSetting& setting = scope.Setting();

    // The cache is the caller's own pointer, passed by reference: the lookup both returns the
    // record and stores it there.
    DataItem* cache = nullptr;
    EXPECT_EQ(setting.RefDataItem(cache, 1), &data.ItemTable[0]);
    EXPECT_EQ(cache, &data.ItemTable[0]);
    // Has the right id but lives outside the table, so getting this address back proves that the
    // cache was used and the table was not searched.
    DataItem standIn = MakeItem(1);
    cache = &standIn;
    EXPECT_EQ(setting.RefDataItem(cache, 1), &standIn);            // cached with the right id
    EXPECT_EQ(setting.RefDataItem(cache, 2), &data.ItemTable[1]);  // another id: looked up
    EXPECT_EQ(cache, &data.ItemTable[1]);
    // An id without a row clears the cache too, so the caller is not left holding the record of
    // the id before.
    EXPECT_EQ(setting.RefDataItem(cache, 3), nullptr);
    EXPECT_EQ(cache, nullptr);

    DataItemBuilding* building = nullptr;
    // The same for buildings: 40001 is found and stored, then 40002 has no row and clears the
    // pointer.
    EXPECT_EQ(setting.RefDataItemBuilding(building, 40001), &data.BuildingTable[0]);
    EXPECT_EQ(setting.RefDataItemBuilding(building, 40002), nullptr);
    EXPECT_EQ(building, nullptr);
}

TEST_F(GameSettingTest, PlayerPickHUDMaskSkipsUnknownLayerNames) {
    GameSetting setting;
    EXPECT_EQ(setting.PlayerPickHUDMask(), 0);
    // A known name sets the bit at its layer's number, so the mask is the two shifted bits joined.
    // The unknown name and the empty one add nothing and do not spoil the rest, and with no names
    // at all the mask is 0.
    setting.PlayerPickHUDLayers = {"Monster", "NoSuchLayer", "Floating", ""};
    EXPECT_EQ(setting.PlayerPickHUDMask(), (1 << tw::LayerMask::NameToLayer("Monster")) |
                                               (1 << tw::LayerMask::NameToLayer("Floating")));
}

TEST_F(GameSettingTest, EquipPairIconAndNameOfTheFirstMatchingEntry) {
    GameSetting setting;
    // Toukui is listed twice with different texts, so the lookups show that the earlier entry
    // wins. They take the pair as a plain number: 1 finds Toukui and 11 finds Wuqi.
    setting.EquipPairs = {EquipPackSetting{EEquipPair::Toukui, "icon_head", "头盔"},
                          EquipPackSetting{EEquipPair::Wuqi, "icon_weapon", "武器"},
                          EquipPackSetting{EEquipPair::Toukui, "icon_other", "另一个"}};
    ASSERT_NE(setting.GetEquipPairName(1), nullptr);
    EXPECT_EQ(*setting.GetEquipPairName(1), "头盔");
    EXPECT_EQ(*setting.GetEquipPairIcon(1), "icon_head");
    EXPECT_EQ(*setting.GetEquipPairIcon(11), "icon_weapon");
    // Neither 2 nor 0 has an entry here. The answer is a null pointer, not an empty string, so a
    // caller must test it before reading.
    EXPECT_EQ(setting.GetEquipPairName(2), nullptr);
    EXPECT_EQ(setting.GetEquipPairIcon(0), nullptr);
}

TEST_F(GameSettingTest, AffixCountsDefaultToOneAndUseTheirOwnBands) {
    GameSetting setting;
    EXPECT_EQ(setting.MonsterFXNum(5), 1);
    EXPECT_EQ(setting.DropFXNum(5), 1);
    // The first two numbers bound the band, both ends included in the usual case of 5 within 1 to
    // 10, and the last two bound the count. Equal count bounds make the result certain: 2 for
    // monsters and 3 for drops, so reading the other list would show at once.
    setting.FXNumGen = {FXGenNum{1, 10, 2, 2}};
    setting.DropFXNumGen = {FXGenNum{1, 10, 3, 3}};
    EXPECT_EQ(setting.MonsterFXNum(5), 2);
    EXPECT_EQ(setting.DropFXNum(5), 3);
    // 11 lies past the end of the band, so the count falls back to 1, as it does with no bands at
    // all.
    EXPECT_EQ(setting.MonsterFXNum(11), 1);
}

TEST_F(GameSettingTest, MonsterLevelRatesIncludeBothEnds) {
    GameSetting setting;
    tw::ScriptedRandom random;
    // Each rate call takes the next number in turn: 0 gives the low end and 1 the high end, so the
    // four calls yield 0.6, 1.4, 1.6 and 2.5. The setting is not handed this object, so it must
    // stay alive while the calls run. The results are compared exactly, which means the ends must
    // come out without rounding drift.
    random.PushUnits({0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_EQ(setting.MonsterNormalLvRate(), 0.6f);
    EXPECT_EQ(setting.MonsterNormalLvRate(), 1.4f);
    EXPECT_EQ(setting.MonsterEliteLvRate(), 1.6f);
    EXPECT_EQ(setting.MonsterEliteLvRate(), 2.5f);
}

TEST_F(GameSettingTest, EditorClampKeepsFloatingObjectsInsideHalfAChunk) {
    struct Case {
        int32_t size;
        float maxDistance;
        float expected;
    };
    // The limit is half the chunk size in whole-number division. 201 / 2 is 100, so 150 becomes
    // 100; a distance of 100 or 99.5 under size 200 stays as it is; -3 / 2 rounds toward zero to
    // -1, so 10 becomes -1.
    for (const Case& c : {Case{201, 150.0f, 100.0f}, Case{200, 100.0f, 100.0f},
                          Case{200, 99.5f, 99.5f}, Case{-3, 10.0f, -1.0f}}) {
        GameSetting setting;
        setting.WorldChunk = std::make_shared<WorldChunkSetting>();
        setting.WorldChunk->Size = c.size;
        setting.Floating = std::make_shared<FloatingSetting>();
        setting.Floating->MaxDistance = c.maxDistance;
        setting.OnValidate();
        EXPECT_EQ(setting.Floating->MaxDistance, c.expected) << c.size;
    }
    // Only when both records are set.
    GameSetting partial;
    partial.Floating = std::make_shared<FloatingSetting>();
    partial.OnValidate();
    // With no chunk record there is no limit to apply, and the distance keeps the 100 it is
    // constructed with.
    EXPECT_EQ(partial.Floating->MaxDistance, 100.0f);
}

TEST_F(GameSettingTest, EditorClampRunsAtLoad) {
    TempResources resources;
    // The same numbers as the first case above, but with no call to OnValidate here: 150 comes out
    // as 100 because the load runs the clamp itself.
    GameSetting* setting =
        LoadAsset(resources, R"("WorldChunk":{"Size":201},"Floating":{"MaxDistance":150})");
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->Floating->MaxDistance, 100.0f);
}

TEST_F(GameSettingTest, NormalizeDistanceClampsToHalfTheChunk) {
    GameSetting setting;
    // Passed by reference and changed in place, so one variable carries the value from step to
    // step.
    float distance = 500.0f;
    setting.NormalizeDistance(distance);  // no chunk record: unchanged
    EXPECT_EQ(distance, 500.0f);
    setting.WorldChunk = std::make_shared<WorldChunkSetting>();
    setting.WorldChunk->Size = 201;
    setting.NormalizeDistance(distance);
    // 201 / 2 in whole numbers is 100, the same limit that OnValidate applies.
    EXPECT_EQ(distance, 100.0f);
    distance = 40.0f;
    setting.NormalizeDistance(distance);
    EXPECT_EQ(distance, 40.0f);
}

TEST_F(GameSettingTest, MissingAuthoredRecordsAreMadeWithTheirDefaults) {
    TempResources resources;
    LogCapture log;
    // Shark is null in the text and the other names below are not written at all; both count as
    // missing. Island has just one field, which is enough for it to count as present.
    GameSetting* setting = LoadAsset(resources, R"("Shark":null,"Island":{"DestroyDistance":900})");
    ASSERT_NE(setting, nullptr);
    for (const char* name :
         {"WorldChunk", "Floating", "PlayerDefaultProperties", "PoleRecvItems", "Shark",
          "BuildingDefaultProperties", "DropMonster", "DropTreasureChest", "Weather"}) {
        EXPECT_TRUE(
            log.Contains(LogLevel::Warning, tw::Format("GameSetting 缺少 {0}，使用默认值", name)))
            << name;
    }
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "GameSetting 缺少 Island，使用默认值"));
    ASSERT_NE(setting->WorldChunk, nullptr);
    EXPECT_EQ(setting->WorldChunk->Size, 200);
    ASSERT_NE(setting->Floating, nullptr);
    EXPECT_EQ(setting->Floating->MinCount, 20);
    // 900 comes from the asset, while 60 on the next line is the constructed value of a field the
    // asset leaves out.
    EXPECT_EQ(setting->Island->DestroyDistance, 900.0f);
    EXPECT_EQ(setting->Island->OffsetDistanceMin, 60.0f);
    ASSERT_NE(setting->PoleRecvItems, nullptr);
    EXPECT_EQ(setting->PoleRecvItems->HookTipMoveScale, 3.0f);
    ASSERT_NE(setting->Shark, nullptr);
    ASSERT_NE(setting->Weather, nullptr);
    EXPECT_EQ(setting->Weather->SeaWaveSafeEdge, 5.0f);
    ASSERT_NE(setting->DropMonster, nullptr);
    ASSERT_NE(setting->DropTreasureChest, nullptr);
    ASSERT_NE(setting->BuildingDefaultProperties, nullptr);
    EXPECT_EQ(setting->BuildingDefaultProperties->CritDamageRate, 2.0f);
    ASSERT_NE(setting->PlayerDefaultProperties, nullptr);
    EXPECT_EQ(setting->PlayerDefaultProperties->Weight, 180.0f);
    EXPECT_EQ(setting->PlayerDefaultProperties->Shoujiwang, 3);
    // A record made from nothing gets the same HP and pack size that replace unusable values in a
    // record that is present.
    EXPECT_EQ(setting->PlayerDefaultProperties->HP, GameSetting::kFallbackPlayerHP);
    EXPECT_EQ(setting->PlayerDefaultProperties->PackSize, GameSetting::kFallbackPackSize);
    // Making a missing record is a warning, not an error, so an asset that leaves records out
    // still loads without errors.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Where absence means something, it stays absent.
    EXPECT_EQ(setting->DataTable, nullptr);
    EXPECT_EQ(setting->Sfx.Hit, nullptr);
}

TEST_F(GameSettingTest, SoundEntriesAreEachAnEntryOrNone) {
    TempResources resources;
    LogCapture log;
    // Hit names the class registered in SetUp and Eating names one that is not registered.
    // SaveVersion stands after the bad entry, so its value of 2 shows that reading went on past
    // it.
    GameSetting* setting = LoadAsset(
        resources,
        R"("Sfx":{"Hit":{"$type":"Test.TestAudio","Delay":0.5},"Eating":{"$type":"Test.Gone"}},)"
        R"("SaveVersion":2)");
    ASSERT_NE(setting, nullptr);
    // The cast checks the class made from $type. Null here means either that there is no entry or
    // that it is of another class.
    auto* hit = dynamic_cast<TestAudio*>(setting->Sfx.Hit.get());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Delay, 0.5f);
    // A class nobody knows is no entry; the rest of the asset still applies.
    EXPECT_EQ(setting->Sfx.Eating, nullptr);
    // An entry the asset does not mention ends up the same as one whose class is unknown: null.
    EXPECT_EQ(setting->Sfx.BtnClick, nullptr);
    EXPECT_EQ(setting->SaveVersion, 2);
    // The unknown class must be reported, but how many messages that takes is left open.
    EXPECT_GE(log.Count(LogLevel::Error), 1);
}

TEST_F(GameSettingTest, UnusableValuesAreReplacedAndLogged) {
    TempResources resources;
    LogCapture log;
    // The chunk size and four player values are out of range. Shoujiwang is usable and differs
    // from its default of 3, so keeping 2 shows that values are replaced field by field and the
    // record is not thrown away.
    GameSetting* setting = LoadAsset(
        resources, R"("WorldChunk":{"Size":0},)"
                   R"("PlayerDefaultProperties":{"HP":0,"Weight":-1,"PackSize":0,"StorageSize":-2,)"
                   R"("Shoujiwang":2})");
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->WorldChunk->Size, 200);
    const PropertiesPlayer& player = *setting->PlayerDefaultProperties;
    EXPECT_EQ(player.Weight, 180.0f);
    EXPECT_EQ(player.PackSize, GameSetting::kFallbackPackSize);
    EXPECT_EQ(player.StorageSize, GameSetting::kFallbackStorageSize);
    EXPECT_EQ(player.HP, GameSetting::kFallbackPlayerHP);
    EXPECT_EQ(player.Shoujiwang, 2);
    // A message gives the path of the field, the rejected value and its replacement. The
    // replacements are written out as text, so a change to a fallback constant has to be made here
    // too.
    const std::vector<std::string> errors = {
        "GameSetting.WorldChunk.Size 配置无效(0)，已改为 200",
        "GameSetting.PlayerDefaultProperties.Weight 配置无效(-1)，已改为 180",
        "GameSetting.PlayerDefaultProperties.PackSize 配置无效(0)，已改为 20",
        "GameSetting.PlayerDefaultProperties.StorageSize 配置无效(-2)，已改为 20",
        "GameSetting.PlayerDefaultProperties.HP 配置无效(0)，已改为 100",
    };
    for (const std::string& error : errors)
        EXPECT_TRUE(log.Contains(LogLevel::Error, error)) << error;
}

TEST_F(GameSettingTest, TablesLoadFromTheirFolderAndABadRowDoesNotStopTheGame) {
    TempResources resources;
    // Two different kinds of bad value: x is not a number, so the whole row 30002 is skipped,
    // while 0 can be read but is too small, so row 10001 stays and its StackMax becomes 1. Two of
    // the three rows remain.
    resources.Write("Tables/ItemTable.csv",
                    "Id,Name,Type,StackMax,CraftType\n"
                    "30001,锤子,Tool,1,2\n"
                    "30002,钩子,Tool,x,2\n"
                    "10001,木材,Material,0,2\n");
    // 30001 is the tool id a setting is constructed with, so the lookup at the end needs no id in
    // the asset.
    resources.Write("Tables/ToolTable.csv", "Id,Name,CD\n30001,锤子,0.5\n");
    resources.Write("Tables/CraftTypeTable.csv", "Icon,Name,CraftType\nicon_tool,工具,2\n");
    LogCapture log;
    GameSetting* setting = LoadAsset(resources, R"("DataTable":{"TableFolder":"Tables"})");
    ASSERT_NE(setting, nullptr);
    ASSERT_NE(setting->DataTable, nullptr);
    GameData& data = *setting->DataTable;
    ASSERT_EQ(data.ItemTable.size(), 2u);
    EXPECT_EQ(data.GetDataItemFromItemId(30002), nullptr);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "数据表 Tables/ItemTable.csv 第3行第4列：StackMax：\"x\" 不是整数，该行已跳过"));
    // Loaded values are checked before the tables are initialised.
    EXPECT_EQ(data.GetDataItemFromItemId(10001)->StackMax, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "道具表 Id:10001 的 StackMax 配置无效(0)，已改为 1"));
    // Both rows that remain have craft type 2, so the list holds two items. The skipped row had
    // that type as well and must not be counted.
    ASSERT_TRUE(data.CraftTypeTable[0].ItemList.has_value());
    EXPECT_EQ(data.CraftTypeTable[0].ItemList->size(), 2u);
    EXPECT_EQ(setting->GetIBBuildingDataTool()->CD, 0.5f);
    // The tool is linked to the very row in the item table, not to a copy, so the pointers are
    // equal.
    EXPECT_EQ(setting->GetIBBuildingDataTool()->Item.Get(), data.GetDataItemFromItemId(30001));
}

}  // namespace
}  // namespace Game::Tidewend
