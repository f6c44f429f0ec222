/*
 * Loads hand-made glyph blocks and checks the pixels, sizes and log lines that come out. The
 * fixture installs itself as the picture service, so each glyph that is drawn arrives in
 * FromGlyph, which records its ink and counts it. That count shows when a picture came from the
 * cache or from the built-in digits.
 */
#include "game/glyphs.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <gmock/gmock.h>

#include "platform/services.h"
#include "protocol/digit_shapes.h"
#include "support/fake_application.h"
#include "support/question_log_spy.h"

namespace quorvex {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

/// A picture that remembers where its ink is.
struct InkedPicture : platform::Picture {
    platform::Size NaturalSize() const override { return size; }
    platform::Colour Tone() const override { return {}; }
    std::string Caption() const override { return {}; }

    platform::Size size;
    std::vector<std::pair<int, int>> ink;
};

auto InkOf(const platform::PicturePointer& picture) {
    // The cast throws for another kind of picture, but the pointer itself must not be null.
    return dynamic_cast<const InkedPicture&>(*picture).ink;
}

Bytes BlankBlock(std::uint8_t kind, std::size_t glyphBytes) {
    // Two header bytes come before the glyphs, and only the first, the kind, is set here.
    Bytes block(2 + glyphBytes);
    block.front() = kind;
    return block;
}

class Glyphs : public testing::Test, public platform::Pictures {
protected:
    Glyphs() { platform::Installed().pictures = this; }
    // Takes the service out again, so that nothing keeps a pointer to a fixture that is gone.
    ~Glyphs() override { platform::Installed().pictures = nullptr; }

    platform::PicturePointer Find(std::string_view /*name*/) override { return nullptr; }

    platform::PicturePointer FromGlyph(const platform::Bitmap& glyph, double pixelSize) override {
        ++picturesMade;
        auto picture = std::make_shared<InkedPicture>();
        picture->size = {glyph.Width() * pixelSize, glyph.Height() * pixelSize};
        for (int y = 0; y < glyph.Height(); ++y) {
            for (int x = 0; x < glyph.Width(); ++x) {
                if (glyph.Pixel(x, y) != 0) {
                    // Ink has just one colour, whatever value the block held for the pixel.
                    EXPECT_EQ(glyph.Pixel(x, y), 0xFF0000FF);
                    picture->ink.emplace_back(x, y);
                }
            }
        }
        return picture;
    }

    test::FakeApplication application;
    test::QuestionLogSpy log;
    int picturesMade = 0;
};

TEST_F(Glyphs, LargeGlyphsHaveOneBitAPixelWithTheLeftmostFirst) {
    // A glyph of 48 by 70 at one bit a pixel takes 6 bytes a row, 420 in all.
    Bytes block = BlankBlock(2, 2 * 420);
    block.at(2 + 420) = 0x80;
    // Row 3, second byte of the row: 0x20 is the third bit from the left, so x is 8 + 2 = 10.
    block.at(2 + 420 + 6 * 3 + 1) = 0x20;
    block.back() = 0x01;
    cNI::Load(block);
    EXPECT_THAT(InkOf(cNI::Glyph(0)), IsEmpty());
    EXPECT_THAT(InkOf(cNI::Glyph(1)), ElementsAre(Pair(0, 0), Pair(10, 3), Pair(47, 69)));
    EXPECT_EQ(cNI::Glyph(1)->NaturalSize(), (platform::Size{192, 280}));
}

TEST_F(Glyphs, SmallGlyphsHaveOneByteAPixelAndNoBuiltInDigits) {
    cNI_Digits_Local::Setup();
    Bytes block = BlankBlock(1, 35);
    // Row 2, column 1 of a glyph five pixels wide. The 1 here and the 0x80 below both count as
    // ink, since any value but 0 does.
    block.at(2 + 5 * 2 + 1) = 1;
    block.back() = 0x80;
    cNI::Load(block);
    const platform::PicturePointer glyph = cNI::Glyph(0);
    EXPECT_THAT(InkOf(glyph), ElementsAre(Pair(1, 2), Pair(4, 6)));
    EXPECT_EQ(glyph->NaturalSize(), (platform::Size{100, 140}));
    // Although the built-in digits are set up, 104 is taken as a plain index into the block: 2 +
    // 104 * 35 = 3642, past its 37 bytes.
    EXPECT_EQ(cNI::Glyph(104), nullptr);
    EXPECT_THAT(log.Take(), ElementsAre("[Error: cNI_5x7,Get_DigitData,10, Position >= Length "
                                        "(nPosition,3642, nLength,37, nNI_Mapping,104)]"));
}

TEST_F(Glyphs, AnIndexOutsideTheBlockIsLoggedAndIsNoFault) {
    // Holds one whole glyph and 100 bytes of a second, so index 1 starts inside the block but runs
    // out.
    cNI::Load(BlankBlock(2, 420 + 100));
    const std::pair<int, std::string> cases[] = {
        {1,
         "11, Not enough bytes from current position (nBytesRemaining,100, "
         "g_nDataDigit_Length,420, nNI_Mapping,1"},
        {2, "10, Position >= Length (nPosition,842, nLength,522, nNI_Mapping,2)"},
        {std::numeric_limits<int>::max(),
         "10, Position >= Length (nPosition,901943131742, nLength,522, nNI_Mapping,2147483647)"},
        {-3, "12, ReadByte"},
        {std::numeric_limits<int>::min(), "12, ReadByte"},
    };
    for (const auto& [index, line] : cases) {
        EXPECT_EQ(cNI::Glyph(index), nullptr);
        EXPECT_THAT(log.Take(), ElementsAre("[Error: cNI_48x70,Get_DigitData," + line + "]"));
    }
    EXPECT_THAT(application.TakeFaults(), IsEmpty());
}

TEST_F(Glyphs, AnEmptyBlockThrowsAndAnUnknownKindIsAFault) {
    cNI::Load(BlankBlock(2, 420));
    EXPECT_THROW(cNI::Load({}), std::out_of_range);
    // The empty block changed nothing, whereas the unknown kind below replaces the one in use.
    EXPECT_EQ(cNI::Get_TID(), 2);

    cNI::Load(BlankBlock(255, 420));
    // The kind byte is signed, so 255 is reported as -1.
    EXPECT_THAT(application.TakeFaults(), ElementsAre("[cNI,Load,10]  Unhandled (-1)"));
    EXPECT_EQ(cNI::Get_TID(), -1);
    EXPECT_EQ(cNI::Glyph(0), nullptr);
}

TEST_F(Glyphs, TheCacheOutlivesItsBlockUntilItIsCleared) {
    Bytes block = BlankBlock(2, 420);
    cNI::Load(block);
    const platform::PicturePointer first = cNI::Glyph(0);
    block.back() = 0x01;
    cNI::Load(block);
    // Pictures are cached by index, so a new block with different ink still gives the old one
    // until Clear is called.
    EXPECT_EQ(cNI::Glyph(0), first);
    cNI_Digits::Clear();
    EXPECT_THAT(InkOf(cNI::Glyph(0)), ElementsAre(Pair(47, 69)));
    EXPECT_EQ(picturesMade, 2);
}

TEST_F(Glyphs, ABuiltInDigitIsDrawnOnceWhenFirstNeededAndServesGlyphsOfItsShape) {
    EXPECT_EQ(cNI_Digits_Local::Get(100), nullptr);
    cNI_Digits_Local::Setup();
    // Built-in digits answer to 100 through 109, and only after Setup, which draws nothing yet.
    EXPECT_EQ(cNI_Digits_Local::Get(99), nullptr);
    EXPECT_EQ(cNI_Digits_Local::Get(110), nullptr);
    EXPECT_EQ(picturesMade, 0);

    Bytes block = BlankBlock(2, 420);
    // Makes glyph 0 bit for bit the shape of digit 7, which is what lets it share that picture.
    std::ranges::copy(DigitShape(7), block.begin() + 2);
    cNI::Load(block);
    EXPECT_THAT(InkOf(cNI::Glyph(107)), testing::Not(IsEmpty()));
    // Empties the glyph cache but leaves the drawn digit, so both lookups below give the one
    // picture made.
    cNI_Digits::Clear();
    EXPECT_EQ(cNI::Glyph(0), cNI::Glyph(107));
    EXPECT_EQ(picturesMade, 1);
}

}  // namespace
}  // namespace quorvex
