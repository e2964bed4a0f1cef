/*
 * Copies the running tutorial's progress into a flat JSON object, read straight from the guide
 * instance each time the dump calls Collect.
 */
#include "app/GuideState.h"

#include "engine/app/StateDump.h"
#include "game/ui/GameGuide.h"

namespace Game::Tidewend {

tw::JsonValue GuideState::Collect() {
    // The tutorial as it is: a dump never makes one.
    const GameGuide* guide = GameGuide::GInstance.get();
    if (guide == nullptr)
        return {};
    tw::JsonValue state = tw::JsonValue::MakeObject();
    state.Add("step", tw::JsonValue::MakeInt(guide->GuideStep()));
    state.Add("started", tw::JsonValue::MakeBool(guide->IsStart()));
    state.Add("completed", tw::JsonValue::MakeBool(guide->IsAllCompleted()));
    // Tells only that a forced step is set, not which one; step above is reported either way.
    state.Add("forcedStep", tw::JsonValue::MakeBool(guide->ForceStep != nullptr));
    return state;
}

void GuideState::Register() {
    tw::StateDump::Register(kSection, &GuideState::Collect);
}

}  // namespace Game::Tidewend
