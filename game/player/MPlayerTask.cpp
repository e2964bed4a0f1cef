// The player module's tasks: the shown list, its refresh and the claims.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/core/Delegate.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/player/MPlayer.h"

namespace Game::Tidewend {

namespace {

bool Contains(const std::vector<int32_t>& rList, int32_t nValue) {
    return std::find(rList.begin(), rList.end(), nValue) != rList.end();
}

// Keeps the order of first appearance, at the cost of a linear search per call.
void AddDistinct(std::vector<int32_t>& rList, int32_t nValue) {
    if (!Contains(rList, nValue))
        rList.push_back(nValue);
}

}  // namespace

// Prepares the stat data, then the groups, then the saved states, because the refresh near the end
// reads them together.
void MPlayer::InitializeTask() {
    GameSetting* setting = GameSetting::Instance();
    GameData* tables = setting ? setting->DataTable.get() : nullptr;

    if (!TaskStatData)
        TaskStatData = std::make_shared<Game::Tidewend::TaskStatData>();
    TaskStatData->Initialize(this);

    // Entered as if already completed, so tasks whose ReqGroupCompleted names this group are open
    // from the start. Tasks belonging to the group itself are passed over by the open-task loop.
    AddDistinct(TaskCompletedGroup, setting ? setting->TaskDefaultUnlockGroup : 0);

    mTaskGroupList.clear();
    if (tables != nullptr) {
        for (const DataTask& task : tables->TaskTable)
            AddDistinct(mTaskGroupList, task.Group);
    }

    // Emptied before the pass below, which takes an id already in the map for a duplicate and
    // erases its state from the list.
    mTaskStateMap.clear();
    std::erase_if(TaskStateList, [this](const std::shared_ptr<TaskState>& rState) {
        if (!rState) {
            tw::Log::Error("MPlayer: 存档中的空任务状态已丢弃");
            return true;
        }
        if (!mTaskStateMap.emplace(rState->Id, rState).second) {
            tw::Log::Error(tw::Format("MPlayer: 存档中重复的任务状态(Id:{0})已丢弃", rState->Id));
            return true;
        }
        // States point at the shared stat data without owning it. If TaskStatData were replaced,
        // they would all have to be pointed at the new object.
        rState->StatData = TaskStatData.get();
        // Kept, so that the task resumes if its row comes back; the refresh never shows it.
        if (rState->Data() == nullptr) {
            tw::Log::Warning(tw::Format("MPlayer: 任务[Id:{0}]未配置，存档中的任务状态保留但不显示",
                                        rState->Id));
        }
        return false;
    });

    RefreshTaskCurrentList();

    if (GameEvent* events = GameEvent::Instance()) {
        const Skerrow::Delegate<void()> handler(this, &MPlayer::Instance_OnStatChanged);
        events->OnStatChanged.Unsubscribe(handler);
        events->OnStatChanged.Subscribe(handler);
    }
}

// Just sets a flag, so a burst of stat changes leads to one rebuild in UpdateTask instead of one
// per change.
void MPlayer::Instance_OnStatChanged() {
    mTaskListDirty = true;
}

void MPlayer::UpdateTask() {
    if (!mTaskListDirty)
        return;
    GameSetting* setting = GameSetting::Instance();
    const float delay = setting ? setting->TaskUpdateDelay : 0.1f;
    if (tw::Time::GameTime() - mTaskLastUpdateTime < delay)
        return;
    // Cleared before the refresh, so that a stat change raised by a listener during it sets the
    // flag again and gets its own rebuild.
    mTaskListDirty = false;
    RefreshTaskCurrentList();
}

// Rebuilds the shown list from the table in passes: claimable tasks, group completion, open tasks,
// then sorting. The completed and unlocked groups carry over from earlier refreshes.
void MPlayer::RefreshTaskCurrentList() {
    TaskFocus.reset();
    TaskCanRecv = false;
    TaskCurrentList.clear();
    mTaskGroupIncompletedList.clear();

    GameSetting* setting = GameSetting::Instance();
    GameData* tables = setting ? setting->DataTable.get() : nullptr;
    // Gives the reference below something to bind to when there are no tables; the loops then run
    // over nothing.
    const std::vector<DataTask> noTasks;
    const std::vector<DataTask>& table = tables ? tables->TaskTable : noTasks;

    // Claimable tasks, and the groups that still hold an open task.
    for (const DataTask& task : table) {
        auto it = mTaskStateMap.find(task.Id);
        // A task without a state counts as open, so a group cannot complete before its tasks have
        // been started.
        if (it != mTaskStateMap.end() && it->second->IsCompleted()) {
            if (!it->second->RecvReward) {
                TaskCurrentList.push_back(it->second);
                TaskCanRecv = true;
            }
        } else {
            AddDistinct(mTaskGroupIncompletedList, task.Group);
        }
        AddDistinct(mTaskUnlockGroupList, task.Group);
    }

    // A group completes once all its tasks are complete, claimed or not, and stays so.
    for (int32_t group : mTaskGroupList) {
        if (Contains(mTaskUnlockGroupList, group) && !Contains(TaskCompletedGroup, group) &&
            !Contains(mTaskGroupIncompletedList, group)) {
            // The loop below reads this list, so tasks that require the group open in the same
            // refresh.
            TaskCompletedGroup.push_back(group);
            SetDirty();
        }
    }

    // The open tasks, in table order, up to the first one of the sequence group.
    const int32_t sequenceGroup = setting ? setting->TaskSequenceGroup : 1;
    int32_t appended = 0;
    for (const DataTask& task : table) {
        if (Contains(TaskCompletedGroup, task.Group))
            continue;
        if (!Contains(TaskCompletedGroup, task.ReqGroupCompleted))
            continue;
        // Creates the state on first sight. Tasks behind the stop at the sequence group get none
        // from this loop until it reaches them.
        std::shared_ptr<TaskState> state = RecvTaskStateFromId(task.Id);
        if (state->RecvReward || state->IsCompleted())
            continue;
        // States are shared by id, so an id occurring twice in the table is still shown once.
        if (std::find(TaskCurrentList.begin(), TaskCurrentList.end(), state) ==
            TaskCurrentList.end()) {
            TaskCurrentList.push_back(state);
            ++appended;
        }
        // Shows the sequence group one task at a time: with 11, 12 and 13 open in that order, 11
        // becomes the focus and the others wait. Open tasks of other groups further down the table
        // wait as well.
        if (appended > 0 && task.Group == sequenceGroup) {
            TaskFocus = state;
            break;
        }
    }

    // Ready rewards move ahead: their key is a hundredth of their id.
    std::vector<std::pair<float, std::shared_ptr<TaskState>>> keyed;
    keyed.reserve(TaskCurrentList.size());
    for (const std::shared_ptr<TaskState>& state : TaskCurrentList) {
        // A ready task 1205 gets the key 12.05 and so precedes an open task 1003. This holds
        // against open ids above 12.
        const bool ready = !state->RecvReward && state->IsCompleted();
        const float id = static_cast<float>(state->Id);
        keyed.emplace_back(ready ? id * 0.01f : id, state);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        TaskCurrentList[i] = std::move(keyed[i].second);

    // Stamped here rather than in UpdateTask, so the delay also counts from the refresh made
    // during initialisation.
    mTaskLastUpdateTime = tw::Time::GameTime();
    if (GameEvent* events = GameEvent::Instance())
        events->BroadcastUpdateTaskCurrentList();
}

// Finds or creates, like RecvPlayerPerkState, but returns shared ownership. A new state needs its
// StatData at once, since the refresh asks IsCompleted right after.
std::shared_ptr<TaskState> MPlayer::RecvTaskStateFromId(int32_t nTaskId) {
    auto it = mTaskStateMap.find(nTaskId);
    if (it != mTaskStateMap.end())
        return it->second;
    auto state = std::make_shared<TaskState>();
    state->Id = nTaskId;
    state->StatData = TaskStatData.get();
    TaskStateList.push_back(state);
    mTaskStateMap.emplace(nTaskId, state);
    SetDirty();
    return state;
}

void MPlayer::DoTaskRecv(TaskState* rTaskState) {
    if (rTaskState == nullptr)
        return;
    // The argument is compared by address and not read, so a pointer to a state no longer listed
    // is turned away here.
    auto listed = std::find_if(TaskCurrentList.begin(), TaskCurrentList.end(),
                               [rTaskState](const auto& s) { return s.get() == rTaskState; });
    if (listed == TaskCurrentList.end())
        return;
    // Held: the list may be rebuilt by a listener of what follows.
    std::shared_ptr<TaskState> state = *listed;
    GameEvent* events = GameEvent::Instance();
    if (!state->IsCompleted()) {
        if (events != nullptr)
            events->BroadcastTips("任务还未完成不能领取奖励!");
        return;
    }
    // Can occur because a claimed task stays in the list until the next refresh.
    if (state->RecvReward) {
        if (events != nullptr)
            events->BroadcastTips("任务已经领取过奖励，不能重复领取!");
        return;
    }
    const DataTask* data = state->Data();
    GameSetting* setting = GameSetting::Instance();
    GameData* tables = setting ? setting->DataTable.get() : nullptr;
    // False when the task has no row, no item or an item missing from the tables; the claim then
    // goes through without an item.
    const bool hasItem = data != nullptr && data->ItemId > 0 && data->Count > 0 &&
                         tables != nullptr &&
                         tables->GetDataItemFromItemId(data->ItemId) != nullptr;
    // A reward that does not fit would be lost: the task stays claimable instead.
    if (hasItem && CalcAddItemOverflowCount(data->ItemId, data->Count) > 0) {
        if (events != nullptr)
            events->BroadcastTips("背包空间不足!!!");
        return;
    }
    if (hasItem) {
        Item reward(data->ItemId, data->Count);
        AddItem(reward, true);
    }
    state->RecvReward = true;
    SetDirty();
    // Leaves the rebuild to UpdateTask, so the caller's view of the list does not change during
    // the claim by this method's own doing.
    mTaskListDirty = true;
}

}  // namespace Game::Tidewend
