/*
 * Creates the game's interface components and passes the game's requests on to them.
 * BuildInterface makes the screens owned here and has to run before Initialize, which takes the
 * others from GameManager and links the shop to them. The main, in-game, passed, continue and
 * game-over transitions empty the steps list, then name each change as they make it. Outside the
 * build, screens are called only after a null check, so an absent one is skipped. UIState tells
 * the coin forwards whether the level-passed screen is current.
 */
#include "game/ui/GameUI.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/batter/GameInput.h"
#include "game/data/GameData.h"
#include "game/debug/DebugConsole.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/ui/BonusLevelBarUI.h"
#include "game/ui/BonusLevelProgress.h"
#include "game/ui/BossFightBarUI.h"
#include "game/ui/BossFightOnboardingUI.h"
#include "game/ui/CounterHitExplainControlUI.h"
#include "game/ui/FeverUI.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/LevelPassedUI.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/MoneyUI.h"
#include "game/ui/NextCharacterBarUI.h"
#include "game/ui/UnlockCharacterForAdsUI.h"
#include "game/ui/UnlockedCharacterScreenUI.h"
#include "game/ui/BestScoreUI.h"
#include "game/ui/FlashUI.h"
#include "game/ui/OnBoardingBar.h"
#include "game/ui/OnBoardingUI.h"
#include "game/ui/PerfectScoringUI.h"
#include "game/ui/ScoreUI.h"
#include "game/characters/ShopContent.h"
#include "game/ui/NewSkinUnlockedUI.h"
#include "game/ui/ShopScreenUI.h"
#include "game/audio/SettingsUI.h"
#include "game/ui/FittedText.h"
#include "game/ui/ScreenParts.h"

using engine::Vector2;
using engine::Vector4;

// ---------------------------------------------------------------- building

void GameUI::BuildInterface(engine::Object& canvas) {
    // The component's object hangs under this one, while its graphics are built under the canvas;
    // the screens below follow the same split.
    engine::Object& barObject = GetObject().GetScene().CreateObject("OnBoardingBar", &GetObject());
    onBoardingBar = &barObject.AddComponent<::OnBoardingBar>();
    onBoardingBar->BuildInterface(canvas);
    engine::Object& hintObject = GetObject().GetScene().CreateObject("OnBoardingUI", &GetObject());
    onBoardingUI = &hintObject.AddComponent<OnBoardingUI>();
    onBoardingUI->BuildInterface(canvas);
    // Creates one screen of type T. The second argument only carries the type so that T can be
    // deduced; it is a null pointer and is never read.
    auto full = [this, &canvas]<class T>(const char* name, T*) {
        engine::Object& o = GetObject().GetScene().CreateObject(name, &GetObject());
        T& screen = o.AddComponent<T>();
        screen.BuildInterface(canvas);
        return engine::Ref<T>(&screen);
    };
    bonusLevelProgress = full("BonusLevelProgress", static_cast<::BonusLevelProgress*>(nullptr));
    bonusLevelBarUI = full("BonusLevelBarUI", static_cast<::BonusLevelBarUI*>(nullptr));
    bossFightBarUI = full("BossFightBarUI", static_cast<::BossFightBarUI*>(nullptr));
    bossFightOnboardingUI = full("BossFightOnboardingUI", static_cast<::BossFightOnboardingUI*>(nullptr));
    nextCharacterBarUI = full("NextCharacterBarUI", static_cast<::NextCharacterBarUI*>(nullptr));
    unlockedCharacterScreenUI = full("UnlockedCharacterScreenUI", static_cast<::UnlockedCharacterScreenUI*>(nullptr));
    unlockCharacterForAdsUI = full("UnlockCharacterForAdsUI", static_cast<::UnlockCharacterForAdsUI*>(nullptr));
    // The console is built into the scene and not under the canvas. It stays without its setup
    // until Initialize runs.
    debugConsoleUI = &DebugConsole::Build(GetObject().GetScene());

    // The counter hit's explanation, over the play and under the full screens.
    counterHitExplainControlUI = &CounterHitExplainControlUI::Build(
        canvas, GetObject().GetScene().CreateObject("CounterHitExplainControlUI", &GetObject()));

    // The shop, and the new-character flag over it.
    engine::Object& shopObject = GetObject().GetScene().CreateObject("ShopScreenUI", &GetObject());
    shopScreenUI = &shopObject.AddComponent<::ShopScreenUI>();
    // The shop is the one screen here that gets its content handed in along with the canvas.
    shopScreenUI->BuildInterface(canvas, ShopContent::ShippedOrDefaults());
    engine::Object& flagObject = GetObject().GetScene().CreateObject("NewSkinUnlockedUI", &GetObject());
    newSkinUnlockedUI = &flagObject.AddComponent<::NewSkinUnlockedUI>();
    newSkinUnlockedUI->BuildInterface(canvas);
    // The flag gets a direct way back to this object.
    newSkinUnlockedUI->gameUI = this;

    // The settings button and its panel.
    engine::Object& settingsObject = GetObject().GetScene().CreateObject("SettingsUI", &GetObject());
    SettingsUI& settings = settingsObject.AddComponent<SettingsUI>();
    settings.BuildInterface(canvas);
    settingsUI = &settings;
    engine::Object& bestObject = GetObject().GetScene().CreateObject("BestScoreUI", &GetObject());
    bestScoreUI = &bestObject.AddComponent<BestScoreUI>();
    bestScoreUI->BuildInterface(canvas);
    // The flash last: it lies over every screen.
    engine::Object& flashObject = GetObject().GetScene().CreateObject("FlashUI", &GetObject());
    flashUI = &flashObject.AddComponent<FlashUI>();
    flashUI->BuildInterface(canvas);
    // These copies are taken after the settings have built their interface. OnLateUpdate moves the
    // gear and the panel through them.
    settingsButton = settings.settingsControl;
    settingsButtonObject = settings.settingsTab;
    settingsPanel = settings.settingsFullTab;
    soundButton = settings.soundControl;
    vibrationButton = settings.vibrationControl;
}

void GameUI::Initialize() {
    // Copies the references as they are now, null ones included; a screen set on the manager later
    // is not seen until this runs again. Without a manager the fields keep their values and
    // initialized_ is still set.
    if (GameManager* gm = GameManager::instance()) {
        gameData = gm->gameData;
        gameCore = gm->gameCore;
        mainUI = gm->mainUI;
        levelPassedUI = gm->levelPassedUI;
        gameOverUI = gm->gameOverUI;
        levelProgressUI = gm->levelProgressUI;
        moneyUI = gm->moneyUI;
        scoreUI = gm->scoreUI;
        perfectScoringUI = gm->perfectScoringUI;
        // The main screen's shop button carries the shop's attention mark.
        if (::ShopScreenUI* shop = shopScreenUI.Get(); shop && gm->mainUI && !shop->shopButtonMainUI)
            if (engine::Object* skins = gm->mainUI->skinsButton.Get()) shop->AttachMainButton(*skins);
        // Needs the moneyUI copied above. It runs on each Initialize, whereas the main button is
        // attached only while the shop has none.
        if (::ShopScreenUI* shop = shopScreenUI.Get(); shop && moneyUI)
            if (engine::Object* coins = moneyUI->moneyTab.Get()) shop->KeepOverShop(*coins);
    }
    // The console is set up even when its menu is disabled; the flag decides only whether it
    // shows, and missing game data counts as disabled.
    if (DebugConsole* console = debugConsoleUI.Get()) {
        console->Initialize();
        console->ShowObject(gameData && gameData->DEBUG_menuEnabled);
    }
    initialized_ = true;
}

// Missing game data counts as a hidden interface.
bool GameUI::UIShown() const { return gameData && !gameData->DEBUG_noUI; }
// Reads gameData without a check of its own, because UIShown is false when there is none and the
// second half is then not evaluated.
bool GameUI::LevelBarShown() const { return UIShown() && gameData->DEBUG_showLevelBar; }
// Missing game data counts as a normal level, so the main screen still opens in that case.
bool GameUI::Onboarding() const { return gameData && gameData->isOnBoardingLevel; }

void GameUI::HideShop() {
    // The step is named before the null check, so the list reads the same whether or not the
    // screen exists.
    Step("hide shopScreenUI");
    if (::ShopScreenUI* shop = shopScreenUI.Get()) shop->DeactivateTab();
}

// The name is passed in because the step is noted even for a null screen.
void GameUI::Hide(::NextCharacterBarUI* screen, const char* name) {
    Step(std::string("hide ") + name);
    if (screen) screen->DeactivateTab();
}

void GameUI::Hide(::UnlockedCharacterScreenUI* screen, const char* name) {
    Step(std::string("hide ") + name);
    if (screen) screen->DeactivateTab();
}

// ---------------------------------------------------------------- full screens

void GameUI::ShowMainScreen(bool dragonLevel, bool updateSettings) {
    // Starts a fresh list for this transition. Methods such as HideShop and SetSettingsButton do
    // not clear it, so their steps join the list of the transition that calls them.
    steps.clear();
    ++mainScreenShown;
    lastMainScreenUpdateSettings = updateSettings;
    GameData* data = gameData.Get();
    // Has to come before anything is shown: processing the settings can change whether a dragon
    // level is available, so the caller's dragonLevel is replaced by a new answer. With
    // updateSettings false, the caller's value stands even if new settings wait.
    if (updateSettings && data && data->settingsUpdated) {
        Step("ProccessGameSettings");
        data->ProccessGameSettings();
        dragonLevel = data->IsDragonLevelAvailable();
    }
    // Stored after the possible replacement, so it holds the value the main screen really gets.
    lastMainScreenDragon = dragonLevel;
    UIState = MainUIState;
    Step("UIState=1");
    if (LevelBarShown()) {
        Step("show levelProgressUI");
        if (LevelProgressUI* bar = levelProgressUI.Get()) bar->ActivateTab();
    }
    ShowOnBoardingHint();
    // On an onboarding level the hint stands in for the main screen, and mainScreenVisible keeps
    // its earlier value.
    if (!Onboarding()) {
        Step(dragonLevel ? "show mainUI dragon" : "show mainUI");
        mainScreenVisible = true;
        if (MainUI* main = mainUI.Get()) main->ActivateTab(dragonLevel);
    }
    Step("hide gameOverUI");
    // This takes down the continue tab too, as GameOverUI hides both of its tabs together.
    if (GameOverUI* over = gameOverUI.Get()) over->DeactivateTab();
    Step("hide levelPassedUI");
    if (LevelPassedUI* passed = levelPassedUI.Get()) passed->DeactivateTab();
    HideShop();
    Step("hide bonusLevelBarUI");
    if (::BonusLevelBarUI* strip = bonusLevelBarUI.Get()) strip->DeactivateTab();
    // The gear comes back here after play, where ShowInGameUI and HideMainScreen take it away.
    SetSettingsButton(true);
    if (UIShown()) Hide(nextCharacterBarUI.Get(), "nextCharacterBarUI");
    RefreshTexts();
}

void GameUI::HideMainScreen() {
    steps.clear();
    // Uses the same conditions as ShowMainScreen, so what that method opened is what gets closed.
    // UIState is not touched.
    if (LevelBarShown()) {
        Step("hide levelProgressUI");
        if (LevelProgressUI* bar = levelProgressUI.Get()) bar->DeactivateTab();
    }
    if (!Onboarding()) {
        Step("hide mainUI");
        mainScreenVisible = false;
        if (MainUI* main = mainUI.Get()) main->DeactivateTab();
    }
    HideOnBoardingHint();
    SetSettingsButton(false);
}

void GameUI::ShowInGameUI() {
    // UIState is left alone here: play has no state of its own in these transitions, and only the
    // main, level-passed and game-over screens set one.
    steps.clear();
    ++inGameShown;
    if (UIShown()) ShowOnBoardingHint();
    Step("hide bonusLevelBarUI");
    if (::BonusLevelBarUI* strip = bonusLevelBarUI.Get()) strip->DeactivateTab();
    // During a boss fight the bar stays as it is; without game data it is hidden.
    if (!(gameData && gameData->isBossFight)) HideBossFightBar();
    HideOnBoardingHint();
    Step("hide mainUI");
    mainScreenVisible = false;
    // Unlike HideMainScreen, this closes the main screen on onboarding levels as well.
    if (MainUI* main = mainUI.Get()) main->DeactivateTab();
    HideShop();
    Step("hide levelPassedUI");
    if (LevelPassedUI* passed = levelPassedUI.Get()) passed->DeactivateTab();
    Step("hide gameOverUI");
    if (GameOverUI* over = gameOverUI.Get()) over->DeactivateTab();
    // The flag guards only the showing. The end screens hide this layer without asking it, so
    // turning the flag off in the middle of a level leaves nothing behind.
    if (gameData && gameData->DEBUG_showPerfects) {
        Step("show perfectScoringUI");
        if (PerfectScoringUI* layer = perfectScoringUI.Get()) layer->ActivateTab();
    }
    Hide(nextCharacterBarUI.Get(), "nextCharacterBarUI");
    Hide(unlockedCharacterScreenUI.Get(), "unlockedCharacterScreenUI");
    SetSettingsButton(false);
    // Money is out of view during play; ShowLevelPassed and ShowGameOver bring it back.
    Step("hide moneyUI");
    if (MoneyUI* money = moneyUI.Get()) money->DeactivateTab();
}

void GameUI::ShowLevelPassed() {
    steps.clear();
    ++levelPassedShown;
    // Set before the screen opens, so that coin updates arriving from here on pass the state check
    // in UpdateCollectedCoins.
    UIState = LevelPassedUIState;
    Step("UIState=3");
    SetSettingsButton(true);
    if (gameData && gameData->DEBUG_showScore && UIShown()) {
        Step("refresh scoreUI, hide its perfect");
        if (ScoreUI* score = scoreUI.Get()) {
            // The score is brought up to date before its praise is hidden, and both are skipped
            // when the score or the whole interface is turned off.
            score->UpdateScore();
            score->HidePerfect();
        }
    }
    if (LevelBarShown()) {
        Step("levelProgressUI.LevelPassed");
        // The level bar is told about the pass and is not hidden here, so it can stay up over the
        // passed screen.
        if (LevelProgressUI* bar = levelProgressUI.Get()) bar->LevelPassed();
    }
    Step("show moneyUI");
    if (MoneyUI* money = moneyUI.Get()) money->ActivateTab();
    Step("show levelPassedUI");
    if (LevelPassedUI* passed = levelPassedUI.Get()) passed->ActivateTab();
    GameData* data = gameData.Get();
    // The strip needs all of these: a visible interface, a level that is neither bonus nor
    // onboarding, and a player in the "BonusLevel" cohort.
    if (UIShown() && data && !data->isBonusLevel && !data->isOnBoardingLevel && data->MyCohort() == "BonusLevel")
    {
        Step("show bonusLevelBarUI");
        if (::BonusLevelBarUI* strip = bonusLevelBarUI.Get()) strip->ActivateTab();
    }
    if (UIShown()) {
        Step("hide perfectScoringUI");
        if (PerfectScoringUI* layer = perfectScoringUI.Get()) layer->DeactivateTab();
    }
}

void GameUI::ShowContinue() {
    // UIState stays as it was, because the level has not ended yet: the player may still go on or
    // skip.
    steps.clear();
    ++continueShown;
    if (gameData && gameData->DEBUG_showScore && UIShown()) {
        Step("hide scoreUI perfect");
        if (ScoreUI* score = scoreUI.Get()) score->HidePerfect();
    }
    Step("show continueTab");
    if (GameOverUI* over = gameOverUI.Get()) over->ActivateContinueTab();
    Step("hide perfectScoringUI");
    if (PerfectScoringUI* layer = perfectScoringUI.Get()) layer->DeactivateTab();
}

void GameUI::ShowGameOver() {
    steps.clear();
    ++gameOverShown;
    // From here on, coin updates for the level-passed screen are dropped.
    UIState = GameOverUIState;
    Step("UIState=2");
    SetSettingsButton(true);
    if (gameData && gameData->DEBUG_showScore && UIShown()) {
        Step("hide scoreUI perfect");
        if (ScoreUI* score = scoreUI.Get()) score->HidePerfect();
    }
    Step("show gameOverTab");
    // Also closes the continue tab, so a skipped offer needs no extra hide here.
    if (GameOverUI* over = gameOverUI.Get()) over->ActivateGameOverTab();
    Step("hide perfectScoringUI");
    if (PerfectScoringUI* layer = perfectScoringUI.Get()) layer->DeactivateTab();
    Step("show moneyUI");
    if (MoneyUI* money = moneyUI.Get()) money->ActivateTab();
}

// ---------------------------------------------------------------- forwards

void GameUI::UpdateCollectedCoins(int amount) {
    // A late coin update, for example one that arrives after the main screen has opened, is
    // ignored instead of changing a closed screen.
    if (UIState != LevelPassedUIState) return;
    if (LevelPassedUI* passed = levelPassedUI.Get()) passed->UpdateCollectedCoins(amount);
}

void GameUI::RewardedMultWatched() {
    // The same guard as for the coins: a reward that ends after the player has left the passed
    // screen starts no animation.
    if (UIState != LevelPassedUIState) return;
    if (LevelPassedUI* passed = levelPassedUI.Get()) {
        // The multiplier offer goes away before the coins start to move, so it is not up beside
        // the gain it led to.
        passed->HideMultTab();
        passed->CoinsGainAnim();
    }
}

void GameUI::UpdateMoneyPopUp() {
    if (MoneyUI* money = moneyUI.Get()) money->UpdateMoneyPopUp();
}

void GameUI::Flash() {
    // Counts the requests, including those made while no flash has been built.
    ++flashCount;
    if (FlashUI* flash = flashUI.Get()) flash->Flash();
}

void GameUI::NewRecord() {
    if (gameData && gameData->DEBUG_showScore && UIShown())
        if (ScoreUI* score = scoreUI.Get()) score->NewRecord();
}

void GameUI::NewSkinUnlockedFlag(int index) {
    if (::NewSkinUnlockedUI* flag = newSkinUnlockedUI.Get()) {
        // The picture is set before the flag shows, so the one from an earlier character does not
        // appear.
        flag->SetSprite(index);
        flag->ShowFlag();
    }
}

void GameUI::ShowNextSkinWinsBar() {
    GameData* data = gameData.Get();
    if (!UIShown() || !data) return;
    ::NextCharacterBarUI* bar = nextCharacterBarUI.Get();
    if (!bar) return;
    // Level must lie strictly after the previous unlock and before the next one for the bar to
    // make sense; the test below leaves otherwise.
    const int level = data->Level(), next = data->NextSkinOn(), previous = data->PreviousSkinWasAt();
    // Only between two unlock levels: at one the unlocked-character screen shows, and past the
    // last one no character is to come.
    if (next <= 0 || level <= previous || data->PassThisLevelUnlockScreen()) return;
    // Opened before the points are set, and only once the checks above have passed, so a refused
    // call leaves the bar untouched.
    bar->ActivateTab();
    // Row n of the bar holds n + 1 points, so the last level before an unlock has its point.
    bar->ShowPoints(next - previous - 2, level - previous - 1, next - level);
}

void GameUI::ShowUnlockedCharacterTab() {
    if (::UnlockedCharacterScreenUI* screen = unlockedCharacterScreenUI.Get()) screen->ActivateTab();
}

void GameUI::ShowUnlockedCharacterTab(int index) {
    if (::UnlockedCharacterScreenUI* screen = unlockedCharacterScreenUI.Get()) screen->ActivateTab(index);
}

// The -1 stands for no particular character; the routine then calls the version without an index.
void GameUI::ShowUnlockedCharacterDelayed() { ShowUnlockedCharacterDelayed(-1); }

void GameUI::ShowUnlockedCharacterDelayed(int index) {
    // A new request replaces one still waiting, so two calls within half a second open the screen
    // once, for the later character.
    StopRoutine(showUnlockedCharacterTabDelayed);
    showUnlockedCharacterTabDelayed = StartRoutine(UnlockedCharacterDelayed(index));
}

engine::Routine GameUI::UnlockedCharacterDelayed(int index) {
    // Counts game time, so the wait grows longer while the game clock is slowed.
    co_await engine::WaitGameTime{0.5f};
    // Only negative values mean no index; 0 is a real character index and goes to the other call.
    if (index < 0) ShowUnlockedCharacterTab();
    else ShowUnlockedCharacterTab(index);
}

void GameUI::DeactivateLevelPassed() {
    if (LevelPassedUI* passed = levelPassedUI.Get()) passed->DeactivateTab();
}

void GameUI::HideFireWorks() {
    if (LevelPassedUI* passed = levelPassedUI.Get()) passed->HideFireWorks();
}

void GameUI::HideOnBoardingScreen() {
    if (OnBoardingUI* hint = onBoardingUI.Get()) hint->DeactivateTab();
}

void GameUI::ShowShopScreen() {
    // The shop opens on top of the current state: neither UIState nor the steps list changes, so
    // closing it needs no state restored here.
    ++shopShown;
    if (::ShopScreenUI* shop = shopScreenUI.Get()) shop->ActivateTab();
    HideSettings();
    RefreshTexts();
}

void GameUI::ShowUnlockCharacterForAdsOffer() {
    ::UnlockCharacterForAdsUI* offer = unlockCharacterForAdsUI.Get();
    if (!offer) return;
    // The call may leave the offer closed, so the code below asks IsShown before it takes the
    // multiplier away; a refused offer costs the player nothing.
    offer->ActivateTab();
    // At most one rewarded offer is up: the coin multiplier gives way, and the next-level control
    // waits under the offer for when it closes.
    if (LevelPassedUI* passed = levelPassedUI.Get(); passed && offer->IsShown() && passed->IsActive())
        passed->HideMultTab();
}

// ---------------------------------------------------------------- bars

void GameUI::ShowOnBoardingBar(float progress) {
    if (::OnBoardingBar* bar = onBoardingBar.Get()) {
        // Safe to repeat with each progress change, as the method opens the bar and fills it in
        // one go.
        bar->ActivateTab();
        bar->UpdateProgress(progress);
    }
}

void GameUI::HideOnBoardingBar() {
    if (::OnBoardingBar* bar = onBoardingBar.Get()) bar->DeactivateTab();
}

void GameUI::ShowOnBoardingHint() {
    Step("show onBoardingUI");
    if (OnBoardingUI* hint = onBoardingUI.Get()) hint->ShowOnBoarding();
}

void GameUI::HideOnBoardingHint() {
    // Does the same as HideOnBoardingScreen but names a step, for use inside the transitions.
    Step("hide onBoardingUI");
    if (OnBoardingUI* hint = onBoardingUI.Get()) hint->DeactivateTab();
}

void GameUI::ShowBonusLevelBar() {
    bonusLevelBarShown = true;
    if (::BonusLevelProgress* bar = bonusLevelProgress.Get()) {
        // Emptied before it opens, so the fill left from an earlier bonus level is not seen.
        bar->UpdateProgress(0.0f);
        bar->ActivateTab();
    }
}

void GameUI::HideBonusLevelBar() {
    bonusLevelBarShown = false;
    if (::BonusLevelProgress* bar = bonusLevelProgress.Get()) bar->DeactivateTab();
}

// Asks the three bars themselves. The bonusLevelBarShown and bossFightBarShown flags only tell
// what was last requested and are set even when the bar does not exist.
bool GameUI::IsTopBarShown() const {
    const LevelProgressUI* bar = levelProgressUI.Get();
    const ::BossFightBarUI* boss = bossFightBarUI.Get();
    const ::BonusLevelProgress* bonus = bonusLevelProgress.Get();
    return (bar && bar->IsShown()) || (boss && boss->IsShown()) || (bonus && bonus->IsShown());
}

void GameUI::UpdateBonusLevelBar(float progress) {
    if (::BonusLevelProgress* bar = bonusLevelProgress.Get()) bar->UpdateProgress(progress);
}

void GameUI::ShowBossFightBar() {
    // Kept apart from the bar's own state, so the request is known even without a bar.
    bossFightBarShown = true;
    Step("show bossFightBarUI");
    if (::BossFightBarUI* bar = bossFightBarUI.Get()) bar->ActivateTab();
}

void GameUI::UpdateBossFightBar() {
    if (::BossFightBarUI* bar = bossFightBarUI.Get()) bar->UpdateProgress();
}

void GameUI::BossFightPassed() {
    if (::BossFightBarUI* bar = bossFightBarUI.Get()) bar->BossFightPassed();
}

// Without a bar the fight never counts as passed, so a caller that waits for this needs the bar to
// be built.
bool GameUI::IsBossFightPassed() const {
    const ::BossFightBarUI* bar = bossFightBarUI.Get();
    return bar && bar->IsBossFightPassed();
}

void GameUI::HideBossFightBar() {
    bossFightBarShown = false;
    Step("hide bossFightBarUI");
    if (::BossFightBarUI* bar = bossFightBarUI.Get()) bar->DeactivateTab();
}

// Does nothing while feverUI is unset, and IsFeverBarShown then answers false. The class is
// written ::FeverUI because this class has an accessor of the same name, which hides it.
void GameUI::ShowFeverBar() {
    if (::FeverUI* bar = feverUI.Get()) bar->ActivateTab();
}

void GameUI::HideFeverBar() {
    if (::FeverUI* bar = feverUI.Get()) bar->DeactivateTab();
}

bool GameUI::IsFeverBarShown() const {
    const ::FeverUI* bar = feverUI.Get();
    return bar && bar->TabIsActive();
}

void GameUI::BuildOverlays(engine::Object& canvas) {
    engine::Object& feverObject = GetObject().GetScene().CreateObject("FeverUI", &GetObject());
    feverUI = &feverObject.AddComponent<::FeverUI>();
    feverUI->BuildInterface(canvas);
}

void GameUI::ShowBossHideHint() {
    // Counts the requests even when the hint screen is absent.
    ++bossHideHintShown;
    if (::BossFightOnboardingUI* hints = bossFightOnboardingUI.Get()) hints->ShowHideText();
}

void GameUI::ShowBossAttackHint() {
    ++bossAttackHintShown;
    if (::BossFightOnboardingUI* hints = bossFightOnboardingUI.Get()) hints->ShowAttackText();
}

// Opens the hint screen as a whole; which text it carries is chosen through ShowBossHideHint and
// ShowBossAttackHint.
void GameUI::ShowBossHints() {
    if (::BossFightOnboardingUI* hints = bossFightOnboardingUI.Get()) hints->ActivateTab();
}

void GameUI::HideBossHints() {
    if (::BossFightOnboardingUI* hints = bossFightOnboardingUI.Get()) hints->DeactivateTab();
}

// ---------------------------------------------------------------- settings

void GameUI::SetSettingsButton(bool shown) {
    // Shared by the transitions for both directions, so the gear's changes always get a step name.
    Step(shown ? "show settingsUI" : "hide settingsUI");
    if (SettingsUI* settings = settingsUI.Get()) {
        if (shown) settings->ActivateTab();
        else settings->DeactivateTab();
    }
}

bool GameUI::IsSettingsButtonShown() const {
    const SettingsUI* settings = settingsUI.Get();
    return settings && settings->IsTabShown();
}

// A separate question from IsSettingsButtonShown: that one asks about the gear, this one about the
// opened panel.
bool GameUI::IsSettingsOpened() const {
    const SettingsUI* settings = settingsUI.Get();
    return settings && settings->IsSettingsOpened();
}

void GameUI::UpdateButtons() {
    UpdateSoundButton();
    UpdateVibrationButton();
}

void GameUI::UpdateSoundButton() {
    if (SettingsUI* settings = settingsUI.Get()) settings->UpdateSoundButton();
}

void GameUI::UpdateVibrationButton() {
    if (SettingsUI* settings = settingsUI.Get()) settings->UpdateVibrationButton();
}

void GameUI::HideSettings() {
    if (SettingsUI* settings = settingsUI.Get()) settings->HideSettings();
}

void GameUI::ToggleSettings() {
    if (SettingsUI* settings = settingsUI.Get()) settings->ShowHideSettings();
}

void GameUI::OnFeedbackButtonClicked() { engine::Log::Error("trying to open email"); }

// Reaches the settings only; the game-over texts, for instance, are renewed by their own activate
// methods.
void GameUI::RefreshTexts() {
    if (SettingsUI* settings = settingsUI.Get()) settings->RefreshTexts();
}

// Placed anew on each call, because the three top bars open and close through several methods and
// none of those moves the gear.
void GameUI::OnLateUpdate() {
    // The gear and its panel sit under the level bar while the bar is up.
    const float top = ScreenParts::HudRowTop(IsTopBarShown());
    // Only y is written, so the horizontal place from the build stays. A row top of 200 puts the
    // gear at -200 and the panel at -375, which is 175 lower.
    if (engine::Object* gear = settingsButtonObject.Get())
        if (auto* rect = gear->GetComponent<engine::RectTransform>()) rect->anchoredPosition.y = -top;
    if (engine::Object* panel = settingsPanel.Get())
        if (auto* rect = panel->GetComponent<engine::RectTransform>()) rect->anchoredPosition.y = -top - 175.0f;
}

// ---------------------------------------------------------------- accessors

LevelProgressUI* GameUI::GetLevelProgressUI() const { return levelProgressUI.Get(); }
// Like its neighbours, this returns null while the reference is unset, for example before
// Initialize, so callers have to check.
ScoreUI* GameUI::GetScoreUI() const { return scoreUI.Get(); }
PerfectScoringUI* GameUI::GetPerfectScoringUI() const { return perfectScoringUI.Get(); }
::FeverUI* GameUI::FeverUI() const { return feverUI.Get(); }
MainUI* GameUI::GetMainUI() const { return mainUI.Get(); }
MoneyUI* GameUI::GetMoneyUI() const { return moneyUI.Get(); }
