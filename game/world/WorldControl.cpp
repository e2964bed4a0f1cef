#include "game/world/WorldControl.h"

#include "engine/core/Time.h"
#include "game/data/GameSetting.h"
#include "game/data/IslandSetting.h"
#include "game/hub/GameEvent.h"
#include "game/world/IslandPrefab.h"
#include "game/world/MWorld.h"

namespace Game::Tidewend {

Island* WorldControl::CurrentIsland() const {
    return mIsland.Get();
}

void WorldControl::SetIsland(IslandPrefab* rIsland) {
    mIsland = tw::Ref<IslandPrefab>(rIsland);
}

void WorldControl::DoNExtSpawnIslandTime() {
    GameSetting* setting = GameSetting::Instance();
    const IslandSetting fallback;
    const IslandSetting& island = setting && setting->Island ? *setting->Island : fallback;
    float next = tw::Time::GameTime() + island.RandomNextSpawnTime();
    MWorld* world = MWorld::Instance();
    if (world != nullptr && world->IslandNum == 0)
        next += 120.0f;
    mNextSpawnIslandTime = next;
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
}

void WorldControl::OnDestroy() {
    if (!mSubscribed)
        return;
    if (GameEvent* events = GameEvent::Instance())
        events->OnGuideCompleted.Unsubscribe({this, &WorldControl::OnGuideCompleted});
    mSubscribed = false;
}

void WorldControl::OnGuideCompleted() {
    DoNExtSpawnIslandTime();
}

}  // namespace Game::Tidewend
