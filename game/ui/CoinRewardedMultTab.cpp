/*
 * Picks which of two claim controls is visible and passes their presses to GameCore as rewarded
 * video requests. ChooseClaim also fills the refs the press handlers use; without a GameCore a
 * press does nothing.
 */
#include "game/ui/CoinRewardedMultTab.h"

#include "engine/core/Object.h"
#include "game/ads/AdManager.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"

void CoinRewardedMultTab::ChooseClaim() {
    GameManager* gm = GameManager::instance();
    if (gm) {
        if (!gameData) gameData = gm->gameData;
        if (!gameCore) gameCore = gm->gameCore;
    }
    const AdManager* ads = gm ? gm->adManager.Get() : nullptr;
    // Each missing piece makes this false, so the double claim is the fallback.
    const bool quad = gameData && gameData->ShowX4MultButton() && ads && ads->IsMoneyX4RVLoaded();
    if (engine::Object* x4 = claimX4.Get()) x4->SetActive(quad);
    if (engine::Object* x2 = claimX2.Get()) x2->SetActive(!quad);
}

void CoinRewardedMultTab::ClaimX4ButtonPressed() {
    if (GameCore* core = gameCore.Get()) core->ShowRewardedVideoClaimX4();
}

void CoinRewardedMultTab::ClaimX2ButtonPressed() {
    if (GameCore* core = gameCore.Get()) core->ShowRewardedVideoClaimX2();
}
