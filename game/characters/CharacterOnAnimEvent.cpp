/*
 * Dispatches animation events by function name: text events are broadcast on the owning character,
 * sound events go to the hub with the model's position, and other names are dropped.
 */
#include "game/characters/CharacterOnAnimEvent.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "game/characters/Character.h"
#include "game/hub/GameEvent.h"

namespace Game::Tidewend {

void CharacterOnAnimEvent::OnAnimationEvent(const tw::AnimationEvent& rEvent) {
    if (rEvent.functionName == "OnAnimEvent")
        OnAnimEvent(std::string(rEvent.stringParameter));
    else if (rEvent.functionName == "OnAnimEventSfx")
        OnAnimEventSfx(rEvent.objectReferenceParameter);
}

Character* CharacterOnAnimEvent::CharacterObject() {
    // A failed search stores nothing, so the next event searches the parents again.
    if (!mCharacterObject)
        mCharacterObject = GetComponentInParent<Character>(true);
    return mCharacterObject.Get();
}

void CharacterOnAnimEvent::OnAnimEvent(const std::string& rParam) {
    if (Character* character = CharacterObject())
        character->BroadcastAnimEvent(rParam);
}

void CharacterOnAnimEvent::OnAnimEventSfx(tw::Object* rAudioClip) {
    // Casting a null object also gives null, so an event without a clip ends at the check below.
    auto* clip = dynamic_cast<tw::AudioClip*>(rAudioClip);
    if (clip == nullptr)
        return;
    if (GameEvent* events = GameEvent::Instance())
        events->DoPlaySfxAtPoint(clip, GetTransform()->GetPosition());
}

}  // namespace Game::Tidewend
