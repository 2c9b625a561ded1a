#pragma once
// A coin button's price label: the price in decimal, white while the player can pay it, red while
// the balance is short.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Text;
}

class ShopMoneyPrice : public engine::Component {
public:
    int skinPrice = 0;
    engine::Ref<engine::Text> priceText;
    engine::Vector4 enoughMoney{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Vector4 notEnoughMoney{1.0f, 0.0f, 0.0f, 1.0f};

    // Shows price against the balance money.
    void SetPrice(int price, int money);
};
