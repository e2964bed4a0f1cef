#pragma once

#include <cstdint>
#include <string>

namespace Game::Tidewend {

// A row of the perk table.
class DataPlayerPerk {
  public:
    int32_t Id = 0;
    int32_t Type = 0;  // perk group: the perk panel shows one type together
    std::string Name;
    std::string Desc;
    std::string Icon;
    bool OnlyAD = false;  // unlocked by a video instead of points
    int32_t ReqPerkId = 0;
    int32_t ReqPerkNum = 0;
    int32_t ReqLv = 0;
    int32_t UseNum = 0;
    std::string BehaviorClass;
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
    int32_t P10 = 0;
};

}  // namespace Game::Tidewend
