/*
 * Describes this folder's enums and character classes to the reflection system and registers the
 * templates built from them. One function does it all in order: the types of the engine, the
 * framework and the other game folders come first, then the enums, the classes from base to
 * derived, and finally the resolver for animation payloads and the templates. A class names its
 * base here and lists only its own fields, so a new field of Character belongs in one place and
 * reaches monsters, shark and player through it.
 */
#include "game/characters/CharactersRegistration.h"

#include "engine/anim/AnimRegistration.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistration.h"
#include "engine/render/WaterSurface.h"
#include "framework/core/FrameworkSceneRegistration.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterAI.h"
#include "game/characters/CharacterMonster.h"
#include "game/characters/CharacterOnAnimEvent.h"
#include "game/characters/CharacterPlayer.h"
#include "game/characters/CharacterShark.h"
#include "game/characters/EAttackMode.h"
#include "game/characters/EMonsterAIState.h"
#include "game/characters/IMonsterGenerator.h"
#include "game/characters/MonsterTemplates.h"
#include "game/characters/PlayerTemplate.h"
#include "game/characters/SharkTemplate.h"
#include "game/combat/CombatRegistration.h"
#include "game/data/DataRegistration.h"
#include "game/items/ItemsRegistration.h"
#include "game/loot/IItemSpawn.h"
#include "game/loot/LootRegistration.h"
#include "game/objects/ObjectsRegistration.h"
#include "game/pool/PoolRegistration.h"
#include "game/pool/TemplateLibrary.h"
#include "game/sound/AudioClipLibrary.h"
#include "game/sound/IAudio.h"
#include "game/sound/SoundRegistration.h"

namespace Game::Tidewend {

void RegisterCharactersTypes() {
    // The templates are made of these engine components.
    tw::RegisterRenderTypes();
    tw::RegisterPhysicsTypes();
    tw::RegisterAnimTypes();
    // Character below names GameObjectPrefab of the framework as its base, so the framework's
    // scene types go in before it.
    Skerrow::RegisterFrameworkSceneTypes();
    RegisterSoundTypes();
    RegisterItemsTypes();
    RegisterDataTypes();
    RegisterLootTypes();
    RegisterCombatTypes();
    RegisterObjectsTypes();
    RegisterPoolTypes();

    // For fields that may hold an object of a class derived from the declared type, such as the
    // sound effects and the item spawn. kPublic is part of both sets, so each stays public besides
    // its extra flag.
    constexpr uint32_t kEntry = tw::kPublic | tw::kPolymorphic;
    // For values that arise while the game runs: they are reflected but left out of the serialized
    // data.
    constexpr uint32_t kRunTime = tw::kPublic | tw::kNonSerialized;
    // The numbers come from the enum itself; only the names are written by hand, so a new
    // enumerator needs its own line here.
    tw::Enum<EMonsterAIState>("Game.Tidewend.EMonsterAIState")
        .Value("Stand", EMonsterAIState::Stand)
        .Value("MoveToPosition", EMonsterAIState::MoveToPosition);
    tw::Enum<EAttackMode>("Game.Tidewend.EAttackMode")
        .Value("None", EAttackMode::None)
        .Value("Active", EAttackMode::Active)
        .Value("Passive", EAttackMode::Passive)
        .Value("PassiveFarAway", EAttackMode::PassiveFarAway);
    // It has pure virtual methods and cannot be created, hence Interface(). It stands before
    // CharacterMonster, whose Generator field refers to a spawner.
    tw::Class<IMonsterGenerator>("Game.Tidewend.IMonsterGenerator").Interface();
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
    // Only the monster derives from this class. The shark derives from Character directly, which
    // is why it registers an IsSleep of its own.
    tw::Class<CharacterAI>("Game.Tidewend.CharacterAI")
        .Base<Character>()
        .Field("DestructionEffectPrefab", &CharacterAI::DestructionEffectPrefab)
        .Field("WakeUpTime", &CharacterAI::WakeUpTime)
        .Field("AttackDistance", &CharacterAI::AttackDistance)
        .Field("AllowNavMesh", &CharacterAI::AllowNavMesh, kRunTime)
        .Field("IsSleep", &CharacterAI::IsSleep)
        .Field("SpawnPosition", &CharacterAI::SpawnPosition, kRunTime);
    // ItemList goes through a getter and a setter instead of a member pointer. The getter returns
    // the vector by value, so changing the result leaves the monster as it was until the list is
    // set again.
    tw::Class<CharacterMonster>("Game.Tidewend.CharacterMonster")
        .Base<CharacterAI>()
        .Field("AttackMode", &CharacterMonster::AttackMode)
        .Field("MoveFarSfx", &CharacterMonster::MoveFarSfx, kEntry)
        .Field("MoveFarSfxInterval", &CharacterMonster::MoveFarSfxInterval)
        .Field("TrackRange", &CharacterMonster::TrackRange)
        .Field("AlertRange", &CharacterMonster::AlertRange)
        .Field("AttackSpaceTime", &CharacterMonster::AttackSpaceTime)
        .Field("DefaultRandomMoveDistance", &CharacterMonster::DefaultRandomMoveDistance)
        .Field("StandTime", &CharacterMonster::StandTime)
        .Field("Generator", &CharacterMonster::Generator)
        .Property<std::vector<Item>>(
            "ItemList", [](const CharacterMonster& m) { return m.GetItemList(); },
            [](CharacterMonster& m, const std::vector<Item>& v) { m.SetItemList(v); })
        .Field("ItemSpawn", &CharacterMonster::ItemSpawn, kEntry);
    // Only the tuning values and IsSleep are listed. The target, the player mode and the time of
    // the last attack are protected members and stay out of reflection, so they are no part of a
    // serialized shark.
    tw::Class<CharacterShark>("Game.Tidewend.CharacterShark")
        .Base<Character>()
        .Field("MinDistance", &CharacterShark::MinDistance)
        .Field("IsSleep", &CharacterShark::IsSleep)
        .Field("AttackSpaceTime", &CharacterShark::AttackSpaceTime)
        .Field("PunchDistance", &CharacterShark::PunchDistance)
        .Field("AtkPlayerHealthRate", &CharacterShark::AtkPlayerHealthRate);
    tw::Class<CharacterOnAnimEvent>("Game.Tidewend.CharacterOnAnimEvent").Base<tw::Behaviour>();
    // The camera, the shock time and the two look angles belong to the running session and are not
    // serialized; Rotation and Diving carry no such flag.
    tw::Class<CharacterPlayer>("Game.Tidewend.CharacterPlayer")
        .Base<Character>()
        .Field("Rotation", &CharacterPlayer::Rotation)
        .Field("MainCamera", &CharacterPlayer::MainCamera, kRunTime)
        .Field("CameraShockStarTime", &CharacterPlayer::CameraShockStarTime, kRunTime)
        .Field("Diving", &CharacterPlayer::Diving)
        .Field("FPLookUpAngle", &CharacterPlayer::FPLookUpAngle, kRunTime)
        .Field("FPLookLeftRightAngle", &CharacterPlayer::FPLookLeftRightAngle, kRunTime);

    // Clip payloads of animation events (the relay's "OnAnimEventSfx") name library clips.
    tw::Animator::SetObjectResolver(
        [](std::string_view rName) -> tw::Object* { return AudioClipLibrary::Find(rName); });
    // Templates come last, so that the classes and the clip resolver are in place before one of
    // them can be built.
    MonsterTemplates::Register();
    SharkTemplate::Register();
    // Registration runs once per folder that depends on this one.
    if (!TemplateLibrary::Contains(PlayerTemplate::kName))
        TemplateLibrary::Register(PlayerTemplate::kName, &PlayerTemplate::Build);
}

}  // namespace Game::Tidewend
