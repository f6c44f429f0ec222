#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

namespace quorvex::server {

/// The chance in making questions. One seed gives the same throws on every platform.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}

    /// Both ends are included.
    int Between(int lowest, int highest) {
        const int count = highest - lowest + 1;
        return lowest + static_cast<int>(engine_() % static_cast<std::uint64_t>(count));
    }

    bool Chance(double probability) { return Between(0, 999) < probability * 1000; }

    /// One of `items`, which must not be empty.
    template <typename Items>
    const auto& Pick(const Items& items) {
        return items.at(Between(0, static_cast<int>(std::size(items)) - 1));
    }

    template <typename Item>
    void Shuffle(std::vector<Item>& items) {
        for (int last = static_cast<int>(items.size()) - 1; last > 0; --last) {
            std::iter_swap(items.begin() + last, items.begin() + Between(0, last));
        }
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace quorvex::server
