#pragma once
// The name under the model on the shop's stand: a front text over a dark copy, both popping in
// when the name changes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class PopUpAnimation;

class ShopCharacterName : public engine::Component {
public:
    engine::Ref<engine::Text> nameText, nameTextBlack;
    engine::Ref<PopUpAnimation> namePopUp, namePopUpBlack;

    // Sets both texts and plays both pops.
    void SetName(const std::string& name);
    std::string Name() const;
};
