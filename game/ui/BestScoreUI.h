#pragma once
// The best-score badge: the saved best score, or the new-record mark in its place.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

class GameData;

class BestScoreUI : public engine::Component {
public:
    engine::Ref<engine::Object> bestScoreTab, bestScoreObj, newRecordObj;
    engine::Ref<engine::Text> bestScoreText;

    // Builds the badge under the canvas, off (scene build).
    void BuildInterface(engine::Object& canvas);
    // Switches the badge on and writes the best score; with no best score yet it switches off again.
    void ActivateTab();
    void DeactivateTab();
    // The new-record mark in place of the best score, and back.
    void ShowNewRecord();
    void ShowBestScore();
    void HideNewRecord();
    bool IsShown() const;

private:
    GameData* Data();
    bool Allowed();
    void DeactivateBadge();
    engine::Ref<GameData> gameData;
};
