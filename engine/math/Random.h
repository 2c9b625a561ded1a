#pragma once
// The one shared seeded generator. Integer draws exclude the upper bound; float draws include both ends.
#include <cstdint>

namespace engine {

class Random {
public:
    // Reseeds the shared generator (the app seeds it from --seed or the clock).
    static void Seed(std::uint32_t seed);
    // Uniform integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    // Uniform float in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform float in [0, 1].
    static float Value();
    // Raw 32-bit draw, for seeding other generators reproducibly.
    static std::uint32_t Next();
};

}  // namespace engine
