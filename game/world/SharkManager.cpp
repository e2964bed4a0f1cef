/*
 * Runs one pooled shark through spawn, attack and removal, stepped by Update. A step first rules
 * out islands, then times the player's stay in the water, picks an attack on the player or the
 * ship, and last retires a shark that sleeps or has been dead long enough. Both attacks go through
 * CheckAndSpawnShark, which leaves an existing shark in place. Two stamps double as states: 0 in
 * mLastPlayerDropSeaTime means out of the water, -1 in mLastDiedTime means no death noticed yet.
 */
#include "game/world/SharkManager.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/WaterSurface.h"
#include "game/characters/CharacterPlayer.h"
#include "game/characters/CharacterShark.h"
#include "game/combat/DestructibleComponent.h"
#include "game/combat/DestructibleMonsterComponent.h"
#include "game/data/GameData.h"
#include "game/data/GameSetting.h"
#include "game/hub/IBuildingModel.h"
#include "game/pool/PrefabMap.h"
#include "game/world/MWorld.h"

namespace Game::Tidewend {

namespace {

constexpr int32_t kSharkLevel = 100;

}  // namespace

void SharkManager::Initialize(std::shared_ptr<SharkSetting> rSetting) {
    if (!rSetting) {
        tw::Log::Warning("SharkManager.Initialize: no shark setting, using the defaults");
        rSetting = std::make_shared<SharkSetting>();
    }
    mSetting = std::move(rSetting);
    mLastAttackBuildingTime = 0.0f;
    mLastPlayerDropSeaTime = 0.0f;
    mLastAttackPlayerTime = 0.0f;
    NextAttackBuildingTime();
}

// Despite its name, mLastAttackBuildingTime holds a moment in the future, which Update compares
// with the clock. At game time 100 with a range of 30 to 60 it lands between 130 and 160.
void SharkManager::NextAttackBuildingTime() {
    const tw::Vector2 range = mSetting ? mSetting->AttackBuildingRange : tw::Vector2();
    mLastAttackBuildingTime = tw::Time::GameTime() + tw::Random::Range(range.x, range.y);
}

CharacterShark* SharkManager::Shark() const {
    return mShark.Get();
}

bool SharkManager::SharkDied() const {
    const DestructibleMonsterComponent* destructible = mSharkDestructible.Get();
    return destructible != nullptr && destructible->IsDied();
}

void SharkManager::Update() {
    // A manager that was never initialized sets itself up with default settings on its first step.
    if (!mSetting)
        Initialize(nullptr);
    MWorld* world = MWorld::Instance();
    if (world == nullptr)
        return;
    const float now = tw::Time::GameTime();
    if (world->PlayerInIslandRange()) {
        if (Shark() != nullptr) {
            DestroyShark();
            mLastDiedTime = -1.0f;
        }
        return;
    }

    const CharacterPlayer* player = world->CPlayer.Get();
    const bool inWater = player != nullptr && player->InWater();
    // Stamps only the first frame in the water; later frames keep the stamp, so the stay is
    // measured from the moment of entry.
    if (inWater && mLastPlayerDropSeaTime == 0.0f)
        mLastPlayerDropSeaTime = now;
    else if (!inWater && mLastPlayerDropSeaTime > 0.0f)
        mLastPlayerDropSeaTime = 0.0f;

    // The player comes before the ship. With a sleep time of 5 and entry at 20, this branch runs
    // on every frame from 25 on until the player leaves the water; the repeated calls merely renew
    // the permission to attack.
    if (mLastPlayerDropSeaTime > 0.0f &&
        now - mLastPlayerDropSeaTime >= mSetting->AttackPlayerSleepTime)
        DoAttackPlayer();
    else if (now >= mLastAttackBuildingTime && Shark() == nullptr &&
             (player == nullptr || player->InShip()))
        DoAttackTarget();

    CharacterShark* shark = Shark();
    if (shark == nullptr)
        return;
    if (shark->AllowAttackPlayer() && !inWater)
        shark->SetAllowAttackPlayer(false);
    const bool died = SharkDied();
    // A sleeping shark is removed only while alive; a dead one goes through the timed removal
    // below.
    if (!died && shark->IsSleep) {
        DestroyShark();
        return;
    }
    // The first frame that sees the death only records it. The -1 check keeps later frames from
    // moving the stamp, which would put off the removal forever.
    if (died && mLastDiedTime == -1.0f) {
        mLastDiedTime = now;
        return;
    }
    const GameSetting* setting = GameSetting::Instance();
    const float despawn = setting != nullptr ? setting->MonsterDiedToDestroyTime
                                             : GameSetting().MonsterDiedToDestroyTime;
    // With a delay of 10 and a death noticed at 50, the shark goes on the first frame after 60.
    // Until then it still counts as the current shark and blocks a new spawn.
    if (died && mLastDiedTime > 0.0f && now - mLastDiedTime > despawn) {
        DestroyShark();
        mLastDiedTime = -1.0f;
    }
}

void SharkManager::DoAttackPlayer() {
    CheckAndSpawnShark();
    if (CharacterShark* shark = Shark())
        shark->SetAllowAttackPlayer(true);
}

void SharkManager::CheckAndSpawnShark() {
    const int degrees = tw::Random::Range(0, 360);
    const MWorld* world = MWorld::Instance();
    const tw::Vector3 player = world != nullptr ? world->PlayerPosition : tw::Vector3::Zero();
    // Turning the forward vector about the up axis changes its heading but not its length, so the
    // shark appears exactly kSpawnDistance away.
    const tw::Vector3 direction =
        tw::Quaternion::AngleAxis(static_cast<float>(degrees), tw::Vector3::Up()) *
        tw::Vector3::Forward();
    CheckAndSpawnShark(player + direction * CharacterShark::kSpawnDistance);
}

void SharkManager::DoAttackTarget() {
    tw::Vector3 attack;
    IBuildingModel* building = IBuildingModel::Get();
    tw::GameObject* target = building != nullptr ? building->GetFarBuildingObject(attack) : nullptr;
    // A vector too short to normalize gives no side, and the shark then appears at the ship's own
    // position.
    const tw::Vector3 direction =
        attack.Magnitude() <= 1e-5f ? tw::Vector3::Zero() : attack.Normalized();
    const MWorld* world = MWorld::Instance();
    const tw::Vector3 ship = world != nullptr ? world->ShipPosition : tw::Vector3::Zero();
    CheckAndSpawnShark(ship + direction * CharacterShark::kSpawnDistance);
    CharacterShark* shark = Shark();
    // Without a target the shark stays spawned but gets no attack order. Update does not come back
    // here while it exists, so a shark is sent at the ship once, at its spawn.
    if (target == nullptr || shark == nullptr)
        return;
    if (auto* destructible = target->GetComponent<DestructibleComponent>())
        shark->DoAttack(destructible, attack);
}

void SharkManager::CheckAndSpawnShark(const tw::Vector3& rPosition) {
    if (Shark() != nullptr)
        return;
    const int32_t id = mSetting ? mSetting->MonsterId : 0;
    GameSetting* setting = GameSetting::Instance();
    GameData* tables = setting != nullptr ? setting->DataTable.get() : nullptr;
    DataMonster* row = tables != nullptr ? tables->GetDataMonsterFromId(id) : nullptr;
    if (row == nullptr) {
        tw::Log::Error(tw::Format("鲨鱼怪物、配置怪物Id错误(Id:{0})", id));
        return;
    }
    PrefabMap* map = PrefabMap::Instance();
    CharacterShark* shark = map != nullptr ? map->TAlloc<CharacterShark>(row->Prefab) : nullptr;
    if (shark == nullptr)
        return;
    mShark = shark;
    auto* destructible = shark->GetComponent<DestructibleMonsterComponent>();
    // May be null; SharkDied then reports false, and such a shark is never retired as dead.
    mSharkDestructible = destructible;
    if (destructible != nullptr)
        destructible->DoGenerator(id, kSharkLevel, false);
    // Position, death stamp and water are all set before OnSpawn, so the shark starts from its
    // final place and not from what its last use in the pool left behind.
    shark->GetTransform()->SetPosition(rPosition);
    mLastDiedTime = -1.0f;
    const MWorld* world = MWorld::Instance();
    shark->Water = world != nullptr ? world->WorldWater() : nullptr;
    shark->OnSpawn();
}

void SharkManager::DestroyShark() {
    if (CharacterShark* shark = Shark()) {
        shark->ClearTarget();
        shark->OnDied();
        if (PrefabMap* map = PrefabMap::Instance())
            map->TFree(shark);
        // Both references are cleared even without a PrefabMap, so that Shark() is null afterwards
        // and the next attack can spawn again.
        mShark = nullptr;
        mSharkDestructible = nullptr;
    }
    NextAttackBuildingTime();
}

}  // namespace Game::Tidewend
