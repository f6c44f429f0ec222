/*
 * Converts between exact values and the digit strings of a Numeral. Write splits off the whole
 * part and passes the rest to a helper for the notation, which refuses what it cannot show
 * exactly. Value goes back by counting in the unit that Unit gives.
 */
#include "server/arithmetic/numeral.h"

namespace quorvex::server {
namespace {

constexpr std::int64_t kLargestWholeNumber = 99'999'999;
/// Each part of a decimal or a mixed number has at most four digits.
constexpr std::int64_t kPartLimit = 10'000;

// An empty string reads as 0, so Value can add up parts that are not written.
std::int64_t Read(const std::string& digits) {
    std::int64_t number = 0;
    for (const char digit : digits) {
        number = number * 10 + (digit - '0');
    }
    return number;
}

std::optional<Numeral> WriteDecimal(std::int64_t whole, Rational rest) {
    if (!(rest * kPartLimit).IsWhole()) {
        return std::nullopt;
    }
    // Adding 10000 keeps leading zeros: 1/20 gives 10500, then "0500", then "05" once trailing
    // zeros go.
    std::string decimals = std::to_string(kPartLimit + (rest * kPartLimit).Numerator()).substr(1);
    decimals.erase(decimals.find_last_not_of('0') + 1);
    return Numeral{.whole = std::to_string(whole), .decimals = decimals};
}

std::optional<Numeral> WriteMixedNumber(std::int64_t whole, Rational rest) {
    if (rest.Denominator() >= kPartLimit) {
        return std::nullopt;
    }
    // Below one the whole part stays empty, giving 3/4 and not 0 3/4.
    return Numeral{.whole = whole > 0 ? std::to_string(whole) : "",
                   .numerator = std::to_string(rest.Numerator()),
                   .denominator = std::to_string(rest.Denominator())};
}

}  // namespace

std::optional<Numeral> Numeral::Write(Rational value, Notation notation) {
    if (value < 0 || value > kLargestWholeNumber) {
        return std::nullopt;
    }
    const std::int64_t whole = value.Numerator() / value.Denominator();
    if (value.IsWhole()) {
        return Numeral{.whole = std::to_string(whole)};
    }
    if (notation == Notation::Whole || whole >= kPartLimit) {
        return std::nullopt;
    }
    return notation == Notation::Decimal ? WriteDecimal(whole, value - whole)
                                         : WriteMixedNumber(whole, value - whole);
}

Notation Numeral::WrittenIn() const {
    if (!denominator.empty()) {
        return Notation::Fraction;
    }
    return decimals.empty() ? Notation::Whole : Notation::Decimal;
}

std::optional<Rational> Numeral::Value() const {
    // This must come before Unit, whose Rational would throw on a zero denominator.
    if (!denominator.empty() && Read(denominator) == 0) {
        return std::nullopt;
    }
    const std::int64_t unitsInOne = Unit().Denominator();
    // For 3.25 this is (3 * 100 + 25) / 100, for 2 3/4 it is (2 * 4 + 3) / 4.
    return Rational(Read(whole) * unitsInOne + Read(decimals) + Read(numerator), unitsInOne);
}

Rational Numeral::Unit() const {
    return {1, Read(denominator.empty() ? "1" + std::string(decimals.size(), '0') : denominator)};
}

}  // namespace quorvex::server
