/*
 * Shows the saved money in a counter that slides, fades and pops. Showing and hiding both go
 * through SetTrigger, which logs the trigger and replaces the running slide; the slide drives
 * height and opacity together and switches the tab off after fading out. At rest, the late update
 * keeps the height in step with the level bar. Separate routine handles let a delayed hide, a
 * slide and a pop run side by side, while a new one of the same kind replaces the old.
 */
#include "game/ui/MoneyUI.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/ScreenParts.h"

using engine::Vector2;

void MoneyUI::Initialize() {
    if (GameManager* gm = GameManager::instance()) gameData = gm->gameData;
    if (engine::Object* bar = coinBar.Get()) defaultScale = bar->transform.LocalScale();
    popUpScale = defaultScale * popUpScaleModifier;
    initialized_ = true;
}

void MoneyUI::BuildInterface(engine::Object& canvas) {
    engine::RectTransform& tab = ScreenParts::Rect(canvas, "MoneyTab", Vector2(1.0f, 1.0f), Vector2(400.0f, 130.0f),
                                                   Vector2(-60.0f, -ScreenParts::kHudRowTop - 10.0f));
    moneyTab = &tab.GetObject();
    moneyGroup = &tab.GetObject().AddComponent<engine::CanvasGroup>();
    moneyGroup->blocksRaycasts = false;
    moneyGroup->alpha = 0.0f;  // the first "On" fades it in
    engine::Image& pill = ScreenParts::Panel(tab.GetObject(), "CoinBar", Vector2(0.5f, 0.5f), Vector2(380.0f, 116.0f),
                                             Vector2(0.0f), engine::Vector4(0.03f, 0.07f, 0.2f, 0.55f), 58.0f);
    coinBar = &pill.GetObject();
    ScreenParts::CoinIcon(pill.GetObject(), "CoinIcon", Vector2(0.0f, 0.5f), 104.0f, Vector2(12.0f, 0.0f));
    engine::Text& text = ScreenParts::Caption(pill.GetObject(), "MoneyText", "0", Vector2(0.0f, 0.5f),
                                              Vector2(240.0f, 110.0f), Vector2(124.0f, 2.0f), ScreenParts::kHeading,
                                              engine::TextAnchor::MiddleCenter);
    text.horizontalOverflow = engine::HorizontalOverflow::Overflow;
    moneyText = &text;
    tab.GetObject().SetActive(false);
}

float MoneyUI::RestY() const {
    GameManager* gm = GameManager::instance();
    const LevelProgressUI* bar = gm ? gm->levelProgressUI.Get() : nullptr;
    const GameUI* ui = gm ? gm->GetGameUI() : nullptr;
    return -ScreenParts::HudRowTop(ui ? ui->IsTopBarShown() : bar && bar->IsShown()) - 10.0f;
}

void MoneyUI::OnLateUpdate() {
    // At rest the counter follows the level bar (under it while it is up).
    if (slideRoutine_.Running()) return;
    // Only the height is written, so the horizontal offset from the build stays. During a slide
    // this is skipped, since the slide sets the same height itself.
    if (engine::Object* tab = moneyTab.Get())
        if (engine::RectTransform* rect = tab->GetComponent<engine::RectTransform>()) rect->anchoredPosition.y = RestY();
}

void MoneyUI::OnStart() {
    UpdateMoneyNOPOP();
    const GameData* data = gameData.Get();
    // On level 1, or without a data record, the counter starts hidden.
    if (data && data->Level() > 1) ActivateTab();
    else DeactivateTab();
}

void MoneyUI::ActivateTab() {
    // Cancels a pending delayed hide, which would otherwise close the counter just shown.
    StopRoutine(hideRoutine_);
    // The tab must be active before the trigger fires, because SetTrigger starts no slide on an
    // inactive tab.
    if (engine::Object* tab = moneyTab.Get()) tab->SetActive(true);
    shown = true;
    SetTrigger("On");
}

void MoneyUI::DeactivateTab() {
    StopRoutine(hideRoutine_);
    shown = false;
    SetTrigger("Off");
}

void MoneyUI::DeactivateTabDelayed(float gameSeconds) {
    // A repeated call restarts the wait, so the latest delay is the one that counts.
    StopRoutine(hideRoutine_);
    hideRoutine_ = StartRoutine(HideAfter(gameSeconds));
}

engine::Routine MoneyUI::HideAfter(float gameSeconds) {
    co_await engine::WaitGameTime{gameSeconds};
    DeactivateTab();
}

void MoneyUI::UpdateMoneyNOPOP() {
    const GameData* data = gameData.Get();
    if (engine::Text* t = moneyText.Get()) t->text = std::to_string(data ? data->Money() : 0);
}

void MoneyUI::UpdateMoneyPopUp() {
    UpdateMoneyNOPOP();
    PopUpAnim();
}

void MoneyUI::PopUpAnim() {
    StopRoutine(popRoutine_);
    popRoutine_ = StartRoutine(PopRoutine());
}

engine::Routine MoneyUI::PopRoutine() {
    engine::Object* bar = coinBar.Get();
    if (!bar) co_return;
    bar->transform.SetLocalScale(popUpScale);
    float t = 0.0f;
    while (t < popUpScaleTimer) {
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
        // With scales 1.1 and 1.0 and a timer of 0.25, the bar is at 1.05 after 0.125 seconds. The
        // cap at 1 keeps a long frame from shrinking it past the default.
        if (engine::Object* b = coinBar.Get())
            b->transform.SetLocalScale(popUpScale + (defaultScale - popUpScale) * std::min(1.0f, t / popUpScaleTimer));
    }
    if (engine::Object* b = coinBar.Get()) b->transform.SetLocalScale(defaultScale);
}

void MoneyUI::SetTrigger(const std::string& trigger) {
    animatorTriggers.push_back(trigger);
    StopRoutine(slideRoutine_);
    engine::Object* tab = moneyTab.Get();
    // The trigger is logged above even when the tab is missing or inactive and no slide can start.
    if (!tab || !tab->ActiveInHierarchy()) return;
    slideRoutine_ = StartRoutine(Slide(trigger == "On"));
}

engine::Routine MoneyUI::Slide(bool in) {
    // The counter drops in from above the screen edge and fades; out it rises and fades away.
    engine::CanvasGroup* group = moneyGroup.Get();
    engine::RectTransform* rect = moneyTab ? moneyTab->GetComponent<engine::RectTransform>() : nullptr;
    const float restY = RestY();
    // Starting from the current opacity lets a slide reversed halfway carry on without a jump.
    const float from = group ? group->alpha : (in ? 0.0f : 1.0f);
    const float to = in ? 1.0f : 0.0f;
    float t = 0.0f;
    while (t < slideSeconds) {
        const float u = t / slideSeconds;
        const float a = from + (to - from) * u;
        if (group) group->alpha = a;
        // Height follows opacity: at 0 the counter sits 90 units above its resting place, at 0.4
        // it is 54 above, and at 1 it is at rest.
        if (rect) rect->anchoredPosition.y = restY + (1.0f - a) * 90.0f;
        co_await engine::NextFrame{};
        // Unscaled time keeps the slide moving while game time is slowed or stopped.
        t += engine::Time::UnscaledDeltaTime();
    }
    // Sets the exact end values, as the loop's last step falls short of them; with a zero duration
    // this is the whole slide.
    if (group) group->alpha = to;
    if (rect) rect->anchoredPosition.y = restY + (1.0f - to) * 90.0f;
    // Reached only if the slide out runs to its end, so a new "On" that stops it midway leaves the
    // tab active.
    if (!in)
        if (engine::Object* tab = moneyTab.Get()) tab->SetActive(false);
}
