#include "game/world/SharkManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace Game::Tidewend {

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

void SharkManager::NextAttackBuildingTime() {
    const tw::Vector2 range = mSetting ? mSetting->AttackBuildingRange : tw::Vector2();
    mLastAttackBuildingTime = tw::Time::GameTime() + tw::Random::Range(range.x, range.y);
}

}  // namespace Game::Tidewend
