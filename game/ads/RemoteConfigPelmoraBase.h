#pragma once

#include <cstdint>
#include <string>

#include "game/ads/RemoteConfigDefault.h"

namespace Game::Tidewend {

struct PelmoraData;

// The configuration built from a remote reply. The conversions read numbers from the whole
// text, the same in every locale; a text that is not a number (or not finite) throws
// std::invalid_argument, which ends the reply handler with nothing installed.
class RemoteConfigPelmoraBase : public RemoteConfigDefault {
  public:
    // Fills every value in order from `data`, each missing one from `defaut`; the automatic
    // flag follows the resulting probability, not the default's flag. Logs the result.
    void From(const PelmoraData& data, const IRemoteConfig& defaut);

    // True exactly for "yes" (case-sensitive); an empty text gives def.
    static bool GetYesNo(const std::string& value, bool def);
    // Percent to a probability: "25" gives 0.25.
    static float GetProbability(const std::string& value, float def);
    // Whole minutes to seconds, computed wide so that no count of minutes wraps.
    static float GetSecondByMinute(const std::string& value, float def);
    static int32_t GetInt(const std::string& value, int32_t def);
};

}  // namespace Game::Tidewend
