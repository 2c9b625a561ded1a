#include "game/ui/LevelPassedUI.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/batter/GameInput.h"
#include "game/flow/GameManager.h"
#include "game/ui/ScreenParts.h"

void LevelPassedUI::Initialize() {
    // not yet built: the coin row, the multiplier offer, the fireworks and the next-character bar.
    initialized_ = true;
}

void LevelPassedUI::BuildInterface(engine::Object& canvas) {
    using engine::Vector2;
    engine::Object& tab = ScreenParts::Backdrop(canvas, "LevelPassedTab", ScreenParts::Veil()).GetObject();
    levelPassedTab = &tab;
    headingLabel = &ScreenParts::Caption(tab, "Heading", "Level complete!", Vector2(0.5f, 0.5f),
                                         Vector2(1000.0f, 200.0f), Vector2(0.0f, 330.0f), 110.0f);
    headingLabel->color = ScreenParts::Sunflower();
    levelPassedLabel = &ScreenParts::Caption(tab, "LevelLabel", ScreenParts::LevelCaption(1), Vector2(0.5f, 0.5f),
                                             Vector2(1000.0f, 120.0f), Vector2(0.0f, 170.0f), 80.0f);
    engine::Text* label = nullptr;
    engine::Button& next = ScreenParts::LabelledButton(tab, "NextButton", "NEXT", Vector2(0.5f, 0.5f),
                                                       Vector2(560.0f, 170.0f), Vector2(0.0f, -260.0f),
                                                       ScreenParts::Leaf(), 84.0f, &label);
    next.onClick.AddListener([this] { NextLevelButtonPressed(); });
    nextLevelButton = &next;
    nextLabel = label;
    tab.SetActive(false);
}

void LevelPassedUI::ActivateTab() {
    engine::Object* tab = levelPassedTab.Get();
    if (!tab) return;
    tab->SetActive(true);
    GameManager* gm = GameManager::instance();
    const GameData* data = gm ? gm->GetGameData() : nullptr;
    if (engine::Text* t = headingLabel.Get()) t->text = ScreenParts::Localized("level_completed", "Level complete!");
    if (engine::Text* t = levelPassedLabel.Get()) t->text = ScreenParts::LevelCaption(data ? data->Level() : 1);
    if (engine::Text* t = nextLabel.Get()) t->text = ScreenParts::LocalizedUpper("next", "Next");
}

void LevelPassedUI::DeactivateTab() {
    if (engine::Object* tab = levelPassedTab.Get()) tab->SetActive(false);
}

bool LevelPassedUI::IsActive() const {
    const engine::Object* tab = levelPassedTab.Get();
    return tab && tab->ActiveInHierarchy();
}

void LevelPassedUI::NextLevelButtonPressed() {
    if (GameManager* gm = GameManager::instance())
        if (GameInput* input = gm->GetGameInput()) input->NextLevelButtonPressed();
}
