#pragma once

namespace quorvex::platform {

enum class Sound { soundPlay_Start, soundPlay_Finish };

/// Plays the embedded sounds. Without an audio device it is silent; it never blocks.
class Sounds {
public:
    virtual ~Sounds() = default;

    /// Readies the sounds, unheard, so that the first playback starts on time.
    virtual void Prime() = 0;
    /// Starts the sound from its beginning.
    virtual void Play(Sound sound) = 0;
};

}  // namespace quorvex::platform
