/*
 * Converts between UTF-8 and whole code points, in both directions by counting the leading one
 * bits of a sequence's first byte.
 */
#include "protocol/utf8.h"

#include <bit>
#include <cstdint>

namespace quorvex {

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) {
        const auto lead = static_cast<std::uint8_t>(text.front());
        // 0 means ASCII, 2 to 4 the length of a sequence, and 1 a stray continuation byte. E2 82
        // AC has length 3 and builds up 0x2, 0x82, 0x20AC.
        const auto length = static_cast<std::size_t>(std::countl_one(lead));
        char32_t character = lead & (0x7FU >> length);
        std::size_t read = 1;
        for (; read < length && read < text.size() && (text[read] & 0xC0) == 0x80; ++read) {
            character = (character << 6) | (text[read] & 0x3F);
        }
        const bool whole = length == 0 || (length >= 2 && length <= 4 && read == length);
        characters += whole ? character : U'\uFFFD';
        // After a fault only one byte is skipped, so a lone E2 82 gives two U+FFFD.
        text.remove_prefix(whole ? read : 1);
    }
    return characters;
}

std::string EncodeUtf8(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) {
        if (character < 0x80) {
            text += static_cast<char>(character);
            continue;
        }
        const int following = character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
        // The shift leaves C0, E0 or F0 in the low byte, for one, two or three following bytes.
        text += static_cast<char>((0xFF80U >> following) | (character >> (6 * following)));
        for (int index = following - 1; index >= 0; --index) {
            text += static_cast<char>(0x80 | ((character >> (6 * index)) & 0x3F));
        }
    }
    return text;
}

}  // namespace quorvex
