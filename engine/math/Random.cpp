#include "engine/math/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& Generator() {
    static std::mt19937 generator(5489u);
    return generator;
}
}  // namespace

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }
std::uint32_t Random::Next() { return Generator()(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Unbiased: reject the tail that would favour low values.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    std::uint64_t limit = (0x100000000ull / span) * span;
    std::uint64_t draw;
    do {
        draw = Next();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    // 24 bits map exactly onto floats in [0, 1], and the top draw reaches 1 itself.
    return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace engine
