/*
 * Writes the base amount, then shows the bonus bar only for a positive bonus; otherwise the old
 * bonus text stays, hidden with the bar.
 */
#include "game/ui/CollectedCoins.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

void CollectedCoins::UpdateCoins(int base, int bonus) {
    if (engine::Text* t = coinsText.Get()) t->text = std::to_string(base);
    engine::Object* bar = bonusBar.Get();
    if (bonus <= 0) {
        if (bar) bar->SetActive(false);
        return;
    }
    if (bar) bar->SetActive(true);
    if (engine::Text* t = bonusCoinsText.Get()) t->text = "+" + std::to_string(bonus);
}
