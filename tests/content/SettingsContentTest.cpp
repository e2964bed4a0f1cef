/*
 * Checks that the content files load completely and that the settings, prefab and player assets
 * hold usable values. The loading test compares what was written with what arrived in memory, and
 * the asset test walks the raw JSON beside the reflected types to find members that would be
 * ignored. Other tests look at the loaded objects for bounds, weights and references between
 * settings, items and templates. The last two keep the README's counts and the list of pending
 * classes in step with the program. Problems go to Fail with a file and a path inside it, so most
 * tests carry on after one.
 */
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "game/items/ItemGenerator.h"
#include "game/pool/PrefabMap.h"
#include "game/pool/TemplateLibrary.h"
#include "tests/content/ContentTest.h"
#include "tests/content/PendingContent.h"

namespace Game::Tidewend::Content {
namespace {

// Serves both as the number of pairs and as the highest pair value, so the two rules on EquipPairs
// stay tied together.
constexpr size_t kEquipPairCount = 11;

class SettingsContentTest : public ContentTest {
  protected:
    // Loot entries: a weighted pick, then a count drawn in [MinCount, MaxCount).
    void CheckGenerators(const std::vector<ItemGenerator>& rList, const std::string& rFile,
                         const std::string& rPath) {
        // Weights are judged as a whole list. They are copied in the order of the entries, so an
        // index handed back by WeightProblems points at the same entry of rList.
        std::vector<int32_t> weights;
        for (const ItemGenerator& entry : rList)
            weights.push_back(entry.Probability);
        for (const auto& [index, why] : WeightProblems(weights))
            Fail(content.At(rFile, tw::Format("{0}[{1}]", rPath, index)), why);
        for (size_t i = 0; i < rList.size(); ++i) {
            const ItemGenerator& entry = rList[i];
            const std::string where = content.At(rFile, tw::Format("{0}[{1}]", rPath, i));
            if (!data.GetDataItemFromItemId(entry.Id))
                Fail(where, tw::Format("item {0} does not exist", entry.Id));
            // Counts of 2 and 5 draw 2, 3 or 4. To give exactly one item, the pair must be 1 and
            // 2; 1 and 1 would leave nothing to draw and is refused.
            if (entry.MinCount < 1 || entry.MaxCount <= entry.MinCount)
                Fail(where, tw::Format("counts [{0}, {1}) must start at 1 and MaxCount, which is "
                                       "never drawn, must be above MinCount",
                                       entry.MinCount, entry.MaxCount));
        }
    }

    // Every member of an asset's JSON must name a saved field: the reader skips unknown
    // members without a word, so a misspelt one would silently keep the code's default.
    void CheckMembers(const ContentData::Asset& rAsset, const tw::JsonValue& rValue,
                      const tw::TypeInfo* rType, const std::string& rPath) {
        // Plain values have no members to check. An object holding "$ref" or "$asset" stands for
        // something defined elsewhere, so its members are not compared with the type expected
        // here.
        if (!rValue.IsObject() || rValue.Find("$ref") || rValue.Find("$asset"))
            return;
        // The type declared by the parent field is the starting point; a "$type" in the object
        // replaces it, so fields that belong only to the named class are recognised.
        const tw::TypeInfo* type = rType;
        if (const tw::JsonValue* named = rValue.Find("$type")) {
            ClassLookup lookup = LookupClass(named->GetString(), "");
            // A pending class has no type whose fields could be compared, so this object and
            // everything below it is skipped. The line printed keeps the gap visible without
            // failing the test.
            if (lookup.State == ClassState::Pending) {
                std::cout << "[ pending  ] " << content.At(rAsset.File, rPath) << ": "
                          << named->GetString() << ", built by " << lookup.Note << "\n";
                return;
            }
            if (lookup.State != ClassState::Found) {
                Fail(content.At(rAsset.File, rPath), lookup.Note);
                return;
            }
            type = lookup.Type;
        }
        // Neither a "$type" nor the parent field gave a type, so there is nothing to compare the
        // members with.
        if (!type)
            return;
        const std::vector<const tw::MemberInfo*>& fields = type->SerializedFields();
        for (const auto& [name, value] : rValue.Members()) {
            // The class marker is not a field and would otherwise be reported as an unknown
            // member.
            if (name == "$type")
                continue;
            // The path grows with the depth: "Shark" at the top becomes
            // "Shark.AttackBuildingRange" one level down. The empty path of the root is handled
            // apart to avoid a leading dot.
            const std::string path = rPath.empty() ? name : rPath + "." + name;
            const tw::MemberInfo* field = nullptr;
            for (const tw::MemberInfo* m : fields)
                if (m->Name == name)
                    field = m;
            if (!field) {
                Fail(content.At(rAsset.File, path),
                     tw::Format("{0} has no saved field \"{1}\"; the value is ignored",
                                type->FullName(), name));
                // Nothing below an unknown member can be checked, as its type is not known.
                continue;
            }
            const tw::TypeInfo* inner = field->DataType;
            // A type without saved fields has no members to hold the JSON against, so the walk
            // ends at this field.
            if (!inner || inner->SerializedFields().empty())
                continue;
            if (value.IsObject())
                CheckMembers(rAsset, value, inner, path);
            // For an array, the field's DataType is used as the type of each element, and the
            // index joins the path, as in "GeneratorItems[2]". The array test sits in the loop
            // condition, so other values never enter the loop.
            for (size_t i = 0; value.IsArray() && i < value.Items().size(); ++i)
                CheckMembers(rAsset, value.Items()[i], inner, tw::Format("{0}[{1}]", path, i));
        }
    }
};

TEST_F(SettingsContentTest, TheContentLoadsWithoutAComplaint) {
    // Any entry in the load log is a failure, whatever it says.
    for (const tw::LogEntry& entry : content.LoadLog())
        Fail("assets/resources", "while loading: " + entry.text);
    for (const ContentData::Table& table : content.Tables()) {
        if (!table.Present) {
            Fail(table.File, "missing");
            continue;
        }
        // Record 0 is the header, so the data rows start at 1.
        for (size_t r = 1; r < table.Records.size(); ++r)
            if (!table.Records[r].Error.empty())
                Fail(table.File + ":" + std::to_string(table.Records[r].Line),
                     table.Records[r].Error);
    }
    // The row counts in memory, under the same names FindTable takes. A new table must be added
    // here to have its count compared.
    const std::map<std::string, size_t> loaded = {
        {"ItemTable", data.ItemTable.size()},
        {"CraftTable", data.CraftTable.size()},
        {"ToolTable", data.ToolTable.size()},
        {"EquipTable", data.EquipTable.size()},
        {"BuildingTable", data.BuildingTable.size()},
        {"CraftTypeTable", data.CraftTypeTable.size()},
        {"FXTable", data.FXTable.size()},
        {"MonsterTable", data.MonsterTable.size()},
        {"ShopTable", data.ShopTable.size()},
        {"TaskTable", data.TaskTable.size()},
        {"PlayerLevelTable", data.PlayerLevelTable.size()},
        {"PlayerPerkTable", data.PlayerPerkTable.size()}};
    for (const auto& [name, rows] : loaded) {
        const ContentData::Table* table = content.FindTable(name);
        // The header accounts for the extra record: 13 records match 12 loaded rows, while 11
        // loaded rows give "12 rows written, 11 loaded". Absent tables were reported above and are
        // passed over.
        if (table && table->Present && table->Records.size() != rows + 1)
            Fail(table->File, tw::Format("{0} rows written, {1} loaded; the log says why",
                                         table->Records.size() - 1, rows));
    }
    for (const ContentData::Asset& asset : content.Assets()) {
        if (!asset.ParseError.empty())
            Fail(asset.File, asset.ParseError);
    }
}

TEST_F(SettingsContentTest, AuthoredSettingsHaveTheBoundsTheirRulesNeed) {
    const PropertiesPlayer& player = *setting.PlayerDefaultProperties;
    // The path serves twice, to locate the setting in its file and to name it in the message.
    // Values are widened to double so that integers and fractions share one list.
    struct Positive {
        const char* Path;
        double Value;
    };
    for (const Positive& value :
         {Positive{"WorldChunk.Size", static_cast<double>(setting.WorldChunk->Size)},
          Positive{"WorldChunk.FreezeTime", setting.WorldChunk->FreezeTime},
          Positive{"PlayerDefaultProperties.HP", static_cast<double>(player.HP)},
          Positive{"PlayerDefaultProperties.Atk", static_cast<double>(player.Atk)},
          Positive{"PlayerDefaultProperties.Weight", player.Weight},
          Positive{"PlayerDefaultProperties.PackSize", static_cast<double>(player.PackSize)},
          Positive{"PlayerDefaultProperties.StorageSize", static_cast<double>(player.StorageSize)},
          Positive{"PlayerDefaultProperties.Shoujiwang", static_cast<double>(player.Shoujiwang)},
          Positive{"PlayerDefaultProperties.RecoveryHealthInterval", player.RecoveryHealthInterval},
          Positive{"BuildingDefaultProperties.HP",
                   static_cast<double>(setting.BuildingDefaultProperties->HP)},
          Positive{"BuildingGridMapSize", static_cast<double>(setting.BuildingGridMapSize)},
          Positive{"QuickDefaultSize", static_cast<double>(setting.QuickDefaultSize)},
          Positive{"GameTipKeepTime", setting.GameTipKeepTime},
          Positive{"GameTipSpaceTime", setting.GameTipSpaceTime},
          Positive{"TaskUpdateDelay", setting.TaskUpdateDelay},
          Positive{"PoleRecvItems.RecvItemSpaceMinTime",
                   setting.PoleRecvItems->RecvItemSpaceMinTime},
          Positive{"PoleRecvItems.RecvItemMinTime", setting.PoleRecvItems->RecvItemMinTime},
          Positive{"Shark.AttackBuildingRange", setting.Shark->AttackBuildingRange.x},
          Positive{"Shark.AttackPlayerSleepTime", setting.Shark->AttackPlayerSleepTime}}) {
        // Written as "not above 0" so that a NaN fails too; a test for "at or below 0" would be
        // false for NaN and let it through.
        if (!(value.Value > 0.0))
            Fail(SettingAt(value.Path), tw::Format("{0} must be above 0", value.Path));
    }
    struct Range {
        const char* Path;
        double Min;
        double Max;
        bool MaxExcluded;  // drawn in [Min, Max): Max must be above Min
    };
    // Several entries share a path such as "Island" because it names the object that holds both
    // ends of the range. The two numbers in the message show which range is meant.
    for (const Range& range :
         {Range{"Floating", static_cast<double>(setting.Floating->MinCount),
                static_cast<double>(setting.Floating->MaxCount), true},
          Range{"Floating", setting.Floating->MinDistance, setting.Floating->MaxDistance, false},
          Range{"Island", setting.Island->OffsetDistanceMin, setting.Island->OffsetDistanceMax,
                false},
          Range{"Island", setting.Island->NextSpawnTimeMin, setting.Island->NextSpawnTimeMax,
                false},
          Range{"Island", setting.Island->ForwardChunkNumMin, setting.Island->ForwardChunkNumMax,
                false},
          Range{"PoleRecvItems", setting.PoleRecvItems->RecvItemSpaceMinTime,
                setting.PoleRecvItems->RecvItemSpaceMaxTime, false},
          Range{"PoleRecvItems", setting.PoleRecvItems->RecvItemMinTime,
                setting.PoleRecvItems->RecvItemMaxTime, false},
          Range{"Shark.AttackBuildingRange", setting.Shark->AttackBuildingRange.x,
                setting.Shark->AttackBuildingRange.y, false},
          Range{"MonsterNormalLvRateMin", setting.MonsterNormalLvRateMin,
                setting.MonsterNormalLvRateMax, false},
          Range{"MonsterEliteLvRateMin", setting.MonsterEliteLvRateMin,
                setting.MonsterEliteLvRateMax, false}}) {
        // Equal ends are fine for most ranges: a distance of 5 to 5 passes. For the floating count
        // they are not, since drawing from [5, 5) has no possible result. A negative start fails
        // for both sorts.
        if (range.Min < 0.0 || range.Max < range.Min ||
            (range.MaxExcluded && range.Max <= range.Min))
            Fail(SettingAt(range.Path),
                 tw::Format("the range {0} to {1} is wrong", range.Min, range.Max));
    }

    if (setting.EquipPairs.size() != kEquipPairCount)
        Fail(SettingAt("EquipPairs"),
             tw::Format("{0} equipment pairs; the game has 11", setting.EquipPairs.size()));
    // Eleven entries, each in 1 to 11 and none repeated, can only be a full set, so these rules
    // together also prove that no pair is left out.
    std::set<int32_t> pairs;
    for (size_t i = 0; i < setting.EquipPairs.size(); ++i) {
        const EquipPackSetting& pair = setting.EquipPairs[i];
        const std::string where = SettingAt(tw::Format("EquipPairs[{0}]", i));
        const int32_t value = static_cast<int32_t>(pair.Pair);
        // The range is tested first, so only valid values enter the set. A failed insert means
        // that an earlier entry already used the value.
        if (value < 1 || value > static_cast<int32_t>(kEquipPairCount) ||
            !pairs.insert(value).second)
            Fail(where, tw::Format("pair {0} is not one of 1 to 11 or comes twice", value));
        if (!HasChinese(pair.Name) || pair.Icon.empty())
            Fail(where, "needs a Chinese name and an icon");
    }
    if (setting.GameTipList.empty())
        Fail(SettingAt("GameTipList"), "no game tips");
    for (size_t i = 0; i < setting.GameTipList.size(); ++i)
        if (!HasChinese(setting.GameTipList[i]))
            Fail(SettingAt(tw::Format("GameTipList[{0}]", i)), "the tip must be Chinese text");
    if (!HasChinese(setting.GameTipEncounterIsland))
        Fail(SettingAt("GameTipEncounterIsland"), "the tip must be Chinese text");
    for (size_t i = 0; i < setting.LockItemList.size(); ++i)
        if (!data.GetDataItemFromItemId(setting.LockItemList[i]))
            Fail(SettingAt(tw::Format("LockItemList[{0}]", i)), "no such item");

    struct Weights {
        const char* Path;
        std::vector<int32_t> List;
    };
    // The order of these three entries matters: the loops below fill them by position, so moving
    // one would report weights under the wrong path.
    std::vector<Weights> weather = {{"Weather.SeaWaveHightArray", {}},
                                    {"Weather.InIslandFogArray", {}},
                                    {"Weather.InSeaFogArray", {}}};
    for (const auto& wave : setting.Weather->SeaWaveHightArray)
        weather[0].List.push_back(wave.Probability);
    for (const auto& fog : setting.Weather->InIslandFogArray)
        weather[1].List.push_back(fog.Probability);
    for (const auto& fog : setting.Weather->InSeaFogArray)
        weather[2].List.push_back(fog.Probability);
    for (const Weights& list : weather)
        for (const auto& [index, why] : WeightProblems(list.List))
            Fail(SettingAt(tw::Format("{0}[{1}]", list.Path, index)), why);
}

TEST_F(SettingsContentTest, FloatingObjectsAndTheFishingPoleGiveItems) {
    const std::vector<FloatingPrefabData>& kinds = content.Prefabs().FloatingPrefabs;
    if (kinds.empty())
        Fail("PrefabMap.json", "no floating-object kinds");
    std::vector<int32_t> weights;
    for (const FloatingPrefabData& kind : kinds)
        weights.push_back(kind.Probability);
    for (const auto& [index, why] : WeightProblems(weights))
        Fail(content.At("PrefabMap.json", tw::Format("FloatingPrefabs[{0}]", index)), why);
    for (size_t i = 0; i < kinds.size(); ++i) {
        const FloatingPrefabData& kind = kinds[i];
        const std::string path = tw::Format("FloatingPrefabs[{0}]", i);
        const std::string where = content.At("PrefabMap.json", path);
        // A minimum of 0 is allowed in general: 0 and 3 draw 0, 1 or 2 items, so such an object
        // may come up empty.
        if (kind.GeneratorItemMinCount < 0 ||
            kind.GeneratorItemMaxCount <= kind.GeneratorItemMinCount)
            Fail(where,
                 "draws [GeneratorItemMinCount, GeneratorItemMaxCount): Max must be above Min");
        // The tutorial places the first kind and waits until its items are picked up.
        if (i == 0 && kind.GeneratorItemMinCount < 1)
            Fail(where, "the first kind must always carry at least one item");
        // The counts say how many items are drawn, not which ones, so an empty list needs its own
        // check.
        if (kind.GeneratorItems.empty())
            Fail(where, "carries nothing");
        // The path is passed on so that a bad entry is reported in full, for example as
        // "FloatingPrefabs[2].GeneratorItems[0]".
        CheckGenerators(kind.GeneratorItems, "PrefabMap.json", path + ".GeneratorItems");
        // The asset cannot hold a template object, so each kind names a code-built one.
        if (!TemplateLibrary::Contains(kind.PrefabName))
            Fail(content.At("PrefabMap.json", path + ".PrefabName"),
                 tw::Format("\"{0}\" names no template", kind.PrefabName));
    }
    std::vector<int32_t> islandWeights;
    for (const IslandPrefabData& island : content.Prefabs().IslandPrefabs)
        islandWeights.push_back(island.Probability);
    for (const auto& [index, why] : WeightProblems(islandWeights))
        Fail(content.At("PrefabMap.json", tw::Format("IslandPrefabs[{0}]", index)), why);

    // The entry checks in CheckGenerators have nothing to visit in an empty list, so that case is
    // reported here.
    if (setting.PoleRecvItems->RecvItems.empty())
        Fail(SettingAt("PoleRecvItems.RecvItems"), "the pole catches nothing");
    CheckGenerators(setting.PoleRecvItems->RecvItems, "GameSetting.json",
                    "PoleRecvItems.RecvItems");
}

TEST_F(SettingsContentTest, EveryAssetNamesItsClassAndOnlyItsFields) {
    for (const ContentData::Asset& asset : content.Assets()) {
        // A file that did not parse has no usable JSON, and the loading test already reports it.
        if (!asset.ParseError.empty())
            continue;
        const tw::JsonValue* named = asset.Json.Find("$type");
        // The root has no parent field to supply a type. Without this rule CheckMembers would
        // return at once and the whole asset would go unchecked.
        if (!named || !named->IsString()) {
            Fail(asset.File + ":1", "a settings asset names its class in \"$type\"");
            continue;
        }
        CheckMembers(asset, asset.Json, nullptr, "");
    }
}

TEST_F(SettingsContentTest, ThePlayerModuleStartsAsAFirstRun) {
    const ContentData::Asset* asset = content.FindAsset("MPlayer.json");
    if (!asset) {
        Fail("MPlayer.json", "missing");
        // The checks below read through the pointer, so the test has to end here.
        return;
    }
    struct Expected {
        const char* Name;
        tw::JsonValue Value;
    };
    for (const Expected& expected : {Expected{"SelectBuildingItem", tw::JsonValue::MakeInt(40001)},
                                     Expected{"FirstRunGame", tw::JsonValue::MakeBool(true)},
                                     Expected{"Quality", tw::JsonValue::MakeInt(1)}}) {
        const tw::JsonValue* value = asset->Json.Find(expected.Name);
        // Comparing the dumped text tests kind and value at once: true does not pass for the
        // number 1. A member that is left out fails as well, so the start values must be written
        // in the file and not left to defaults.
        if (!value || value->Dump() != expected.Value.Dump())
            Fail(content.At("MPlayer.json", expected.Name),
                 tw::Format("{0} must be {1}", expected.Name, expected.Value.Dump()));
    }
    // Both are made at the first start; an authored one would replace the player's own.
    for (const char* absent : {"PlayerPerkProp", "TaskStatData"}) {
        if (asset->Json.Find(absent))
            Fail(content.At("MPlayer.json", absent), tw::Format("{0} must be absent", absent));
    }
}

TEST_F(SettingsContentTest, TheReadmeTableCountsWhatIsThere) {
    const std::string readme = ContentData::ReadFile(ContentData::SourcePath("README.md"));
    const std::string heading = "## What the content holds";
    // The search is for the exact heading, so renaming the section in the README means changing
    // this text too.
    const size_t start = readme.find(heading);
    if (start == std::string::npos) {
        Fail("README.md", "no section \"What the content holds\"");
        return;
    }
    // The keys are the names written between backticks in the README table. An entry added here
    // must get a row there, or the closing loop fails.
    const std::map<std::string, size_t> counts = {
        {"ItemTable", data.ItemTable.size()},
        {"CraftTable", data.CraftTable.size()},
        {"ToolTable", data.ToolTable.size()},
        {"EquipTable", data.EquipTable.size()},
        {"BuildingTable", data.BuildingTable.size()},
        {"CraftTypeTable", data.CraftTypeTable.size()},
        {"FXTable", data.FXTable.size()},
        {"MonsterTable", data.MonsterTable.size()},
        {"ShopTable", data.ShopTable.size()},
        {"TaskTable", data.TaskTable.size()},
        {"PlayerLevelTable", data.PlayerLevelTable.size()},
        {"PlayerPerkTable", data.PlayerPerkTable.size()},
        {"FloatingPrefabs", content.Prefabs().FloatingPrefabs.size()},
        {"PoleRecvItems", setting.PoleRecvItems->RecvItems.size()},
        {"AutoUnlockCraftItems", setting.AutoUnlockCraftItems.size()},
        {"GameTipList", setting.GameTipList.size()}};
    std::set<std::string> listed;
    int line = static_cast<int>(
                   std::count(readme.begin(), readme.begin() + static_cast<long>(start), '\n')) +
               1;
    size_t at = start;
    while (at < readme.size()) {
        const size_t end = readme.find('\n', at);
        // The last line may have no line break; then the rest of the text is taken.
        const std::string text =
            readme.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // The next heading of the same level ends the section. The first line is excepted because
        // it is itself such a heading; a "### " heading does not match and stays inside.
        if (at != start && text.starts_with("## "))
            break;
        // Rows read "| `ItemTable` | 142 | ..."
        if (text.starts_with("| `")) {
            // In "| `ItemTable` | 142 |" the name starts at 3, its closing backtick is at 12 and
            // the next bar at 14. The number is read from 15, where atoi skips the space and stops
            // after 142.
            const size_t close = text.find('`', 3);
            const std::string name = text.substr(3, close - 3);
            const size_t bar = text.find('|', close);
            const int shown = std::atoi(text.c_str() + bar + 1);
            // Rows with a name not in the map are passed over, so the README table may list other
            // things as well.
            if (auto it = counts.find(name); it != counts.end()) {
                listed.insert(name);
                if (static_cast<size_t>(shown) != it->second)
                    Fail(tw::Format("README.md:{0}", line),
                         tw::Format("{0} holds {1}, the table says {2}", name, it->second, shown));
            }
        }
        if (end == std::string::npos)
            break;
        at = end + 1;
        // The line number moves on together with the position, so that a wrong count is reported
        // at its own row.
        ++line;
    }
    // The walk above judges just the rows it finds; this loop catches the counts that have no row
    // at all.
    for (const auto& [name, count] : counts)
        if (!listed.contains(name))
            Fail("README.md", tw::Format("the content table leaves out {0} ({1})", name, count));
}

TEST_F(SettingsContentTest, PendingClassesAreStillToBeBuilt) {
    // A listed class that is registered now must leave the list, so that the check holds it
    // to the rules of every other class.
    for (const PendingClass& pending : kPendingClasses) {
        // EXPECT lets the loop continue, so one run names all entries that have become outdated.
        // While an entry stays listed, CheckMembers may skip objects of that class.
        EXPECT_EQ(tw::TypeRegistry::Get().FindByFullName(pending.FullName), nullptr)
            << pending.FullName << " is registered now; its entry in PendingContent.h can go";
    }
}

}  // namespace
}  // namespace Game::Tidewend::Content
