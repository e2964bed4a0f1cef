/*
 * Reports the player module's graphics quality both as a number and as a word, the word coming
 * from QualityName.
 */
#include "app/SettingsState.h"

#include "engine/app/StateDump.h"
#include "game/player/MPlayer.h"

namespace Game::Tidewend {

namespace {

const char* QualityName(EQualityType nType) {
    switch (nType) {
        case EQualityType::Low:
            return "Low";
        case EQualityType::Medium:
            return "Medium";
        case EQualityType::High:
            return "High";
    }
    // Reached only when the value matches none of the three cases, such as a number cast into the
    // enum; the "quality" key still shows that number.
    return "Unknown";
}

}  // namespace

tw::JsonValue SettingsState::Collect() {
    // The module as it is: a dump never makes one.
    const MPlayer* player = MPlayer::GInstance.Get();
    if (player == nullptr)
        return {};
    tw::JsonValue section = tw::JsonValue::MakeObject();
    section.Add("quality", tw::JsonValue::MakeInt(static_cast<int32_t>(player->Quality)));
    section.Add("qualityName", tw::JsonValue::MakeString(QualityName(player->Quality)));
    return section;
}

void SettingsState::Register() {
    tw::StateDump::Register(kSection, &SettingsState::Collect);
}

}  // namespace Game::Tidewend
