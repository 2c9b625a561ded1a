#include "game/ui/FeverUI.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/HudContent.h"
#include "game/ui/ScreenParts.h"

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

constexpr float kWidth = 540.0f;
constexpr float kHeight = 96.0f;

}  // namespace

void FeverUI::BuildInterface(engine::Object& canvas) {
    const HudContent::Fever& look = HudContent::ShippedOrDefaults().fever;
    feverAddingColor = look.feverAddingColor;
    feverOnColor = look.feverOnColor;
    scaleChangingTimer = look.scaleChangingTimer;
    colorChangingTimer = look.colorChangingTimer;
    baseScale = look.baseScale;
    // In the row under the level bar on the left, clear of the coin counter on the right; it
    // grows from its middle.
    engine::RectTransform& rect = ScreenParts::Rect(canvas, "FeverBar", Vector2(0.0f, 1.0f), Vector2(kWidth, kHeight));
    rect.pivot = Vector2(0.5f, 0.5f);
    rect.anchoredPosition = Vector2(60.0f + kWidth * 0.5f, -ScreenParts::kHudRowTopUnderBar - kHeight * 0.5f);
    engine::Object& tab = rect.GetObject();
    engine::Image& plate = ScreenParts::Panel(tab, "FeverBar plate", Vector2(0.5f, 0.5f), Vector2(kWidth, kHeight), Vector2(0.0f),
                                              Vector4(0.07f, 0.12f, 0.26f, 0.6f), kHeight * 0.5f);
    plate.raycastTarget = false;
    // A flame in a coral disc on the left.
    engine::Image& disc = ScreenParts::Disc(plate.GetObject(), "FeverBar flame disc", Vector2(0.0f, 0.5f), 84.0f,
                                            Vector2(6.0f, 0.0f), ScreenParts::Coral());
    disc.raycastTarget = false;
    ScreenParts::Shape(disc.GetObject(), "FeverBar flame", Vector2(0.5f, 0.5f), Vector2(50.0f, 62.0f), Vector2(0.0f, 2.0f),
                       ScreenParts::Sunflower(),
                       {{0.5f, 0.0f}, {0.82f, 0.14f}, {0.95f, 0.42f}, {0.8f, 0.7f}, {0.62f, 1.0f}, {0.5f, 0.72f},
                        {0.32f, 0.9f}, {0.12f, 0.55f}, {0.18f, 0.14f}})
        .raycastTarget = false;
    engine::Image& slot = ScreenParts::Panel(plate.GetObject(), "FeverBar slot", Vector2(0.5f, 0.5f), Vector2(410.0f, 46.0f),
                                             Vector2(40.0f, 0.0f), Vector4(1.0f, 1.0f, 1.0f, 0.28f), 23.0f);
    slot.raycastTarget = false;
    engine::Image& stripe = ScreenParts::Fill(slot.GetObject(), "FeverBar stripe").GetObject().AddComponent<engine::Image>();
    stripe.color = feverAddingColor;
    stripe.cornerRadius = 23.0f;
    stripe.fillMethod = engine::FillMethod::Horizontal;
    stripe.fillOrigin = engine::Image::kOriginLeft;
    stripe.fillAmount = 0.0f;
    stripe.raycastTarget = false;
    feverLabel = &ScreenParts::Caption(slot.GetObject(), "FeverBar label", ScreenParts::LocalizedUpper("fever", "Fever"),
                                       Vector2(0.5f, 0.5f), Vector2(400.0f, 60.0f), Vector2(0.0f), ScreenParts::kCaption);
    feverTab = &tab;
    feverStripe = &stripe;
    tab.transform.SetLocalScale(Vector3(0.0f));
    tab.SetActive(false);
}

void FeverUI::FirstUpdate() {
    if (updatedOnce_) return;
    updatedOnce_ = true;
    if (engine::Image* stripe = feverStripe.Get()) stripe->color = feverAddingColor;
}

void FeverUI::ActivateTab() {
    engine::Log::Info("FEVER TAB ACTIVATED!");
    if (baseScale == Vector3(0.0f)) baseScale = Vector3(0.3f, 0.3f, 0.3f);
    if (engine::Object* tab = feverTab.Get()) tab->SetActive(true);
    if (engine::Text* label = feverLabel.Get()) label->text = ScreenParts::LocalizedUpper("fever", "Fever");
    tabIsActive = true;
    ++shownCount_;
    StopRoutine(scaleRoutine_);
    scaleRoutine_ = StartRoutine(ScaleChange(Vector3(0.0f), baseScale, false));
}

void FeverUI::DeactivateTab() {
    engine::Log::Info("FEVER TAB DEACTIVATED!");
    StopRoutine(scaleRoutine_);
    scaleRoutine_ = StartRoutine(ScaleChange(baseScale, Vector3(0.0f), true));
    tabIsActive = false;
}

void FeverUI::FeverModeOn() {
    FirstUpdate();
    feverLook_ = true;
    StopRoutine(colorRoutine_);
    colorRoutine_ = StartRoutine(ColorChange(feverAddingColor, feverOnColor));
}

void FeverUI::FeverModeOff() {
    FirstUpdate();
    feverLook_ = false;
    StopRoutine(colorRoutine_);
    colorRoutine_ = StartRoutine(ColorChange(feverOnColor, feverAddingColor));
}

void FeverUI::UpdateProgress(float progress) {
    FirstUpdate();
    if (engine::Image* stripe = feverStripe.Get()) stripe->fillAmount = std::clamp(progress, 0.0f, 1.0f);
}

engine::Routine FeverUI::ScaleChange(Vector3 from, Vector3 to, bool switchOffAtEnd) {
    for (float t = 0.0f;;) {
        const float k = std::clamp(t / scaleChangingTimer, 0.0f, 1.0f);
        if (engine::Object* tab = feverTab.Get()) tab->transform.SetLocalScale(k >= 1.0f ? to : from + (to - from) * k);
        if (k >= 1.0f) break;
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
    }
    if (switchOffAtEnd)
        if (engine::Object* tab = feverTab.Get()) tab->SetActive(false);
}

engine::Routine FeverUI::ColorChange(Vector4 from, Vector4 to) {
    for (float t = 0.0f;;) {
        const float k = std::clamp(t / colorChangingTimer, 0.0f, 1.0f);
        if (engine::Image* stripe = feverStripe.Get()) stripe->color = k >= 1.0f ? to : from + (to - from) * k;
        if (k >= 1.0f) break;
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
    }
}

bool FeverUI::IsVisible() const {
    const engine::Object* tab = feverTab.Get();
    return tab && tab->ActiveSelf();
}

float FeverUI::Progress() const {
    const engine::Image* stripe = feverStripe.Get();
    return stripe ? stripe->fillAmount : 0.0f;
}

Vector4 FeverUI::StripeColour() const {
    const engine::Image* stripe = feverStripe.Get();
    return stripe ? stripe->color : Vector4(0.0f);
}

float FeverUI::Scale() const {
    const engine::Object* tab = feverTab.Get();
    return tab ? tab->transform.LocalScale().x : 0.0f;
}
