/*
 * Describes the debug command registry and its settings to the reflection system. The types of the
 * framework and of the other game modules are registered first, then each singleton base ahead of
 * the class that names it as its Base, so keep that order when adding a class.
 */
#include "game/debug/DebugRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "framework/core/FrameworkCoreRegistration.h"
#include "framework/core/SingletonSettingAttribute.h"
#include "game/data/DataRegistration.h"
#include "game/debug/Debugger.h"
#include "game/debug/DebuggerSetting.h"
#include "game/hub/HubRegistration.h"
#include "game/items/ItemsRegistration.h"
#include "game/loot/LootRegistration.h"
#include "game/stats/StatsRegistration.h"

namespace Game::Tidewend {

void RegisterDebugTypes() {
    Skerrow::RegisterFrameworkCoreTypes();
    RegisterHubTypes();
    RegisterStatsTypes();
    RegisterItemsTypes();
    RegisterDataTypes();
    RegisterLootTypes();

    Skerrow::RegisterSingletonBase<Debugger>("Game.Tidewend.Debugger");
    tw::Class<Debugger>("Game.Tidewend.Debugger").Base<Skerrow::TSingleton<Debugger>>().Ctor<>();

    using S = DebuggerSetting;
    Skerrow::RegisterSettingBase<S>("Game.Tidewend.DebuggerSetting");
    // The quoted names are plain strings, so renaming a C++ member leaves its registered name
    // unchanged. A new member of the settings stays unknown to reflection until it gets its own
    // Field line here.
    tw::Class<S>("Game.Tidewend.DebuggerSetting")
        .Base<Skerrow::TSingletonSetting<S>>()
        .Attr<Skerrow::SingletonSettingAttribute>(
            Skerrow::SingletonSettingType::Runtime,
            "Assets/Game/Tidewend/Resources/DebuggerSetting.asset")
        .Field("DisplayBuildingGrid", &S::DisplayBuildingGrid)
        .Field("AllowDebugger", &S::AllowDebugger)
        .Field("AllowShowFPS", &S::AllowShowFPS)
        .Field("GenItemIds", &S::GenItemIds)
        .Field("GenItemCount", &S::GenItemCount)
        .Field("GenItemEquipLv", &S::GenItemEquipLv)
        .Field("GenItemEquipLvRate", &S::GenItemEquipLvRate)
        .Field("GenItemEquipFXIds", &S::GenItemEquipFXIds)
        .Field("PlayerPerk", &S::PlayerPerk);
}

}  // namespace Game::Tidewend
