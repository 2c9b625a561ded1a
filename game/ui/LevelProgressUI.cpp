#include "game/ui/LevelProgressUI.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/ui/ScreenParts.h"
#include "game/world/Level.h"

namespace {

constexpr float kBarWidth = 900.0f;
constexpr float kCircle = 130.0f;
constexpr float kTrackWidth = kBarWidth - 2.0f * kCircle - 40.0f;

}  // namespace

void LevelProgressUI::Initialize() {
    // not yet built: the easy, boss and one-stage layouts.
    initialized_ = true;
}

void LevelProgressUI::BuildInterface(engine::Object& canvas) {
    using engine::Vector2;
    engine::Object& tab = ScreenParts::Rect(canvas, "LevelProgressTab", Vector2(0.5f, 1.0f),
                                            Vector2(kBarWidth, kCircle), Vector2(0.0f, -110.0f))
                              .GetObject();
    levelProgressTab = &tab;
    auto circle = [&](const char* name, float x, const engine::Vector4& colour) -> engine::Text& {
        engine::Image& plate = ScreenParts::Panel(tab, name, Vector2(0.5f, 0.5f), Vector2(kCircle, kCircle),
                                                  Vector2(x, 0.0f), colour, kCircle * 0.5f);
        plate.raycastTarget = false;
        return ScreenParts::Caption(plate.GetObject(), std::string(name) + " number", "1", Vector2(0.5f, 0.5f),
                                    Vector2(kCircle, kCircle), Vector2(0.0f), 64.0f);
    };
    const float edge = 0.5f * (kBarWidth - kCircle);
    currentLevelText = &circle("CurrentLevel", -edge, ScreenParts::Sunflower());
    nextLevelText = &circle("NextLevel", edge, engine::Vector4(1.0f, 1.0f, 1.0f, 0.35f));
    engine::Image& track = ScreenParts::Panel(tab, "Track", Vector2(0.5f, 0.5f), Vector2(kTrackWidth + 16.0f, 52.0f),
                                              Vector2(0.0f), engine::Vector4(ScreenParts::Ink().x, ScreenParts::Ink().y,
                                                                             ScreenParts::Ink().z, 0.45f),
                                              26.0f);
    track.raycastTarget = false;
    for (int i = 0; i < kMaxSegments; ++i) {
        engine::Image& stripe = ScreenParts::Panel(track.GetObject(), "Stripe " + std::to_string(i),
                                                   Vector2(0.5f, 0.5f), Vector2(100.0f, 36.0f), Vector2(0.0f),
                                                   engine::Vector4(1.0f), 18.0f);
        stripe.raycastTarget = false;
        progressStripes.emplace_back(&stripe);
    }
    tab.SetActive(false);
}

void LevelProgressUI::ActivateTab() {
    shown = true;
    if (engine::Object* tab = levelProgressTab.Get()) tab->SetActive(true);
    Refresh();
}

void LevelProgressUI::DeactivateTab() {
    shown = false;
    if (engine::Object* tab = levelProgressTab.Get()) tab->SetActive(false);
}

void LevelProgressUI::ResetProgress() {
    stage = 0;
    ++resets;
    Refresh();
}

void LevelProgressUI::ActivateCurrentPoint() {
    ++pointsActivated;
    Refresh();
}

void LevelProgressUI::NextStage() {
    ++stage;
    Refresh();
}

void LevelProgressUI::LevelPassed() {
    stage = kMaxSegments;
    Refresh();
}

void LevelProgressUI::Refresh() {
    GameManager* gm = GameManager::instance();
    const GameData* data = gm ? gm->GetGameData() : nullptr;
    const int level = data ? data->Level() : 1;
    if (engine::Text* t = currentLevelText.Get()) t->text = std::to_string(level);
    if (engine::Text* t = nextLevelText.Get()) t->text = std::to_string(level + 1);
    const Level* current = data ? data->CurrentLevel.Get() : nullptr;
    const int zones = std::clamp(current ? std::min(current->finalZone, current->GetZonesCount()) : 1, 1, kMaxSegments);
    const float gap = 16.0f;
    const float width = (kTrackWidth - gap * static_cast<float>(zones - 1)) / static_cast<float>(zones);
    for (int i = 0; i < static_cast<int>(progressStripes.size()); ++i) {
        engine::Image* stripe = progressStripes[static_cast<size_t>(i)].Get();
        if (!stripe) continue;
        stripe->GetObject().SetActive(i < zones);
        if (engine::RectTransform* rt = stripe->GetObject().GetComponent<engine::RectTransform>()) {
            rt->sizeDelta = engine::Vector2(width, 36.0f);
            rt->anchoredPosition = engine::Vector2(-0.5f * kTrackWidth + width * 0.5f + (width + gap) * static_cast<float>(i), 0.0f);
        }
        if (i < stage)
            stripe->color = ScreenParts::Leaf();
        else if (i == stage)
            stripe->color = ScreenParts::Sunflower();
        else
            stripe->color = engine::Vector4(1.0f, 1.0f, 1.0f, 0.3f);
    }
}
