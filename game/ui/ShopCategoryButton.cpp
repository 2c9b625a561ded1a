/*
 * Passes a tab press to the shop by category index and recolours the tab when told to.
 * PickCategory leaves its own colours alone: the shop first clears all tabs, then marks the shown
 * one through SetPicked.
 */
#include "game/ui/ShopCategoryButton.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/ShopScreenUI.h"

void ShopCategoryButton::PickCategory() {
    GameManager* gm = GameManager::instance();
    if (AudioManager* audio = gm ? gm->audioManager.Get() : nullptr) audio->PlayTap();
    if (ShopScreenUI* shop = shopScreenUI.Get()) shop->PickCategory(categoryIndex);
}

void ShopCategoryButton::SetPicked(bool picked) {
    picked_ = picked;
    if (engine::Image* plate = backPickedMark.Get()) plate->color = picked ? pickedColor : defaultColor;
    if (engine::Text* t = label.Get()) t->color = picked ? ScreenParts::Cream() : ScreenParts::Ink();
}
