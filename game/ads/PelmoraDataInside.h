#pragma once

#include <string>

namespace Game::Tidewend {

// The four values of a remote ad-configuration reply, each a text (percent or minutes).
struct PelmoraDataInside {
    std::string p1;  // anti-addiction: "yes" or anything else
    std::string p2;  // feed interstitial probability, percent
    std::string p3;  // automatic interstitial interval, whole minutes
    std::string p4;  // automatic interstitial probability, percent
};

}  // namespace Game::Tidewend
