#pragma once

namespace Game::Tidewend {

// One step of the tutorial. The base never completes, so it serves as the end marker.
class GuideStepBase {
  public:
    virtual ~GuideStepBase() = default;
    virtual bool IsCompleted() const { return false; }
    virtual void OnUpdate() {}
    virtual void OnEnter() {}
    virtual void OnLeave() {}
};

}  // namespace Game::Tidewend
