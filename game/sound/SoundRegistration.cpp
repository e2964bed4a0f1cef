#include "game/state/SoundRegistration.h"

#include "engine/reflect/ClassBuilder.h"
#include "framework/core/FrameworkSceneRegistration.h"
#include "game/state/ACSBase.h"
#include "game/state/ACSFixed.h"
#include "game/state/ACSRandom.h"
#include "game/state/ACSSequence.h"
#include "game/state/AudioSourceSetting.h"
#include "game/state/GameSfxManager.h"
#include "game/state/IAudio.h"

namespace Game::Tidewend {

void RegisterSoundTypes() {
    Skerrow::RegisterFrameworkSceneTypes();

    tw::Class<IAudio>("Game.Tidewend.IAudio").Base<tw::Reflected>().Interface();
    tw::Class<ACSBase>("Game.Tidewend.ACSBase")
        .Base<tw::Reflected>()
        .Implements<IAudio>()
        .Abstract()
        .Field("Delay", &ACSBase::Delay);
    tw::Class<ACSFixed>("Game.Tidewend.ACSFixed").Base<ACSBase>().Field("Data", &ACSFixed::Data);
    tw::Class<ACSRandom>("Game.Tidewend.ACSRandom").Base<ACSBase>().Field("List", &ACSRandom::List);
    tw::Class<ACSSequence>("Game.Tidewend.ACSSequence")
        .Base<ACSBase>()
        .Field("List", &ACSSequence::List)
        .Field("mCurrentIndex", &ACSSequence::mCurrentIndex, tw::kPrivate);

    tw::Class<AudioSourceSetting>("Game.Tidewend.AudioSourceSetting")
        .Field("Volume", &AudioSourceSetting::Volume);
    tw::Class<GameSfxManager>("Game.Tidewend.GameSfxManager")
        .Base<tw::Behaviour>()
        .Field("SfxAudioSource", &GameSfxManager::SfxAudioSource);
}

}  // namespace Game::Tidewend
