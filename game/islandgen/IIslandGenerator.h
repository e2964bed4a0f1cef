#pragma once

namespace Skerrow::WorldGenerator {

// Told when the island setting it generates from was edited.
class IIslandGenerator {
  public:
    virtual ~IIslandGenerator() = default;
    virtual void OnChanged() = 0;
};

}  // namespace Skerrow::WorldGenerator
