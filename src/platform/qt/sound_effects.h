#pragma once

#include "platform/sounds.h"

// The sound effects live in a plug-in of their own, which the sound thread loads when the sounds
// are first readied: linked into the game, the multimedia libraries would slow every launch.
namespace quorvex::platform {

/// The embedded sounds, ready to play. Made, played and destroyed on one thread.
class SoundEffects {
public:
    virtual ~SoundEffects() = default;

    /// Starts the sound from its beginning.
    virtual void Play(Sound sound) = 0;
};

/// The plug-in's one entry point: the effects, or none where there is no audio output.
using MakeSoundEffects = SoundEffects* (*)();
inline constexpr char kMakeSoundEffects[] = "quorvex_make_sound_effects";

}  // namespace quorvex::platform
