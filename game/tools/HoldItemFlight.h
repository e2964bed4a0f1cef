#pragma once

#include "engine/core/Math.h"

namespace Game::Tidewend {

// The flight and the reel-in the hook and the pole's float share.
class HoldItemFlight {
  public:
    // The wave surface (ripples on) under rPosition; a flat sea at height 0 without water.
    static tw::Vector3 WavePoint(const tw::Vector3& rPosition);
    // Looking along rDirection flattened to the horizontal plane.
    static tw::Quaternion FlatLook(const tw::Vector3& rDirection);
    // One flying frame: moves rPosition by the speeds before this frame's loss, in the frame
    // looking along rDirection; x and z stop counting once rPosition is fMaxDistance from
    // rStart. True when it met the water (rPosition is then on it).
    static bool Fly(tw::Vector3& rPosition, tw::Vector3& rSpeed, const tw::Vector3& rStart,
                    const tw::Vector3& rDirection, const tw::Vector3& rReduction,
                    float fMaxDistance, float fDeltaTime);
    // One reeling frame towards the wave point under rTarget; true when within 0.5 of it.
    static bool Reel(tw::Vector3& rPosition, const tw::Vector3& rTarget, float fSpeed,
                     float fDeltaTime);
};

}  // namespace Game::Tidewend
