#pragma once
// The level progress bar at the top of the screen during an attempt: the current and the next
// level number and one segment per zone (done, being played, ahead). Stand-in: one layout for
// every level; the easy, boss and one-stage layouts and the segment's fill by hits are not yet
// built.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

class LevelProgressUI : public engine::Component {
public:
    // Segments the bar can show (levels have up to three zones).
    static constexpr int kMaxSegments = 3;

    // Takes its references at the wiring of the game scene.
    void Initialize();
    bool IsInitialized() const { return initialized_; }
    // Builds the bar under the canvas, hidden until ActivateTab (scene build).
    void BuildInterface(engine::Object& canvas);

    // Shows or hides the bar.
    void ActivateTab();
    void DeactivateTab();
    bool IsShown() const { return shown; }
    // Back to the first zone.
    void ResetProgress();
    // Lights the point of the zone being played.
    void ActivateCurrentPoint();
    // The next zone starts.
    void NextStage();
    // The level is passed: every segment shows done.
    void LevelPassed();
    bool shown = false;
    int stage = 0;
    int resets = 0;
    int pointsActivated = 0;

    // --- interface objects (set by BuildInterface) ---
    engine::Ref<engine::Object> levelProgressTab;
    engine::Ref<engine::Text> currentLevelText;
    engine::Ref<engine::Text> nextLevelText;
    std::vector<engine::Ref<engine::Image>> progressStripes;

private:
    // Level numbers, the zone count and the segments' colours from the current state.
    void Refresh();

    bool initialized_ = false;
};
