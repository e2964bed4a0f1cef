#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tw {

class AudioClip;
class AudioSystem;

namespace detail {

// One playing slot of the sound service: an audio source or a one-shot. The service's own
// bookkeeping is the truth about playback, so it is the same with or without a device.
struct AudioVoice {
    AudioSystem* system = nullptr;  // null while detached from any service
    unsigned source = 0;            // name of the output's source; 0 when silent
    Ref<AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool playing = false;
    bool paused = false;
    bool waiting = false;  // playing, but the clip's samples are still being made
    bool spatial = false;
    bool oneShot = false;
    double time = 0.0;  // seconds into the clip
    Vector3 position;
};

}  // namespace detail
}  // namespace tw
