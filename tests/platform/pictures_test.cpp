/*
 * Checks the embedded pictures, the pictures made from glyph bitmaps, and the bounds of Bitmap
 * itself. Most tests make or find a picture through the fixture's QtPictures, turn it into an
 * image with Render and then compare single pixels or the size. Random glyphs come from a
 * generator with a fixed seed, so a failure repeats on the next run.
 */
#include <random>
#include <set>
#include <stdexcept>
#include <utility>

#include <gtest/gtest.h>

#include "foundation/graphic_ids.h"
#include "platform/qt/qt_picture.h"
#include "platform/qt/qt_pictures.h"
#include "protocol/digit_shapes.h"
#include "support/qt_application.h"

namespace quorvex::platform {
namespace {

constexpr QRgb kInk = 0xFF0000FF;

// The scale applies to the natural size and the result is rounded to whole pixels. The picture
// must not be null, and one that is not a QtPicture makes the cast throw std::bad_cast.
QImage Render(const PicturePointer& picture, double scale) {
    const Size size = picture->NaturalSize();
    return dynamic_cast<const QtPicture&>(*picture).Render(
        (QSizeF(size.width, size.height) * scale).toSize());
}

Bitmap MakeGlyph(int width, int height, const std::function<bool(int, int)>& isInk) {
    Bitmap glyph(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            glyph.SetPixel(x, y, isInk(x, y) ? kInk : 0);
        }
    }
    return glyph;
}

class PicturesTest : public testing::Test {
    test::QtApplication application_;

protected:
    QtPictures pictures;
};

TEST_F(PicturesTest, EveryPictureIsEmbeddedAndShowsSomething) {
    const auto names = QtPictures::Names();
    // The set drops duplicates, so a name listed twice fails the count.
    EXPECT_EQ(std::set(names.begin(), names.end()).size(), 113U);
    for (const std::string_view name : names) {
        const PicturePointer picture = pictures.Find(name);
        ASSERT_TRUE(picture) << name;
        // A second lookup gives the same object, not an equal copy.
        EXPECT_EQ(pictures.Find(name), picture);

        const QImage image = Render(picture, 0.2);
        QImage blank = image;
        blank.fill(Qt::transparent);
        EXPECT_NE(image, blank) << name;
        // Holds both ways: a picture has a caption exactly when its name begins with Button_.
        EXPECT_EQ(picture->Caption().empty(), !name.starts_with("Button_")) << name;
    }
    // An id without a picture gives a null pointer rather than an exception.
    EXPECT_FALSE(pictures.Find(GID::BUTTON_PREFERENCES));
    EXPECT_FALSE(ApplicationIcon().isNull());
}

TEST_F(PicturesTest, TilesAreOpaqueAndHaveTheirToneAtEveryCorner) {
    for (const std::string_view name : {GID::QX_APP, GID::QX_GAME_BACK, GID::QX_TITLE_BAR,
                                        GID::TITLE_BAR_PLAY, GID::DOTTED_SQUARES_BLUE}) {
        const PicturePointer picture = pictures.Find(name);
        const QImage tile = Render(picture, 0.27);
        const QRect all = tile.rect();
        for (const QPoint at :
             {all.topLeft(), all.topRight(), all.bottomLeft(), all.bottomRight()}) {
            // The tone carries no alpha here, so full alpha is added; a translucent or antialiased
            // corner would differ.
            EXPECT_EQ(tile.pixel(at), 0xFF000000 | picture->Tone().rgb) << name;
        }
    }
}

TEST_F(PicturesTest, PlayFitsItsPanel) {
    const Size play = pictures.Find(GID::BUTTON_PLAY)->NaturalSize();
    // The width that the button takes when it is scaled to a height of 270.
    EXPECT_LT(play.width * 270 / play.height, 600);
}

TEST_F(PicturesTest, ASmoothedDigitKeepsItsShape) {
    for (int digit = 0; digit <= 9; ++digit) {
        const Bitmap glyph = MakeGlyph(48, 70, [digit](int x, int y) {
            // A row is 48 pixels in 6 bytes, the leftmost pixel in the highest bit. For x = 10 and
            // y = 2 that is byte 6 * 2 + 1 = 13, shifted right by 7 - 2 = 5.
            return (DigitShape(digit)[6 * y + x / 8] >> (7 - x % 8) & 1) != 0;
        });
        // The picture is four times as large as the glyph, so a quarter of it is 48 by 70 again
        // and can be compared pixel by pixel.
        const QImage image = Render(pictures.FromGlyph(glyph, 4), 0.25);
        ASSERT_EQ(image.size(), QSize(48, 70));
        int changedPixels = 0;
        for (int y = 0; y < 70; ++y) {
            for (int x = 0; x < 48; ++x) {
                // Smoothing may turn edge pixels partly transparent; a pixel counts as changed
                // when its alpha is more than 160 of 255 away.
                changedPixels +=
                    std::abs(qAlpha(image.pixel(x, y)) - qAlpha(glyph.Pixel(x, y))) > 160 ? 1 : 0;
            }
        }
        EXPECT_LE(changedPixels, 4) << digit;
    }
}

TEST_F(PicturesTest, ASlantingEdgeShowsNoStairs) {
    // The edge moves one pixel to the right every three rows.
    const Bitmap wedge = MakeGlyph(48, 70, [](int x, int y) { return 3 * x < y + 30; });
    const QImage image = Render(pictures.FromGlyph(wedge, 4), 1);
    const auto inkInRow = [&image](int y) {
        double ink = 0;
        for (int x = 0; x < image.width(); ++x) {
            ink += qAlpha(image.pixel(x, y)) / 255.0;
        }
        return ink;
    };
    for (int y = 80; y < 200; ++y) {
        // Enlarged four times, the edge should still gain a third of a pixel in each row. Plain
        // enlarged squares would gain nothing for eleven rows and then 4 pixels at once.
        ASSERT_NEAR(inkInRow(y + 1) - inkInRow(y), 1.0 / 3, 0.1) << "row " << y;
    }
}

TEST_F(PicturesTest, ACoarseGlyphKeepsEveryDotAndGap) {
    std::mt19937 random(1);
    for (int round = 0; round < 30; ++round) {
        const Bitmap glyph = MakeGlyph(5, 7, [&](int, int) { return random() % 2 == 0; });
        const QImage image = Render(pictures.FromGlyph(glyph, 20), 1);
        for (int dot = 0; dot < 35; ++dot) {
            // Looks at the centre of each enlarged dot: dot 7 is column 2 of row 1, so its centre
            // is at (50, 30).
            ASSERT_EQ(image.pixel(dot % 5 * 20 + 10, dot / 5 * 20 + 10),
                      glyph.Pixel(dot % 5, dot / 5));
        }
    }
}

TEST_F(PicturesTest, AnyGlyphThatAServerSendsCanBeDrawn) {
    std::mt19937 random(1);
    // Runs from an empty glyph, as no remainder is below 0, to a full one, as all are below 10.
    for (const unsigned inkInTen : {0, 1, 5, 9, 10}) {
        const Bitmap glyph = MakeGlyph(48, 70, [&](int, int) { return random() % 10 < inkInTen; });
        EXPECT_EQ(Render(pictures.FromGlyph(glyph, 4), 1).size(), QSize(192, 280));
    }
}

TEST(Bitmap, RefusesAPixelOutsideItRatherThanReachingIntoTheNextRow) {
    Bitmap bitmap(4, 3);
    bitmap.SetPixel(3, 0, kInk);
    EXPECT_EQ(bitmap.Pixel(3, 0), kInk);
    // With rows stored end to end, (-1, 1) would reach the inked pixel (3, 0), and (4, 0) would
    // reach (0, 1).
    for (const auto& [x, y] : {std::pair{-1, 1}, {4, 0}, {0, 3}, {0, -1}}) {
        EXPECT_THROW(bitmap.Pixel(x, y), std::out_of_range) << x << "," << y;
        EXPECT_THROW(bitmap.SetPixel(x, y, kInk), std::out_of_range) << x << "," << y;
    }
}

}  // namespace
}  // namespace quorvex::platform
