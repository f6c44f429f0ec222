/*
 * Turns the server's glyph blocks into pictures. `Load` puts one block in force, and `Glyph` goes
 * by its kind to find the glyph's bytes and draw them. Small glyphs are drawn afresh on each call,
 * while large ones are looked up first among the built-in digits and then in a cache. That cache
 * is keyed by code alone and outlives a `Load`, so it must be cleared before a new block's glyphs
 * are shown.
 */
#include "game/glyphs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "foundation/fault.h"
#include "game/question_log.h"
#include "platform/services.h"
#include "protocol/digit_shapes.h"
#include "protocol/type_ids.h"

namespace quorvex {
namespace {

using platform::PicturePointer;

/// How the glyphs of one kind of block are stored, row by row, and how large they are drawn.
struct GlyphFormat {
    /// As it appears in the game-question log.
    std::string_view CN;
    int width;
    int height;
    // 1 if each pixel has a whole byte, 8 if the pixels are packed as bits.
    int pixelsPerByte;
    /// In design units.
    double pixelSize;

    // The division must come out even: 5 * 7 / 1 = 35 bytes for a small glyph, 48 * 70 / 8 = 420
    // for a large one.
    int ByteCount() const { return width * height / pixelsPerByte; }

    // Rows follow each other without padding, and the highest bit is the leftmost pixel. In a
    // glyph 48 wide, x = 10, y = 1 is pixel 58: byte 7, mask 0x80 >> 2 = 0x20. There is no bounds
    // check, so `glyph` must hold `ByteCount` bytes.
    bool IsInk(ByteView glyph, int x, int y) const {
        const int pixel = y * width + x;
        const int mask = pixelsPerByte == 1 ? 0xFF : 0x80 >> (pixel % pixelsPerByte);
        return (glyph[static_cast<std::size_t>(pixel / pixelsPerByte)] & mask) != 0;
    }
};

constexpr GlyphFormat k5x7{"cNI_5x7", 5, 7, 1, 20};
constexpr GlyphFormat k48x70{"cNI_48x70", kDigitShapeWidth, kDigitShapeHeight, 8, 4};

constexpr int kBlockHeaderBytes = 2;
constexpr int kDigitCount = 10;
constexpr std::uint32_t kInk = 0xFF0000FF;

// Kept whole, header included, so glyph positions count from the start of the block.
Bytes blockInForce;
int kindInForce = TID::QX_NUMBER_IMAGE_FAKE;
bool repliesCarryBlocks = false;
bool warmingUp = false;

std::map<int, PicturePointer> cachedGlyphs;
// Empty until `Setup`; after that a null entry is a digit not drawn yet.
std::optional<std::array<PicturePointer, kDigitCount>> builtInDigits;

PicturePointer Render(const GlyphFormat& format, ByteView glyph) {
    platform::Bitmap bitmap(format.width, format.height);
    for (int y = 0; y < format.height; ++y) {
        for (int x = 0; x < format.width; ++x) {
            if (format.IsInk(glyph, x, y)) {
                bitmap.SetPixel(x, y, kInk);
            }
        }
    }
    return platform::GetPictures().FromGlyph(bitmap, format.pixelSize);
}

// Cuts one glyph out of the block in force. Small glyph 2 starts at 2 + 2 * 35 = 72, so the block
// needs at least 107 bytes. The view points into `blockInForce` and must not be kept across a
// `Load`.
std::optional<ByteView> Get_DigitData(const GlyphFormat& format, int index) {
    constexpr std::string_view F = "Get_DigitData";
    using std::to_string;
    // 64 bits wide, so that `index * size` cannot overflow for any code.
    const std::int64_t size = format.ByteCount();
    const std::int64_t position = kBlockHeaderBytes + index * size;
    const std::int64_t length = std::ssize(blockInForce);
    if (position >= length) {
        cGQ_Error::Error(format.CN, F, 10,
                         "Position >= Length (nPosition," + to_string(position) + ", nLength," +
                             to_string(length) + ", nNI_Mapping," + to_string(index) + ")");
        return std::nullopt;
    }
    if (length - position < size) {
        cGQ_Error::Error(format.CN, F, 11,
                         "Not enough bytes from current position (nBytesRemaining," +
                             to_string(length - position) + ", g_nDataDigit_Length," +
                             to_string(size) + ", nNI_Mapping," + to_string(index));
        return std::nullopt;
    }
    // Only a negative code gets this far with such a position; code -1 of a small block gives 2 -
    // 35 = -33.
    if (position < 0) {
        cGQ_Error::Error_ReadByte(format.CN, F, 12);
        return std::nullopt;
    }
    return ByteView(blockInForce)
        .subspan(static_cast<std::size_t>(position), static_cast<std::size_t>(size));
}

/// Sharing a built-in digit's picture spares the player the wait for a fresh one in every game.
PicturePointer BuiltInDigitShapedLike(ByteView glyph) {
    for (int digit = 0; digit < kDigitCount; ++digit) {
        // The match is exact: a single differing bit means that the glyph gets a picture of its
        // own.
        if (std::ranges::equal(glyph, DigitShape(digit))) {
            return cNI_Digits_Local::Get(cNI_Digits_Local::kFirstCode + digit);
        }
    }
    return nullptr;
}

PicturePointer SmallGlyph(int code) {
    const std::optional<ByteView> glyph = Get_DigitData(k5x7, code);
    return glyph ? Render(k5x7, *glyph) : nullptr;
}

PicturePointer LargeGlyph(int code) {
    // Once `Setup` has run, codes 100 to 109 are answered here and never read from the block.
    if (PicturePointer known = cNI_Digits::Get(code)) {
        return known;
    }
    const std::optional<ByteView> glyph = Get_DigitData(k48x70, code);
    if (!glyph) {
        // A missing glyph is not cached, so each further request logs it again.
        return nullptr;
    }
    PicturePointer picture = BuiltInDigitShapedLike(*glyph);
    if (!picture) {
        picture = Render(k48x70, *glyph);
    }
    // Cached even when the picture is a shared built-in one, which saves comparing the shapes
    // again for this code.
    cNI_Digits::Add(code, picture);
    return picture;
}

}  // namespace

namespace cNI {

void Load(ByteView block) {
    if (block.empty()) {
        throw std::out_of_range("The glyph block is empty");
    }
    // The kind is a signed byte. An unknown one leaves no glyphs in force, so that no digit is
    // drawn with the shapes of an earlier game.
    const int kindByte = block.front();
    // A byte of 200 becomes 200 - 256 = -56.
    kindInForce = kindByte < 128 ? kindByte : kindByte - 256;
    if (kindInForce != TID::QX_NUMBER_IMAGE_5x7 && kindInForce != TID::QX_NUMBER_IMAGE_48x70) {
        // The earlier block's bytes stay in `blockInForce`, but `Glyph` goes by the kind and
        // returns null.
        cF::UN("cNI", "Load", 10, kindInForce);
        return;
    }
    blockInForce.assign(block.begin(), block.end());
}

int Get_TID() {
    return kindInForce;
}

PicturePointer Glyph(int code) {
    switch (kindInForce) {
    case TID::QX_NUMBER_IMAGE_5x7:
        return SmallGlyph(code);
    case TID::QX_NUMBER_IMAGE_48x70:
        return LargeGlyph(code);
    default:
        return nullptr;
    }
}

void SetActive_GQ() {
    repliesCarryBlocks = true;
}

bool CheckActive_GQ() {
    return repliesCarryBlocks;
}

void SetFakeQuestions() {
    warmingUp = true;
}

void ClearFakeQuestions() {
    warmingUp = false;
}

// `Glyph` does not look at this flag; whoever draws digits has to ask.
bool CheckFakeQuestions() {
    return warmingUp;
}

}  // namespace cNI

namespace cNI_Digits {

void Clear() {
    cachedGlyphs.clear();
}

void Add(int code, PicturePointer picture) {
    // `emplace` keeps an existing entry, so a code gets a new picture only after `Clear`.
    cachedGlyphs.emplace(code, std::move(picture));
}

PicturePointer Get(int code) {
    if (PicturePointer digit = cNI_Digits_Local::Get(code)) {
        return digit;
    }
    const auto cached = cachedGlyphs.find(code);
    return cached == cachedGlyphs.end() ? nullptr : cached->second;
}

}  // namespace cNI_Digits

namespace cNI_Digits_Local {

void Setup() {
    builtInDigits.emplace();
}

PicturePointer Get(int code) {
    if (!builtInDigits || code < kFirstCode || code >= kFirstCode + kDigitCount) {
        return nullptr;
    }
    const int digit = code - kFirstCode;
    // A reference, so that drawing the digit fills its slot for later calls.
    PicturePointer& picture = builtInDigits->at(static_cast<std::size_t>(digit));
    if (!picture) {
        picture = Render(k48x70, DigitShape(digit));
    }
    return picture;
}

}  // namespace cNI_Digits_Local

}  // namespace quorvex
