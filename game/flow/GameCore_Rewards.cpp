// GameCore: the rewards the screens offer - the revive, the coin multipliers, the character
// unlocked for an ad - and the flag of a character unlocked by a challenge.
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "game/ads/AdManager.h"
#include "game/audio/AudioManager.h"
#include "game/balls/BallSpawner.h"
#include "game/batter/Boy.h"
#include "game/batter/GameCamera.h"
#include "game/batter/GameInput.h"
#include "game/characters/ChallengesManager.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/ui/GameUI.h"
#include "game/ui/ShopScreenUI.h"
#include "game/ui/MinimalScreen.h"
#include "game/world/Level.h"

namespace {

AdManager* TheAds() {
    GameManager* gm = GameManager::instance();
    return gm ? gm->adManager.Get() : nullptr;
}

}  // namespace

// --- the revive ---

void GameCore::ShowRewardedVideoResurrect() {
    if (AudioManager* audio = gameData->audioManager.Get()) audio->PlayTap();
    if (AdManager* ads = TheAds()) ads->ShowLastChanceRV();
}

void GameCore::ResurrectBoy() {
    gameData->SetUsedContinueTimes(gameData->UsedContinueTimes() + 1);
    if (gameUI) gameUI->Flash();
    Level* level = gameData->CurrentLevel.Get();
    float x = 0.0f;
    bool wasWalking = false;
    if (Boy* old = gameData->boy.Get()) {
        wasWalking = old->IsMovingToNextZone();
        engine::Object& boyObject = old->GetObject();
        x = boyObject.transform.Position().x;
        // Every character template keeps its batter under a root node of its own; a batter that
        // sits directly under the level (the bare stand-in) goes alone, never the level with it.
        engine::Object* root = boyObject.transform.Parent();
        if (root == nullptr || (level && root == &level->GetObject())) root = &boyObject;
        engine::Destroy(root);
    }
    if (level)
        level->SpawnNewBoy(x);
    else
        engine::Log::Error("ResurrectBoy without a level: no batter to bring back");
    gameData->boyIsPlaying = true;
    gameData->BoyCanMove = true;
    gameData->boyIsAlive = true;
    gameData->boyWasKilled = false;
    gameData->boyCurrentLifes = gameData->boyBasicLifes;
    if (gameInput) gameInput->ConnectController();
    if (Boy* boy = gameData->boy.Get()) boy->ResetMovement();
    if (gameCamera) {
        gameCamera->StartMoveAfterBoy();
        gameCamera->RessurrectRotation();
    }
    gameData->targetsReadyToShot = true;
    // A ball returned before the death may have cleared the zone while the batter lay dead: the
    // zone change then goes on with the fresh batter. He walks over the bridge that is already
    // down (the fallen one was on his way), or the bridge's arrival walks him; the walk's end
    // restarts the fire.
    const bool zoneChanging = gameData->BoyChangingStage && level && level->currentZone < level->finalZone;
    if (zoneChanging) {
        engine::Log::Info("ResurrectBoy: the zone was cleared during the continue offer; the zone change goes on");
        if (gameUI) gameUI->ShowInGameUI();
        if (wasWalking) MovePlayerToNextZone(level->CurrentPlayPos());
        return;
    }
    // The ordinary fire finds no target in a bonus zone: there the bonus ship's fire resumes.
    if (gameData->isBonusLevel)
        ResumeBonusLevel();
    else if (BallSpawner* spawner = gameData->ballSpawner.Get())
        spawner->StartBallSpawning();
    if (gameUI) gameUI->ShowInGameUI();
    // A ball returned before the death may have sunk the level's last target while the batter lay
    // dead: the level's end was refused then (he was not playing), and nothing is left to end it
    // now. It ends as it would have.
    if (level && level->currentZone >= level->finalZone) {
        engine::Log::Info("ResurrectBoy: the last zone was cleared during the continue offer; the level ends");
        LevelPassedCheck();
    }
}

void GameCore::RewardedReviveWatched(bool watched) {
    if (!watched) {
        RestartButton();
        return;
    }
    ResurrectBoy();
    gameData->continueUsed = true;
    if (ChallengesManager* challenges = gameData->challengesManager.Get()) challenges->CheckContinue3Times();
}

// --- coin multipliers ---

void GameCore::ShowRewardedVideoClaimX2() {
    if (AudioManager* audio = gameData->audioManager.Get()) audio->PlayTap();
    if (AdManager* ads = TheAds()) ads->ShowMoneyX2RV();
}

void GameCore::ShowRewardedVideoClaimX4() {
    if (AudioManager* audio = gameData->audioManager.Get()) audio->PlayTap();
    if (AdManager* ads = TheAds()) ads->ShowMoneyX4RV();
}

namespace {

// amount = ceil(m x c x k) is shown; the plain coins ceil(m x c) were credited during play, so the
// money grows by the difference.
void ClaimMultiplied(GameData& data, GameUI* ui, int k) {
    const double m = data.CoinBonusModifier();
    const double c = static_cast<double>(data.CollectedCoinsOnCurrentLevel);
    const int amount = static_cast<int>(std::ceil(m * c * static_cast<double>(k)));
    data.SetMoney(data.Money() + amount - static_cast<int>(std::ceil(m * c)));
    if (ChallengesManager* challenges = data.challengesManager.Get()) challenges->CheckCollect5000Coins();
    if (ui) {
        ui->UpdateMoneyPopUp();
        ui->UpdateCollectedCoins(amount);
        ui->RewardedMultWatched();
    }
}

}  // namespace

void GameCore::RewardedClaimX2WatchedTrue() { ClaimMultiplied(*gameData, gameUI.Get(), 2); }
void GameCore::RewardedClaimX4WatchedTrue() { ClaimMultiplied(*gameData, gameUI.Get(), 4); }

void GameCore::RewardedClaimX2Watched(bool watched) {
    if (watched)
        RewardedClaimX2WatchedTrue();
    else
        RewardedClaimX2WatchedFalse();
}

void GameCore::RewardedClaimX4Watched(bool watched) {
    if (watched)
        RewardedClaimX4WatchedTrue();
    else
        RewardedClaimX4WatchedFalse();
}

void GameCore::RewardedClaimX2WatchedFalse() {
    const int state = gameUI ? gameUI->UIState : 0;
    if (state == GameUI::GameOverUIState) RestartButton();
    if (state == GameUI::LevelPassedUIState) NextLevelButton();
}

void GameCore::RewardedClaimX4WatchedFalse() { RewardedClaimX2WatchedFalse(); }

// --- the character unlocked for an ad ---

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

void GameCore::CheckForUnlockCharacterForAdForced() {
    AdManager* ads = TheAds();
    if (gameData->CharactersAvailableToUnlockForADS().empty() || !ads || !ads->IsSkinUnlockRVLoaded()) return;
    if (gameUI) gameUI->ShowUnlockCharacterForAdsOffer();
    gameData->RewardedCharacterChance = true;
}

void GameCore::UnlockCharacterForADButtonPressed() {
    if (AudioManager* audio = gameData->audioManager.Get()) audio->PlayTap();
    gameData->SetCurrentSkinForAdProgress(0.0f);
    ShowRewardedVideoCharacterUnlock();
}

void GameCore::SkipUnlockCharacterForADButtonPressed() {
    if (AudioManager* audio = gameData->audioManager.Get()) audio->PlayTap();
    gameData->SetCurrentSkinForAdProgress(0.0f);
    if (gameUI)
        if (MinimalScreen* offer = gameUI->UnlockCharacterForAdsUI()) offer->DeactivateTab();
}

void GameCore::ShowRewardedVideoCharacterUnlock() {
    if (AudioManager* audio = gameData->audioManager.Get()) audio->PlayTap();
    if (AdManager* ads = TheAds()) ads->ShowSkinUnlockRV();
}

void GameCore::RewardedCharacterUnlockWatched(bool watched) {
    if (watched)
        RewardedCharacterUnlockWatchedTrue();
    else
        RewardedCharacterUnlockWatchedFalse();
}

void GameCore::RewardedCharacterUnlockWatchedTrue() {
    if (gameUI)
        if (MinimalScreen* offer = gameUI->UnlockCharacterForAdsUI()) offer->DeactivateTab();
    const int id = gameData->currentUnlockableCharacterID;
    gameData->SetSkinUnlocked(id, true);
    gameData->SetSkinIndex(id);
    if (gameUI) gameUI->ShowShopScreen();
    if (gameUI)
        if (ShopScreenUI* shop = gameUI->ShopScreenUI()) shop->PickUnlockedCharacter(id);
}

void GameCore::RewardedCharacterUnlockWatchedFalse() {
    if (gameUI)
        if (MinimalScreen* offer = gameUI->UnlockCharacterForAdsUI()) offer->DeactivateTab();
}

// --- a character unlocked by a challenge ---

void GameCore::NewSkinUnlocked(int index) {
    newSkinsAnnounced.push_back(index);
    if (AudioManager* audio = gameData->audioManager.Get()) audio->PlayBuyItem();
    gameData->NewSkinUnlockedFlag = true;
    gameData->NewSkinUnlockedIndex = index;
    if (gameUI) gameUI->NewSkinUnlockedFlag(index);
}

void GameCore::NewSkinUnlockedChallengeCheck() {
    // On a level of skinUnlockOnLevel the unlocked-character screen follows, and the flag waits for it.
    if (!gameData->PassThisLevelUnlockScreen()) gameData->NewSkinUnlockedFlag = false;
}
