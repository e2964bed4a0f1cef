#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/WaterSurface.h"

namespace Game::Tidewend {

// The ship. It sails through its character controller by the wind and the player's oar
// strokes, held at sea level; its building pieces hang under BuildingRoot, which rides
// and tilts with the waves and is what a player or an item standing on a piece rides with.
class ShipControl : public tw::Behaviour {
  public:
    tw::Ref<tw::Transform> BuildingRoot;
    tw::Ref<tw::WaterSurface> Water;
    float WaterAlgenSpeed = 1.0f;
    float WaterAlgenRotationSpeed = 1.0f;
    // Held by the shark: no sailing.
    bool SharkDrop = false;
    tw::Vector3 MoveDirection;
    // Game time until which the oar push lasts.
    float MoveDirectionTime = 0.0f;

    // An oar push; a stroke made while one lasts adds its time to it.
    void DoMoveDirection(const tw::Vector3& rDirection, float fKeepTime);
    void ResetMoveDirection() { MoveDirection = tw::Vector3::Zero(); }
    float UseOarShipMoveSpeed() const;
    // This frame's oar step: zero once the push is over or without a direction.
    tw::Vector3 ShipMovment() const;
    // This frame's sailing step: oar and wind, scaled by where the player is; zero while
    // the ship is held (shark, anchor, player on an island, tutorial running).
    tw::Vector3 Movment() const;
    // How far the ship moved in its last update.
    tw::Vector3 PresecondMovment() const;
    // Fits the controller round the bounds of the building pieces.
    void RefreshController();

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // Tilts the building root towards the plane of three wave points under its bounds.
    void UpdateTilt(tw::Transform& rRoot, const tw::WaterSurface& rWater);

    tw::Vector3 PrevPosition;
    tw::Ref<tw::CharacterController> mController;
    bool mListening = false;
};

}  // namespace Game::Tidewend
