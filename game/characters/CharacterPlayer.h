#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ray.h"
#include "engine/input/InputValue.h"
#include "engine/input/PlayerControls.h"
#include "game/characters/Character.h"

namespace tw {
class Camera;
class Transform;
}  // namespace tw

namespace Game::Tidewend {

class IPickHUD;
class IslandPrefab;
class ItemBehaviorHold;
class Shock;

// The player's body: a character with a pitch child "Rotation" carrying the first-person
// camera. It takes the player's controls, finds at a fixed tick whether it stands on an
// island, on the ship or in the water (riding what it stands on), climbs onto the ship,
// drives the held tool, finds the aimed label and plays camera shakes.
class CharacterPlayer : public Character, public tw::IPlayerControls {
  public:
    static constexpr const char* kOverWeightTip = "超重，无法移动！";
    static constexpr float kProbeLength = 4.0f;
    static constexpr float kBoardingDistance = 2.0f;
    // Units per second at which the player rises out of ship pieces it stands in.
    static constexpr float kPushOutSpeed = 5.0f;
    static constexpr float kPickHUDInterval = 0.5f;
    static constexpr float kAimReportInterval = 0.2f;
    static constexpr float kOverWeightTipInterval = 3.0f;

    // The pitch node; the child named "Rotation" when not authored.
    tw::Ref<tw::Transform> Rotation;
    // The first camera under Rotation, taken at start.
    tw::Ref<tw::Camera> MainCamera;
    // A copy of the shake being played, or none.
    std::shared_ptr<Shock> CameraShock;
    // Game time the shake started; -1 when none.
    float CameraShockStarTime = -1.0f;
    // Moving also goes up or down with the pitch.
    bool Diving = false;
    // Degrees; a positive pitch looks down.
    float FPLookUpAngle = 0.0f;
    float FPLookLeftRightAngle = 0.0f;

    CharacterPlayer();
    ~CharacterPlayer() override;

    bool InShip() const { return mInShip; }
    // None when the last probe found no island, or the island is gone.
    IslandPrefab* InIsland() const;
    // The last probe found neither an island nor a ship piece.
    bool InWater() const override;
    // The Gravity the player had at start; each probe that finds no ship piece restores it.
    float StartGravity() const { return mStartGravity; }

    // From the camera through the centre of the view; from the body forward without one.
    tw::Ray AimRay() const;
    // Keeps the world position; nothing when the parent is already that one.
    void SetParent(tw::Transform* rTransform);

    void OnMove(const tw::InputValue& value) override;
    void OnLook(tw::Vector2 rDelta) override;
    // Turns body and pitch node so the view faces rWorldPoint, the pitch within
    // PlayerLookUpRange; also while the camera is not the player's to control.
    void LookAt(tw::Vector3 rWorldPoint);
    // The input system's own look and fire actions: the touch controls deliver these.
    void OnLook(const tw::InputValue&) {}
    void OnFire(const tw::InputValue&) {}
    // The hub's attack slot: a press and a release at once.
    void OnAttack();
    void OnBeginAttack() override;
    void OnEndAttack() override;
    // The hub's shake slot. A ship-only shake plays only while the player is on the ship.
    void OnCameraShock(Shock* rShock, bool bValidInShip);

    // The per-frame tool drive, run after each move.
    void OnHold();
    // At most every 0.5 s; raises the aimed label, none included, each time it looks.
    void UpdatePickHUD(const tw::Ray& rRay);
    void UpdateItemUse(const tw::Ray& rRay);
    void ShowFullWeightTips();

    IPickHUD* PickHUD() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    // Ground probe, boarding, shake, then the character's step.
    void Update() override;
    void OnDestroy() override;
    // Rises out of ship pieces, moves, then drives the tool.
    void DoMove(tw::Vector3 rMovment) override;

    bool mInShip = false;
    tw::Ref<IslandPrefab> mInIsland;
    float mLastUpdateParentTime = 0.0f;
    float mLastTime = 0.0f;
    float mLastRefreshPickHUDTime = 0.0f;
    tw::Ref<IPickHUD> mPickHUD;
    bool mUsed = false;
    // Game time of the last use; -1 lets the next frame use at once. Starts at 0, so the
    // first frame does not use the tool.
    float mUseTime = 0.0f;
    float mUpdateAimTime = 0.0f;

  private:
    void UpdateGround();
    void UpdateBoarding();
    void UpdateCameraShock();
    // The behaviour of the held slot when it is a hold behaviour, else null.
    static ItemBehaviorHold* HeldBehaviour();
    // UseCD over the finished attack-speed rate.
    float UseCoolDown(const ItemBehaviorHold& rHold);

    float mStartGravity = 0.0f;
    bool mRateReported = false;
};

}  // namespace Game::Tidewend
