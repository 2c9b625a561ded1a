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
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/ui/FeverUI.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/LevelPassedUI.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/MinimalScreen.h"
#include "game/ui/MoneyUI.h"
#include "game/ui/PerfectScoringUI.h"
#include "game/ui/ScoreUI.h"
#include "game/ui/FittedText.h"
#include "game/ui/ScreenParts.h"

using engine::Vector2;
using engine::Vector4;

namespace {

GameInput* Input() {
    GameManager* gm = GameManager::instance();
    return gm ? gm->GetGameInput() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- building

void GameUI::BuildInterface(engine::Object& canvas) {
    auto minimal = [this](const char* name) {
        engine::Object& o = GetObject().GetScene().CreateObject(name, &GetObject());
        return engine::Ref<MinimalScreen>(&o.AddComponent<MinimalScreen>());
    };
    onBoardingBar = minimal("OnBoardingBar");
    onBoardingUI = minimal("OnBoardingUI");
    bonusLevelProgress = minimal("BonusLevelProgress");
    bonusLevelBarUI = minimal("BonusLevelBarUI");
    bossFightBarUI = minimal("BossFightBarUI");
    bossFightOnboardingUI = minimal("BossFightOnboardingUI");
    counterHitExplainControlUI = minimal("CounterHitExplainControlUI");
    feverUI = &GetObject().GetScene().CreateObject("FeverUI", &GetObject()).AddComponent<::FeverUI>();
    bestScoreUI = minimal("BestScoreUI");
    flashUI = minimal("FlashUI");
    shopScreenUI = minimal("ShopScreenUI");
    unlockCharacterForAdsUI = minimal("UnlockCharacterForAdsUI");
    unlockedCharacterScreenUI = minimal("UnlockedCharacterScreenUI");
    nextCharacterBarUI = minimal("NextCharacterBarUI");
    newSkinUnlockedUI = minimal("NewSkinUnlockedUI");
    settingsUI = minimal("SettingsUI");
    debugConsoleUI = minimal("DebugConsoleUI");

    // The shop in its least form: a card that says it is coming, and the way back.
    engine::Object& shop = ScreenParts::Backdrop(canvas, "ShopTab", ScreenParts::Veil()).GetObject();
    engine::Image& card = ScreenParts::Card(shop, "ShopCard", Vector2(0.5f, 0.5f), Vector2(900.0f, 820.0f),
                                            Vector2(0.0f, 60.0f));
    shopTitle = &ScreenParts::Ribbon(card.GetObject(), "ShopRibbon", "Characters", ScreenParts::Sky(), 760.0f);
    ScreenParts::PersonIcon(card.GetObject(), "ShopPerson", Vector2(0.5f, 0.5f), 260.0f, Vector2(0.0f, 40.0f),
                            ScreenParts::Sky());
    shopNote = &ScreenParts::Label(card.GetObject(), "ShopNote", "Coming soon!", Vector2(0.5f, 0.0f),
                                   Vector2(800.0f, 120.0f), Vector2(0.0f, 150.0f), ScreenParts::kHeading);
    engine::Text* label = nullptr;
    engine::Button& back = ScreenParts::LabelledButton(shop, "ShopBackButton", "BACK", Vector2(0.5f, 0.0f),
                                                       Vector2(560.0f, ScreenParts::kPrimaryHeight),
                                                       Vector2(0.0f, ScreenParts::kSafeBottom + 200.0f),
                                                       ScreenParts::Sky(), ScreenParts::kHeading, &label);
    back.onClick.AddListener([this] {
        if (GameCore* core = gameCore.Get()) core->DEBUG_ResetLevel();
    });
    shopBackButton = &back;
    shopBackLabel = label;
    shopScreenUI->root = &shop;
    shop.SetActive(false);

    // The settings button: a gear in the top left corner, inside the safe margin.
    engine::Button& gear = ScreenParts::RoundButton(canvas, "SettingsButton", Vector2(0.0f, 1.0f), 150.0f,
                                                    Vector2(60.0f, -ScreenParts::kHudRowTop),
                                                    ScreenParts::Sky());
    ScreenParts::GearIcon(gear.GetObject(), "Gear", Vector2(0.5f, 0.5f), 96.0f, Vector2(0.0f, 2.0f));
    gear.onClick.AddListener([] {
        if (GameInput* input = Input()) input->SettingsButtonPressed();
    });
    settingsButton = &gear;
    settingsButtonObject = &gear.GetObject();
    gear.GetObject().SetActive(false);

    // Its panel in the least form: sound and vibration switches (green on, grey off).
    engine::Image& panel = ScreenParts::Card(canvas, "SettingsPanel", Vector2(0.0f, 1.0f), Vector2(560.0f, 470.0f),
                                             Vector2(60.0f, -ScreenParts::kHudRowTop - 175.0f));
    settingsTitle = &ScreenParts::Label(panel.GetObject(), "SettingsTitle", "Settings", Vector2(0.5f, 1.0f),
                                        Vector2(500.0f, 100.0f), Vector2(0.0f, -70.0f), ScreenParts::kBody);
    engine::Button& sound = ScreenParts::LabelledButton(panel.GetObject(), "SoundButton", "Sound", Vector2(0.5f, 1.0f),
                                                        Vector2(460.0f, 120.0f), Vector2(0.0f, -200.0f),
                                                        ScreenParts::Leaf(), ScreenParts::kCaption, &label);
    sound.onClick.AddListener([] {
        if (GameInput* input = Input()) input->SoundButtonPressed();
    });
    soundButton = &sound;
    soundLabel = label;
    engine::Button& vibration = ScreenParts::LabelledButton(
        panel.GetObject(), "VibrationButton", "Vibration", Vector2(0.5f, 1.0f), Vector2(460.0f, 120.0f),
        Vector2(0.0f, -350.0f), ScreenParts::Leaf(), ScreenParts::kCaption, &label);
    vibration.onClick.AddListener([] {
        if (GameInput* input = Input()) input->VibrationButtonPressed();
    });
    vibrationButton = &vibration;
    vibrationLabel = label;
    engine::Object* holder = panel.GetObject().transform.Parent();
    settingsPanel = holder;
    holder->SetActive(false);
}

void GameUI::Initialize() {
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
    }
    if (MinimalScreen* console = debugConsoleUI.Get()) {
        if (gameData && gameData->DEBUG_menuEnabled) console->ActivateTab();
        else console->DeactivateTab();
    }
    initialized_ = true;
}

bool GameUI::UIShown() const { return gameData && !gameData->DEBUG_noUI; }
bool GameUI::LevelBarShown() const { return UIShown() && gameData->DEBUG_showLevelBar; }
bool GameUI::Onboarding() const { return gameData && gameData->isOnBoardingLevel; }

void GameUI::Show(MinimalScreen* screen, const char* name) {
    Step(std::string("show ") + name);
    if (screen) screen->ActivateTab();
}

void GameUI::Hide(MinimalScreen* screen, const char* name) {
    Step(std::string("hide ") + name);
    if (screen) screen->DeactivateTab();
}

// ---------------------------------------------------------------- full screens

void GameUI::ShowMainScreen(bool dragonLevel, bool updateSettings) {
    steps.clear();
    ++mainScreenShown;
    lastMainScreenUpdateSettings = updateSettings;
    GameData* data = gameData.Get();
    if (updateSettings && data && data->settingsUpdated) {
        Step("ProccessGameSettings");
        data->ProccessGameSettings();
        dragonLevel = data->IsDragonLevelAvailable();
    }
    lastMainScreenDragon = dragonLevel;
    UIState = MainUIState;
    Step("UIState=1");
    if (LevelBarShown()) {
        Step("show levelProgressUI");
        if (LevelProgressUI* bar = levelProgressUI.Get()) bar->ActivateTab();
    }
    Show(onBoardingUI.Get(), "onBoardingUI");
    if (!Onboarding()) {
        Step(dragonLevel ? "show mainUI dragon" : "show mainUI");
        mainScreenVisible = true;
        if (MainUI* main = mainUI.Get()) main->ActivateTab(dragonLevel);
    }
    Step("hide gameOverUI");
    if (GameOverUI* over = gameOverUI.Get()) over->DeactivateTab();
    Step("hide levelPassedUI");
    if (LevelPassedUI* passed = levelPassedUI.Get()) passed->DeactivateTab();
    Hide(shopScreenUI.Get(), "shopScreenUI");
    Hide(bonusLevelBarUI.Get(), "bonusLevelBarUI");
    SetSettingsButton(true);
    if (UIShown()) Hide(nextCharacterBarUI.Get(), "nextCharacterBarUI");
    RefreshTexts();
}

void GameUI::HideMainScreen() {
    steps.clear();
    if (LevelBarShown()) {
        Step("hide levelProgressUI");
        if (LevelProgressUI* bar = levelProgressUI.Get()) bar->DeactivateTab();
    }
    if (!Onboarding()) {
        Step("hide mainUI");
        mainScreenVisible = false;
        if (MainUI* main = mainUI.Get()) main->DeactivateTab();
    }
    Hide(onBoardingUI.Get(), "onBoardingUI");
    SetSettingsButton(false);
}

void GameUI::ShowInGameUI() {
    steps.clear();
    ++inGameShown;
    if (UIShown()) Show(onBoardingUI.Get(), "onBoardingUI");
    Hide(bonusLevelBarUI.Get(), "bonusLevelBarUI");
    if (!(gameData && gameData->isBossFight)) HideBossFightBar();
    Hide(onBoardingUI.Get(), "onBoardingUI");
    Step("hide mainUI");
    mainScreenVisible = false;
    if (MainUI* main = mainUI.Get()) main->DeactivateTab();
    Hide(shopScreenUI.Get(), "shopScreenUI");
    Step("hide levelPassedUI");
    if (LevelPassedUI* passed = levelPassedUI.Get()) passed->DeactivateTab();
    Step("hide gameOverUI");
    if (GameOverUI* over = gameOverUI.Get()) over->DeactivateTab();
    if (gameData && gameData->DEBUG_showPerfects) Step("show perfectScoringUI");
    Hide(nextCharacterBarUI.Get(), "nextCharacterBarUI");
    Hide(unlockedCharacterScreenUI.Get(), "unlockedCharacterScreenUI");
    SetSettingsButton(false);
    Step("hide moneyUI");
    if (MoneyUI* money = moneyUI.Get()) money->DeactivateTab();
}

void GameUI::ShowLevelPassed() {
    steps.clear();
    ++levelPassedShown;
    UIState = LevelPassedUIState;
    Step("UIState=3");
    SetSettingsButton(true);
    if (gameData && gameData->DEBUG_showScore && UIShown()) Step("refresh scoreUI, hide its perfect");
    if (LevelBarShown()) {
        Step("levelProgressUI.LevelPassed");
        if (LevelProgressUI* bar = levelProgressUI.Get()) bar->LevelPassed();
    }
    Step("show moneyUI");
    if (MoneyUI* money = moneyUI.Get()) money->ActivateTab();
    Step("show levelPassedUI");
    if (LevelPassedUI* passed = levelPassedUI.Get()) passed->ActivateTab();
    GameData* data = gameData.Get();
    if (UIShown() && data && !data->isBonusLevel && !data->isOnBoardingLevel && data->MyCohort() == "BonusLevel")
        Show(bonusLevelBarUI.Get(), "bonusLevelBarUI");
    if (UIShown()) {
        Step("hide perfectScoringUI");
        if (PerfectScoringUI* layer = perfectScoringUI.Get()) layer->ClearLayer();
    }
}

void GameUI::ShowContinue() {
    steps.clear();
    ++continueShown;
    if (gameData && gameData->DEBUG_showScore && UIShown()) Step("hide scoreUI perfect");
    Step("show continueTab");
    if (GameOverUI* over = gameOverUI.Get()) over->ActivateContinueTab();
    Step("hide perfectScoringUI");
    if (PerfectScoringUI* layer = perfectScoringUI.Get()) layer->ClearLayer();
}

void GameUI::ShowGameOver() {
    steps.clear();
    ++gameOverShown;
    UIState = GameOverUIState;
    Step("UIState=2");
    SetSettingsButton(true);
    if (gameData && gameData->DEBUG_showScore && UIShown()) Step("hide scoreUI perfect");
    Step("show gameOverTab");
    if (GameOverUI* over = gameOverUI.Get()) over->ActivateGameOverTab();
    Step("hide perfectScoringUI");
    if (PerfectScoringUI* layer = perfectScoringUI.Get()) layer->ClearLayer();
    Step("show moneyUI");
    if (MoneyUI* money = moneyUI.Get()) money->ActivateTab();
}

// ---------------------------------------------------------------- forwards

void GameUI::UpdateCollectedCoins(int amount) {
    if (UIState != LevelPassedUIState) return;
    if (LevelPassedUI* passed = levelPassedUI.Get()) passed->UpdateCollectedCoins(amount);
}

void GameUI::RewardedMultWatched() {
    if (UIState != LevelPassedUIState) return;
    if (LevelPassedUI* passed = levelPassedUI.Get()) {
        passed->HideMultTab();
        passed->CoinsGainAnim();
    }
}

void GameUI::UpdateMoneyPopUp() {
    if (MoneyUI* money = moneyUI.Get()) money->UpdateMoneyPopUp();
}

void GameUI::Flash() {
    ++flashCount;
    if (MinimalScreen* flash = flashUI.Get()) flash->Record("Flash");
}

void GameUI::NewRecord() {
    if (gameData && gameData->DEBUG_showScore && UIShown())
        if (MinimalScreen* best = bestScoreUI.Get()) best->Record("NewRecord");
}

void GameUI::NewSkinUnlockedFlag(int index) {
    if (MinimalScreen* flag = newSkinUnlockedUI.Get()) {
        flag->Record("picture " + std::to_string(index));
        flag->ActivateTab();
    }
}

void GameUI::ShowNextSkinWinsBar() {
    GameData* data = gameData.Get();
    if (!UIShown() || !data) return;
    MinimalScreen* bar = nextCharacterBarUI.Get();
    if (!bar) return;
    bar->ActivateTab();
    const int next = data->NextSkinOn(), previous = data->PreviousSkinWasAt();
    bar->Record("ShowPoints " + std::to_string(next - previous - 2) + " " + std::to_string(data->Level() - previous - 1) +
                " " + std::to_string(next - data->Level()));
}

void GameUI::ShowUnlockedCharacterTab() {
    if (MinimalScreen* screen = unlockedCharacterScreenUI.Get()) {
        screen->Record("ActivateTab current");
        screen->ActivateTab();
    }
}

void GameUI::ShowUnlockedCharacterTab(int index) {
    if (MinimalScreen* screen = unlockedCharacterScreenUI.Get()) {
        screen->Record("ActivateTab " + std::to_string(index));
        screen->ActivateTab();
    }
}

void GameUI::ShowUnlockedCharacterDelayed() { ShowUnlockedCharacterDelayed(-1); }

void GameUI::ShowUnlockedCharacterDelayed(int index) {
    StopRoutine(showUnlockedCharacterTabDelayed);
    showUnlockedCharacterTabDelayed = StartRoutine(UnlockedCharacterDelayed(index));
}

engine::Routine GameUI::UnlockedCharacterDelayed(int index) {
    co_await engine::WaitGameTime{0.5f};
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
    if (MinimalScreen* hint = onBoardingUI.Get()) hint->DeactivateTab();
}

void GameUI::ShowShopScreen() {
    ++shopShown;
    if (MinimalScreen* shop = shopScreenUI.Get()) shop->ActivateTab();
    HideSettings();
    RefreshTexts();
}

void GameUI::ShowUnlockCharacterForAdsOffer() {
    if (MinimalScreen* offer = unlockCharacterForAdsUI.Get()) offer->ActivateTab();
}

// ---------------------------------------------------------------- bars

void GameUI::ShowOnBoardingBar(float progress) {
    onBoardingBarShown = true;
    onBoardingBarProgress = progress;
    if (MinimalScreen* bar = onBoardingBar.Get()) bar->ActivateTab();
}

void GameUI::HideOnBoardingBar() {
    onBoardingBarShown = false;
    if (MinimalScreen* bar = onBoardingBar.Get()) bar->DeactivateTab();
}

void GameUI::ShowBonusLevelBar() {
    bonusLevelBarShown = true;
    if (MinimalScreen* bar = bonusLevelProgress.Get()) bar->ActivateTab();
}

void GameUI::HideBonusLevelBar() {
    bonusLevelBarShown = false;
    if (MinimalScreen* bar = bonusLevelProgress.Get()) bar->DeactivateTab();
}

void GameUI::HideBossFightBar() {
    bossFightBarShown = false;
    Hide(bossFightBarUI.Get(), "bossFightBarUI");
}

void GameUI::ShowFeverBar() {
    feverBarShown = true;
    if (::FeverUI* bar = feverUI.Get()) bar->ActivateTab();
}

void GameUI::HideFeverBar() {
    feverBarShown = false;
    if (::FeverUI* bar = feverUI.Get()) bar->DeactivateTab();
}

void GameUI::ShowBossHideHint() {
    ++bossHideHintShown;
    if (MinimalScreen* hint = bossFightOnboardingUI.Get()) hint->Record("ShowHide");
}

// ---------------------------------------------------------------- settings

void GameUI::SetSettingsButton(bool shown) {
    Step(shown ? "show settingsUI" : "hide settingsUI");
    if (engine::Object* gear = settingsButtonObject.Get()) gear->SetActive(shown);
    if (MinimalScreen* settings = settingsUI.Get()) {
        if (shown) settings->ActivateTab();
        else settings->DeactivateTab();
    }
    if (!shown) HideSettings();
}

bool GameUI::IsSettingsButtonShown() const {
    const engine::Object* gear = settingsButtonObject.Get();
    return gear && gear->ActiveSelf();
}

void GameUI::UpdateButtons() {
    UpdateSoundButton();
    UpdateVibrationButton();
}

void GameUI::UpdateSoundButton() {
    const bool on = gameData && gameData->Sound();
    if (engine::Button* b = soundButton.Get())
        if (engine::Graphic* face = b->TargetGraphic()) face->color = on ? ScreenParts::Leaf() : ScreenParts::Mist();
}

void GameUI::UpdateVibrationButton() {
    const bool on = gameData && gameData->Vibration();
    if (engine::Button* b = vibrationButton.Get())
        if (engine::Graphic* face = b->TargetGraphic()) face->color = on ? ScreenParts::Leaf() : ScreenParts::Mist();
}

void GameUI::HideSettings() {
    settingsOpened = false;
    if (engine::Object* panel = settingsPanel.Get()) panel->SetActive(false);
}

void GameUI::ToggleSettings() {
    settingsOpened = !settingsOpened;
    if (engine::Object* panel = settingsPanel.Get()) panel->SetActive(settingsOpened);
    if (settingsOpened) {
        UpdateButtons();
        RefreshTexts();
    }
}

void GameUI::OnFeedbackButtonClicked() { engine::Log::Error("trying to open email"); }

void GameUI::RefreshTexts() {
    if (engine::Text* t = shopTitle.Get()) FittedText::Set(*t, ScreenParts::Localized("shop_title", "Characters"));
    if (engine::Text* t = shopNote.Get()) t->text = ScreenParts::Localized("coming_soon", "Coming soon!");
    if (engine::Text* t = shopBackLabel.Get()) FittedText::Set(*t, ScreenParts::LocalizedUpper("back", "Back"));
    if (engine::Text* t = settingsTitle.Get()) t->text = ScreenParts::Localized("settings", "Settings");
    if (engine::Text* t = soundLabel.Get()) t->text = ScreenParts::Localized("sound", "Sound");
    if (engine::Text* t = vibrationLabel.Get()) t->text = ScreenParts::Localized("vibration", "Vibration");
}

void GameUI::OnLateUpdate() {
    // The gear and its panel sit under the level bar while the bar is up.
    const LevelProgressUI* bar = levelProgressUI.Get();
    const float top = ScreenParts::HudRowTop(bar && bar->IsShown());
    if (engine::Object* gear = settingsButtonObject.Get())
        if (auto* rect = gear->GetComponent<engine::RectTransform>()) rect->anchoredPosition.y = -top;
    if (engine::Object* panel = settingsPanel.Get())
        if (auto* rect = panel->GetComponent<engine::RectTransform>()) rect->anchoredPosition.y = -top - 175.0f;
}

// ---------------------------------------------------------------- accessors

LevelProgressUI* GameUI::GetLevelProgressUI() const { return levelProgressUI.Get(); }
ScoreUI* GameUI::GetScoreUI() const { return scoreUI.Get(); }
PerfectScoringUI* GameUI::GetPerfectScoringUI() const { return perfectScoringUI.Get(); }
::FeverUI* GameUI::FeverUI() const { return feverUI.Get(); }
MainUI* GameUI::GetMainUI() const { return mainUI.Get(); }
MoneyUI* GameUI::GetMoneyUI() const { return moneyUI.Get(); }
