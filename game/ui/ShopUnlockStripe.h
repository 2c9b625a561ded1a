#pragma once
// The progress bar of a condition: its fill shows reached / needed (the fill itself stops at full).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

class ShopUnlockStripe : public engine::Component {
public:
    engine::Ref<engine::Image> progressStripe;

    void SetProgress(float progress);
    float Progress() const;
};
