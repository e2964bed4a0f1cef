#include "game/characters/CharactersRegistration.h"

#include "engine/anim/AnimRegistration.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistration.h"
#include "engine/render/WaterSurface.h"
#include "framework/core/FrameworkSceneRegistration.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterOnAnimEvent.h"
#include "game/characters/CharacterPlayer.h"
#include "game/characters/CharacterShark.h"
#include "game/characters/PlayerTemplate.h"
#include "game/combat/CombatRegistration.h"
#include "game/pool/PoolRegistration.h"
#include "game/pool/TemplateLibrary.h"
#include "game/sound/IAudio.h"
#include "game/sound/SoundRegistration.h"

namespace Game::Tidewend {

void RegisterCharactersTypes() {
    Skerrow::RegisterFrameworkSceneTypes();
    // The templates hold controllers, cameras, meshes and animators.
    tw::RegisterPhysicsTypes();
    tw::RegisterRenderTypes();
    tw::RegisterAnimTypes();
    RegisterSoundTypes();
    RegisterCombatTypes();
    RegisterPoolTypes();
    tw::Class<CharacterShark>("Game.Tidewend.CharacterShark").Base<Skerrow::GameObjectPrefab>();

    constexpr uint32_t kRunTime = tw::kPublic | tw::kNonSerialized;
    constexpr uint32_t kEntry = tw::kPublic | tw::kPolymorphic;
    tw::Class<Character>("Game.Tidewend.Character")
        .Base<Skerrow::GameObjectPrefab>()
        .Field("MoveSpeed", &Character::MoveSpeed)
        .Field("Gravity", &Character::Gravity)
        .Field("Water", &Character::Water)
        .Field("WaterAlgenSpeed", &Character::WaterAlgenSpeed)
        .Field("WaterAlgenHightOffset", &Character::WaterAlgenHightOffset)
        .Field("FootSfx", &Character::FootSfx, kEntry)
        .Field("FootSfxIntervalMin", &Character::FootSfxIntervalMin)
        .Field("FootSfxIntervalMax", &Character::FootSfxIntervalMax)
        .Field("SwimSfx", &Character::SwimSfx, kEntry)
        .Field("SwimSfxIntervalMin", &Character::SwimSfxIntervalMin)
        .Field("SwimSfxIntervalMax", &Character::SwimSfxIntervalMax);
    tw::Class<CharacterOnAnimEvent>("Game.Tidewend.CharacterOnAnimEvent").Base<tw::Behaviour>();
    tw::Class<CharacterPlayer>("Game.Tidewend.CharacterPlayer")
        .Base<Character>()
        .Field("Rotation", &CharacterPlayer::Rotation)
        .Field("MainCamera", &CharacterPlayer::MainCamera, kRunTime)
        .Field("CameraShockStarTime", &CharacterPlayer::CameraShockStarTime, kRunTime)
        .Field("Diving", &CharacterPlayer::Diving)
        .Field("FPLookUpAngle", &CharacterPlayer::FPLookUpAngle, kRunTime)
        .Field("FPLookLeftRightAngle", &CharacterPlayer::FPLookLeftRightAngle, kRunTime);

    // Registration runs once per folder that depends on this one.
    if (!TemplateLibrary::Contains(PlayerTemplate::kName))
        TemplateLibrary::Register(PlayerTemplate::kName, &PlayerTemplate::Build);
}

}  // namespace Game::Tidewend
