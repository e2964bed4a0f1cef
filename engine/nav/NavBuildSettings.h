#pragma once

namespace tw {

// How a navigation tile is built: the walking agent and the voxel grid. Distances in
// metres, the slope in degrees.
struct NavBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    // Highest step the agent walks up.
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;
    // Horizontal voxel size; a tile's side is rounded to a whole number of voxels.
    float cellSize = 0.25f;
    float cellHeight = 0.2f;
    // Islands of walkable area smaller than this many square metres are dropped.
    float minRegionArea = 2.0f;

    bool operator==(const NavBuildSettings&) const = default;
};

}  // namespace tw
