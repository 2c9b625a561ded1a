/*
 * Drives a progress bar through its image's fill, held between 0 and 1; without an image it reads
 * 0.
 */
#include "game/ui/ShopUnlockStripe.h"

#include <algorithm>

#include "engine/ui/Image.h"

void ShopUnlockStripe::SetProgress(float progress) {
    if (engine::Image* fill = progressStripe.Get()) fill->fillAmount = std::clamp(progress, 0.0f, 1.0f);
}

float ShopUnlockStripe::Progress() const {
    const engine::Image* fill = progressStripe.Get();
    return fill ? fill->fillAmount : 0.0f;
}
