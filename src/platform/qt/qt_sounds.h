#pragma once

#include <memory>

#include "platform/sounds.h"

namespace quorvex::platform {

/// Plays the embedded sounds on a thread of its own, since the system's sound service may be slow
/// to answer. It is the platform's sound while it lives.
class QtSounds : public Sounds {
public:
    QtSounds();
    ~QtSounds() override;

    /// Until `Resume`, priming only notes that it was asked for. Loading the sound libraries holds
    /// the system's loader, which keeps any new thread from starting meanwhile, and the window's
    /// first frame starts some. A sound played meanwhile loads them at once.
    void Defer();
    void Resume();

    void Prime() override;
    void Play(Sound sound) override;

private:
    class Player;

    std::unique_ptr<Player> player_;
    bool deferred_ = false;
    bool primeDeferred_ = false;
};

}  // namespace quorvex::platform
