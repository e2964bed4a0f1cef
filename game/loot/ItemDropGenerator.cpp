/*
 * Builds monster loot from the item and affix tables. The constructor sorts the rows that monsters
 * may drop into an equipment and a material list; DoMonsterGenerator takes the counts from the
 * settings and passes both lists to DoGenerator for weighted picks. Equipment picks go through
 * DoEquipGenerator, which adds affixes and, for dynamic pieces, a level. The lists hold raw
 * pointers to table rows, so the tables must stay loaded, with their rows unmoved, while this
 * object is in use.
 */
#include "game/loot/ItemDropGenerator.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/core/ProbabilityGenerator.h"
#include "game/data/GameSetting.h"
#include "game/hub/IPlayerModel.h"
#include "game/stats/PropertiesPlayer.h"

namespace Game::Tidewend {

namespace {

int32_t PlayerAvgLv() {
    IPlayerModel* player = IPlayerModel::Current();
    PropertiesPlayer* properties = player ? player->GetProperties() : nullptr;
    // Without a player or properties, the default-constructed value stands in, so drops still get
    // a level.
    return properties ? properties->AvgLv : PropertiesPlayer().AvgLv;
}

}  // namespace

ItemDropGenerator::ItemDropGenerator() {
    GameData* tables = GameSetting::Tables();
    // Both lists then stay empty; nothing here fills them later.
    if (!tables)
        return;
    for (DataItem& row : tables->ItemTable) {
        if (!HasDropFlag(row.DropType, EDropType::Monster))
            continue;
        if (row.Type == EItemType::Equip) {
            mMstEquipList.push_back(&row);
        } else if (row.Type == EItemType::Material) {
            mMstMaterialList.push_back(&row);
        }
    }
}

std::vector<Item> ItemDropGenerator::DoMonsterGenerator() {
    GameSetting* setting = GameSetting::Instance();
    if (!setting || !setting->DropMonster)
        return {};
    // Held in locals so that the equipment count is asked for first; the order of evaluating call
    // arguments is unspecified.
    const int32_t equipCount = setting->DropMonster->EquipCount();
    const int32_t materialCount = setting->DropMonster->MaterialCount();
    return DoGenerator(equipCount, materialCount, mMstEquipList, mMstMaterialList);
}

std::vector<Item> ItemDropGenerator::DoGenerator(int32_t nEquipCount, int32_t nMaterialCount,
                                                 const std::vector<DataItem*>& rEquipList,
                                                 const std::vector<DataItem*>& rMaterialList) {
    std::vector<Item> items;
    for (int32_t i = 0; i < nEquipCount; ++i) {
        if (DataItem* row = Skerrow::ProbabilityGenerator::DoGenerator(rEquipList))
            items.push_back(DoEquipGenerator(row->Id));
    }
    for (int32_t i = 0; i < nMaterialCount; ++i) {
        DataItem* row = Skerrow::ProbabilityGenerator::DoGenerator(rMaterialList);
        if (!row)
            continue;
        // Integer division: StackMax 20 gives quarter 5 and a count of 1 to 4. StackMax 7 gives
        // quarter 1, which would leave an empty range to draw from, so the count is fixed at 1.
        const int32_t quarter = row->StackMax / 4;
        const int32_t count = quarter <= 1 ? 1 : tw::Random::Range(1, quarter);
        items.emplace_back(row->Id, count);
    }
    return items;
}

Item ItemDropGenerator::DoEquipGenerator(int32_t nItemId) {
    Item item(nItemId, 1);
    GameData* tables = GameSetting::Tables();
    DataItemEquip* equip = tables ? tables->GetDataItemEquipFromItemId(nItemId) : nullptr;
    if (!equip)
        return item;
    if (equip->FixedFX > 0) {
        std::shared_ptr<FXBehavior> fx = CreateFX(tables->GetDataFXFromId(equip->FixedFX));
        if (fx) {
            item.AddFXBehavior(fx);
        } else {
            tw::Log::Error(tw::Format("道具生成：装备(Id:{0})配置的FX({1})创建失败！", nItemId,
                                      equip->FixedFX));
        }
    }
    if (equip->PropType != EPropType::Dynamic)
        return item;
    const int32_t lv = PlayerAvgLv();
    // Adds 0 to 4 levels. At average level 10, extra 3 and rate 0.5, FinishLv gives 6.5 rounded to
    // 6.
    const int32_t extra = tw::Random::Range(0, 5);
    const float rate = tw::Random::Range(0.5f, 1.2f);
    // Must come before CreateFXList: without a fixed affix it is UpdateLv that creates the DyData
    // dereferenced below.
    item.UpdateLv(lv + extra, rate);
    GameSetting* setting = GameSetting::Instance();
    // The number of affixes and their level requirement follow the player's average level, without
    // the extra levels.
    const int32_t n = setting ? setting->DropFXNum(lv) : 1;
    if (n > 0) {
        // The remainder keeps the shift within 0 to 31, as shifting by 32 or more is undefined;
        // Pair 3 gives mask 8.
        const uint32_t bit = static_cast<uint32_t>(equip->Pair) % 32u;
        const int32_t mask = static_cast<int32_t>(1u << bit);
        CreateFXList(lv, mask, n, item.DyData->FxList);
    }
    return item;
}

std::shared_ptr<FXBehavior> ItemDropGenerator::CreateFX(const DataFX* rFX) {
    if (!rFX)
        return nullptr;
    const tw::TypeInfo* type = tw::TypeRegistry::Get().ResolveSubclass(
        rFX->BehaviorClass, tw::TypeOf<FXBehavior>(),
        tw::Format("词缀表 FX({0}).BehaviorClass", rFX->Id));
    if (!type)
        return nullptr;
    // The shared_ptr owns the new object before the cast, so a failed cast releases it.
    std::shared_ptr<FXBehavior> fx =
        std::dynamic_pointer_cast<FXBehavior>(std::shared_ptr<tw::Reflected>(type->New()));
    if (!fx)
        return nullptr;
    fx->Id = rFX->Id;
    fx->V1 = tw::Random::Range(rFX->V1Min, rFX->V1Max);
    return fx;
}

void ItemDropGenerator::CreateFXList(int32_t nLv, int32_t nMask, int32_t nCount,
                                     FXBehaviorList& rFXList) {
    GameData* tables = GameSetting::Tables();
    if (!tables)
        return;
    std::vector<DataFX*> candidates = tables->GetDataFXFromRequireLv(nLv, nMask);
    if (candidates.empty() || nCount <= 0)
        return;
    for (int32_t i = 0; i < nCount && !candidates.empty(); ++i) {
        DataFX* row = Skerrow::ProbabilityGenerator::DoGenerator(candidates);
        if (!row)
            continue;
        // Removed before CreateFX runs, so one call never uses a row twice, and a row that fails
        // to build is not drawn again.
        candidates.erase(std::find(candidates.begin(), candidates.end(), row));
        if (std::shared_ptr<FXBehavior> fx = CreateFX(row))
            rFXList.push_back(std::move(fx));
    }
}

}  // namespace Game::Tidewend
