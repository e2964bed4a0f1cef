/*
 * Describes the current island by searching its object tree once for each kind of thing: spawners,
 * chests and resource generators. The parameterless Collect finds the island through the world
 * module and its controller, then passes it to the overload that builds the JSON. Monsters are not
 * searched for in the tree but taken from the spawners that hold them. The helpers above the two
 * methods shape a position, a monster and a chest's guarded flag.
 */
#include "app/IslandState.h"

#include <vector>

#include "engine/app/StateDump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterMonster.h"
#include "game/combat/DestructibleMonsterComponent.h"
#include "game/data/DataMonster.h"
#include "game/objects/IItemContainer.h"
#include "game/objects/TreasureChestPrefab.h"
#include "game/world/IslandPrefab.h"
#include "game/world/MWorld.h"
#include "game/world/MonsterGeneratorBase.h"
#include "game/world/ObjectGenerator.h"
#include "game/world/WorldControl.h"

namespace Game::Tidewend {

namespace {

tw::JsonValue Position(const tw::Component& rComponent) {
    return tw::StateDump::VectorValue(rComponent.GetTransform()->GetPosition());
}

// Guarded: a monster spawner above it in the tree.
bool Guarded(const tw::GameObject& rChest, const tw::GameObject& rIsland) {
    // Starts at the chest's parent and stops before the island's root, so a spawner on the chest
    // itself or on the root does not count. With root > spawner > chest the answer is true, and
    // with root > chest the loop body never runs and it is false.
    for (const tw::Transform* up = rChest.GetTransform()->GetParent();
         up != nullptr && up->GetGameObject() != &rIsland; up = up->GetParent()) {
        if (up->GetGameObject()->GetComponent<MonsterGeneratorBase>() != nullptr)
            return true;
    }
    return false;
}

tw::JsonValue Monster(const CharacterMonster& rMonster) {
    tw::JsonValue monster = tw::JsonValue::MakeObject();
    const auto* destructible = rMonster.GetComponent<DestructibleMonsterComponent>();
    const DataMonster* row = destructible != nullptr ? destructible->Data : nullptr;
    // Without a destructible component both Id and Health read 0. With the component but no data
    // row, Id is 0 while Health is still the real value.
    monster.Add("Id", tw::JsonValue::MakeInt(row != nullptr ? row->Id : 0));
    monster.Add("Position", Position(rMonster));
    monster.Add("Health",
                tw::JsonValue::MakeInt(destructible != nullptr ? destructible->GetHealth() : 0));
    return monster;
}

}  // namespace

tw::JsonValue IslandState::Collect() {
    // The module as it is: a dump never makes one.
    const MWorld* world = MWorld::GInstance.Get();
    const WorldControl* control = world != nullptr ? world->CWorld.Get() : nullptr;
    // A missing module, a missing controller and a missing current island all arrive as null, and
    // the overload turns each into the empty value.
    return Collect(control != nullptr ? control->CurrentIslandPrefab() : nullptr);
}

tw::JsonValue IslandState::Collect(const IslandPrefab* rIsland) {
    if (rIsland == nullptr)
        return {};
    // Serves both as the start of the searches and as the point where Guarded stops climbing, so
    // the two must be the same object.
    const tw::GameObject& root = *rIsland->GetGameObject();
    tw::JsonValue spawners = tw::JsonValue::MakeArray();
    tw::JsonValue monsters = tw::JsonValue::MakeArray();
    for (const MonsterGeneratorBase* spawner :
         root.GetComponentsInChildren<MonsterGeneratorBase>()) {
        tw::JsonValue entry = tw::JsonValue::MakeObject();
        entry.Add("Position", Position(*spawner));
        entry.Add("Trigger", tw::JsonValue::MakeBool(spawner->IsTrigger));
        entry.Add("Spawned", tw::JsonValue::MakeBool(spawner->SpawnedMonster()));
        entry.Add("LiveMonsters",
                  tw::JsonValue::MakeInt(static_cast<int64_t>(spawner->LiveMonsterCount())));
        spawners.Push(std::move(entry));
        // One list serves the whole island: monsters come grouped by spawner, in the order of the
        // spawners, and the entries do not name their spawner.
        for (const CharacterMonster* monster : spawner->Monsters())
            monsters.Push(Monster(*monster));
    }
    tw::JsonValue chests = tw::JsonValue::MakeArray();
    for (const TreasureChestPrefab* chest : root.GetComponentsInChildren<TreasureChestPrefab>()) {
        tw::JsonValue entry = tw::JsonValue::MakeObject();
        entry.Add("Prefab", tw::JsonValue::MakeString(chest->PrefabName()));
        entry.Add("Position", Position(*chest));
        entry.Add("Locked", tw::JsonValue::MakeBool(chest->IsLock()));
        entry.Add("Opened", tw::JsonValue::MakeBool(chest->Recved()));
        entry.Add("Guarded", tw::JsonValue::MakeBool(Guarded(*chest->GetGameObject(), root)));
        chests.Push(std::move(entry));
    }
    tw::JsonValue resources = tw::JsonValue::MakeArray();
    for (const ObjectGenerator* generator : root.GetComponentsInChildren<ObjectGenerator>()) {
        IItemContainer* container = generator->Container();
        const tw::GameObject* go = container != nullptr ? container->GO() : nullptr;
        // A generator with no container, or whose container has no object, is passed over, so
        // Resources can be shorter than the number of generators. Prefab and position below come
        // from the container's object, not from the generator.
        if (go == nullptr)
            continue;
        tw::JsonValue entry = tw::JsonValue::MakeObject();
        entry.Add("Prefab", tw::JsonValue::MakeString(container->PrefabName()));
        entry.Add("Position", tw::StateDump::VectorValue(go->GetTransform()->GetPosition()));
        entry.Add("Items",
                  tw::JsonValue::MakeInt(static_cast<int64_t>(container->GetItemList().size())));
        resources.Push(std::move(entry));
    }
    // The four arrays are added even when empty, so a bare island differs from no island at all.
    tw::JsonValue state = tw::JsonValue::MakeObject();
    state.Add("Spawners", std::move(spawners));
    state.Add("Monsters", std::move(monsters));
    state.Add("Chests", std::move(chests));
    state.Add("Resources", std::move(resources));
    return state;
}

void IslandState::Register() {
    // Collect is overloaded; the cast picks the version without parameters, which looks up the
    // island itself.
    tw::StateDump::Register(kSection, static_cast<tw::JsonValue (*)()>(&IslandState::Collect));
}

}  // namespace Game::Tidewend
