#pragma once
// The bonus countdown strip on the level-passed screen of the bonus-level group: how far the
// player has come towards the next bonus level, one step filling in as he watches.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

class GameData;

class BonusLevelBarUI : public engine::Component {
public:
    // Builds the strip under the canvas, hidden until ActivateTab (scene build).
    void BuildInterface(engine::Object& canvas);

    // Shows the strip for the level just passed and starts its animation (game time): the strip
    // pops in, the earned stripe fills one step, the main stripe follows.
    void ActivateTab();
    // Stops the animation and hides the strip.
    void DeactivateTab();
    bool IsShown() const { return shown_; }

    // The two fills of the strip for the record's state: where both start and where they end.
    // X = bonusLvlEachXLvl, d = 1 below level 4, r = LevelsTillBonusLevel:
    // start (X - d - r) / (X - d), end (X - d - r + 1) / (X - d).
    static float StartFill(GameData& data);
    static float EndFill(GameData& data);

    engine::Ref<engine::Object> bonusLevelBarTab;
    engine::Ref<engine::Image> earnedStripe;
    engine::Ref<engine::Image> mainStripe;
    engine::Ref<engine::Text> caption;
    float bonusLevelPopUpTimer = 0.2f;
    float earnedStripeAnimTimer = 0.3f;
    float mainStripeAnimTimer = 0.15f;
    engine::Ref<GameData> gameData;
    engine::RoutineHandle animation;

private:
    GameData* Data();
    engine::Routine Animate(float from, float to);
    bool shown_ = false;
};
