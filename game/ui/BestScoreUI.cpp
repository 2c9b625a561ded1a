/*
 * Shows a badge made of one tab with two children, the best score and the new-record mark, that
 * take each other's place. Two switches work independently: ActivateTab and DeactivateTab turn the
 * whole badge on and off, while ShowNewRecord and ShowBestScore choose the child. The best score
 * appears only when the game data allows it.
 */
#include "game/ui/BestScoreUI.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/ui/ScreenParts.h"

using engine::Vector2;

namespace {

// An empty reference is passed over, so the methods below do nothing to objects that have not been
// built.
void Show(const engine::Ref<engine::Object>& o, bool shown) {
    if (engine::Object* object = o.Get()) object->SetActive(shown);
}

}  // namespace

void BestScoreUI::BuildInterface(engine::Object& canvas) {
    engine::Image& pill = ScreenParts::Panel(canvas, "BestScoreTab", Vector2(0.5f, 1.0f), Vector2(420.0f, 110.0f),
                                             Vector2(0.0f, -ScreenParts::kHudRowTop), engine::Vector4(0.07f, 0.12f, 0.26f, 0.55f),
                                             55.0f);
    pill.raycastTarget = false;
    engine::Object& tab = pill.GetObject();
    engine::Object& best = ScreenParts::Rect(tab, "BestScore", Vector2(0.5f, 0.5f), Vector2(420.0f, 110.0f)).GetObject();
    ScreenParts::Star(best, "BestScoreStar", Vector2(0.0f, 0.5f), 70.0f, Vector2(30.0f, 0.0f), ScreenParts::Gold());
    bestScoreText = &ScreenParts::Caption(best, "BestScoreText", "", Vector2(0.5f, 0.5f), Vector2(300.0f, 100.0f),
                                          Vector2(40.0f, 0.0f), ScreenParts::kHeading);
    engine::Object& record = ScreenParts::Rect(tab, "NewRecordMark", Vector2(0.5f, 0.5f), Vector2(420.0f, 110.0f)).GetObject();
    engine::Text& mark = ScreenParts::Caption(record, "NewRecordMarkText", ScreenParts::Localized("new_record", "New record!"),
                                              Vector2(0.5f, 0.5f), Vector2(400.0f, 100.0f), Vector2(0.0f), ScreenParts::kBody);
    mark.color = ScreenParts::Gold();
    bestScoreObj = &best;
    newRecordObj = &record;
    bestScoreTab = &tab;
    // The mark has its own switch off besides the tab's, so that turning the tab on shows the
    // score and not both children at once.
    record.SetActive(false);
    tab.SetActive(false);
}

// Looked up on first need and then kept. While there is no GameManager the result is null and the
// next call tries again, so callers must check it.
GameData* BestScoreUI::Data() {
    if (!gameData)
        if (GameManager* gm = GameManager::instance()) gameData = gm->gameData;
    return gameData.Get();
}

// Without game data the answer is no, and the score stays hidden.
bool BestScoreUI::Allowed() {
    const GameData* data = Data();
    return data && data->DEBUG_showScore && !data->DEBUG_noUI;
}

// Also puts the children back to their usual state, so a mark left on does not reappear the next
// time the tab is shown.
void BestScoreUI::DeactivateBadge() {
    Show(newRecordObj, false);
    Show(bestScoreObj, Allowed());
    Show(bestScoreTab, false);
}

// Does not choose the child: a mark set by ShowNewRecord beforehand stays, unless there is no best
// score. Missing data counts as a score of 0, and then the tab goes off again within this same
// call.
void BestScoreUI::ActivateTab() {
    Show(bestScoreTab, true);
    const GameData* data = Data();
    const int best = data ? data->BestScore() : 0;
    if (best <= 0) {
        DeactivateBadge();
        return;
    }
    if (engine::Text* t = bestScoreText.Get()) t->text = std::to_string(best);
}

void BestScoreUI::DeactivateTab() { Show(bestScoreTab, false); }

// Swaps the children only; nothing is seen until the tab itself is on.
void BestScoreUI::ShowNewRecord() {
    Show(bestScoreObj, false);
    Show(newRecordObj, true);
}

void BestScoreUI::ShowBestScore() {
    Show(newRecordObj, false);
    Show(bestScoreObj, Allowed());
}

void BestScoreUI::HideNewRecord() { ShowBestScore(); }

bool BestScoreUI::IsShown() const {
    const engine::Object* tab = bestScoreTab.Get();
    return tab && tab->ActiveSelf();
}
