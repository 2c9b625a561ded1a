/*
 * Shows the score and the perfect multiplier, each as a caption over a darker copy, and swaps them
 * for a record panel when asked. BuildInterface leaves everything hidden, and Initialize fetches
 * the game data, without which ActivateTab and NewRecord do nothing. Values are copied into the
 * texts only when an update method is called, so callers must do that after the data changes.
 */
#include "game/ui/ScoreUI.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/ui/ScreenParts.h"

using engine::Vector2;
using engine::Vector4;

namespace {

// A caption with its darker copy a little lower (the "back" text).
engine::Text& Pair(engine::Object& parent, const std::string& name, Vector2 position, float size, const Vector4& colour,
                   engine::Text** back) {
    // The copy is created before the caption so that, as the earlier sibling, it lies underneath.
    engine::Text& under = ScreenParts::Caption(parent, name + "Back", "", Vector2(0.5f, 0.5f), Vector2(600.0f, size * 1.4f),
                                               position + Vector2(0.0f, -8.0f), size);
    under.color = ScreenParts::Shade(colour, 0.55f);
    *back = &under;
    engine::Text& top = ScreenParts::Caption(parent, name, "", Vector2(0.5f, 0.5f), Vector2(600.0f, size * 1.4f), position, size);
    top.color = colour;
    return top;
}

void Show(const engine::Ref<engine::Object>& o, bool shown) {
    if (engine::Object* object = o.Get()) object->SetActive(shown);
}

}  // namespace

void ScoreUI::BuildInterface(engine::Object& canvas) {
    // Under the level bar, in the middle.
    engine::Object& tab = ScreenParts::Rect(canvas, "ScoreTab", Vector2(0.5f, 1.0f), Vector2(600.0f, 240.0f),
                                            Vector2(0.0f, -ScreenParts::kHudRowTopUnderBar))
                              .GetObject();
    engine::Text* back = nullptr;
    levelScore = &Pair(tab, "LevelScore", Vector2(0.0f, 40.0f), ScreenParts::kTitle, ScreenParts::Cream(), &back);
    levelScoreBack = back;
    // The objects are kept beside their texts: the updates write the texts, while NewRecord and
    // ActivateTab switch the objects.
    scoreText = &levelScore->GetObject();
    scoreTextBack = &back->GetObject();
    // This call overwrites back, so the score's copy has to be stored before it.
    perfectMod = &Pair(tab, "PerfectMod", Vector2(0.0f, -60.0f), ScreenParts::kHeading, ScreenParts::Sunflower(), &back);
    perfectModBack = back;
    perfectText = &perfectMod->GetObject();
    perfectTextBack = &back->GetObject();
    // The record panel is a child of the tab, so hiding the tab hides it as well.
    engine::Object& record = ScreenParts::Rect(tab, "NewRecord", Vector2(0.5f, 0.5f), Vector2(600.0f, 240.0f)).GetObject();
    engine::Text& recordTitle = ScreenParts::Caption(record, "NewRecordTitle", ScreenParts::Localized("new_record", "New record!"),
                                                     Vector2(0.5f, 0.5f), Vector2(600.0f, 90.0f), Vector2(0.0f, 60.0f),
                                                     ScreenParts::kHeading);
    recordTitle.color = ScreenParts::Gold();
    newRecordScore = &ScreenParts::Caption(record, "NewRecordScore", "", Vector2(0.5f, 0.5f), Vector2(600.0f, 140.0f),
                                           Vector2(0.0f, -30.0f), ScreenParts::kTitle);
    newRecordText = &record;
    record.SetActive(false);
    scoreTab = &tab;
    tab.SetActive(false);
}

void ScoreUI::Initialize() {
    if (GameManager* gm = GameManager::instance()) gameData = gm->gameData;
    initialized_ = true;
}

// The no-UI flag wins over the show-score flag, and missing game data counts as not shown.
bool ScoreUI::ScoreShown() const { return gameData && gameData->DEBUG_showScore && !gameData->DEBUG_noUI; }

void ScoreUI::UpdateScore() {
    const int score = gameData ? gameData->Score : 0;
    // A score of zero or less leaves the caption blank, while the record panel below prints the
    // number even when it is 0.
    const std::string shown = score > 0 ? std::to_string(score) : std::string();
    if (engine::Text* t = levelScore.Get()) t->text = shown;
    if (engine::Text* t = levelScoreBack.Get()) t->text = shown;
    if (engine::Text* t = newRecordScore.Get()) t->text = std::to_string(score);
}

// Only empties the texts. Their objects stay active, so the next UpdatePerfect can fill them
// again.
void ScoreUI::HidePerfect() {
    if (engine::Text* t = perfectMod.Get()) t->text.clear();
    if (engine::Text* t = perfectModBack.Get()) t->text.clear();
}

void ScoreUI::UpdatePerfect() {
    const int perfect = gameData ? gameData->perfect : 0;
    // A multiplier of 1 shows nothing, and 2 shows "x2".
    const std::string shown = perfect >= 2 ? "x" + std::to_string(perfect) : std::string();
    if (engine::Text* t = perfectMod.Get()) t->text = shown;
    if (engine::Text* t = perfectModBack.Get()) t->text = shown;
}

void ScoreUI::NewRecord() {
    // Also guarantees that gameData is set for the read at the end. The tab itself is not switched
    // on here, so the panel is visible only if ActivateTab has already run.
    if (!ScoreShown()) return;
    for (auto* o : {&perfectText, &perfectTextBack, &scoreText, &scoreTextBack}) Show(*o, false);
    Show(newRecordText, true);
    if (engine::Text* t = newRecordScore.Get()) t->text = std::to_string(gameData->Score);
}

void ScoreUI::ActivateTab() {
    if (!ScoreShown()) return;
    // Undoes what NewRecord did, so each activation starts with the normal captions. Their text is
    // not refreshed here.
    for (auto* o : {&perfectText, &perfectTextBack, &scoreText, &scoreTextBack}) Show(*o, true);
    Show(newRecordText, false);
    Show(scoreTab, true);
}

// Does not ask ScoreShown, so a tab already on screen can be hidden even after the debug flags
// change.
void ScoreUI::DeactivateTab() { Show(scoreTab, false); }

bool ScoreUI::IsShown() const {
    const engine::Object* tab = scoreTab.Get();
    return tab && tab->ActiveSelf();
}
