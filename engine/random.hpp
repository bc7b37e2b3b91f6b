// The random generator of the game: seeded from the clock in whole seconds before a
// draw, as the game asks, so a run is repeatable once the clock is fixed.
#pragma once

#include <cstdint>
#include <functional>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::function<std::int64_t()> clockSeconds) : clockSeconds_(std::move(clockSeconds)) {}

    void seedFromClock() { generator_.seed(static_cast<std::uint32_t>(clockSeconds_())); }
    void seed(std::uint32_t s) { generator_.seed(s); }

    // Uniform whole number from 1 to n (1 when n < 1).
    int uniform(int n);

    std::int64_t clockSeconds() const { return clockSeconds_(); }

private:
    std::function<std::int64_t()> clockSeconds_;
    std::mt19937 generator_{0};
};

}  // namespace engine
