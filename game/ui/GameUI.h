#pragma once
// The screen controller: owns every screen, bar and overlay of the game scene and switches whole
// sets of them at the moments the game flow names (main screen, in-game layer, level passed,
// continue offer, game over), in a fixed order of hides and shows. It records which full screen
// is up (UIState), which the rewarded coin multipliers read.
#include "engine/core/RecentList.h"
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

class BestScoreUI;
class BonusLevelBarUI;
class BonusLevelProgress;
class BossFightBarUI;
class BossFightOnboardingUI;
class CounterHitExplainControlUI;
class FlashUI;
class GameCore;
class DebugConsole;
class GameData;
class FeverUI;
class GameOverUI;
class LevelPassedUI;
class LevelProgressUI;
class MainUI;
class NextCharacterBarUI;
class UnlockCharacterForAdsUI;
class UnlockedCharacterScreenUI;
class MoneyUI;
class NewSkinUnlockedUI;
class OnBoardingBar;
class OnBoardingUI;
class PerfectScoringUI;
class ScoreUI;
class SettingsUI;
class ShopScreenUI;

class GameUI : public engine::Component {
public:
    static constexpr int MainUIState = 1;
    static constexpr int GameOverUIState = 2;
    static constexpr int LevelPassedUIState = 3;

    // Which full screen is up: 0 before the first, then one of the three constants above. Showing
    // the in-game layer or the continue offer leaves it as it is.
    int UIState = 0;

    // --- wiring ---
    // Builds the later screens' minimal forms and the settings button under the canvas (scene build).
    void BuildInterface(engine::Object& canvas);
    // Builds the in-play bars it holds (the fever bar) under the canvas, before the full screens so
    // those draw over them (scene build).
    void BuildOverlays(engine::Object& canvas);
    // Takes the tuning record, the controller and the screens from GameManager; shows the debug
    // console object only when DEBUG_menuEnabled.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    // --- full screens (the flow's moments) ---
    // The main screen before an attempt; dragonLevel shows the dragon offer.
    void ShowMainScreen(bool dragonLevel, bool updateSettings);
    void HideMainScreen();
    // The in-game layer while an attempt runs.
    void ShowInGameUI();
    void ShowLevelPassed();
    // The continue offer after a death.
    void ShowContinue();
    void ShowGameOver();

    // --- forwards ---
    // Only while the level-passed screen is up: its coin row shows amount.
    void UpdateCollectedCoins(int amount);
    // Only while the level-passed screen is up: hide the multiplier offer, fly the coins.
    void RewardedMultWatched();
    // The coin counter pops with the new amount.
    void UpdateMoneyPopUp();
    // A full-screen flash.
    void Flash();
    void NewRecord();
    // The new-character flag shows character index.
    void NewSkinUnlockedFlag(int index);
    void ShowNextSkinWinsBar();
    // The unlocked-character screen for the current unlocked character, or for index.
    void ShowUnlockedCharacterTab();
    void ShowUnlockedCharacterTab(int index);
    // The same after 0.5 s of game time (a pending call is replaced).
    void ShowUnlockedCharacterDelayed();
    void ShowUnlockedCharacterDelayed(int index);
    void DeactivateLevelPassed();
    void HideFireWorks();
    void HideOnBoardingScreen();
    // The shop (ShopButtonPressed); the main screen is hidden by the caller.
    void ShowShopScreen();
    // The unlock-for-ad offer (GameCore's unlock check).
    void ShowUnlockCharacterForAdsOffer();

    // --- bars the flow drives directly ---
    void ShowOnBoardingBar(float progress);
    void HideOnBoardingBar();
    // The bonus timer bar, shown at 0 / hidden; its fill follows the bonus time.
    void ShowBonusLevelBar();
    void HideBonusLevelBar();
    void UpdateBonusLevelBar(float progress);
    // The boss's health bar: shown (a new fight, unwon), refreshed after a hit, emptied at the win.
    void ShowBossFightBar();
    void UpdateBossFightBar();
    void BossFightPassed();
    bool IsBossFightPassed() const;
    void HideBossFightBar();
    void ShowFeverBar();
    void HideFeverBar();
    bool IsFeverBarShown() const;
    // A bar is up at the top (the level bar, the boss's health bar or the bonus timer bar): the
    // row of the gear and the coin counter sits under it.
    bool IsTopBarShown() const;
    // The hint that tells the player to hide from an enraged boss.
    void ShowBossHideHint();
    // The hint that tells the player to strike back at a calmed boss.
    void ShowBossAttackHint();
    // The boss hints of the first boss level: shown with both texts hidden / taken away.
    void ShowBossHints();
    void HideBossHints();

    // --- the debug console's switch (GameUI_Debug.cpp) ---
    // Hides the in-game interface: score, main screen, level-passed and game-over screens, the
    // perfect-scoring layer, next-character bar, unlocked-character screen, settings, level bar,
    // shop and the debug console's object itself.
    void DEBUG_HideInGameUI();

    // --- settings panel ---
    void UpdateButtons();
    void UpdateSoundButton();
    void UpdateVibrationButton();
    void HideSettings();
    void ToggleSettings();
    bool IsSettingsOpened() const;
    bool IsSettingsButtonShown() const;
    // The feedback control: GameManager.OpenEmail only logs "trying to open email".
    void OnFeedbackButtonClicked();

    // --- accessors ---
    LevelProgressUI* GetLevelProgressUI() const;
    ::OnBoardingBar* OnBoardingBar() const { return onBoardingBar.Get(); }
    ::BonusLevelProgress* BonusLevelProgress() const { return bonusLevelProgress.Get(); }
    ::BonusLevelBarUI* BonusLevelBarUI() const { return bonusLevelBarUI.Get(); }
    // The counter hit's explanation overlay (built with the interface).
    ::CounterHitExplainControlUI* CounterHitExplainControlUI() const { return counterHitExplainControlUI.Get(); }
    ::FeverUI* FeverUI() const;
    ScoreUI* GetScoreUI() const;
    PerfectScoringUI* GetPerfectScoringUI() const;
    ::ShopScreenUI* ShopScreenUI() const { return shopScreenUI.Get(); }
    ::NewSkinUnlockedUI* NewSkinUnlockedUI() const { return newSkinUnlockedUI.Get(); }
    ::BossFightBarUI* BossFightBarUI() const { return bossFightBarUI.Get(); }
    ::UnlockCharacterForAdsUI* UnlockCharacterForAdsUI() const { return unlockCharacterForAdsUI.Get(); }
    ::BossFightOnboardingUI* BossFightOnboardingUI() const { return bossFightOnboardingUI.Get(); }
    DebugConsole* DebugConsoleUI() const { return debugConsoleUI.Get(); }
    MainUI* GetMainUI() const;
    MoneyUI* GetMoneyUI() const;

    // --- the later screens in their minimal form (BuildInterface creates them) ---
    // The onboarding level's bar and its hint.
    engine::Ref<::OnBoardingBar> onBoardingBar;
    engine::Ref<OnBoardingUI> onBoardingUI;
    // The shop and the new-character flag (built in full).
    engine::Ref<::ShopScreenUI> shopScreenUI;
    engine::Ref<::NewSkinUnlockedUI> newSkinUnlockedUI;
    // The unlock-for-ad offer, the unlocked-character screen and the next-character bar.
    engine::Ref<::UnlockCharacterForAdsUI> unlockCharacterForAdsUI;
    engine::Ref<::UnlockedCharacterScreenUI> unlockedCharacterScreenUI;
    engine::Ref<::NextCharacterBarUI> nextCharacterBarUI;
    engine::Ref<::CounterHitExplainControlUI> counterHitExplainControlUI;
    // The best-score badge and the full-screen flash.
    engine::Ref<BestScoreUI> bestScoreUI;
    engine::Ref<FlashUI> flashUI;
    // The settings button and panel (built by BuildInterface).
    engine::Ref<SettingsUI> settingsUI;
    // The fever bar (BuildOverlays creates it).
    engine::Ref<::FeverUI> feverUI;
    // The boss and bonus bars (built in full).
    engine::Ref<::BonusLevelProgress> bonusLevelProgress;
    engine::Ref<::BonusLevelBarUI> bonusLevelBarUI;
    engine::Ref<::BossFightBarUI> bossFightBarUI;
    engine::Ref<::BossFightOnboardingUI> bossFightOnboardingUI;
    // The debug console (game/debug), built beside the screens; its object is shown only when
    // DEBUG_menuEnabled.
    engine::Ref<DebugConsole> debugConsoleUI;
    // The settings button (gear) and the panel's controls.
    engine::Ref<engine::Object> settingsButtonObject, settingsPanel;
    engine::Ref<engine::Button> settingsButton, soundButton, vibrationButton;

    // --- what the flow's moments did, for tests and the debug console ---
    // The hides and shows of the last transition operation, in order ("UIState=1", "show mainUI", ...).
    engine::RecentList<std::string> steps;
    int mainScreenShown = 0;
    bool lastMainScreenDragon = false;
    bool lastMainScreenUpdateSettings = false;
    bool mainScreenVisible = false;
    int inGameShown = 0;
    int levelPassedShown = 0;
    int continueShown = 0;
    int gameOverShown = 0;
    int shopShown = 0;
    int flashCount = 0;
    bool bonusLevelBarShown = false;
    bool bossFightBarShown = false;
    int bossHideHintShown = 0;
    int bossAttackHintShown = 0;

protected:
    void OnLateUpdate() override;

private:
    // The interface counts as shown when DEBUG_noUI is off; the level bar also needs DEBUG_showLevelBar.
    bool UIShown() const;
    bool LevelBarShown() const;
    bool Onboarding() const;
    void Step(const std::string& what) { steps.push_back(what); }
    void HideShop();
    void Hide(::NextCharacterBarUI* screen, const char* name);
    void Hide(::UnlockedCharacterScreenUI* screen, const char* name);
    void ShowOnBoardingHint();
    void HideOnBoardingHint();
    void SetSettingsButton(bool shown);
    void RefreshTexts();
    engine::Routine UnlockedCharacterDelayed(int index);

    bool initialized_ = false;
    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;
    engine::Ref<MainUI> mainUI;
    engine::Ref<LevelPassedUI> levelPassedUI;
    engine::Ref<GameOverUI> gameOverUI;
    engine::Ref<LevelProgressUI> levelProgressUI;
    engine::Ref<MoneyUI> moneyUI;
    engine::Ref<ScoreUI> scoreUI;
    engine::Ref<PerfectScoringUI> perfectScoringUI;
    engine::RoutineHandle showUnlockedCharacterTabDelayed;
};
