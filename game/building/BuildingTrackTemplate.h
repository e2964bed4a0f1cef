#pragma once

namespace Game::Tidewend {

// "Building_Track": the snap track, an invisible box on the track layer that only the
// editor's track ray meets.
void RegisterBuildingTrackTemplate();

}  // namespace Game::Tidewend
