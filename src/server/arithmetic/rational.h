/*
 * Does exact arithmetic on 64-bit fractions. The two-argument constructor reduces each result and
 * fixes its sign, and both comparisons rely on that form. Products are formed before reduction, so
 * operands must be small enough for them to fit.
 */
#pragma once

#include <compare>
#include <cstdint>
#include <numeric>
#include <stdexcept>

namespace quorvex::server {

/// An exact number, always in lowest terms with a positive denominator.
class Rational {
public:
    // Implicit on purpose of use: plain integers can stand beside a Rational in sums and
    // comparisons.
    constexpr Rational(std::int64_t whole = 0) : numerator_(whole) {}
    constexpr Rational(std::int64_t numerator, std::int64_t denominator) {
        if (denominator == 0) {
            throw std::domain_error("division by zero");
        }
        // The divisor takes the denominator's sign, so 3/-6 is divided by -3 and becomes -1/2.
        // Zero over 5 becomes 0/1.
        const std::int64_t common = std::gcd(numerator, denominator) * (denominator < 0 ? -1 : 1);
        numerator_ = numerator / common;
        denominator_ = denominator / common;
    }

    constexpr std::int64_t Numerator() const { return numerator_; }
    constexpr std::int64_t Denominator() const { return denominator_; }
    constexpr bool IsWhole() const { return denominator_ == 1; }

    friend constexpr Rational operator+(Rational a, Rational b) {
        return {a.numerator_ * b.denominator_ + b.numerator_ * a.denominator_,
                a.denominator_ * b.denominator_};
    }
    friend constexpr Rational operator-(Rational a, Rational b) { return a + b * -1; }
    friend constexpr Rational operator*(Rational a, Rational b) {
        return {a.numerator_ * b.numerator_, a.denominator_ * b.denominator_};
    }
    // Dividing by zero puts 0 in the denominator, so the constructor throws.
    friend constexpr Rational operator/(Rational a, Rational b) {
        return {a.numerator_ * b.denominator_, a.denominator_ * b.numerator_};
    }

    // Comparing members is enough because equal values have the same lowest terms.
    friend constexpr bool operator==(Rational, Rational) = default;
    friend constexpr std::strong_ordering operator<=>(Rational a, Rational b) {
        // Cross-multiplying keeps the order only because both denominators are positive.
        return a.numerator_ * b.denominator_ <=> b.numerator_ * a.denominator_;
    }

    friend constexpr Rational Distance(Rational a, Rational b) { return a < b ? b - a : a - b; }

private:
    std::int64_t numerator_ = 0;
    std::int64_t denominator_ = 1;
};

}  // namespace quorvex::server
