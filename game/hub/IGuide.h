#pragma once

namespace Game::Tidewend {

// What the world asks of the tutorial guide, which lives above it. The guide's folder
// installs the access when it registers, so the guide is still made on first use.
class IGuide {
  public:
    virtual ~IGuide() = default;
    using Factory = IGuide* (*)();
    // Made on first use; null before the guide's folder registers.
    static IGuide* Get();
    static void SetFactory(Factory rFactory);

    // The tutorial was started in this run.
    virtual bool IsStart() const = 0;
    virtual bool IsAllCompleted() const = 0;
    // The per-frame step; nothing before the start.
    virtual void Update() = 0;
};

}  // namespace Game::Tidewend
