#pragma once

#include <cstdint>
#include <string>

#include "game/ads/PelmoraDataInside.h"

namespace Game::Tidewend {

// A remote ad-configuration reply. `code` and `desc` are read but never examined: a reply
// with an error code and well-formed data is installed.
struct PelmoraData {
    int32_t code = 0;
    std::string desc;
    PelmoraDataInside data;
};

}  // namespace Game::Tidewend
