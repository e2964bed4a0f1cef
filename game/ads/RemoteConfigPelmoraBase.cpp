/*
 * Converts the texts of a remote reply into the typed settings inherited from RemoteConfigDefault.
 * From runs one converter per text: an empty text takes the fallback, a malformed number throws.
 * The fields are assigned one by one, so a throw on p3 leaves the values of p1 and p2 already
 * written, and the object is not to be used then.
 */
#include "game/ads/RemoteConfigPelmoraBase.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/ads/PelmoraData.h"

namespace Game::Tidewend {

namespace {

[[noreturn]] void NotANumber(const std::string& value, const char* kind) {
    throw std::invalid_argument(tw::Format("\"{0}\" is not {1}", value, kind));
}

int32_t ParseInt(const std::string& value) {
    int32_t out = 0;
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, out);
    // Both tests are needed: "12x" parses as 12 but stops before the end, while a number too large
    // for int32_t sets ec. A leading space or plus sign is refused too.
    if (ec != std::errc() || ptr != end)
        NotANumber(value, "a whole number");
    return out;
}

}  // namespace

void RemoteConfigPelmoraBase::From(const PelmoraData& data, const IRemoteConfig& defaut) {
    mIsAntiAddiction = GetYesNo(data.data.p1, defaut.GetIsAntiAddiction());
    mShowFeedProbability = GetProbability(data.data.p2, defaut.GetShowFeedProbability());
    mAutoShowIAdInterval = GetSecondByMinute(data.data.p3, defaut.GetAutoShowIAdInterval());
    mAutoShowIAdProbability = GetProbability(data.data.p4, defaut.GetAutoShowIAdProbability());
    // Must follow the line above, whose result it reads.
    mIsAutoShowIAd = mAutoShowIAdProbability > 0.0f;
    tw::Log::Info(ToString());
}

bool RemoteConfigPelmoraBase::GetYesNo(const std::string& value, bool def) {
    if (value.empty())
        return def;
    return value == "yes";
}

float RemoteConfigPelmoraBase::GetProbability(const std::string& value, float def) {
    if (value.empty())
        return def;
    double percent = 0.0;
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, percent, std::chars_format::general);
    // from_chars reads "nan" and "inf" too; neither is a probability.
    if (ec != std::errc() || ptr != end || !std::isfinite(percent))
        NotANumber(value, "a finite decimal number");
    // Tested again after narrowing: "1e300" is finite as a double but too large for a float. There
    // is no clamp, so "150" gives 1.5.
    auto probability = static_cast<float>(percent * 0.01);
    if (!std::isfinite(probability))
        NotANumber(value, "a finite decimal number");
    return probability;
}

float RemoteConfigPelmoraBase::GetSecondByMinute(const std::string& value, float def) {
    if (value.empty())
        return def;
    // "3" gives 180 seconds; 2147483647 minutes gives 128849018820, beyond 32 bits.
    return static_cast<float>(static_cast<int64_t>(ParseInt(value)) * 60);
}

int32_t RemoteConfigPelmoraBase::GetInt(const std::string& value, int32_t def) {
    if (value.empty())
        return def;
    return ParseInt(value);
}

}  // namespace Game::Tidewend
