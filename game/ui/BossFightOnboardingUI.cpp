/*
 * Switches between two hint labels that share one place on the screen, showing one at a time.
 * ActivateTab opens a session: it zeroes both counters, refreshes the wording and shows the layer
 * with both labels off. ShowHideText and ShowAttackText then swap the labels, each against its own
 * counter, and do nothing once DeactivateTab has closed the layer.
 */
#include "game/ui/BossFightOnboardingUI.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/ui/FittedText.h"
#include "game/ui/ScreenParts.h"

void BossFightOnboardingUI::BuildInterface(engine::Object& canvas) {
    using engine::Vector2;
    engine::Object& tab = ScreenParts::Rect(canvas, "BossFightOnboardingTab", Vector2(0.5f, 0.5f),
                                            Vector2(1000.0f, 200.0f), Vector2(0.0f, 420.0f))
                              .GetObject();
    bossFightOnboardingTab = &tab;
    hideText = &ScreenParts::Caption(tab, "BossHideText", "Hide!", Vector2(0.5f, 0.5f), Vector2(1000.0f, 200.0f),
                                     Vector2(0.0f), ScreenParts::kTitle);
    hideText->color = ScreenParts::Coral();
    attackText = &ScreenParts::Caption(tab, "BossAttackText", "Attack!", Vector2(0.5f, 0.5f), Vector2(1000.0f, 200.0f),
                                       Vector2(0.0f), ScreenParts::kTitle);
    attackText->color = ScreenParts::Leaf();
    // The labels have their own switches beside the tab's, so that showing the layer does not
    // bring up a hint by itself.
    hideText->GetObject().SetActive(false);
    attackText->GetObject().SetActive(false);
    tab.SetActive(false);
}

// Runs on each activation, so the wording is looked up afresh and replaces the English text given
// at build time.
void BossFightOnboardingUI::RefreshTexts() {
    if (engine::Text* t = hideText.Get()) FittedText::Set(*t, ScreenParts::LocalizedUpper("boss_hint_hide", "Hide!"));
    if (engine::Text* t = attackText.Get()) FittedText::Set(*t, ScreenParts::LocalizedUpper("boss_hint_attack", "Attack!"));
}

void BossFightOnboardingUI::ActivateTab() {
    hideCounter = 0;
    attackCounter = 0;
    shown_ = true;
    RefreshTexts();
    // A label may still be on if the layer is activated twice in a row, so both go off before the
    // tab comes on.
    if (engine::Text* t = hideText.Get()) t->GetObject().SetActive(false);
    if (engine::Text* t = attackText.Get()) t->GetObject().SetActive(false);
    if (engine::Object* tab = bossFightOnboardingTab.Get()) tab->SetActive(true);
}

void BossFightOnboardingUI::DeactivateTab() {
    shown_ = false;
    if (engine::Text* t = hideText.Get()) t->GetObject().SetActive(false);
    if (engine::Text* t = attackText.Get()) t->GetObject().SetActive(false);
    if (engine::Object* tab = bossFightOnboardingTab.Get()) tab->SetActive(false);
}

void BossFightOnboardingUI::ShowHideText() {
    // With the default cap of 5 the sixth call returns here, before either label is touched, so
    // whichever hint was up stays up.
    if (!shown_ || hideCounter >= hideCounterMax) return;
    ++hideCounter;
    if (engine::Text* t = hideText.Get()) t->GetObject().SetActive(true);
    if (engine::Text* t = attackText.Get()) t->GetObject().SetActive(false);
}

void BossFightOnboardingUI::ShowAttackText() {
    if (!shown_ || attackCounter >= attackCounterMax) return;
    // Counts calls that pass the check above, even if the attack text was already showing.
    ++attackCounter;
    if (engine::Text* t = attackText.Get()) t->GetObject().SetActive(true);
    if (engine::Text* t = hideText.Get()) t->GetObject().SetActive(false);
}

bool BossFightOnboardingUI::IsHideTextShown() const {
    const engine::Text* t = hideText.Get();
    // ActiveSelf is asked of the label alone, so shown_ is needed to account for the layer around
    // it.
    return shown_ && t && t->GetObject().ActiveSelf();
}

bool BossFightOnboardingUI::IsAttackTextShown() const {
    const engine::Text* t = attackText.Get();
    return shown_ && t && t->GetObject().ActiveSelf();
}
