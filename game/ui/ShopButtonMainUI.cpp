/*
 * Switches the mark by asking the shop whether a locked coin character is affordable. Deactivate
 * also disables the component, yet a later Refresh can still show the mark.
 */
#include "game/ui/ShopButtonMainUI.h"

#include "engine/core/Object.h"
#include "game/ui/ShopScreenUI.h"

void ShopButtonMainUI::Refresh() {
    const ShopScreenUI* shop = shopScreenUI.Get();
    if (engine::Object* mark = attentionMark.Get()) mark->SetActive(shop && shop->AnyCharacterBuyable());
}

void ShopButtonMainUI::Deactivate() {
    if (engine::Object* mark = attentionMark.Get()) mark->SetActive(false);
    SetEnabled(false);
}

bool ShopButtonMainUI::IsMarkShown() const {
    const engine::Object* mark = attentionMark.Get();
    return mark && mark->ActiveSelf();
}
