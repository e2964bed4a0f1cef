/*
 * Describes the item classes to the reflection system under fixed type and field name strings,
 * starting with the types that the others refer to.
 */
#include "game/items/ItemsRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "game/items/Item.h"
#include "game/items/ItemDynamicData.h"
#include "game/items/ItemGenerator.h"
#include "game/stats/StatsRegistration.h"

namespace Game::Tidewend {

void RegisterItemsTypes() {
    // The affixes that dynamic data holds.
    RegisterStatsTypes();
    // FxList is flagged polymorphic because it holds FXBehavior pointers whose concrete class is
    // chosen at run time, from a class name in the affix table.
    tw::Class<ItemDynamicData>("Game.Tidewend.ItemDynamicData")
        .Field("Lv", &ItemDynamicData::Lv)
        .Field("LvRate", &ItemDynamicData::LvRate)
        .Field("FxList", &ItemDynamicData::FxList, tw::kPublic | tw::kPolymorphic);
    // DyData stays null for items without generated data.
    tw::Class<Item>("Game.Tidewend.Item")
        .Field("Id", &Item::Id)
        .Field("Count", &Item::Count)
        .Field("DyData", &Item::DyData);
    tw::Class<ItemGenerator>("Game.Tidewend.ItemGenerator")
        .Field("Probability", &ItemGenerator::Probability)
        .Field("Id", &ItemGenerator::Id)
        .Field("MinCount", &ItemGenerator::MinCount)
        .Field("MaxCount", &ItemGenerator::MaxCount);
}

}  // namespace Game::Tidewend
