#pragma once
// The rewarded placements. Stand-in: no advertisement is ever loaded, and the end-of-level and
// replay placements hand over to the next attempt at once; the placements are not yet built.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class AdManager : public engine::Component {
public:
    // Takes its references at the wiring of the game scene.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    // Whether the revive advertisement is ready (the continue offer needs it).
    bool IsLastChanceRVLoaded() const { return lastChanceLoaded; }
    // Whether the boss-reward advertisement is ready (the dragon offer needs it).
    bool IsBossFightRVLoaded() const { return bossFightLoaded; }
    // Whether the double / quadruple earnings and the character-unlock ads are ready.
    bool IsMoneyX2RVLoaded() const { return moneyX2Loaded; }
    bool IsMoneyX4RVLoaded() const { return moneyX4Loaded; }
    bool IsSkinUnlockRVLoaded() const { return skinUnlockLoaded; }
    // The rewarded placements the screens ask for ("rew_one_last_chance", "rew_double_earnings",
    // "rew_quadruple_earnings"): with no ad to show each ends as a skipped ad, whose handling
    // leaves those screens as they are. The placement is kept in shownPlacements.
    void ShowLastChanceRV();
    void ShowMoneyX2RV();
    void ShowMoneyX4RV();
    // The bridge power-up offer's advertisement ("rew_powerup_reward_ad"). Granted: the power-up
    // is taken and the batter moves again; skipped or failed: the power-up is removed.
    bool IsBridgePowerUpRVLoaded() const { return true; }
    void ShowBridgePowerUpRV();
    void BridgePowerUpRVEnded(bool granted);
    // Stand-in: with no ad to show the request is answered as skipped at once; tests turn this
    // off to answer it themselves through BridgePowerUpRVEnded.
    bool answerBridgePowerUpAtOnce = true;
    // The break after a passed level / a restart; both end in GameCore::ResetGame.
    void ShowGameOverNextAd();
    void ShowGameOverReplayAd();

    // --- stand-in state (tests may set the two loaded flags) ---
    bool lastChanceLoaded = false;
    bool bossFightLoaded = false;
    bool moneyX2Loaded = false;
    bool moneyX4Loaded = false;
    bool skinUnlockLoaded = false;
    std::vector<std::string> shownPlacements;
    int nextAdsShown = 0;
    int replayAdsShown = 0;

private:
    void ContinueToNextAttempt();
    bool initialized_ = false;
};
