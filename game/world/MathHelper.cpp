/*
 * Draws random list indices, optionally leaving one out, from the engine's shared generator.
 */
#include "game/world/MathHelper.h"

#include "engine/math/Random.h"
#include "engine/platform/Log.h"

int MathHelper::RandomIndex(int count) { return engine::Random::Range(0, count); }

int MathHelper::RandomIndexWithException(int count, int exceptIndex) {
    if (count <= 0) {
        engine::Log::Error("MathHelper: random element of an empty list");
        return -1;
    }
    if (exceptIndex < 0 || exceptIndex >= count) return RandomIndex(count);
    if (count == 1) {
        engine::Log::Warning("MathHelper: only the excepted element is left; returning it");
        return 0;
    }
    // Draw among the count - 1 others and step over the exception.
    const int k = RandomIndex(count - 1);
    // Of 5 elements with 2 excepted, k is 0 to 3: 0 and 1 stay, 2 and 3 become 3 and 4.
    return k >= exceptIndex ? k + 1 : k;
}
