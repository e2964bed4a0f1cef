/*
 * Registers the loot rules and the drop generator with the reflection system, once the hub and
 * data types are in place. Each concrete rule is described in the same shape: base, interface,
 * default constructor, then its authored fields. A new kind of rule needs a matching block here to
 * be known by name.
 */
#include "game/loot/LootRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "game/data/DataRegistration.h"
#include "game/hub/HubRegistration.h"
#include "game/loot/IItemSpawn.h"
#include "game/loot/ItemDropGenerator.h"
#include "game/loot/ItemNumRange.h"
#include "game/loot/ItemSpawnFixed.h"
#include "game/loot/ItemSpawnMixe.h"
#include "game/loot/ItemSpawnNumRange.h"
#include "game/loot/ItemSpawnProbability.h"

namespace Game::Tidewend {

void RegisterLootTypes() {
    RegisterHubTypes();
    RegisterDataTypes();
    tw::Class<ItemNumRange>("Game.Tidewend.ItemNumRange")
        .Field("Id", &ItemNumRange::Id)
        .Field("NumMin", &ItemNumRange::NumMin)
        .Field("NumMax", &ItemNumRange::NumMax);
    using MixeRange = ItemSpawnMixe::ItemNumRange;
    // A different C++ type from the free ItemNumRange despite its equal fields, so it is
    // registered on its own; the plus sign marks the nesting in its outer class.
    tw::Class<MixeRange>("Game.Tidewend.ItemSpawnMixe+ItemNumRange")
        .Field("Id", &MixeRange::Id)
        .Field("NumMin", &MixeRange::NumMin)
        .Field("NumMax", &MixeRange::NumMax);

    // Marked as an interface and given no constructor, since DoSpawn is pure virtual.
    tw::Class<IItemSpawn>("Game.Tidewend.IItemSpawn").Base<tw::Reflected>().Interface();
    // The C++ class derives from IItemSpawn, but here the base is tw::Reflected and IItemSpawn is
    // listed as implemented.
    tw::Class<ItemSpawnFixed>("Game.Tidewend.ItemSpawnFixed")
        .Base<tw::Reflected>()
        .Implements<IItemSpawn>()
        .Ctor<>()
        .Field("Items", &ItemSpawnFixed::Items);
    tw::Class<ItemSpawnNumRange>("Game.Tidewend.ItemSpawnNumRange")
        .Base<tw::Reflected>()
        .Implements<IItemSpawn>()
        .Ctor<>()
        .Field("Items", &ItemSpawnNumRange::Items);
    tw::Class<ItemSpawnProbability>("Game.Tidewend.ItemSpawnProbability")
        .Base<tw::Reflected>()
        .Implements<IItemSpawn>()
        .Ctor<>()
        .Field("Items", &ItemSpawnProbability::Items)
        .Field("TypeMin", &ItemSpawnProbability::TypeMin)
        .Field("TypeMax", &ItemSpawnProbability::TypeMax);
    // The elements of ProbabilityItems are ItemGenerator, which RegisterItemsTypes describes.
    tw::Class<ItemSpawnMixe>("Game.Tidewend.ItemSpawnMixe")
        .Base<tw::Reflected>()
        .Implements<IItemSpawn>()
        .Ctor<>()
        .Field("FixedItems", &ItemSpawnMixe::FixedItems)
        .Field("ProbabilityItems", &ItemSpawnMixe::ProbabilityItems);

    // Saved as an empty record: its lists are rebuilt from the item table.
    tw::Class<ItemDropGenerator>("Game.Tidewend.ItemDropGenerator");
}

}  // namespace Game::Tidewend
