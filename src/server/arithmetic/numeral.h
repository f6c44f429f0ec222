#pragma once

#include <optional>
#include <string>

#include "server/arithmetic/rational.h"

namespace quorvex::server {

/// How numbers are written. A whole number can be written in all three.
enum class Notation { Whole, Decimal, Fraction };

/// Stands for the digit that a fill-in equation leaves out.
inline constexpr char kBlank = '?';

/// A number as it is written, so that 2/4 and 1/2 differ. A part that is not written is empty.
struct Numeral {
    std::string whole = {};
    std::string decimals = {};
    std::string numerator = {};
    std::string denominator = {};

    /// The simplest way to write `value`. Nothing if it is negative, would have to be rounded or
    /// has more digits than a tile holds.
    static std::optional<Numeral> Write(Rational value, Notation notation);

    Notation WrittenIn() const;
    /// Nothing if the denominator is zero.
    std::optional<Rational> Value() const;
    /// What one in the last written place is worth: 0.01 for 3.25, 1/8 for 5/8, 1 for 70.
    Rational Unit() const;

    bool operator==(const Numeral&) const = default;
};

}  // namespace quorvex::server
