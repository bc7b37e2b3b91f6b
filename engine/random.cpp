#include "engine/random.hpp"

namespace engine {

int Random::uniform(int n) {
    if (n <= 1) return 1;
    // Rejection keeps every value equally likely, and the same on every standard library.
    const std::uint32_t range = static_cast<std::uint32_t>(n);
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % range;
    std::uint32_t v;
    do {
        v = static_cast<std::uint32_t>(generator_());
    } while (v >= limit);
    return 1 + static_cast<int>(v % range);
}

}  // namespace engine
