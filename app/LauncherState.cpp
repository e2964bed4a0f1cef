/*
 * Reports what the launcher has stored in the preferences and which ad provider class is active,
 * reading both at the moment of the call.
 */
#include "app/LauncherState.h"

#include "engine/app/StateDump.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ads/Ad.h"
#include "launcher/TidewendEnter.h"

namespace Game::Tidewend {

tw::JsonValue LauncherState::Collect() {
    tw::JsonValue state = tw::JsonValue::MakeObject();
    tw::JsonValue keys = tw::JsonValue::MakeObject();
    for (const char* key :
         {TidewendEnter::kGameVersionPrefsKey, TidewendEnter::kGamePrivacyAcceptPrefsKey,
          TidewendEnter::kGameFirstRunDateTimePrefsKey, TidewendEnter::kGameRunAppReviewPrefsKey}) {
        // A key that is not stored is left out, so a reader can tell it from one stored with a
        // value such as 0.
        if (tw::PlayerPrefs::HasKey(key))
            keys.Add(key, tw::JsonValue::MakeInt(tw::PlayerPrefs::GetInt(key)));
    }
    state.Add("keys", std::move(keys));
    // The settings as they are: a dump never makes them.
    const Ad* ad = Ad::GInstance.Get();
    // The provider's class is looked up from the object itself. No ad settings, no provider and no
    // type found for it all end as "none".
    const tw::TypeInfo* type = ad && ad->Impl ? tw::TypeOfObject(*ad->Impl) : nullptr;
    state.Add("provider", tw::JsonValue::MakeString(type ? type->FullName() : "none"));
    return state;
}

void LauncherState::Register() {
    tw::StateDump::Register(kSection, &LauncherState::Collect);
}

}  // namespace Game::Tidewend
