#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Object.h"
#include "game/islandgen/InspectorContextMenu.h"
#include "game/islandgen/IslandGeneratorSetting.h"

namespace Game::Tidewend {

// The island generator component: the island type's settings and, once generated, the
// island's size. Generation itself comes with the island generator.
class Island : public InspectorContextMenu {
  public:
    // The island type's settings.
    tw::Ref<IslandGeneratorSetting> Setting;

    // The generated size; 1 while nothing was generated.
    float Size() const { return mIslandSize ? static_cast<float>(*mIslandSize) : 1.0f; }
    // Left by a generation; none forgets it.
    void SetGeneratedSize(std::optional<int32_t> nIslandSize) { mIslandSize = nIslandSize; }

  private:
    std::optional<int32_t> mIslandSize;
};

}  // namespace Game::Tidewend
