/*
 * Describes the sound classes to the reflection registry: a full name, a base class and the fields
 * reachable by name. RegisterSoundTypes first calls the framework and hub registrations, then adds
 * the entry classes from the interface down, then the voice record and the two behaviours. The
 * strings are the names under which classes and fields are known, so renaming a C++ member doesn't
 * rename its entry here.
 */
#include "game/sound/SoundRegistration.h"

#include "engine/audio/AudioClip.h"
#include "engine/reflect/ClassBuilder.h"
#include "framework/core/FrameworkSceneRegistration.h"
#include "game/hub/HubRegistration.h"
#include "game/sound/ACSBase.h"
#include "game/sound/ACSFixed.h"
#include "game/sound/ACSRandom.h"
#include "game/sound/ACSSequence.h"
#include "game/sound/AudioSourceComponent.h"
#include "game/sound/AudioSourceSetting.h"
#include "game/sound/GameSfxManager.h"
#include "game/sound/IAudio.h"

namespace Game::Tidewend {

void RegisterSoundTypes() {
    Skerrow::RegisterFrameworkSceneTypes();
    RegisterHubTypes();

    tw::Class<IAudio>("Game.Tidewend.IAudio").Base<tw::Reflected>().Interface();
    // Delay is registered once here; the three concrete entries name ACSBase as their base and
    // list only their own fields.
    tw::Class<ACSBase>("Game.Tidewend.ACSBase")
        .Base<tw::Reflected>()
        .Implements<IAudio>()
        .Abstract()
        .Field("Delay", &ACSBase::Delay);
    tw::Class<ACSFixed>("Game.Tidewend.ACSFixed").Base<ACSBase>().Field("Data", &ACSFixed::Data);
    tw::Class<ACSRandom>("Game.Tidewend.ACSRandom").Base<ACSBase>().Field("List", &ACSRandom::List);
    // The position in the list is registered along with the list, but marked private.
    tw::Class<ACSSequence>("Game.Tidewend.ACSSequence")
        .Base<ACSBase>()
        .Field("List", &ACSSequence::List)
        .Field("mCurrentIndex", &ACSSequence::mCurrentIndex, tw::kPrivate);

    tw::Class<AudioSourceSetting>("Game.Tidewend.AudioSourceSetting")
        .Field("Volume", &AudioSourceSetting::Volume);
    tw::Class<GameSfxManager>("Game.Tidewend.GameSfxManager")
        .Base<tw::Behaviour>()
        .Field("SfxAudioSource", &GameSfxManager::SfxAudioSource);
    tw::Class<AudioSourceComponent>("Game.Tidewend.AudioSourceComponent")
        .Base<tw::Behaviour>()
        .Field("Clip", &AudioSourceComponent::Clip)
        .Field("Volume", &AudioSourceComponent::Volume)
        .Field("Loop", &AudioSourceComponent::Loop)
        .Field("PlayOnAwake", &AudioSourceComponent::PlayOnAwake);
}

}  // namespace Game::Tidewend
