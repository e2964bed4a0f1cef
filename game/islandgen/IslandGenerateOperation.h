#pragma once

#include <memory>

#include "engine/core/AsyncOperation.h"
#include "game/islandgen/IslandGroundJob.h"

namespace Skerrow::WorldGenerator {

// The background generation of one island. Done once the ground is attached (and the
// objects scattered when asked), or once it ends without that: the call was refused, or
// the island was destroyed or generated again meanwhile.
class IslandGenerateOperation : public tw::AsyncOperation {
  public:
    bool Attached() const { return mAttached; }
    // The worker no longer runs (lets tests outwait a cancelled build).
    bool WorkerFinished() const { return mJob == nullptr || mJob->Finished(); }

  private:
    friend class Island;
    bool mAttached = false;
    std::shared_ptr<IslandGroundJob> mJob;
};

}  // namespace Skerrow::WorldGenerator
