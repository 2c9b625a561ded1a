#pragma once
// The game's single entry point to rewarded video ads. Each place where the player may watch an ad
// for a reward is a named placement: AdManager asks the service kit to show an ad for it,
// remembers which placement it asked for, and when the kit answers (exactly once) it calls the game
// operation that grants the reward, or the one that handles a declined or failed ad. It also holds
// the break points at the end of a level and of a stage, and the flag that an ad is on screen
// (the sound setting reads as off while it is set).
//
// The game never asks whether an ad is really loaded: every loaded query answers true, so reward
// offers are always made, and an offer accepted while no ad can be shown ends as a skipped ad.
// Tests set the answers below to drive the screens' other paths.
#include "engine/core/RecentList.h"
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameCore;
class GameData;
class GameUI;

class AdManager : public engine::Component {
public:
    // The manager, set by the first Initialize.
    static AdManager* instance;

    // Takes its references from GameManager at the wiring of the game scene.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    // --- the on-screen flag ---
    bool AdShown() const { return m_adShown; }
    void HandleAdStartedShow();
    void HandleAdShown(const std::string& placement);
    void HandleAdFailedShow();

    // --- loaded queries (each answers its field below: true unless a test says otherwise) ---
    bool IsSkinUnlockRVLoaded() const { return skinUnlockLoaded; }
    bool IsLastChanceRVLoaded() const { return lastChanceLoaded; }
    bool IsBridgePowerUpRVLoaded() const { return bridgePowerUpLoaded; }
    bool IsMoneyX2RVLoaded() const { return moneyX2Loaded; }
    bool IsMoneyX4RVLoaded() const { return moneyX4Loaded; }
    bool IsMoneyRVLoaded() const { return moneyLoaded; }
    bool IsBossFightRVLoaded() const { return bossFightLoaded; }

    // --- the placements' show operations ---
    // Hides the main screen's tab, then the boss-reward ad (the dragon level).
    void ShowBossFightRV();
    void ShowSkinUnlockRV();
    void ShowSkinUnlockInMenuRV();
    void ShowLastChanceRV();
    void ShowMoneyRV();
    void ShowMoneyX2RV();
    void ShowMoneyX4RV();
    // The bridge power-up offer's advertisement.
    void ShowBridgePowerUpRV();
    // Its placement's answer: granted, the power-up is taken and the batter moves again; skipped
    // or failed, the power-up is removed.
    void BridgePowerUpRVEnded(bool granted);
    // Records the placement, marks an ad on screen and asks the kit for the ad.
    void ShowRewardedAd(const std::string& adLocation);
    // The kit's answer: the reward when success is true, the skip otherwise.
    void OnRewardedEnd(bool success);
    // Dispatch on the placement of the last request (see AdManager.cpp); any other placement
    // ("" before the first request) does nothing.
    void GiveReward();
    void AdSkipped();
    // No ad could be played for the power-up offer: the offer comes back.
    void NoAdsToPlayHandler();

    // --- break points ---
    // Leaving the level-passed screen / restarting from the game-over screen: the next attempt
    // (ResetGame) and the store-rating prompt.
    void ShowGameOverNextAd();
    void ShowGameOverReplayAd();
    // Before the bridge to the next zone is built: calls callBack when one is given.
    void ShowEndStageAd(const std::function<void()>& callBack);
    void OnIntersitialAdClosedWithRating();

    const std::string& LastRVLocation() const { return m_lastRVLocation; }

    // --- loaded answers (tests may set them) ---
    bool skinUnlockLoaded = true;
    bool lastChanceLoaded = true;
    bool bridgePowerUpLoaded = true;
    bool moneyX2Loaded = true;
    bool moneyX4Loaded = true;
    bool moneyLoaded = true;
    bool bossFightLoaded = true;

    // How an ad is asked for: the kit's ShowRewarded unless a test puts its own here (it must
    // answer the callback exactly once).
    std::function<void(const std::string& placement, std::function<void(bool)> onEnd)> showRewarded;

    // --- what happened, for tests and the logs ---
    // Every placement asked for, in order.
    engine::RecentList<std::string> shownPlacements;
    int nextAdsShown = 0;
    int replayAdsShown = 0;

protected:
    void OnDestroy() override;

private:
    void ResetToMainScreen();
    GameData* Data() const { return gameData.Get(); }

    bool initialized_ = false;
    bool m_adShown = false;
    std::string m_lastRVLocation;
    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;
    engine::Ref<GameUI> gameUI;
};
