#pragma once

namespace Game::Tidewend {

// A timed effect: active TDelay seconds of game time after Initialize, for TLength seconds.
// Its owner updates it every frame; a buff that keeps being updated repeats, inactive for
// one update between two active spans.
class Buff {
  public:
    float TDelay = 0.0f;  // 0 or less activates at the first update
    float TLength = 0.0f;

    virtual ~Buff() = default;

    virtual void Initialize();
    virtual void Update();
    virtual void OnActive() {}
    virtual void OnDeactive() {}

    void Active();
    void Deactive();
    bool IsActive() const { return mActived; }

  private:
    bool mActived = false;
    float mTActive = 0.0f;
    float mTIntialize = 0.0f;  // 0 or less: not initialised
};

}  // namespace Game::Tidewend
