/*
 * Writes collected coins times mult to the label, so 25 coins at 4 give "100", and 0 without
 * GameData.
 */
#include "game/ui/CoinRewardedMultButton.h"

#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"

void CoinRewardedMultButton::Refresh() {
    if (!gameData)
        if (GameManager* gm = GameManager::instance()) gameData = gm->gameData;
    const GameData* data = gameData.Get();
    if (engine::Text* t = coinText.Get()) t->text = std::to_string((data ? data->CollectedCoinsOnCurrentLevel : 0) * mult);
}
