#pragma once

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace Game::Tidewend {

class Character;

// Sits on the animated model under a character and hands the animator's events on: the
// events whose function is "OnAnimEvent" go to the owning character with their text, those
// whose function is "OnAnimEventSfx" play their clip where the model is.
class CharacterOnAnimEvent : public tw::Behaviour, public tw::IAnimationEventReceiver {
  public:
    void OnAnimationEvent(const tw::AnimationEvent& rEvent) override;

    void OnAnimEvent(const std::string& rParam);
    // Nothing unless the object is an audio clip.
    void OnAnimEventSfx(tw::Object* rAudioClip);

    // The character among the parents, found on first use.
    Character* CharacterObject();

  private:
    tw::Ref<Character> mCharacterObject;
};

}  // namespace Game::Tidewend
