/*
 * Checks the embedded sounds and when the libraries that play them are loaded. The tests point
 * PULSE_SERVER at a socket that does not exist before they create the application, then drive
 * QtSounds and look for the library in the memory map of the process.
 */
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include <QFile>
#include <gtest/gtest.h>

#include "platform/qt/qt_sounds.h"
#include "platform/services.h"
#include "support/qt_application.h"

namespace quorvex::platform {
namespace {

using namespace std::chrono_literals;

// Linux lists each mapped file in /proc/self/maps, so a loaded library shows up there by its path.
bool SoundLibrariesLoaded() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find("quorvex_sound_effects") != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool SoundLibrariesLoadSoon() {
    // Looks again every 10 ms and gives up after about 10 seconds, as loading need not be finished
    // when the call that starts it returns.
    for (auto waited = 0ms; waited < 10s; waited += 10ms) {
        if (SoundLibrariesLoaded()) {
            return true;
        }
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

TEST(SoundsTest, BothAreEmbedded) {
    for (const QString name : {"start", "finish"}) {
        QFile file(":/assets/sounds/" + name + ".wav");
        ASSERT_TRUE(file.open(QFile::ReadOnly));
        // A WAV file begins with RIFF and a four-byte size, so the format name is in bytes 8 to
        // 11.
        EXPECT_EQ(file.read(12).right(4), "WAVE");
    }
}

TEST(SoundsTest, WithoutASoundServiceNothingIsPrintedOrWaitedFor) {
    qputenv("PULSE_SERVER", "unix:/nonexistent");
    const test::QtApplication application;
    testing::internal::CaptureStderr();
    {
        // The inner scope destroys the sounds before the captured output is read, so messages from
        // their destructor count too.
        const QtSounds sounds;
        GetSounds().Prime();
        GetSounds().Play(Sound::soundPlay_Start);
        GetSounds().Play(Sound::soundPlay_Finish);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Each test runs in a process of its own, which has not loaded the sound libraries before.
TEST(SoundsTest, DeferredPrimingLoadsNothingUntilResumed) {
    qputenv("PULSE_SERVER", "unix:/nonexistent");
    const test::QtApplication application;
    QtSounds sounds;
    sounds.Defer();
    sounds.Prime();
    // Leaves time for a load that started in spite of Defer to become visible.
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(SoundLibrariesLoaded());
    sounds.Resume();
    EXPECT_TRUE(SoundLibrariesLoadSoon());
}

TEST(SoundsTest, ASoundPlayedWhilePrimingIsDeferredLoadsThemAtOnce) {
    qputenv("PULSE_SERVER", "unix:/nonexistent");
    const test::QtApplication application;
    QtSounds sounds;
    sounds.Defer();
    // Play does not wait for Resume, which this test never calls.
    sounds.Play(Sound::soundPlay_Start);
    EXPECT_TRUE(SoundLibrariesLoadSoon());
}

}  // namespace
}  // namespace quorvex::platform
