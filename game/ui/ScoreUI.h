#pragma once
// The score display: the level's score and the perfect multiplier ("x3") with their shadows, and
// the new-record mark with its score. It shows only while the score switch of the tuning record
// is on and the interface is not hidden.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

class GameData;

class ScoreUI : public engine::Component {
public:
    engine::Ref<engine::Object> scoreTab;
    engine::Ref<engine::Text> levelScore, levelScoreBack, perfectMod, perfectModBack, newRecordScore;
    engine::Ref<engine::Object> perfectText, perfectTextBack, scoreText, scoreTextBack, newRecordText;

    // Builds the display under the canvas, off (scene build).
    void BuildInterface(engine::Object& canvas);
    // Takes gameData.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    // Score as a decimal number (nothing when 0 or less); the new-record score always.
    void UpdateScore();
    void HidePerfect();
    // "x" and the streak when it is 2 or more, else nothing.
    void UpdatePerfect();
    // Swaps the score for the new-record mark (only with the score switch on and the interface up).
    void NewRecord();
    void ActivateTab();
    void DeactivateTab();
    bool IsShown() const;

private:
    bool ScoreShown() const;
    engine::Ref<GameData> gameData;
    bool initialized_ = false;
};
