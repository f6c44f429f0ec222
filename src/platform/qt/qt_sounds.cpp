#include "platform/qt/qt_sounds.h"

#include <atomic>
#include <map>

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>

#include "platform/services.h"

namespace quorvex::platform {
namespace {

constexpr std::pair<Sound, const char*> kFiles[] = {
    {Sound::soundPlay_Start, "qrc:/assets/sounds/start.wav"},
    {Sound::soundPlay_Finish, "qrc:/assets/sounds/finish.wav"},
};

/// Qt warns on the console where there is no sound service, which for us is nothing unusual.
bool HasAudioOutput() {
    static std::atomic<QtMessageHandler> usualHandler;
    static thread_local bool asking = false;
    asking = true;
    usualHandler = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (const QtMessageHandler handler = usualHandler; handler != nullptr && !asking) {
                handler(type, context, message);
            }
        });
    const bool found = !QMediaDevices::audioOutputs().isEmpty();
    qInstallMessageHandler(usualHandler);
    asking = false;
    return found;
}

}  // namespace

/// The thread on which the sound effects are made, played and destroyed.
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
        QMetaObject::invokeMethod(&inbox_, [this, sound] {
            if (const auto effect = effects_.find(sound); effect != effects_.end()) {
                effect->second.stop();
                effect->second.play();
            }
        });
    }

private:
    void run() override {
        if (HasAudioOutput()) {
            for (const auto& [sound, file] : kFiles) {
                effects_[sound].setSource(QUrl(file));
            }
        }
        exec();
        effects_.clear();
    }

    QObject inbox_;
    std::map<Sound, QSoundEffect> effects_;
};

QtSounds::QtSounds() {
    Installed().sounds = this;
}

QtSounds::~QtSounds() {
    Installed().sounds = nullptr;
}

void QtSounds::Prime() {
    if (!player_) {
        player_ = std::make_unique<Player>();
    }
}

void QtSounds::Play(Sound sound) {
    Prime();
    player_->Play(sound);
}

}  // namespace quorvex::platform
