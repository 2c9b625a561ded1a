/*
 * Stores the price and colours its text; a balance equal to the price is enough.
 */
#include "game/ui/ShopMoneyPrice.h"

#include <string>

#include "engine/ui/Text.h"

void ShopMoneyPrice::SetPrice(int price, int money) {
    skinPrice = price;
    if (engine::Text* t = priceText.Get()) {
        t->text = std::to_string(price);
        t->color = money < price ? notEnoughMoney : enoughMoney;
    }
}
