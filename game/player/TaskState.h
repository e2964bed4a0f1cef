#pragma once

#include <cstdint>
#include <string>

namespace Game::Tidewend {

class DataTask;
class TaskStatData;

// A task the player has touched: saved with whether its reward was claimed; its progress
// is read from the player's statistics. A state whose row has left the table reads 0 of 0
// and never counts as complete.
class TaskState {
  public:
    int32_t Id = 0;
    bool RecvReward = false;
    // Linked at set-up; not saved.
    TaskStatData* StatData = nullptr;

    // The row of the task, or none.
    DataTask* Data();
    int32_t GetTaskStatNum();
    int32_t GetTaskReqNum();
    bool IsCompleted();
    // The row's text followed by " (progress/required)".
    std::string Desc();

  private:
    DataTask* mData = nullptr;
};

}  // namespace Game::Tidewend
