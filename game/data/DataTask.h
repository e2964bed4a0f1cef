#pragma once

#include <cstdint>
#include <string>

#include "game/data/ETaskType.h"

namespace Game::Tidewend {

// A row of the task table: its group, kind, reward and the kind's parameters.
class DataTask {
  public:
    int32_t Id = 0;
    std::string Desc;
    int32_t Group = 0;
    int32_t ReqGroupCompleted = 0;
    ETaskType Type = ETaskType::UnlockPerk;
    int32_t ItemId = 0;
    int32_t Count = 0;
    int32_t P0 = 0;
    int32_t P1 = 0;
    int32_t P2 = 0;
    int32_t P3 = 0;
    int32_t P4 = 0;
    int32_t P5 = 0;
    int32_t P6 = 0;
    int32_t P7 = 0;
    int32_t P8 = 0;
    int32_t P9 = 0;
};

}  // namespace Game::Tidewend
