/*
 * Narrows UTF-8 to one byte per 16-bit unit and widens such bytes back. Text above U+00FF doesn't
 * survive the round trip: U+20AC is sent as 0xAC and comes back as U+00AC.
 */
#include "protocol/wire_text.h"

#include <bit>

namespace quorvex {

namespace {

constexpr std::uint8_t kSubstitute = '?';

/// Removes the first character from a text that is not empty.
char32_t TakeCharacter(std::string_view& text) {
    const auto lead = static_cast<std::uint8_t>(text.front());
    text.remove_prefix(1);
    const int length = std::countl_one(lead);
    if (length == 0) {
        return lead;
    }
    if (length == 1 || length > 4) {
        return kSubstitute;
    }
    char32_t character = lead & (0x7F >> length);
    for (int taken = 1; taken < length; ++taken) {
        if (text.empty() || (text.front() & 0xC0) != 0x80) {
            // The bytes taken so far become one substitute, and the offending byte stays to start
            // the next character: E2 82 41 gives "?" and "A".
            return kSubstitute;
        }
        character = (character << 6) | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    return character;
}

}  // namespace

Bytes EncodeWireText(std::string_view text) {
    Bytes bytes;
    const auto appendLowByte = [&bytes](char32_t unit) {
        const auto low = static_cast<std::uint8_t>(unit);
        bytes.push_back(low == 0 ? kSubstitute : low);
    };
    while (!text.empty()) {
        const char32_t character = TakeCharacter(text);
        if (character > 0xFFFF) {
            // It takes two 16-bit units; this is the first.
            appendLowByte((character - 0x10000) >> 10);
        }
        appendLowByte(character);
    }
    return bytes;
}

std::string DecodeWireText(ByteView bytes) {
    std::string text;
    for (const std::uint8_t byte : bytes) {
        if (byte < 0x80) {
            text += static_cast<char>(byte);
        } else {
            // 0xE9 becomes C3 A9.
            text += static_cast<char>(0xC0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

}  // namespace quorvex
