/*
 * Draws every random number, letter and byte through `GetRandU32`, which owns the one generator.
 * The text functions choose from an alphabet by a random index, and a count of 0 or less gives an
 * empty result from the filling loops.
 */
#include "foundation/random.h"

#include <algorithm>
#include <array>
#include <random>
#include <string_view>

namespace quorvex::cMyRand {
namespace {

constexpr std::string_view kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

std::mt19937 SeededEngine() {
    std::random_device device;
    // Mixes four device values into the much larger state of the engine.
    std::seed_seq seed{device(), device(), device(), device()};
    return std::mt19937(seed);
}

template <class Choices>
auto OneOf(const Choices& choices) {
    // The upper bound is the last index, because both bounds are included. An empty choice gives
    // bounds 0 and -1, which become index 0, and `at` then throws.
    return choices.at(
        static_cast<std::size_t>(GetRandU32(0, static_cast<int>(choices.size()) - 1)));
}

std::string Letters(std::string_view alphabet, int count) {
    std::string letters;
    std::generate_n(std::back_inserter(letters), count, [&] { return OneOf(alphabet); });
    return letters;
}

}  // namespace

int GetRandU32(int nLower, int nUpper) {
    // Static, so it is seeded once, on the first call, and later calls continue the same sequence.
    static std::mt19937 engine = SeededEngine();
    // The distribution requires a lower bound no greater than the upper one; 5 and 3 become 5 and
    // 5, so the answer is 5.
    return std::uniform_int_distribution(nLower, std::max(nLower, nUpper))(engine);
}

bool GetMYBOOL() {
    return GetRandU32(0, 1) == 1;
}

Bytes RandomBytes(int count) {
    Bytes bytes;
    std::generate_n(std::back_inserter(bytes), count,
                    [] { return static_cast<std::uint8_t>(GetRandU32(0, 255)); });
    return bytes;
}

std::string ASCII(int nLength) {
    return Letters(kCapitals, nLength);
}

std::string ASCII_Name(int nLength) {
    // The result is one letter longer than asked: length 5 gives six letters, and length 0 still
    // gives the capital.
    return Letters("ABCDEFGHJKMNOPQRSTUVWXYZ", 1) + Letters("abcdefghjkmnopqrstuvwxyz", nLength);
}

Bytes HTTP_ASCII(int nLength) {
    constexpr std::array<std::string_view, 3> kinds{kCapitals, "abcdefghijklmnopqrstuvwxyz",
                                                    "0123456789"};
    Bytes bytes;
    // Picks the kind first and then a character of it, so a given digit comes up with a chance of
    // 1 in 30 and a given letter with 1 in 78.
    std::generate_n(std::back_inserter(bytes), nLength,
                    [&] { return static_cast<std::uint8_t>(OneOf(OneOf(kinds))); });
    return bytes;
}

}  // namespace quorvex::cMyRand
