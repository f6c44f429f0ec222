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

    void Prime() override;
    void Play(Sound sound) override;

private:
    class Player;

    std::unique_ptr<Player> player_;
};

}  // namespace quorvex::platform
