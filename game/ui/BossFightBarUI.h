#pragma once
// The boss's health bar at the top of the screen during a boss fight: a coral stripe that drains
// as the boss takes hits. It also keeps whether the fight has been won, so the defeat is counted
// (and its bounty paid) once, however the last hit arrives.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

class GameData;

class BossFightBarUI : public engine::Component {
public:
    // Builds the bar under the canvas, hidden until ActivateTab (scene build).
    void BuildInterface(engine::Object& canvas);

    // Shows the bar with the boss's current health. Clears the won mark: each fight starts
    // unwon, so a second fight in the same game pays its bounty again.
    void ActivateTab();
    void DeactivateTab();
    bool IsShown() const { return shown_; }
    // The stripe shows the health left: 1 - GameData.BossFightProgress.
    void UpdateProgress();
    // The fight is won: the stripe empties and the win counts once.
    void BossFightPassed();
    bool IsBossFightPassed() const { return passed_; }
    // What the stripe shows, 0..1.
    float Fill() const;

    // --- interface objects (BuildInterface sets them) ---
    engine::Ref<engine::Object> bossFightBarTab;
    engine::Ref<engine::Image> progressStripe;
    engine::Ref<engine::Text> caption;
    engine::Ref<GameData> gameData;

private:
    GameData* Data();
    bool shown_ = false;
    bool passed_ = false;
};
