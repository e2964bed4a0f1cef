/*
 * Runs a chest through one opening: Recv spills the items and stamps the time, and Update returns
 * the chest to the pool once RecvToDiedTime has passed. Awake remembers the template's lock and
 * OnSpawn restores it together with the unopened state, so that a reused chest starts afresh. The
 * "Unlock" message clears the lock through Unlock.
 */
#include "game/objects/TreasureChestPrefab.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/data/GameSetting.h"
#include "game/hub/GameEvent.h"
#include "game/hub/IWorldModel.h"
#include "game/pool/PrefabMap.h"

namespace Game::Tidewend {

namespace {

const tw::Vector3 kSpillForce(0.0f, 2.0f, 0.0f);
constexpr float kSpillRange = 1.0f;

}  // namespace

TreasureChestPrefab::TreasureChestPrefab() {
    AnswerMessage("Unlock", [this] { Unlock(); });
}

void TreasureChestPrefab::Awake() {
    // Fields are copied from the template before the creation hook.
    mAuthoredLock = Lock;
}

void TreasureChestPrefab::OnSpawn() {
    Skerrow::GameObjectPrefab::OnSpawn();
    Lock = mAuthoredLock;
    mRecved = false;
    mRecvedTime = -1.0f;
}

void TreasureChestPrefab::Recv() {
    GameEvent* events = GameEvent::Instance();
    // Tested before the opened flag, so a locked chest shows its tip and stays closed, ready to be
    // opened after Unlock.
    if (Lock) {
        if (events != nullptr)
            events->BroadcastTips(kLockedTip);
        return;
    }
    if (mRecved)
        return;
    GameSetting* setting = GameSetting::Instance();
    const tw::Vector3 offset =
        setting != nullptr ? setting->ItemSpawnOffset : tw::Vector3(0.0f, 2.0f, 0.0f);
    const tw::Vector3 position = GetTransform()->GetPosition() + offset;
    if (IWorldModel* world = IWorldModel::Current()) {
        world->DoSpawnSpileItem(position, kSpillForce, ItemList, false, kSpillRange);
        world->DoSpawnEffectAutoFree(RecvEffectPrefab, position);
    }
    mRecved = true;
    mRecvedTime = tw::Time::GameTime();
    OnRecv.Invoke();
    if (events != nullptr)
        events->BroadcastStatOpenTreasureChest();
    if (setting != nullptr && setting->Sfx.OpenChest)
        setting->Sfx.OpenChest->PlayAtPoint(GetTransform()->GetPosition());
}

void TreasureChestPrefab::Update() {
    // A stamp of -1 means not opened. A chest opened at 12.0 with the default 0.4 goes in the
    // first update at about 12.4 or later.
    if (!(mRecvedTime > 0.0f) || tw::Time::GameTime() - mRecvedTime < RecvToDiedTime)
        return;
    OnDied();
    if (PrefabMap* map = PrefabMap::Instance())
        map->TFree(this);
    // Clears the stamp so that a further Update does not free the chest a second time.
    mRecvedTime = -1.0f;
}

}  // namespace Game::Tidewend
