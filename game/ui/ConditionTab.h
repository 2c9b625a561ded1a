#pragma once
// The shop's condition panel: the goal's word, "reached/needed" and its progress bar.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class ShopUnlockStripe;

class ConditionTab : public engine::Component {
public:
    engine::Ref<engine::Text> firstCondition, secondCondition;
    engine::Ref<ShopUnlockStripe> shopUnlockStripe;

    // Sets the two texts and the bar's fill (progress may exceed 1: the bar shows it full).
    void SetConditions(const std::string& first, const std::string& second, float progress);
};
