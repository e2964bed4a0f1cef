/*
 * Holds the steps that perk behaviours share when a perk is applied. UseProperty checks its
 * arguments, lets a bonus function write into the player's perk record, refreshes the properties
 * and only then counts the use on the perk's state.
 */
#include "game/player/PlayerPerkBehavior.h"

#include <memory>
#include <string>

#include "game/data/DataPlayerPerk.h"
#include "game/hub/GameEvent.h"
#include "game/player/MPlayer.h"
#include "game/player/PlayerPerkState.h"
#include "game/stats/PropertiesPlayer.h"
#include "game/stats/StatMath.h"

namespace Game::Tidewend {

bool PlayerPerkBehavior::IsValidUse(const DataPlayerPerk* rDataPP, const PlayerPerkState* rState,
                                    std::string_view rClassName) {
    if (rDataPP != nullptr && rState != nullptr)
        return true;
    const std::string message = std::string(rClassName) + ".DoUnlock  无效参数！！";
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastError(message);
    else
        tw::Log::Error(message);
    return false;
}

void PlayerPerkBehavior::CountUse(PlayerPerkState& rState) {
    rState.UseNum = StatMath::Add(rState.UseNum, 1);
}

void PlayerPerkBehavior::UseProperty(const DataPlayerPerk* rDataPP, PlayerPerkState* rState,
                                     std::string_view rClassName, PropertyBonus rBonus) {
    if (!IsValidUse(rDataPP, rState, rClassName))
        return;
    // With no player the use stops before CountUse, so a perk that took no effect leaves UseNum as
    // it was.
    MPlayer* player = MPlayer::Instance();
    if (player == nullptr) {
        tw::Log::Error(std::string(rClassName) + ".DoUnlock: 没有玩家模块，技能未生效");
        return;
    }
    // The record is made on first need; later uses hand the same one to rBonus.
    if (!player->PlayerPerkProp) {
        player->PlayerPerkProp = std::make_shared<PropertiesPlayer>();
        player->PlayerPerkProp->Zero();
    }
    rBonus(*player->PlayerPerkProp, rDataPP->P0);
    player->RefreshProperties();
    CountUse(*rState);
}

}  // namespace Game::Tidewend
