/*
 * Passes two ready-made texts and a progress value to the panel's parts, skipping whichever part
 * is not set.
 */
#include "game/ui/ConditionTab.h"

#include "engine/ui/Text.h"
#include "game/ui/ShopUnlockStripe.h"

void ConditionTab::SetConditions(const std::string& first, const std::string& second, float progress) {
    if (engine::Text* t = firstCondition.Get()) t->text = first;
    if (engine::Text* t = secondCondition.Get()) t->text = second;
    if (ShopUnlockStripe* stripe = shopUnlockStripe.Get()) stripe->SetProgress(progress);
}
