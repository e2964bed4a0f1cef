/*
 * Builds a monster's stats from its table row and level. The overload that takes an id finds the
 * row and passes it to the other one, which writes the scaled stats and the affixes into
 * Properties and fills health at the end.
 */
#include "game/combat/DestructibleMonsterComponent.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/data/GameSetting.h"
#include "game/loot/ItemDropGenerator.h"
#include "game/stats/EFXTarget.h"
#include "game/stats/StatMath.h"

namespace Game::Tidewend {

namespace {

// Single precision throughout: 25 at level 50 is 12.5, which rounds to 12.
int32_t AtLevel(int32_t nLv, int32_t nRowValue) {
    return StatMath::Round(static_cast<float>(nLv) / 100.0f * static_cast<float>(nRowValue));
}

}  // namespace

void DestructibleMonsterComponent::DoGenerator(DataMonster* rDataMonster, int32_t nLv,
                                               bool bAllowFX) {
    if (rDataMonster == nullptr) {
        tw::Log::Error("DestructibleMonsterComponent.DoGenerator：没有怪物数据", this);
        return;
    }
    Data = rDataMonster;
    Lv = nLv;
    // The level acts as a percentage of the row: an Atk of 40 at level 25 gives 10.
    Properties->Atk = AtLevel(nLv, rDataMonster->Atk);
    Properties->HP = AtLevel(nLv, rDataMonster->HP);
    Properties->Def = AtLevel(nLv, rDataMonster->Def);
    Properties->FXList.clear();
    if (bAllowFX) {
        GameSetting* setting = GameSetting::Instance();
        // Without settings the count is 0.
        const int32_t count = setting != nullptr ? setting->MonsterFXNum(Lv) : 0;
        ItemDropGenerator::CreateFXList(Lv, static_cast<int32_t>(EFXTarget::Monster), count,
                                        Properties->FXList);
    }
    // Must come after HP is set, since it copies HP into health; earlier it would restore the
    // previous life's maximum.
    RefreshFromFinishProperties();
    tw::Log::Info(tw::Format("【{0}】怪物属性(Atk:{1}, HP: {2}, Lv:{3})", GetName(),
                             Properties->Atk, Properties->HP, Lv),
                  this);
}

void DestructibleMonsterComponent::DoGenerator(int32_t nMonsterId, int32_t nLv, bool bAllowFX) {
    GameData* tables = GameSetting::Tables();
    DataMonster* row = tables != nullptr ? tables->GetDataMonsterFromId(nMonsterId) : nullptr;
    // An unknown id leaves the stats, level and health as they were.
    if (row == nullptr)
        return;
    DoGenerator(row, nLv, bAllowFX);
}

}  // namespace Game::Tidewend
