#include "game/ads/AdManager.h"

#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/world/PowerUpsManager.h"

void AdManager::Initialize() {
    initialized_ = true;
    if (GameManager* gm = GameManager::instance())
        if (GameData* data = gm->GetGameData()) data->isBossFightRVLoaded = [this] { return IsBossFightRVLoaded(); };
}

void AdManager::ShowGameOverNextAd() {
    // not yet built: the end-of-level advertisement break.
    ++nextAdsShown;
    ContinueToNextAttempt();
}

void AdManager::ShowGameOverReplayAd() {
    // not yet built: the replay advertisement break.
    ++replayAdsShown;
    ContinueToNextAttempt();
}

void AdManager::ShowLastChanceRV() {
    // not yet built: the rewarded placements; no ad can be shown, so the request ends skipped.
    shownPlacements.push_back("rew_one_last_chance");
}

void AdManager::ShowMoneyX2RV() { shownPlacements.push_back("rew_double_earnings"); }

void AdManager::ShowMoneyX4RV() { shownPlacements.push_back("rew_quadruple_earnings"); }

void AdManager::ContinueToNextAttempt() {
    GameManager* gm = GameManager::instance();
    GameData* data = gm ? gm->GetGameData() : nullptr;
    GameCore* core = gm ? gm->GetGameCore() : nullptr;
    if (data && core) core->ResetGame(data->IsDragonLevelAvailable(), true, false);
}

void AdManager::ShowBridgePowerUpRV() {
    shownPlacements.push_back("rew_powerup_reward_ad");
    // not yet built: the rewarded advertisement; no ad can be shown, so the request ends skipped.
    if (answerBridgePowerUpAtOnce) BridgePowerUpRVEnded(false);
}

void AdManager::BridgePowerUpRVEnded(bool granted) {
    GameManager* gm = GameManager::instance();
    PowerUpsManager* powerUps = gm ? gm->powerUpsManager.Get() : nullptr;
    if (!powerUps) return;
    if (granted) {
        powerUps->PickUpCurrentPowerUp();
        if (GameData* data = gm->GetGameData()) data->BoyCanMove = true;
    } else {
        powerUps->RemovePowerUp();
    }
}
