/*
 * Runs the ocean world each frame: it streams the chunk grid around the ship, then either tries to
 * bring an island or checks whether the current one is far enough away to go. One island exists at
 * a time, and mIsland is the switch between the two paths. The timer is armed at start, when the
 * guide completes and when an island is removed. Type, style and first pause all depend on the
 * world module's IslandNum, which goes up only at the end of a successful spawn. Most steps
 * tolerate an absent world module, using zero for the count, ship position and wind.
 */
#include "game/world/WorldControl.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "game/data/GameSetting.h"
#include "game/data/IslandSetting.h"
#include "game/data/WorldChunkSetting.h"
#include "game/hub/GameEvent.h"
#include "game/hub/IGuide.h"
#include "game/pool/PrefabMap.h"
#include "game/world/IslandPrefab.h"
#include "game/world/MWorld.h"

namespace Game::Tidewend {

namespace {

// Gives built-in defaults when no island setting is loaded, so callers need no null check. The
// fallback is static because a reference to it is returned.
const IslandSetting& Settings() {
    static const IslandSetting fallback;
    GameSetting* setting = GameSetting::Instance();
    return setting && setting->Island ? *setting->Island : fallback;
}

float ChunkSize() {
    GameSetting* setting = GameSetting::Instance();
    if (setting && setting->WorldChunk)
        return static_cast<float>(setting->WorldChunk->Size);
    return static_cast<float>(WorldChunkSetting::kDefaultSize);
}

// The key under which spawns are both counted and checked. A type without a setting yields an
// empty name.
std::string TypeName(const IslandType& rType) {
    const IslandGeneratorSetting* setting = rType.Setting.Get();
    return setting != nullptr ? setting->GetName() : std::string();
}

// No guide counts as not completed, so islands stay away until one exists and reports completion.
bool GuideCompleted() {
    const IGuide* guide = IGuide::Get();
    return guide != nullptr && guide->IsAllCompleted();
}

}  // namespace

// Defined here because the conversion from IslandPrefab to its base Island needs the full type,
// which the header only forward-declares.
Island* WorldControl::CurrentIsland() const {
    return mIsland.Get();
}

// Swaps the reference only: a previous island gets no OnDied and is not destroyed. The new one
// blocks spawning and is removed by distance like a spawned one.
void WorldControl::SetIsland(IslandPrefab* rIsland) {
    mIsland = tw::Ref<IslandPrefab>(rIsland);
}

// Overwrites any earlier deadline. At game time 50 with a drawn pause of 30, the deadline is 80,
// or 200 while IslandNum is 0.
void WorldControl::DoNExtSpawnIslandTime() {
    float next = tw::Time::GameTime() + Settings().RandomNextSpawnTime();
    MWorld* world = MWorld::Instance();
    if (world != nullptr && world->IslandNum == 0)
        next += 120.0f;
    mNextSpawnIslandTime = next;
}

const IslandType* WorldControl::RandomIslandTypeResult() const {
    if (IslandTypeList.empty())
        return nullptr;
    const MWorld* world = MWorld::Instance();
    const int32_t n = world != nullptr ? world->IslandNum : 0;
    if (n < 3)
        return &IslandTypeList[0];
    // With a single entry in the list, the fourth island uses the first type too.
    if (n == 3)
        return &IslandTypeList[IslandTypeList.size() > 1 ? 1 : 0];
    auto blocked = [world](const IslandType& rType) {
        return world != nullptr && world->CheckIslandSpawnNum(TypeName(rType));
    };
    // Blocked types are left out of the total as well as the walk below, so the remaining weights
    // share the whole range.
    int total = 0;
    for (const IslandType& type : IslandTypeList) {
        if (!blocked(type))
            total += type.Probability;
    }
    // Weights 10 and 30 give a total of 40. A draw of 25 passes the first span, 0 to 10, and lands
    // in the second, 10 to 40. If every type is blocked, the walk finds nothing and the result is
    // none.
    const int r = tw::Random::Range(0, total);
    int b = 0;
    for (const IslandType& type : IslandTypeList) {
        if (blocked(type) || type.Probability <= 0)
            continue;
        const int c = b + type.Probability;
        if (b <= r && r <= c)
            return &type;
        b = c;
    }
    return nullptr;
}

const IslandType* WorldControl::RandomIslandType() {
    const IslandType* type = RandomIslandTypeResult();
    if (type != nullptr) {
        if (MWorld* world = MWorld::Instance())
            world->OnNewIslandSpawn(TypeName(*type));
    }
    return type;
}

tw::Vector3 WorldControl::RandomIslandPosition(const tw::Vector3& rShip, const tw::Vector3& rWind,
                                               float fChunkSize, const IslandSetting& rSetting) {
    // A near-zero wind becomes the zero vector rather than being normalized, which leaves only the
    // sideways offset from the ship.
    const tw::Vector3 wind = rWind.Magnitude() > 1e-5f ? rWind.Normalized() : tw::Vector3();
    const float forward = rSetting.RandomForwardChunkNum();
    const float angle = rSetting.RandomOffsetAngle();
    const tw::Vector3 side = tw::Random::Value() >= 0.5f ? tw::Vector3(-1.0f, 0.0f, 0.0f)
                                                         : tw::Vector3(1.0f, 0.0f, 0.0f);
    const float distance = rSetting.RandomDistance();
    const tw::Quaternion turn = tw::Quaternion::AngleAxis(angle, tw::Vector3::Up());
    // The turn applies to the sideways part alone. From a ship at the origin, wind (0, 0, 1),
    // chunk size 100, 2 chunks, angle 0, right side and distance 30 give (30, 0, 200).
    return rShip + wind * (fChunkSize * forward) + turn * (side * distance);
}

int32_t WorldControl::ForceStyleFor(int32_t nIslandNum) {
    if (nIslandNum == 0 || nIslandNum == 1)
        return 1;
    return nIslandNum == 2 ? 2 : -1;
}

tw::Routine WorldControl::UnloadResources() {
    co_await tw::Resources::UnloadUnusedAssetsAsync();
}

void WorldControl::Start() {
    WorldChunkGrid::CheckWorldTransform(GetTransform());
    DoNExtSpawnIslandTime();
    if (MWorld* world = MWorld::Instance())
        world->OnSpwanWorld(this);
    if (GameEvent* events = GameEvent::Instance()) {
        events->OnGuideCompleted.Subscribe({this, &WorldControl::OnGuideCompleted});
        mSubscribed = true;
    }
}

void WorldControl::Update() {
    MWorld* world = MWorld::Instance();
    if (world != nullptr)
        Grid.RefreshAllChunk(GetTransform(), world->ShipPosition);
    // A frame that spawned an island, or tried to, skips the distance check.
    if (UpdateSpawn())
        return;
    UpdateDespawn();
}

bool WorldControl::UpdateSpawn() {
    // The timer is not touched at spawn, so it stays expired while an island is up; mIsland is
    // what prevents a second one.
    if (!GuideCompleted() || mIsland || tw::Time::GameTime() < mNextSpawnIslandTime)
        return false;
    if (IslandTypeList.empty()) {
        if (!mEmptyListLogged)
            tw::Log::Error("WorldControl: the island type list is empty, no island comes");
        mEmptyListLogged = true;
        return true;
    }
    const IslandType* type = RandomIslandType();
    // The deadline stays in the past here, so the draw is repeated next frame.
    if (type == nullptr)
        return true;
    tw::Log::Info(TypeName(*type));
    PrefabMap* map = PrefabMap::Instance();
    IslandPrefab* island = map != nullptr ? map->AllocIsland() : nullptr;
    if (island == nullptr)
        return true;
    mIsland = tw::Ref<IslandPrefab>(island);
    island->Setting = type->Setting;
    island->GetTransform()->SetParent(GetTransform(), false);
    MWorld* world = MWorld::Instance();
    const int32_t count = world != nullptr ? world->IslandNum : 0;
    island->ForceStyleIndex = ForceStyleFor(count);
    const tw::Vector3 ship = world != nullptr ? world->ShipPosition : tw::Vector3();
    const tw::Vector3 wind = world != nullptr ? world->WindDirection : tw::Vector3();
    // The position is computed from the ship's world position but set as a local one. The two
    // agree only while the controller's transform is the identity, which Start checks.
    island->GetTransform()->SetLocalPosition(
        RandomIslandPosition(ship, wind, ChunkSize(), Settings()));
    island->OnSpawn();
    // Counted last, because the type and style above are chosen from the number of earlier
    // islands: the first one sees 0.
    if (world != nullptr) {
        world->IslandNum += 1;
        world->SetDirty();
    }
    return true;
}

void WorldControl::UpdateDespawn() {
    IslandPrefab* island = mIsland.Get();
    if (island == nullptr)
        return;
    const MWorld* world = MWorld::Instance();
    const tw::Vector3 ship = world != nullptr ? world->ShipPosition : tw::Vector3();
    const float distance = (island->GetTransform()->GetPosition() - ship).Magnitude();
    // Straight-line distance in any direction; an island exactly at DestroyDistance is removed.
    if (distance < Settings().DestroyDistance)
        return;
    RemoveIsland();
    DoNExtSpawnIslandTime();
    StartCoroutine(UnloadResources());
}

void WorldControl::RemoveIsland() {
    IslandPrefab* island = mIsland.Get();
    // Cleared before OnDied, so code reached from there already sees no current island.
    mIsland = nullptr;
    if (island == nullptr)
        return;
    island->OnDied();
    // Not back to the pool: a new island starts from a fresh generator.
    tw::Object::Destroy(island->GetGameObject());
}

void WorldControl::DoMenuForceRefreshIsland() {
    if (IslandPrefab* island = mIsland.Get())
        island->OnSpawn();
}

// Keeps the island's place and ForceStyleIndex. The draw is counted with the world module and uses
// the current IslandNum: at 3 it takes the second entry.
void WorldControl::DoMenuForceRefreshIslandType() {
    IslandPrefab* island = mIsland.Get();
    if (island == nullptr)
        return;
    const IslandType* type = RandomIslandType();
    if (type == nullptr)
        return;
    island->Setting = type->Setting;
    island->OnSpawn();
}

void WorldControl::DoMenuForceDestroy() {
    RemoveIsland();
    DoNExtSpawnIslandTime();
}

void WorldControl::OnDestroy() {
    if (!mSubscribed)
        return;
    if (GameEvent* events = GameEvent::Instance())
        events->OnGuideCompleted.Unsubscribe({this, &WorldControl::OnGuideCompleted});
    mSubscribed = false;
}

// Restarts the pause, so a timer that ran out during the guide does not bring an island at once.
void WorldControl::OnGuideCompleted() {
    DoNExtSpawnIslandTime();
}

}  // namespace Game::Tidewend
