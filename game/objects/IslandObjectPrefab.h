#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/objects/ItemContainerPrefab.h"

namespace tw {
class Rigidbody;
class WaterSurface;
}  // namespace tw

namespace Game::Tidewend {

class IItemSpawn;

// A destructible island object (a tree, a rock) and the pieces it breaks into. It shakes
// when hit, breaks into its "Destruction" children or spills its items, and a piece
// floats on the water.
class IslandObjectPrefab : public ItemContainerPrefab {
  public:
    std::string DestructionEffectPrefab;
    // Its destruction counts for the felling and mining statistics.
    bool OwnerPair = false;
    int32_t MinHealth = 3;
    // Excluded.
    int32_t MaxHealth = 3;
    // Degrees over the shake's [0, 1].
    tw::AnimationCurve ShakeCurve;
    float ShakeScale = 1.0f;
    float ShakeTimeLength = 0.0f;
    std::shared_ptr<IItemSpawn> ItemSpawn;
    tw::Ref<tw::WaterSurface> Water;
    float WaterForce = 0.5f;
    float WaterForceDistance = 1.0f;
    float WaterDamping = 0.05f;
    float WaterBalanceForceFraction = 0.02f;
    float WaterLevelOffset = 0.4f;

    IslandObjectPrefab();
    ~IslandObjectPrefab() override;

    // Keeps the rest rotation, draws the items and the health.
    void OnSpawn() override;
    // Starts the shake when it has a length and a curve.
    void DoShake();
    // Breaks into its pieces, or spills its items; then the effect, and the object goes.
    void DoDestruction();

    float ShakeTime() const { return mShakeTime; }
    const tw::Quaternion& RestRotation() const { return mRotation; }
    tw::Rigidbody* Body() const { return mRigidbody.Get(); }
    // A destruction piece floats with this body.
    void SetBody(tw::Rigidbody* rBody) { mRigidbody = rBody; }

  protected:
    // Shake, life, then buoyancy for a piece.
    void Update() override;

  private:
    void UpdateShake();
    // Copies of the "Destruction" children under the island; false without them.
    bool SpawnPieces(const tw::Vector3& rDirection);
    void SpillItems();

    float mShakeTime = -1.0f;
    tw::Quaternion mRotation;
    tw::Ref<tw::Rigidbody> mRigidbody;
};

}  // namespace Game::Tidewend
