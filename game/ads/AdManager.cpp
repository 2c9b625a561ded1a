/*
 * Sends rewarded ad requests down one path and brings each answer back to the game system that
 * offered the ad. A Show method hands its placement to ShowRewardedAd, which stores it in
 * m_lastRVLocation and asks for the ad; the callback reaches OnRewardedEnd, and GiveReward or
 * AdSkipped then picks the action by that stored placement. One request is tracked at a time, so a
 * second request made before the first answer would change what that answer does. Initialize
 * copies its references from GameManager once, so GameManager must already hold them.
 */
#include "game/ads/AdManager.h"

#include "engine/platform/Log.h"
#include "game/characters/ChallengesManager.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/world/PowerUpsManager.h"
#include "game/kit/QuilloKit.h"
#include "game/kit/QuilloKitConfig.h"
#include "game/ui/GameUI.h"
#include "game/ui/ShopScreenUI.h"
#include "game/ui/MainUI.h"

using QuilloKitSpace::QuilloKit;
using QuilloKitSpace::QuilloKitConfig;

AdManager* AdManager::instance = nullptr;

void AdManager::Initialize() {
    // The first manager keeps the static pointer; a later one still fills its own references
    // below.
    if (instance == nullptr) instance = this;
    initialized_ = true;
    GameManager* gm = GameManager::instance();
    // Without a GameManager the component still counts as initialized, but its references stay
    // empty, which is why the methods below test them before use.
    if (!gm) return;
    gameData = gm->gameData;
    gameCore = gm->gameCore;
    gameUI = gm->gameUI;
    if (GameData* data = gameData.Get()) {
        // These lambdas are stored in GameData and may be called after this manager is gone; the
        // Ref then tests false, and so does the answer.
        const engine::Ref<AdManager> self(this);
        data->isBossFightRVLoaded = [self] { return self && self->IsBossFightRVLoaded(); };
        data->isAdvertisementOnScreen = [self] { return self && self->AdShown(); };
    }
}

void AdManager::OnDestroy() {
    // Only the registered manager clears the pointer, so destroying a duplicate leaves the first
    // one reachable.
    if (instance == this) instance = nullptr;
}

// --- the on-screen flag ---

void AdManager::HandleAdStartedShow() { m_adShown = true; }
// Runs when the ad is over, with or without a reward (see OnRewardedEnd), so it lowers the flag.
void AdManager::HandleAdShown(const std::string& /*placement*/) { m_adShown = false; }
void AdManager::HandleAdFailedShow() { m_adShown = false; }

// --- showing ---

void AdManager::ShowBossFightRV() {
    // The tab goes before the request because the answer may arrive inside ShowRewardedAd.
    if (GameUI* ui = gameUI.Get())
        if (MainUI* main = ui->GetMainUI()) main->DeactivateTab();
    ShowRewardedAd(QuilloKitConfig::Rew_bossFightPlacement);
}

void AdManager::ShowSkinUnlockRV() { ShowRewardedAd(QuilloKitConfig::Rew_skinUnlockPlacement); }
void AdManager::ShowSkinUnlockInMenuRV() { ShowRewardedAd(QuilloKitConfig::Rew_skinUnlockInMenuPlacement); }
void AdManager::ShowLastChanceRV() { ShowRewardedAd(QuilloKitConfig::Rew_oneLastChancePlacement); }
void AdManager::ShowMoneyRV() { ShowRewardedAd(QuilloKitConfig::Rew_bonusMoneyPlacement); }
void AdManager::ShowMoneyX2RV() { ShowRewardedAd(QuilloKitConfig::Rew_bonusMoneyX2Placement); }
void AdManager::ShowMoneyX4RV() { ShowRewardedAd(QuilloKitConfig::Rew_bonusMoneyX4Placement); }
void AdManager::ShowBridgePowerUpRV() { ShowRewardedAd(QuilloKitConfig::Rew_bridgePowerUpPlacement); }

// Shared by GiveReward (true) and AdSkipped (false). Without a PowerUpsManager neither answer
// changes anything, BoyCanMove included.
void AdManager::BridgePowerUpRVEnded(bool granted) {
    GameManager* gm = GameManager::instance();
    PowerUpsManager* powerUps = gm ? gm->powerUpsManager.Get() : nullptr;
    if (!powerUps) return;
    if (granted) {
        powerUps->PickUpCurrentPowerUp();
        if (GameData* data = Data()) data->BoyCanMove = true;
    } else {
        powerUps->RemovePowerUp();
    }
}

void AdManager::ShowRewardedAd(const std::string& adLocation) {
    // Stored before the request, since an immediate answer reads it in OnRewardedEnd.
    m_lastRVLocation = adLocation;
    shownPlacements.push_back(adLocation);
    // Set before the kit is asked, so the sound reads as off for the whole ad; cleared by the
    // answer, which may come at once.
    HandleAdStartedShow();
    const engine::Ref<AdManager> self(this);
    auto onEnd = [self](bool success) {
        // The scene may have been rebuilt while the ad was up: then nobody is left to reward.
        if (AdManager* ads = self.Get()) ads->OnRewardedEnd(success);
    };
    if (showRewarded)
        showRewarded(adLocation, onEnd);
    else
        QuilloKit::ShowRewarded(adLocation, onEnd);
}

void AdManager::OnRewardedEnd(bool success) {
    // The flag drops before the reward or skip runs, so whatever those calls trigger already sees
    // no ad on screen.
    HandleAdShown(m_lastRVLocation);
    if (success)
        GiveReward();
    else
        AdSkipped();
}

void AdManager::GiveReward() {
    // A reference, not a copy: a request started by one of the calls below changes p too. That
    // does no harm as long as no branch reads p after acting.
    const std::string& p = m_lastRVLocation;
    GameCore* core = gameCore.Get();
    GameData* data = Data();
    if (p == QuilloKitConfig::Rew_bossFightPlacement) {
        if (core) core->PlayButton();
    } else if (p == QuilloKitConfig::Rew_skinUnlockPlacement) {
        if (core) core->RewardedCharacterUnlockWatchedTrue();
    } else if (p == QuilloKitConfig::Rew_oneLastChancePlacement) {
        if (core) core->ResurrectBoy();
        // Tested apart from core, so the continue is recorded even when gameCore is gone. The flag
        // is set before the challenge check runs.
        if (data) {
            data->continueUsed = true;
            if (ChallengesManager* challenges = data->challengesManager.Get()) challenges->CheckContinue3Times();
        }
    } else if (p == QuilloKitConfig::Rew_bridgePowerUpPlacement) {
        BridgePowerUpRVEnded(true);
    } else if (p == QuilloKitConfig::Rew_bonusMoneyPlacement) {
        if (GameUI* ui = gameUI.Get())
            if (ShopScreenUI* shop = ui->ShopScreenUI()) shop->RewardedGetCoinsWatched(true);
    } else if (p == QuilloKitConfig::Rew_bonusMoneyX2Placement) {
        if (core) core->RewardedClaimX2WatchedTrue();
    } else if (p == QuilloKitConfig::Rew_bonusMoneyX4Placement) {
        if (core) core->RewardedClaimX4WatchedTrue();
    }
    // "rew_unlock_cosmetic_menu" and any other placement: nothing.
}

void AdManager::AdSkipped() {
    const std::string& p = m_lastRVLocation;
    if (p == QuilloKitConfig::Rew_bossFightPlacement) {
        if (GameUI* ui = gameUI.Get()) ui->HideMainScreen();
        // The first argument is a fixed false, while ResetToMainScreen passes
        // IsDragonLevelAvailable(), so a declined boss ad restarts without asking for that level.
        if (GameCore* core = gameCore.Get()) core->ResetGame(false, true, false);
    } else if (p == QuilloKitConfig::Rew_bridgePowerUpPlacement) {
        BridgePowerUpRVEnded(false);
    } else if (p == QuilloKitConfig::Rew_bonusMoneyPlacement) {
        if (GameUI* ui = gameUI.Get())
            if (ShopScreenUI* shop = ui->ShopScreenUI()) shop->RewardedGetCoinsWatched(false);
    }
    // The revive, the multipliers and the character unlock leave their screens as they are.
}

void AdManager::NoAdsToPlayHandler() {
    // Nothing plays, so nothing is on screen: the sound comes back with the offer.
    HandleAdFailedShow();
    // Other placements need only the flag cleared; the power-up offer alone is put up again.
    if (m_lastRVLocation != QuilloKitConfig::Rew_bridgePowerUpPlacement) return;
    GameManager* gm = GameManager::instance();
    PowerUpsManager* powerUps = gm ? gm->powerUpsManager.Get() : nullptr;
    if (!powerUps) return;
    // The offer went meanwhile (its level was left): nothing to offer again, so the batter only
    // gets his control back rather than an empty panel.
    if (!powerUps->currentBridgePowerUp) {
        powerUps->RemovePowerUp();
        return;
    }
    // The offer still stands, so it is resumed, unlike a declined ad, which removes the power-up.
    powerUps->ResumePowerUpAd();
}

// --- break points ---

void AdManager::ResetToMainScreen() {
    GameData* data = Data();
    // Both are needed, as data supplies the first argument. If either is missing the reset is
    // skipped, but the callers still show the rating prompt.
    if (GameCore* core = gameCore.Get(); core && data) core->ResetGame(data->IsDragonLevelAvailable(), true, false);
}

void AdManager::ShowGameOverNextAd() {
    // Counted before the reset, so the tally grows even when there is nothing to reset.
    ++nextAdsShown;
    ResetToMainScreen();
    QuilloKit::ShowRatePopup();
}

void AdManager::ShowGameOverReplayAd() {
    ++replayAdsShown;
    ResetToMainScreen();
    QuilloKit::ShowRatePopup();
}

void AdManager::ShowEndStageAd(const std::function<void()>& callBack) {
    // Runs before this method returns. The test matters because calling an empty std::function
    // throws.
    if (callBack) callBack();
}

// The same reset and prompt as the two methods above, without touching their counters.
void AdManager::OnIntersitialAdClosedWithRating() {
    ResetToMainScreen();
    QuilloKit::ShowRatePopup();
}
