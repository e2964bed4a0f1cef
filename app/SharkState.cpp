/*
 * Describes the shark and its manager's time stamps for the state dump. The Collect without
 * parameters finds the manager through the world module and passes it on, null included, to the
 * one that builds the object, which can therefore also be called with a manager directly.
 */
#include "app/SharkState.h"

#include "engine/app/StateDump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterShark.h"
#include "game/combat/DestructibleMonsterComponent.h"
#include "game/world/MWorld.h"
#include "game/world/SharkManager.h"

namespace Game::Tidewend {

namespace {

const char* Mode(const CharacterShark& rShark, bool bAlive) {
    // The order of the tests is the priority: a dead shark is never reported as asleep, and one
    // that may attack the player reads "player" even if it also has a valid target.
    if (!bAlive)
        return "dead";
    if (rShark.IsSleep)
        return "sleep";
    if (rShark.AllowAttackPlayer())
        return "player";
    if (rShark.IsValidTarget())
        return "building";
    return "idle";
}

}  // namespace

tw::JsonValue SharkState::Collect() {
    // The module as it is: a dump never makes one.
    const MWorld* world = MWorld::GInstance.Get();
    return Collect(world != nullptr ? world->GetSharkManager() : nullptr);
}

tw::JsonValue SharkState::Collect(const SharkManager* rManager) {
    if (rManager == nullptr)
        return {};
    tw::JsonValue state = tw::JsonValue::MakeObject();
    const CharacterShark* shark = rManager->Shark();
    bool alive = false;
    if (shark != nullptr) {
        const auto* destructible = shark->GetComponent<DestructibleMonsterComponent>();
        // A shark without the destructible component counts as alive, since nothing can report its
        // death.
        alive = destructible == nullptr || !destructible->IsDied();
        state.Add("Mode", tw::JsonValue::MakeString(Mode(*shark, alive)));
        state.Add("Position", tw::StateDump::VectorValue(shark->GetTransform()->GetPosition()));
    } else {
        // Without a shark there is no Position key and Alive stays false, but the stamps below are
        // still written.
        state.Add("Mode", tw::JsonValue::MakeString("none"));
    }
    state.Add("Alive", tw::JsonValue::MakeBool(alive));
    state.Add("NextAttackBuildingTime",
              tw::JsonValue::MakeFloat(rManager->LastAttackBuildingTime()));
    state.Add("PlayerDropSeaTime", tw::JsonValue::MakeFloat(rManager->LastPlayerDropSeaTime()));
    state.Add("LastDiedTime", tw::JsonValue::MakeFloat(rManager->LastDiedTime()));
    return state;
}

void SharkState::Register() {
    // Collect is overloaded, so the cast names the version without parameters.
    tw::StateDump::Register(kSection, static_cast<tw::JsonValue (*)()>(&SharkState::Collect));
}

}  // namespace Game::Tidewend
