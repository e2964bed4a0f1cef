#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "game/ui/guide/UIGuidePart.h"

namespace tw::ui {
class RectTransform;
}

namespace Game::Tidewend {

// The one touch part a step keeps on a highlighted control at a time.
class GuideParts {
  public:
    // Removes the earlier part and adds one to rControl with the given actions.
    void Add(tw::ui::RectTransform* rControl, std::function<void()> rOnPushDown,
             std::function<void()> rOnClick);
    void Remove();

  private:
    tw::Ref<UIGuidePart> mPart;
};

}  // namespace Game::Tidewend
