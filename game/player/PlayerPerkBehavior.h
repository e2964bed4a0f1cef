#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Object.h"

namespace Game::Tidewend {

class DataPlayerPerk;
class PlayerPerkState;
class PropertiesPlayer;

// What applying a perk does, made by class name from the perk row for each application.
// Every application ends by counting one use on the perk's state.
class PlayerPerkBehavior : public tw::Reflected {
  public:
    virtual void DoUse(const DataPlayerPerk* rDataPP, PlayerPerkState* rState) = 0;

  protected:
    // True when there is a row and a state; otherwise reports rClassName's invalid-argument
    // error and the use changes nothing.
    static bool IsValidUse(const DataPlayerPerk* rDataPP, const PlayerPerkState* rState,
                           std::string_view rClassName);
    static void CountUse(PlayerPerkState& rState);

    using PropertyBonus = void (*)(PropertiesPlayer& rPerkProp, int32_t nP0);
    // Adds a bonus to the player's perk record, refreshes the player's properties and
    // counts the use.
    static void UseProperty(const DataPlayerPerk* rDataPP, PlayerPerkState* rState,
                            std::string_view rClassName, PropertyBonus rBonus);
};

}  // namespace Game::Tidewend
