#include "game/objects/FloatingPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LODGroup.h"
#include "game/data/GameSetting.h"
#include "game/hub/IWorldModel.h"
#include "game/objects/WaterExtension.h"

namespace Game::Tidewend {

void FloatingPrefab::Awake() {
    mLODGroup = GetGameObject()->GetComponent<tw::LODGroup>();
}

void FloatingPrefab::Update() {
    FollowWave(tw::Time::GameTime());
}

void FloatingPrefab::FollowWave(float fNow) {
    const tw::WaterSurface* water = Water.Get();
    if (water == nullptr)
        return;
    tw::Transform* transform = GetTransform();
    const IWorldModel* world = IWorldModel::Current();
    if (world == nullptr ||
        !world->CheckFromPlayerDistanceReachHighFrequencyDistance(transform->GetPosition()))
        return;
    const GameSetting* setting = GameSetting::Instance();
    const float tick = setting != nullptr ? setting->TickFloatPrefab : 0.05f;
    const float elapsed = fNow - mLastUpdateTime;
    if (elapsed < tick)
        return;
    // The overshoot is carried so the steps keep their rhythm; a stamp more than a tick
    // behind (a new object, one back in range) starts over, so no burst of steps follows.
    const float behind = elapsed - tick;
    mLastUpdateTime = behind > tick ? fNow : fNow - behind;
    transform->SetPosition(
        WaterExtension::GetAlgentPosition(water, transform->GetPosition(), ApplyRipple));
}

}  // namespace Game::Tidewend
