#pragma once

#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw {
class AudioClip;
}

namespace Game::Tidewend {

class AudioSourceComponent;

// The background music, on an object with an audio source: the sea, the island's music
// or rain music, cross-faded on game time with the clip switched at mid-fade. It also
// serves the hub's two sound slots for the whole game and is silent while a rewarded
// video plays (one-shots still sound).
class GameAudioManager : public tw::Behaviour {
  public:
    tw::Ref<tw::AudioClip> DefaultClip;
    std::vector<tw::Ref<tw::AudioClip>> RainClipList;
    // The volume factor over the fade's [0, 1]; authored to dip at 0.5, where the clip
    // changes.
    tw::AnimationCurve FadeCurve;
    // 0 or less switches at once.
    float FadeTimeLength = 1.0f;
    float Volume = 1.0f;

    // A curve from 1 down to 0 at 0.5 and back up to 1.
    static tw::AnimationCurve DipCurve();

    void ImplDoPlaySfx(tw::AudioClip* rClip);
    void ImplDoPlaySfxAtPoint(tw::AudioClip* rClip, const tw::Vector3& rPosition);

    tw::AudioClip* CurrentClip() const { return mCurrentClip.Get(); }
    tw::AudioClip* NextClip() const { return mNextClip.Get(); }
    AudioSourceComponent* Source() const { return mAudioSource.Get(); }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // At most every TickBGMStateCheck, and not while a fade is pending.
    void UpdateNextClip();
    void UpdateCurrentClip();
    void OnVAdStart();
    void OnVAdFinish();
    // The island's music where the player stands, else the sea's.
    tw::AudioClip* DesiredClip() const;

    tw::Ref<AudioSourceComponent> mAudioSource;
    tw::Ref<tw::AudioClip> mCurrentClip;
    float mLastUpdateNextClipTime = 0.0f;
    tw::Ref<tw::AudioClip> mNextClip;
    float mNextClipStartTime = -1.0f;
    bool mFadeIn = false;
    bool mSubscribed = false;
    bool mWarnedNoRainClip = false;
};

}  // namespace Game::Tidewend
