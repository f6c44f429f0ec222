#pragma once

#include <array>
#include <cstdint>
#include <string>

/// Puts numbers together from bytes and takes them apart, least significant byte first.
/// A byte may be given signed or unsigned.
namespace quorvex::cNC {

constexpr int S8_to_U8(int n) {
    return n < 0 ? n + 256 : n;
}

/// Unsigned, despite its name.
constexpr std::uint32_t BS32(int b1, int b2, int b3, int b4) {
    const auto byte = [](int b) { return static_cast<std::uint32_t>(S8_to_U8(b)); };
    return byte(b1) + (byte(b2) << 8) + (byte(b3) << 16) + (byte(b4) << 24);
}
/// Signed, despite its name.
constexpr int BU32(int b1, int b2, int b3, int b4) {
    return static_cast<int>(BS32(b1, b2, b3, b4));
}
constexpr int BU16(int b1, int b2) {
    return BU32(b1, b2, 0, 0);
}
constexpr int BU32_3B(int b1, int b2, int b3) {
    return BU32(b1, b2, b3, 0);
}
/// Only the low four bytes count.
constexpr int BU64(int b1, int b2, int b3, int b4, int, int, int, int) {
    return BU32(b1, b2, b3, b4);
}

constexpr std::uint8_t U32B_Byte0(int value) {
    return static_cast<std::uint8_t>(value);
}
constexpr std::uint8_t U32B_Byte1(int value) {
    return static_cast<std::uint8_t>(value >> 8);
}
constexpr std::uint8_t U32B_Byte2(int value) {
    return static_cast<std::uint8_t>(value >> 16);
}
constexpr std::uint8_t U32B_Byte3(int value) {
    return static_cast<std::uint8_t>(value >> 24);
}
inline constexpr auto U32B_3B_Byte0 = U32B_Byte0;
inline constexpr auto U32B_3B_Byte1 = U32B_Byte1;
inline constexpr auto U32B_3B_Byte2 = U32B_Byte2;
inline constexpr auto U16B_Byte0 = U32B_Byte0;
inline constexpr auto U16B_Byte1 = U32B_Byte1;

constexpr std::array<std::uint8_t, 2> U16B(int value) {
    return {U16B_Byte0(value), U16B_Byte1(value)};
}

/// The last two decimal digits: 7 gives "07", 123 gives "23".
std::string Digits2(int n);
/// The digits joined, without the first if that is 0.
std::string CombineDigits_2Bytes(int d1, int d2);
std::string CombineDigits_3Bytes(int d1, int d2, int d3);

}  // namespace quorvex::cNC
