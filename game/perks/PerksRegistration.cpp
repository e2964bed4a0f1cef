/*
 * Registers the perk behaviours with the reflection system under their full names.
 * RegisterPerksTypes first runs the stats, data and player registrations, then passes each perk
 * class through RegisterPerk, which gives it its base and a constructor.
 */
#include "game/perks/PerksRegistration.h"

#include <string>

#include "engine/reflect/ClassBuilder.h"
#include "game/data/DataRegistration.h"
#include "game/perks/PlayerPerk_Atk.h"
#include "game/perks/PlayerPerk_CritDamageRate.h"
#include "game/perks/PlayerPerk_CritRate.h"
#include "game/perks/PlayerPerk_Def.h"
#include "game/perks/PlayerPerk_Empty.h"
#include "game/perks/PlayerPerk_PackSize.h"
#include "game/perks/PlayerPerk_Shoujiwang.h"
#include "game/perks/PlayerPerk_StorageSize.h"
#include "game/perks/PlayerPerk_UnlockCraft.h"
#include "game/perks/PlayerPerk_UnlockSkill.h"
#include "game/perks/PlayerPerk_Weight.h"
#include "game/player/PlayerPerkBehavior.h"
#include "game/player/PlayerRegistration.h"
#include "game/stats/StatsRegistration.h"

namespace Game::Tidewend {

namespace {

// Registers T under "Game.Tidewend." plus the given name, for example
// "Game.Tidewend.PlayerPerk_Atk". T must derive from PlayerPerkBehavior and be constructible
// without arguments. The template keyword is required because the builder's type depends on T.
template <class T>
void RegisterPerk(const std::string& rName) {
    tw::Class<T>("Game.Tidewend." + rName).template Base<PlayerPerkBehavior>().template Ctor<>();
}

}  // namespace

void RegisterPerksTypes() {
    // These go ahead of the perks, whose entries refer to PlayerPerkBehavior as their base.
    RegisterStatsTypes();
    RegisterDataTypes();
    RegisterPlayerTypes();
    // The string is not derived from the type, so a renamed or added class needs both arguments
    // kept in step.
    RegisterPerk<PlayerPerk_UnlockCraft>("PlayerPerk_UnlockCraft");
    RegisterPerk<PlayerPerk_PackSize>("PlayerPerk_PackSize");
    RegisterPerk<PlayerPerk_StorageSize>("PlayerPerk_StorageSize");
    RegisterPerk<PlayerPerk_Weight>("PlayerPerk_Weight");
    RegisterPerk<PlayerPerk_Shoujiwang>("PlayerPerk_Shoujiwang");
    RegisterPerk<PlayerPerk_UnlockSkill>("PlayerPerk_UnlockSkill");
    RegisterPerk<PlayerPerk_Atk>("PlayerPerk_Atk");
    RegisterPerk<PlayerPerk_Def>("PlayerPerk_Def");
    RegisterPerk<PlayerPerk_CritRate>("PlayerPerk_CritRate");
    RegisterPerk<PlayerPerk_CritDamageRate>("PlayerPerk_CritDamageRate");
    RegisterPerk<PlayerPerk_Empty>("PlayerPerk_Empty");
}

}  // namespace Game::Tidewend
