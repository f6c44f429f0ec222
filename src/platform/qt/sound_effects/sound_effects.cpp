// The plug-in that plays the embedded sounds through the system's sound service.
#include "platform/qt/sound_effects.h"

#include <atomic>
#include <map>

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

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

/// One QSoundEffect for each sound, loaded as it is made.
class QtSoundEffects : public SoundEffects {
public:
    QtSoundEffects() {
        for (const auto& [sound, file] : kFiles) {
            effects_[sound].setSource(QUrl(file));
        }
    }

    void Play(Sound sound) override {
        if (const auto effect = effects_.find(sound); effect != effects_.end()) {
            effect->second.stop();
            effect->second.play();
        }
    }

private:
    std::map<Sound, QSoundEffect> effects_;
};

}  // namespace
}  // namespace quorvex::platform

extern "C" Q_DECL_EXPORT quorvex::platform::SoundEffects* quorvex_make_sound_effects() {
    return quorvex::platform::HasAudioOutput() ? new quorvex::platform::QtSoundEffects : nullptr;
}
