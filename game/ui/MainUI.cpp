#include "game/ui/MainUI.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/batter/GameInput.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/ui/GameUI.h"
#include "game/ui/ScreenParts.h"

void MainUI::Initialize() {
    // not yet built: the dragon offer, the zone strip and the skins and shop buttons.
    initialized_ = true;
}

void MainUI::BuildInterface(engine::Object& canvas) {
    using engine::Vector2;
    engine::Object& tab = ScreenParts::Fill(canvas, "MainTab").GetObject();
    mainTab = &tab;
    levelPassedLabel = &ScreenParts::Caption(tab, "LevelLabel", ScreenParts::LevelCaption(1), Vector2(0.5f, 1.0f),
                                             Vector2(1000.0f, 170.0f), Vector2(0.0f, -230.0f), 120.0f);
    engine::Text* label = nullptr;
    engine::Button& play = ScreenParts::LabelledButton(tab, "PlayButton", "PLAY", Vector2(0.5f, 0.0f),
                                                       Vector2(620.0f, 170.0f), Vector2(0.0f, 230.0f),
                                                       ScreenParts::Sunflower(), 92.0f, &label);
    play.onDown.AddListener([this] { PlayButtonPressed(); });
    playButton = &play;
    playLabel = label;
    tapToPlayLabel = &ScreenParts::Caption(tab, "TapToPlay", "Tap to play", Vector2(0.5f, 0.0f),
                                           Vector2(1000.0f, 100.0f), Vector2(0.0f, 85.0f), 60.0f);
    tab.SetActive(false);
}

void MainUI::ActivateTab(bool /*dragonLevel*/) {
    // not yet built: the dragon offer; hiding the level bar and the zone strip.
    if (engine::Object* tab = mainTab.Get()) tab->SetActive(true);
    RefreshTexts();
}

void MainUI::DeactivateTab() {
    if (engine::Object* tab = mainTab.Get()) tab->SetActive(false);
}

bool MainUI::IsActive() const {
    const engine::Object* tab = mainTab.Get();
    return tab && tab->ActiveInHierarchy();
}

void MainUI::PlayButtonPressed() {
    if (GameManager* gm = GameManager::instance())
        if (GameInput* input = gm->GetGameInput()) input->PlayButtonPressed();
}

void MainUI::EnableShopButton() {
    // not yet built: the shop button itself.
    ++shopButtonEnabled;
}

void MainUI::RefreshTexts() {
    GameManager* gm = GameManager::instance();
    const GameData* data = gm ? gm->GetGameData() : nullptr;
    if (engine::Text* label = levelPassedLabel.Get()) label->text = ScreenParts::LevelCaption(data ? data->Level() : 1);
    if (engine::Text* label = playLabel.Get()) label->text = ScreenParts::LocalizedUpper("play", "Play");
    if (engine::Text* label = tapToPlayLabel.Get()) label->text = ScreenParts::Localized("tap_to_play", "Tap to play");
}
