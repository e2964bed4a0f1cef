/*
 * Checks the authored combat content for rows that load but would break or do nothing in play:
 * equipment, affixes, monsters and drop lists. The tests read typed rows from data and setting,
 * and go back to the raw CSV where the typed value has lost how it was written. Each fault goes to
 * Fail with a place made from the file and row, and the loops then carry on, so one run can report
 * many faults. Equipment pairs and affix targets meet through bit masks, which PairBit and the two
 * mask constants must keep in step.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/serialize/FieldJson.h"
#include "game/stats/FXBehavior.h"
#include "game/stats/PropertiesMonster.h"
#include "game/stats/PropertiesPlayer.h"
#include "tests/content/ContentTest.h"

namespace Game::Tidewend::Content {
namespace {

constexpr const char* kAffixBase = "Game.Tidewend.FXBehavior";
// 4094 is 4096 - 2, so bit 0 is left out: a pair numbered 0 would give the mask 1, which no
// accepted affix target can contain.
constexpr int32_t kEquipBits = 4094;      // bits 1 to 11: one per equipment pair
constexpr int32_t kMonsterBit = 1 << 30;  // EFXTarget::Monster
// The level used to ask for monster affixes. It is separate from the band limit below, although
// both are 100 now.
constexpr int32_t kIslandMonsterLevel = 100;
constexpr int32_t kHighestBandLevel = 100;

// Pair 3 gives 1 << 3 = 8. The remainder keeps the shift below 32 for non-negative values, at the
// price that pairs 32 apart share a bit.
int32_t PairBit(EEquipPair ePair) {
    return 1 << (static_cast<int32_t>(ePair) % 32);
}

class CombatContentTest : public ContentTest {
  protected:
    std::string FXRow(int32_t nId) const { return content.Row("FXTable", nId); }
    std::string EquipRow(int32_t nId) const { return content.Row("EquipTable", nId); }

    // The rows of one drop list, in table order, as the drop generator builds it.
    std::vector<const DataItem*> DropList(EDropType eBit, EItemType eType) const {
        // The pointers lead into data.ItemTable and hold only while that table is left unchanged.
        // An item needs both the drop flag and the type to be listed.
        std::vector<const DataItem*> out;
        for (const DataItem& item : data.ItemTable)
            if (HasDropFlag(item.DropType, eBit) && item.Type == eType)
                out.push_back(&item);
        return out;
    }

    // What one affix does to a fresh record: false, with the reason, when it changes nothing
    // or complains.
    template <class TRecord>
    bool Applies(const DataFX& rRow, const tw::TypeInfo& rClass, std::string& rWhy) const {
        // made owns the object and affix only borrows it. The cast also gives null when New
        // returned nothing, so both failures share one reason.
        std::unique_ptr<tw::Reflected> made(rClass.New());
        auto* affix = dynamic_cast<FXBehavior*>(made.get());
        if (!affix) {
            rWhy = "cannot be made";
            return false;
        }
        affix->Id = rRow.Id;
        // A strength of 0 could leave the record unchanged even in a working class. A row with
        // V1Min 0 is therefore tried with 1 here, and its range is reported separately by the
        // calling test.
        affix->V1 = rRow.V1Min > 0 ? rRow.V1Min : 1;
        TRecord target;
        target.Default();
        TRecord base;
        base.Default();
        // Comparing the JSON text works for player and monster records alike without listing their
        // fields. Only a change that ToJson writes out is noticed.
        const std::string before = tw::ToJson(target);
        tw::LogCapture log;
        affix->RefreshProperties(target, base);
        // Looked at before the comparison, so a logged message is given as the reason even if the
        // record did change.
        if (!log.Entries().empty()) {
            rWhy = log.Entries().front().text;
            return false;
        }
        if (tw::ToJson(target) == before) {
            rWhy = "changes nothing: the class sets no field of its own";
            return false;
        }
        return true;
    }
};

TEST_F(CombatContentTest, EveryEquipmentRowFitsAPairAndGivesSomething) {
    // The pairs that have a slot in the settings. A row for any other pair could not be worn in a
    // configured slot.
    std::set<int32_t> pairs;
    for (const EquipPackSetting& pair : setting.EquipPairs)
        pairs.insert(static_cast<int32_t>(pair.Pair));
    // Counted in a pass of its own, so that every row sharing an id is reported, including the
    // first.
    std::map<int32_t, int> seen;
    for (const DataItemEquip& equip : data.EquipTable)
        ++seen[equip.Id];
    std::set<int32_t> craftablePairs;
    for (const DataItemEquip& equip : data.EquipTable) {
        const std::string where = EquipRow(equip.Id);
        const DataItem* item = data.GetDataItemFromItemId(equip.Id);
        const int32_t pair = static_cast<int32_t>(equip.Pair);
        if (seen[equip.Id] > 1)
            Fail(where, "the equipment id is used by more than one row");
        // The chain reads the item's name only once the item is known to exist and to be
        // equipment.
        if (!item || item->Type != EItemType::Equip)
            Fail(where, "no equipment of this id in the item table");
        else if (equip.Name != item->Name)
            Fail(where, tw::Format("the name differs from the item's ({0})", item->Name));
        if (!pairs.contains(pair))
            Fail(where, tw::Format("pair {0} has no equipment slot", pair));
        if (equip.HP < 0 || equip.Def < 0 || equip.Atk < 0 || equip.PackSize < 0)
            Fail(where, "negative stats");
        // Bag space counts as a benefit: HP, Def and Atk of 0 with PackSize 4 passes, while four
        // zeros fail.
        if (equip.HP + equip.Def + equip.Atk + equip.PackSize <= 0)
            Fail(where, "gives nothing when worn");
        const bool craftable = data.GetDataItemCraftFromItemId(equip.Id) != nullptr;
        if (craftable)
            craftablePairs.insert(pair);
        // Fixed rows must carry their own level and no FixedFX. All other rows may name a FixedFX
        // but must not be craftable.
        if (equip.PropType == EPropType::Fixed) {
            if (equip.Lv < 1)
                Fail(where, "fixed equipment needs a level of at least 1");
            if (equip.FixedFX > 0)
                Fail(where, "FixedFX belongs on dynamic rows only");
        } else {
            if (craftable)
                Fail(where, "crafted equipment must be PropType Fixed");
            if (equip.FixedFX > 0) {
                const DataFX* fx = data.GetDataFXFromId(equip.FixedFX);
                // The affix must include this pair's bit. For pair 3 the bit is 8, so Target 10 (8
                // + 2) fits and Target 6 (4 + 2) does not.
                if (!fx)
                    Fail(where, tw::Format("FixedFX {0} does not exist", equip.FixedFX));
                else if ((static_cast<int32_t>(fx->Target) & PairBit(equip.Pair)) == 0)
                    Fail(where, tw::Format("FixedFX {0} does not target this pair", equip.FixedFX));
            }
        }
    }
    // Can only be judged after all rows have been seen, since any one of them may supply the
    // craftable piece for a pair.
    for (const EquipPackSetting& pair : setting.EquipPairs) {
        if (!craftablePairs.contains(static_cast<int32_t>(pair.Pair)))
            Fail(SettingAt("EquipPairs"), tw::Format("no craftable equipment for {0}", pair.Name));
    }
}

TEST_F(CombatContentTest, EveryAffixIsWrittenPlainlyAndChangesWhatItTargets) {
    // The raw records are needed because the loaded row holds Target as a number, whether the cell
    // had a number or a member name.
    const ContentData::Table* table = content.FindTable("FXTable");
    size_t targetColumn = 0;
    if (table && !table->Records.empty()) {
        const std::vector<std::string>& header = table->Records.front().Cells;
        // If the header has no Target column, this becomes the header's length, and the size check
        // below then skips rows that are no longer than the header.
        targetColumn =
            static_cast<size_t>(std::find(header.begin(), header.end(), "Target") - header.begin());
    }
    // Member names would turn "Hujia" into the shoulder bit: the literal values are authored.
    if (table) {
        // Record 0 is the header, so the data begins at 1.
        for (size_t r = 1; r < table->Records.size(); ++r) {
            const CsvRecord& record = table->Records[r];
            if (targetColumn >= record.Cells.size())
                continue;
            const std::string& cell = record.Cells[targetColumn];
            const bool integer =
                !cell.empty() && cell.find_first_not_of("-0123456789") == std::string::npos;
            if (!integer)
                Fail(table->File + ":" + std::to_string(record.Line),
                     tw::Format("Target \"{0}\" must be written as an integer", cell));
        }
    }

    // weights is filled in table order, so an index returned by WeightProblems is also the index
    // of the row in FXTable.
    std::map<int32_t, int> seen;
    std::vector<int32_t> weights;
    for (const DataFX& fx : data.FXTable) {
        ++seen[fx.Id];
        weights.push_back(fx.Probability);
    }
    // Each pick removes its row from the candidates, so any row may be the last one left.
    for (const auto& [index, why] : WeightProblems(weights, true))
        Fail(FXRow(data.FXTable[index].Id), why);

    for (const DataFX& fx : data.FXTable) {
        const std::string where = FXRow(fx.Id);
        const int32_t target = static_cast<int32_t>(fx.Target);
        if (seen[fx.Id] > 1)
            Fail(where, "the affix id is used by more than one row");
        if (!HasChinese(fx.Name) || !HasChinese(fx.DescFormat))
            Fail(where, "name and description must be Chinese text");
        if (fx.DescFormat.find("{0}") == std::string::npos)
            Fail(where, "the description needs {0} for the strength");
        if (fx.Icon.empty())
            Fail(where, "no icon");
        if (fx.RequireLv < 1)
            Fail(where, "RequireLv must be at least 1");
        if (fx.V1Min < 1 || fx.V1Max < fx.V1Min)
            Fail(where, tw::Format("the strength range [{0}, {1}) is empty or below 1", fx.V1Min,
                                   fx.V1Max));
        // The inverted mask keeps only bits that mean nothing here. Target 1 is refused because
        // bit 0 is no pair, while 1073741832 (bit 30 plus 8) passes as monsters and pair 3.
        if (target == 0 || (target & ~(kEquipBits | kMonsterBit)) != 0)
            Fail(where,
                 tw::Format("Target {0} names no equipment pair or only unknown bits", target));

        ClassLookup lookup = LookupClass(fx.BehaviorClass, kAffixBase);
        // Without a found class there is no type to try, so the row ends here. A class still
        // pending is a failure too, but with its own wording.
        if (lookup.State != ClassState::Found) {
            Fail(where, lookup.State == ClassState::Pending
                            ? "the class is still to be built: " + lookup.Note
                            : lookup.Note);
            continue;
        }
        std::string why;
        // The affix is tried only on the sides it targets, so a monster affix need not affect the
        // player. An affix for both must pass both trials, and Applies sets why anew each time it
        // fails.
        if ((target & kEquipBits) != 0 && !Applies<PropertiesPlayer>(fx, *lookup.Type, why))
            Fail(where, "on the player " + why);
        if ((target & kMonsterBit) != 0 && !Applies<PropertiesMonster>(fx, *lookup.Type, why))
            Fail(where, "on a monster " + why);
    }

    // Dropped equipment draws its affixes at the player's average level, from 1 up.
    std::set<int32_t> pairsInUse;
    // Joins the pairs with a slot and the pairs named by rows, so a pair that occurs in just one
    // of the two places still needs a level 1 affix.
    for (const EquipPackSetting& pair : setting.EquipPairs)
        pairsInUse.insert(static_cast<int32_t>(pair.Pair));
    for (const DataItemEquip& equip : data.EquipTable)
        pairsInUse.insert(static_cast<int32_t>(equip.Pair));
    for (int32_t pair : pairsInUse) {
        // For pairs 0 to 31 this mask equals PairBit. The query is made at level 1 because that is
        // the lowest level a drop can ask for.
        if (data.GetDataFXFromRequireLv(1, 1 << pair).empty())
            Fail("Tables/FXTable.csv",
                 tw::Format("no affix of level 1 for equipment pair {0}", pair));
    }
    if (data.GetDataFXFromRequireLv(kIslandMonsterLevel, kMonsterBit).empty())
        Fail("Tables/FXTable.csv", "no affix for island monsters (level 100)");
}

TEST_F(CombatContentTest, AffixCountBandsCoverTheLevelsThatAsk) {
    struct Bands {
        const char* Path;
        const std::vector<FXGenNum>* List;
    };
    // Both band lists go through the same checks, and Path serves to name the list in the message.
    for (const Bands& bands :
         {Bands{"FXNumGen", &setting.FXNumGen}, Bands{"DropFXNumGen", &setting.DropFXNumGen}}) {
        for (size_t i = 0; i < bands.List->size(); ++i) {
            const FXGenNum& band = (*bands.List)[i];
            const std::string where = SettingAt(tw::Format("{0}[{1}]", bands.Path, i));
            if (band.LvBegin > band.LvEnd)
                Fail(where, "LvBegin is above LvEnd");
            // A minimum of 0 is allowed, as are equal bounds; only a negative or reversed range is
            // reported.
            if (band.FXNumMin < 0 || band.FXNumMax < band.FXNumMin)
                Fail(where, tw::Format("the count range [{0}, {1}) is wrong", band.FXNumMin,
                                       band.FXNumMax));
        }
        // Both band ends are included: 1 to 10 and 11 to 20 leave no hole, but 1 to 10 and 12 to
        // 20 miss level 11. Overlapping bands are accepted.
        for (int32_t lv = 1; lv <= kHighestBandLevel; ++lv) {
            bool covered = false;
            for (const FXGenNum& band : *bands.List)
                covered = covered || (band.LvBegin <= lv && lv <= band.LvEnd);
            if (!covered) {
                Fail(SettingAt(bands.Path), tw::Format("no band covers level {0}", lv));
                // Stops at the first hole, so a wide gap gives one message and not one per level.
                // A second gap shows up once the first is filled.
                break;
            }
        }
    }
}

TEST_F(CombatContentTest, MonstersAndTheSharkCanFight) {
    std::map<int32_t, int> seen;
    for (const DataMonster& monster : data.MonsterTable)
        ++seen[monster.Id];
    for (const DataMonster& monster : data.MonsterTable) {
        const std::string where = content.Row("MonsterTable", monster.Id);
        if (seen[monster.Id] > 1)
            Fail(where, "the monster id is used by more than one row");
        if (!HasChinese(monster.Name))
            Fail(where, "the name must be Chinese text");
        // A defence of 0 is fine, but health or attack of 0 is not.
        if (monster.HP <= 0 || monster.Atk <= 0 || monster.Def < 0)
            Fail(where, "needs health and attack above 0 and no negative defence");
        if (monster.Prefab.empty() || monster.AttackShapePrefab.empty())
            Fail(where, "needs its template and its attack volume");
        if (monster.AttackDistance <= 0.0f || monster.AttackLife <= 0.0f)
            Fail(where, "the attack needs a distance and a life above 0");
    }
    // Reads the id through setting.Shark, which must be set. The shark's type is looked at only if
    // its row exists.
    const DataMonster* shark = data.GetDataMonsterFromId(setting.Shark->MonsterId);
    if (!shark)
        Fail(SettingAt("Shark.MonsterId"),
             tw::Format("monster {0} does not exist", setting.Shark->MonsterId));
    else if (shark->Type == EMonsterType::Normal)
        Fail(content.Row("MonsterTable", shark->Id),
             "the shark must not be Normal, or islands spawn it");
    // Checked apart from the rows, because each monster may be valid while none of them is Normal.
    if (data.MonsterNormalTable().empty())
        Fail("Tables/MonsterTable.csv", "no Normal monster for the island spawners");
}

TEST_F(CombatContentTest, DropListsAreFilledWhereTheirCountsCanBeAboveZero) {
    struct Drop {
        const char* Path;
        const DropSetting* Setting;
        EDropType Bit;
    };
    for (const Drop& drop :
         {Drop{"DropMonster", setting.DropMonster.get(), EDropType::Monster},
          Drop{"DropTreasureChest", setting.DropTreasureChest.get(), EDropType::TreasureChest}}) {
        const DropSetting& counts = *drop.Setting;
        // Equal bounds pass. The list checks below still run after a bad range is reported.
        if (counts.EquipMin < 0 || counts.EquipMax < counts.EquipMin || counts.MaterialMin < 0 ||
            counts.MaterialMax < counts.MaterialMin)
            Fail(SettingAt(drop.Path), "a count range runs backwards or below 0");
        struct List {
            EItemType Type;
            int32_t MostDrawn;  // the upper bound is excluded
            const char* What;
        };
        // The most a list can draw is the larger of the minimum and the maximum less one. A range
        // of 1 to 3 gives 2, 1 to 1 gives 1, and 0 to 1 gives 0.
        for (const List& list :
             {List{EItemType::Equip, std::max(counts.EquipMin, counts.EquipMax - 1), "equipment"},
              List{EItemType::Material, std::max(counts.MaterialMin, counts.MaterialMax - 1),
                   "material"}}) {
            // A list that is never drawn from may be empty, so its rows and weights are not
            // checked.
            if (list.MostDrawn <= 0)
                continue;
            std::vector<const DataItem*> rows = DropList(drop.Bit, list.Type);
            if (rows.empty()) {
                Fail(SettingAt(drop.Path),
                     tw::Format("draws {0} but no {0} row carries the drop type", list.What));
                continue;
            }
            // Built in the order of rows, so that a reported index leads back to its item. An item
            // in both drop lists is weighed in each, against different neighbours.
            std::vector<int32_t> weights;
            for (const DataItem* row : rows)
                weights.push_back(row->DropProbability);
            for (const auto& [index, why] : WeightProblems(weights))
                Fail(ItemRow(rows[index]->Id),
                     tw::Format("in the {0} {1} drop list: {2}", drop.Path, list.What, why));
        }
    }
}

}  // namespace
}  // namespace Game::Tidewend::Content
