/*
 * Checks that the fonts are embedded with their licences and that measured text agrees with drawn
 * text. The fixture holds the application and the metrics object, and the tests ask
 * GetTextMetrics() for widths.
 */
#include "platform/qt/fonts.h"

#include <QFile>
#include <gtest/gtest.h>

#include "platform/services.h"
#include "support/qt_application.h"

namespace quorvex::platform {
namespace {

class Fonts : public testing::Test {
    // Declared before the metrics, so it is built first and destroyed last.
    test::QtApplication application_;
    QtTextMetrics metrics_;
};

TEST_F(Fonts, AreEmbeddedWithTheirLicences) {
    for (const QString name : {"Quicksand-Bold.ttf", "Quicksand-OFL.txt", "AndikaNewBasic-B.ttf",
                               "AndikaNewBasic-OFL.txt"}) {
        // A missing resource has size 0 and fails here too.
        EXPECT_GT(QFile(":/assets/fonts/" + name).size(), 1000) << name.toStdString();
    }
}

TEST_F(Fonts, ALongLineFitsTheScreenAndIsDrawnAsWideAsItIsMeasured) {
    const char* line = "Build and Reinforce your math skills with our";
    const Font font{FontFamily::FF_Default, 140};
    const double width = GetTextMetrics().Width(line, font);

    EXPECT_LT(width, 3300);
    EXPECT_NEAR(TextOutline(line, font).boundingRect().right(), width, 15);
    EXPECT_NEAR(TextOutline(line, font.Scaled(0.11)).boundingRect().right(), width * 0.11, 2);
}

TEST_F(Fonts, ScoreDigitsAreEquallyWide) {
    const Font font{FontFamily::FF_Score, 100};
    // Both have five digits and a point, but four of the digits in 11.171 are ones, which many
    // fonts draw narrower.
    EXPECT_NEAR(GetTextMetrics().Width("11.171", font), GetTextMetrics().Width("80.406", font),
                0.1);
}

}  // namespace
}  // namespace quorvex::platform
