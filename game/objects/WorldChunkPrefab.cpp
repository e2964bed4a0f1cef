/*
 * Fills an ocean chunk with floating objects when it spawns and tracks how long it has been
 * frozen. OnSpawn draws the count and spacing from the floating settings, takes objects from the
 * prefab pool and places them as children; OnFree sends such children back to that pool. SetFreeze
 * stamps the time that IsDead later measures against the freeze time in the chunk settings.
 */
#include "game/objects/WorldChunkPrefab.h"

#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/core/GameObjectExtension.h"
#include "framework/core/IGameObjectPrefabInstance.h"
#include "framework/core/RandomExtension.h"
#include "game/data/FloatingSetting.h"
#include "game/data/GameSetting.h"
#include "game/data/WorldChunkSetting.h"
#include "game/objects/FloatingPrefab.h"
#include "game/pool/PrefabMap.h"

namespace Game::Tidewend {

namespace {

constexpr const char* kFloatingLayer = "Floating";

}  // namespace

const WorldChunkSetting& WorldChunkPrefab::ChunkSetting() {
    // Static, so the returned reference stays valid after the call; the fallback also covers a
    // loaded GameSetting that has no chunk settings.
    static const WorldChunkSetting kDefault;
    const GameSetting* setting = GameSetting::Instance();
    return setting != nullptr && setting->WorldChunk ? *setting->WorldChunk : kDefault;
}

const FloatingSetting& WorldChunkPrefab::FloatSetting() {
    static const FloatingSetting kDefault;
    const GameSetting* setting = GameSetting::Instance();
    return setting != nullptr && setting->Floating ? *setting->Floating : kDefault;
}

void WorldChunkPrefab::OnSpawn() {
    Skerrow::TGameObjectContainerPrefab::OnSpawn();
    mFreeze = false;
    const FloatingSetting& floating = FloatSetting();
    const int count = floating.RandomCount();
    const float half = static_cast<float>(ChunkSetting().Size / 2);
    // One distance for the whole chunk: it is the spacing of its objects.
    const float spacing = floating.RandomDistance();
    // Scattered around zero because the points are used as positions local to the chunk.
    const std::vector<tw::Vector3> points =
        Skerrow::RandomExtension::RectangleRange(count, half, 0.0f, tw::Vector3::Zero(), spacing);
    PrefabMap* map = PrefabMap::Instance();
    if (map == nullptr)
        return;
    for (const tw::Vector3& point : points) {
        FloatingPrefab* object = map->AllocFloating();
        if (object == nullptr)
            continue;
        // The container, position, water and layer are all in place before OnSpawn is called on
        // the object, so its spawn code can rely on them.
        object->SetContainer(this);
        object->GetTransform()->SetLocalPosition(point);
        object->Water = Water;
        Skerrow::GameObjectExtension::SetLayerFromName(object->GetGameObject(), kFloatingLayer);
        object->OnSpawn();
    }
}

void WorldChunkPrefab::OnFree(Skerrow::IGenerateObject* rChild) {
    // The pool takes prefab instances, so a child that does not have that interface is left alone.
    auto* instance = dynamic_cast<Skerrow::IGameObjectPrefabInstance*>(rChild);
    if (instance != nullptr)
        PrefabMap::Instance()->TFree(instance);
}

// A chunk frozen at 100 with a freeze time of 30 counts as dead from 130 on. Neither thawing nor
// OnSpawn resets the stamp, so the answer has meaning only while IsFreeze is true.
bool WorldChunkPrefab::IsDead() const {
    return tw::Time::GameTime() - mFreezeTime >= ChunkSetting().FreezeTime;
}

Vector3Int WorldChunkPrefab::WorldChunkPosition() const {
    return ChunkSetting().PositionToIndex(GetTransform()->GetPosition());
}

void WorldChunkPrefab::SetFreeze(bool bFreeze) {
    // Repeating the current state returns early, so freezing a frozen chunk again does not restart
    // its countdown.
    if (bFreeze == mFreeze)
        return;
    mFreeze = bFreeze;
    if (bFreeze)
        mFreezeTime = tw::Time::GameTime();
}

}  // namespace Game::Tidewend
