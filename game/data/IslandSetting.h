#pragma once

namespace Game::Tidewend {

// Where and when the next island appears, and when one is removed.
class IslandSetting {
  public:
    float OffsetDistanceMin = 60.0f;
    float OffsetDistanceMax = 120.0f;
    float OffsetAngleMax = 12.0f;  // degrees
    float DestroyDistance = 800.0f;
    float NextSpawnTimeMin = 60.0f;
    float NextSpawnTimeMax = 300.0f;
    float ForwardChunkNumMin = 1.5f;
    float ForwardChunkNumMax = 2.0f;

    // All draws include both ends.
    float RandomOffsetAngle() const;
    float RandomDistance() const;
    float RandomNextSpawnTime() const;
    // A float: the distance ahead need not be a whole number of chunks.
    float RandomForwardChunkNum() const;
};

}  // namespace Game::Tidewend
