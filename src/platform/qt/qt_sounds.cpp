/*
 * Plays sounds through a plug-in on a dedicated thread, which the first priming or playback starts
 * unless priming is deferred. Calls only post to that thread's event loop, so a slow load delays
 * the sound and not the caller. Without any effects, the thread still runs and ignores each
 * request.
 */
#include "platform/qt/qt_sounds.h"

#include <utility>

#include <QCoreApplication>
#include <QLibrary>
#include <QThread>

#include "platform/qt/sound_effects.h"
#include "platform/services.h"

namespace quorvex::platform {
namespace {

/// The plug-in sits in lib/quorvex beside the folder of the programs, built or installed.
MakeSoundEffects FindSoundEffects() {
    QLibrary plugin(QCoreApplication::applicationDirPath() +
                    "/../lib/quorvex/quorvex_sound_effects");
    const auto make = reinterpret_cast<MakeSoundEffects>(plugin.resolve(kMakeSoundEffects));
    if (make == nullptr) {
        qWarning("The sounds are off: %s", qUtf8Printable(plugin.errorString()));
    }
    // The library stays loaded when `plugin` goes out of scope, so the pointer remains valid.
    return make;
}

}  // namespace

/// The thread on which the sound effects are loaded, made, played and destroyed.
class QtSounds::Player : public QThread {
public:
    Player() {
        inbox_.moveToThread(this);
        start();
    }

    ~Player() override {
        quit();
        wait();
    }

    void Play(Sound sound) {
        // A call posted before the loop runs waits in the queue until `run` has made the effects.
        QMetaObject::invokeMethod(&inbox_, [this, sound] {
            if (effects_) {
                effects_->Play(sound);
            }
        });
    }

private:
    void run() override {
        if (const MakeSoundEffects make = FindSoundEffects()) {
            effects_.reset(make());
        }
        exec();
        effects_.reset();
    }

    QObject inbox_;
    std::unique_ptr<SoundEffects> effects_;
};

QtSounds::QtSounds() {
    Installed().sounds = this;
}

QtSounds::~QtSounds() {
    Installed().sounds = nullptr;
}

void QtSounds::Defer() {
    deferred_ = true;
}

void QtSounds::Resume() {
    // Cleared first, or `Prime` would only note the request again.
    deferred_ = false;
    if (std::exchange(primeDeferred_, false)) {
        Prime();
    }
}

void QtSounds::Prime() {
    if (deferred_) {
        primeDeferred_ = true;
    } else if (!player_) {
        player_ = std::make_unique<Player>();
    }
}

void QtSounds::Play(Sound sound) {
    // Otherwise `Prime` could return without making `player_`, which is used below.
    deferred_ = false;
    Prime();
    player_->Play(sound);
}

}  // namespace quorvex::platform
