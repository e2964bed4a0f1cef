#pragma once

namespace tw {

// Implemented by components that want to know when the renderer of their object starts or
// stops being seen by any camera. Every such component of the object is told, enabled or
// not, in component order, at the end of the frame's drawing (or of its headless stand-in).
class IVisibilityReceiver {
  public:
    virtual ~IVisibilityReceiver() = default;
    virtual void OnBecameVisible() = 0;
    virtual void OnBecameInvisible() = 0;
};

}  // namespace tw
