/*
 * Passes QX's picture lookups and sounds on to the shared services.
 */
#include <utility>

#include "platform/services.h"
#include "platform/sounds.h"
#include "shell/assets.h"
#include "shell/qx.h"

namespace quorvex {

platform::PicturePointer QX::GetBitmap(std::string_view szGID) {
    return LookUpPicture(szGID);
}

void QX::QX_Sounds_Start() {
    // The exchange sets the flag and returns its old value, so only the first call primes the
    // sounds.
    if (!std::exchange(soundsPrimed_, true)) {
        platform::GetSounds().Prime();
    }
}

void QX::QX_Sound_Play_Start() {
    platform::GetSounds().Play(platform::Sound::soundPlay_Start);
}

void QX::QX_Sound_Play_Finish() {
    platform::GetSounds().Play(platform::Sound::soundPlay_Finish);
}

}  // namespace quorvex
