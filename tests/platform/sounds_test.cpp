#include <QFile>
#include <gtest/gtest.h>

#include "platform/qt/qt_sounds.h"
#include "platform/services.h"
#include "support/qt_application.h"

namespace quorvex::platform {
namespace {

TEST(SoundsTest, BothAreEmbedded) {
    for (const QString name : {"start", "finish"}) {
        QFile file(":/assets/sounds/" + name + ".wav");
        ASSERT_TRUE(file.open(QFile::ReadOnly));
        EXPECT_EQ(file.read(12).right(4), "WAVE");
    }
}

TEST(SoundsTest, WithoutASoundServiceNothingIsPrintedOrWaitedFor) {
    qputenv("PULSE_SERVER", "unix:/nonexistent");
    const test::QtApplication application;
    testing::internal::CaptureStderr();
    {
        const QtSounds sounds;
        GetSounds().Prime();
        GetSounds().Play(Sound::soundPlay_Start);
        GetSounds().Play(Sound::soundPlay_Finish);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace quorvex::platform
