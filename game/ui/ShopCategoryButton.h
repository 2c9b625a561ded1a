#pragma once
// A tab of the shop's category row: its plate takes pickedColor while its category is shown.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ShopScreenUI;

class ShopCategoryButton : public engine::Component {
public:
    engine::Ref<engine::Image> backPickedMark;
    engine::Ref<engine::Text> label;
    engine::Vector4 pickedColor{1.0f};
    engine::Vector4 defaultColor{1.0f};
    int categoryIndex = 0;
    engine::Ref<ShopScreenUI> shopScreenUI;

    // The control's action: the tap sound, then the shop shows this tab's category.
    void PickCategory();
    void SetPicked(bool picked);
    bool IsPicked() const { return picked_; }

private:
    bool picked_ = false;
};
