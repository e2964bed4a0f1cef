/*
 * Lists the player's level, perks and tasks for the state dump. Collect walks the perk list once
 * to fill two arrays and the task list once to fill a third, asking TaskStateName for each task's
 * word. Null entries in either list are skipped.
 */
#include "app/ProgressState.h"

#include <algorithm>

#include "engine/app/StateDump.h"
#include "game/player/MPlayer.h"

namespace Game::Tidewend {

namespace {

const char* TaskStateName(TaskState& rState) {
    // A claimed reward is tested first, so such a task reads "claimed" whatever IsCompleted would
    // answer.
    if (rState.RecvReward)
        return "claimed";
    return rState.IsCompleted() ? "completed" : "open";
}

}  // namespace

tw::JsonValue ProgressState::Collect() {
    // The module as it is: a dump never makes one.
    MPlayer* player = MPlayer::GInstance.Get();
    if (player == nullptr)
        return {};
    tw::JsonValue section = tw::JsonValue::MakeObject();
    section.Add("level", tw::JsonValue::MakeInt(player->PlayerLevel()));
    section.Add("exp", tw::JsonValue::MakeInt(player->PlayerExp()));
    section.Add("perkPoints", tw::JsonValue::MakeInt(player->PlayerPerk()));
    tw::JsonValue unlocked = tw::JsonValue::MakeArray();
    tw::JsonValue perks = tw::JsonValue::MakeArray();
    for (const auto& perk : player->PlayerPerkList) {
        if (!perk)
            continue;
        // A perk with UseNum 0 appears only in perks; one with UseNum 3 appears there and once,
        // not three times, in unlocked.
        if (perk->UseNum > 0)
            unlocked.Push(tw::JsonValue::MakeInt(perk->PerkId));
        tw::JsonValue row = tw::JsonValue::MakeObject();
        row.Add("id", tw::JsonValue::MakeInt(perk->PerkId));
        row.Add("UseNum", tw::JsonValue::MakeInt(perk->UseNum));
        perks.Push(std::move(row));
    }
    section.Add("unlocked", std::move(unlocked));
    section.Add("perks", std::move(perks));
    tw::JsonValue tasks = tw::JsonValue::MakeArray();
    for (const auto& task : player->TaskStateList) {
        if (!task)
            continue;
        // The search compares the task entries themselves rather than their Id values, and runs
        // through TaskCurrentList again for each task, which is acceptable for a dump.
        const bool listed =
            std::find(player->TaskCurrentList.begin(), player->TaskCurrentList.end(), task) !=
            player->TaskCurrentList.end();
        tw::JsonValue row = tw::JsonValue::MakeObject();
        row.Add("id", tw::JsonValue::MakeInt(task->Id));
        row.Add("state", tw::JsonValue::MakeString(TaskStateName(*task)));
        row.Add("listed", tw::JsonValue::MakeBool(listed));
        tasks.Push(std::move(row));
    }
    section.Add("tasks", std::move(tasks));
    // The key is present even with no focused task, and then holds null.
    section.Add("focus", player->TaskFocus ? tw::JsonValue::MakeInt(player->TaskFocus->Id)
                                           : tw::JsonValue());
    return section;
}

void ProgressState::Register() {
    tw::StateDump::Register(kSection, &ProgressState::Collect);
}

}  // namespace Game::Tidewend
