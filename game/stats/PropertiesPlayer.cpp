/*
 * Extends the character record's reset, copy, sum and text steps with the player's own fields.
 * Zero, Default, CloneTo and AddTo call their PropertiesCharacter version first; the text hook is
 * instead called by that class, between the stat and affix lines. A stat added to the record has
 * to be handled in all four, or it keeps a stale value or drops out of sums.
 */
#include "game/stats/PropertiesPlayer.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/stats/StatMath.h"

namespace Game::Tidewend {

namespace {

// Null for a plain character or monster target: the shared part is written by then, and only the
// player fields are left out.
PropertiesPlayer* AsPlayer(PropertiesBase& rTarget, const char* operation) {
    auto* target = dynamic_cast<PropertiesPlayer*>(&rTarget);
    if (!target) {
        tw::Log::Error(
            tw::Format("PropertiesPlayer.{0}：目标不是玩家属性，玩家属性未处理", operation));
    }
    return target;
}

}  // namespace

// Gives a neutral start for AddTo: AvgLv and the recovery values, which Default sets above 0, are
// 0 too and add nothing.
void PropertiesPlayer::Zero() {
    PropertiesCharacter::Zero();
    PackSize = 0;
    StorageSize = 0;
    AvgLv = 0;
    RecoveryHealthInterval = 0.0f;
    RecoveryHealthRate = 0.0f;
    Lucky = 0;
    Weight = 0.0f;
    Shoujiwang = 0;
}

// Not the same as a new object, whose Weight and Shoujiwang start at 0 instead of 180 and 3.
void PropertiesPlayer::Default() {
    PropertiesCharacter::Default();
    AvgLv = 1;
    PackSize = 0;
    StorageSize = 0;
    RecoveryHealthInterval = 5.0f;
    RecoveryHealthRate = 0.1f;
    Lucky = 0;
    Weight = 180.0f;
    Shoujiwang = 3;
}

void PropertiesPlayer::CloneTo(PropertiesBase& rTarget) const {
    PropertiesCharacter::CloneTo(rTarget);
    PropertiesPlayer* target = AsPlayer(rTarget, "CloneTo");
    if (!target)
        return;
    target->PackSize = PackSize;
    target->StorageSize = StorageSize;
    target->AvgLv = AvgLv;
    target->RecoveryHealthInterval = RecoveryHealthInterval;
    target->RecoveryHealthRate = RecoveryHealthRate;
    target->Lucky = Lucky;
    target->Weight = Weight;
    target->Shoujiwang = Shoujiwang;
}

void PropertiesPlayer::AddTo(PropertiesBase& rTarget) const {
    PropertiesCharacter::AddTo(rTarget);
    PropertiesPlayer* target = AsPlayer(rTarget, "AddTo");
    if (!target)
        return;
    // Integer sums stop at the int32_t limits: 2147483647 plus 1 stays 2147483647.
    target->PackSize = StatMath::Add(target->PackSize, PackSize);
    target->StorageSize = StatMath::Add(target->StorageSize, StorageSize);
    target->AvgLv = StatMath::Add(target->AvgLv, AvgLv);
    // Summed like the other stats: adding one Default record to another gives an interval of 10.
    target->RecoveryHealthInterval += RecoveryHealthInterval;
    target->RecoveryHealthRate += RecoveryHealthRate;
    target->Lucky = StatMath::Add(target->Lucky, Lucky);
    target->Weight += Weight;
    target->Shoujiwang = StatMath::Add(target->Shoujiwang, Shoujiwang);
}

void PropertiesPlayer::AddToInfoTextListPrevFX(std::vector<std::string>& rInfoList) const {
    if (PackSize > 0)
        rInfoList.push_back(tw::Format("背包扩展：{0}", PackSize));
    // Shown even at 0, unlike the lines around it. The share is cut to a whole percent: 0.155
    // shows as 15%.
    rInfoList.push_back(tw::Format("生命恢复：{0}%", StatMath::Floor(RecoveryHealthRate * 100.0f)));
    if (Lucky > 0)
        rInfoList.push_back(tw::Format("幸运：{0}", Lucky));
}

}  // namespace Game::Tidewend
