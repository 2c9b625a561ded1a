// GameCore: the rewards the screens offer - the revive and the coin multipliers - and the
// unlock-for-ad check of the level-passed screen.
#include <cmath>

#include "game/ads/AdManager.h"
#include "game/audio/AudioManager.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/ui/GameUI.h"

namespace {

AdManager* TheAds() {
    GameManager* gm = GameManager::instance();
    return gm ? gm->adManager.Get() : nullptr;
}

}  // namespace

void GameCore::ShowRewardedVideoResurrect() {
    if (AudioManager* audio = gameData->audioManager.Get()) audio->PlayTap();
    if (AdManager* ads = TheAds()) ads->ShowLastChanceRV();
}

void GameCore::ShowRewardedVideoClaimX2() {
    if (AudioManager* audio = gameData->audioManager.Get()) audio->PlayTap();
    if (AdManager* ads = TheAds()) ads->ShowMoneyX2RV();
}

void GameCore::ShowRewardedVideoClaimX4() {
    if (AudioManager* audio = gameData->audioManager.Get()) audio->PlayTap();
    if (AdManager* ads = TheAds()) ads->ShowMoneyX4RV();
}

namespace {

// amount = ceil(m x c x k); the plain coins ceil(m x c) were credited already.
void ClaimMultiplied(GameData& data, GameUI* ui, int k) {
    const float m = data.CoinBonusModifier();
    const float c = static_cast<float>(data.CollectedCoinsOnCurrentLevel);
    const int amount = static_cast<int>(std::ceil(m * c * static_cast<float>(k)));
    data.SetMoney(data.Money() + amount - static_cast<int>(std::ceil(m * c)));
    // not yet built: ChallengesManager.CheckCollect5000Coins.
    if (ui) {
        ui->UpdateMoneyPopUp();
        ui->UpdateCollectedCoins(amount);
        ui->RewardedMultWatched();
    }
}

}  // namespace

void GameCore::RewardedClaimX2WatchedTrue() { ClaimMultiplied(*gameData, gameUI.Get(), 2); }
void GameCore::RewardedClaimX4WatchedTrue() { ClaimMultiplied(*gameData, gameUI.Get(), 4); }

bool GameCore::IsSkinForAdAvailable() const {
    return gameData && gameData->skinsForAdsEnabled && !gameData->CharactersAvailableToUnlockForADS().empty();
}

void GameCore::CheckForUnlockCharacterForAd() {
    if (!gameData->CharactersAvailableToUnlockForADS().empty()) TryActivateUnlockCharacterForAdTab();
}

void GameCore::TryActivateUnlockCharacterForAdTab() {
    if (!CalculateIfShouldShowUnlockSkinForAdScreen()) return;
    if (gameUI) gameUI->ShowUnlockCharacterForAdsOffer();
    gameData->RewardedCharacterChance = true;
}

bool GameCore::CalculateIfShouldShowUnlockSkinForAdScreen() const {
    return gameData && gameData->CurrentSkinForAdProgress() >= 1.0f;
}
