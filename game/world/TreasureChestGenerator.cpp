/*
 * Supplies the chest-specific steps of a container spawner: which pooled prefab to take, what loot
 * goes in, how much health it gets, and how a message opens it.
 */
#include "game/world/TreasureChestGenerator.h"

#include "game/combat/DestructibleObjectComponent.h"
#include "game/loot/ItemSpawnNumRange.h"
#include "game/objects/IItemContainer.h"
#include "game/objects/ITreasureChest.h"
#include "game/pool/PrefabMap.h"

namespace Game::Tidewend {

TreasureChestGenerator::TreasureChestGenerator()
    : ItemSpawn(std::make_shared<ItemSpawnNumRange>()) {
    // Binds the message to this instance, so a sender needs only the name "Unlock" and not this
    // type.
    AnswerMessage("Unlock", [this] { Unlock(); });
}

IItemContainer* TreasureChestGenerator::AllocItem() {
    PrefabMap* map = PrefabMap::Instance();
    return map != nullptr ? map->TAlloc<IItemContainer>(TreasureChestPrefabName) : nullptr;
}

std::vector<Item> TreasureChestGenerator::GeneratorItem() {
    // A cleared loot rule yields an empty chest, not a failure.
    return ItemSpawn ? ItemSpawn->DoSpawn() : std::vector<Item>();
}

void TreasureChestGenerator::RefreshProperties() {
    if (DestructibleObjectComponent* destructible = ContainerDestructible()) {
        // The health has to be written before the refresh, which works from the properties.
        destructible->Properties->HP = kChestHP;
        destructible->RefreshFromFinishProperties();
    }
}

void TreasureChestGenerator::Unlock() {
    IItemContainer* container = Container();
    tw::GameObject* go = container != nullptr ? container->GO() : nullptr;
    // With no chest held at that moment the call is lost; nothing remembers it for a chest placed
    // later.
    if (go == nullptr)
        return;
    if (auto* chest = go->GetComponent<ITreasureChest>())
        chest->Unlock();
}

}  // namespace Game::Tidewend
