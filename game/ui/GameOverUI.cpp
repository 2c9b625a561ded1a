/*
 * Builds two full-screen tabs, game over and continue, and keeps at most one of them up through
 * its two activate methods. BuildInterface creates both hidden, with start texts; each activation
 * then rewrites the texts before the player sees them. Button presses go from the click listener
 * to a method here and on to GameInput, so the decision what happens next is not taken in this
 * class.
 */
#include "game/ui/GameOverUI.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/batter/GameInput.h"
#include "game/flow/GameManager.h"
#include "game/ui/ScreenParts.h"

namespace {

// An unset reference is skipped, so the tab methods can be called before the interface is built.
void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* o = object.Get()) o->SetActive(active);
}

// Looks at the whole parent chain: a tab that is on under a switched-off parent does not count as
// shown.
bool Shown(const engine::Ref<engine::Object>& object) {
    const engine::Object* o = object.Get();
    return o && o->ActiveInHierarchy();
}

}  // namespace

void GameOverUI::Initialize() {
    // not yet built: the revive control with its countdown and the last-chance offer.
    initialized_ = true;
}

void GameOverUI::BuildInterface(engine::Object& canvas) {
    using engine::Vector2;
    engine::Object& over = ScreenParts::Backdrop(canvas, "GameOverTab", ScreenParts::Veil()).GetObject();
    gameOverTab = &over;
    gameOverLabel = &ScreenParts::Caption(over, "Heading", "Level failed", Vector2(0.5f, 0.5f),
                                          Vector2(1000.0f, 200.0f), Vector2(0.0f, 330.0f), 110.0f);
    gameOverLabel->color = ScreenParts::Coral();
    // Level 1 is only a start text; ActivateGameOverTab writes the real level on each show.
    failedLevelLabel = &ScreenParts::Caption(over, "LevelLabel", ScreenParts::LevelCaption(1), Vector2(0.5f, 0.5f),
                                             Vector2(1000.0f, 120.0f), Vector2(0.0f, 170.0f), 80.0f);
    // Both button builds write their caption through this one pointer, so it has to be copied into
    // restartLabel before the second build overwrites it.
    engine::Text* label = nullptr;
    engine::Button& restart = ScreenParts::LabelledButton(over, "RestartButton", "TRY AGAIN", Vector2(0.5f, 0.5f),
                                                          Vector2(620.0f, 170.0f), Vector2(0.0f, -260.0f),
                                                          ScreenParts::Coral(), 84.0f, &label);
    // The listener holds a bare pointer to this component, so the component has to live as long as
    // the button can be pressed.
    restart.onClick.AddListener([this] { RestartButtonPressed(); });
    restartButton = &restart;
    restartLabel = label;
    over.SetActive(false);

    engine::Object& cont = ScreenParts::Backdrop(canvas, "ContinueTab", ScreenParts::Veil()).GetObject();
    continueTab = &cont;
    continueLabel = &ScreenParts::Caption(cont, "Heading", "Continue?", Vector2(0.5f, 0.5f),
                                          Vector2(1000.0f, 200.0f), Vector2(0.0f, 300.0f), 110.0f);
    engine::Button& skip = ScreenParts::LabelledButton(cont, "SkipButton", "SKIP", Vector2(0.5f, 0.5f),
                                                       Vector2(460.0f, 150.0f), Vector2(0.0f, -260.0f),
                                                       ScreenParts::Coral(), 72.0f, &label);
    skip.onClick.AddListener([this] { SkipButtonPressed(); });
    skipButton = &skip;
    skipLabel = label;
    cont.SetActive(false);
}

void GameOverUI::ActivateGameOverTab() {
    // The other tab goes off first, so the two veils are not up together when the continue offer
    // ends in a game over.
    SetActive(continueTab, false);
    SetActive(gameOverTab, true);
    GameManager* gm = GameManager::instance();
    const GameData* data = gm ? gm->GetGameData() : nullptr;
    // Texts are fetched on each show instead of once at build, so they follow what the
    // localization returns at that moment.
    if (engine::Text* t = gameOverLabel.Get()) t->text = ScreenParts::Localized("level_failed", "Level failed");
    // Without a manager or its data the caption falls back to level 1.
    if (engine::Text* t = failedLevelLabel.Get()) t->text = ScreenParts::LevelCaption(data ? data->Level() : 1);
    if (engine::Text* t = restartLabel.Get()) t->text = ScreenParts::LocalizedUpper("restart", "Try again");
}

void GameOverUI::ActivateContinueTab() {
    SetActive(gameOverTab, false);
    SetActive(continueTab, true);
    if (engine::Text* t = continueLabel.Get()) t->text = ScreenParts::Localized("continue_title", "Continue?");
    if (engine::Text* t = skipLabel.Get()) t->text = ScreenParts::LocalizedUpper("skip", "Skip");
}

// Works from any state, including when neither tab is up.
void GameOverUI::DeactivateTab() {
    SetActive(continueTab, false);
    SetActive(gameOverTab, false);
}

bool GameOverUI::IsGameOverShown() const { return Shown(gameOverTab); }
bool GameOverUI::IsContinueShown() const { return Shown(continueTab); }

// A press without a manager or its input does nothing; the tab is not hidden here, that is left to
// whoever handles the restart.
void GameOverUI::RestartButtonPressed() {
    if (GameManager* gm = GameManager::instance())
        if (GameInput* input = gm->GetGameInput()) input->RestartButtonPressed();
}

void GameOverUI::SkipButtonPressed() {
    if (GameManager* gm = GameManager::instance())
        if (GameInput* input = gm->GetGameInput()) input->SkipButton();
}
