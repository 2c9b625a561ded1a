#pragma once
// The rewarded placements. Stand-in: no advertisement is ever loaded, and the end-of-level and
// replay placements hand over to the next attempt at once; the placements are not yet built.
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
    // The break after a passed level / a restart; both end in GameCore::ResetGame.
    void ShowGameOverNextAd();
    void ShowGameOverReplayAd();

    // --- stand-in state (tests may set the two loaded flags) ---
    bool lastChanceLoaded = false;
    bool bossFightLoaded = false;
    int nextAdsShown = 0;
    int replayAdsShown = 0;

private:
    void ContinueToNextAttempt();
    bool initialized_ = false;
};
