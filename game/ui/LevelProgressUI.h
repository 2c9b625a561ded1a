#pragma once
// The level bar at the top of the screen during an attempt: the current and the next level
// number, one stripe per zone that fills as the zone's targets take their hits, a point that marks
// the zone being played and a point that fills when a zone is done. Four layouts share one zone
// index: normal, easy (two-stage), boss, and one-stage for the very first level.
//
// The layout is chosen when the bar is shown or reset (one-stage for level 1 or a level of fewer
// than two zones; boss on a boss level; normal above easyLevelCap2Stages with more than two zones;
// easy otherwise), and every update of stripes and points goes to that same layout, so the bar on
// screen is the one that fills. The tuning record is fetched on first use: the bar is wired after
// the first scene build.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

class GameCore;
class GameData;

class LevelProgressUI : public engine::Component {
public:
    enum class Layout { Normal = 0, Easy = 1, Boss = 2, OneStage = 3 };
    LevelProgressUI();

    // Takes gameCore (and gameData when not fetched yet).
    void Initialize();
    bool IsInitialized() const { return initialized_; }
    // Builds the four layouts under the canvas from content/hud.json, hidden (scene build).
    void BuildInterface(engine::Object& canvas);

    // Chooses the layout for the current level, shows it and hides the other three.
    void ActivateTab();
    // Hides all four.
    void DeactivateTab();
    bool IsShown() const { return shown; }
    // Back to the first zone: every stripe empty, every point hidden, the level numbers written.
    void ResetProgress();
    // The level numbers: the saved level and the next one.
    void UpdateLevel();
    // The current zone's stripe takes the zone's progress (balls hit / balls needed), 0..1.
    void UpdateProgress();
    // The next zone: the current one's point fills, the index moves on.
    void NextStage();
    // Marks the zone being played; its stripe fills to 1 when the zone starts.
    void ActivateCurrentPoint();
    // The current zone's point fills.
    void FillPreviousPoint();
    // The last point fills and every layout's level-passed point shows.
    void LevelPassed();

    // The layout the bar shows and updates (chosen when shown or reset).
    Layout CurrentLayout();
    // The choice for the level now being played.
    Layout ChooseLayout();
    static const char* LayoutName(Layout layout);

    // --- read access for tests and tools ---
    // Fill of a layout's stripe (-1 when it has no such stripe).
    float StripeFill(Layout layout, int index) const;
    bool PointShown(Layout layout, int index) const;
    bool PointFilled(Layout layout, int index) const;
    bool LevelPassedPointShown(Layout layout) const;
    bool LayoutShown(Layout layout) const;
    // A layout's stripe object (nullptr when it has no such stripe).
    const engine::Object* PartsStripe(Layout layout, int index) const;

    // --- state ---
    int currentStage = 0;
    bool shown = false;
    float fillPointTimer = 1.0f;  // not used

    // --- the four layouts' parts (BuildInterface sets them) ---
    engine::Ref<engine::Object> levelProgressTab, levelProgressEasyTab, levelProgressBossTab, levelProgressSuperEasyTab;
    engine::Ref<engine::Text> currentLevelText, nextLevelText, currentEasyLevelText, nextEasyLevelText,
        currentBossLevelText, nextBossLevelText, currentSuperEasyLevelText, nextSuperEasyLevelText;
    std::vector<engine::Ref<engine::Image>> progressStripes, progressEasyStripes, progressBossStripes,
        progressSuperEasyStripes;
    std::vector<engine::Ref<engine::Object>> progressPoints, progressEasyPoints, progressBossPoints,
        progressSuperEasyPoints;
    std::vector<engine::Ref<engine::Object>> progressPointsFullFilled, progressEasyPointsFullFilled,
        progressBossPointsFullFilled, progressSuperEasyPointsFullFilled;
    engine::Ref<engine::Object> progressPointLevelPassed, progressEasyPointLevelPassed, progressBossPointLevelPassed,
        progressSuperEasyPointLevelPassed;

private:
    struct Parts {
        engine::Ref<engine::Object>* tab;
        engine::Ref<engine::Text>* currentText;
        engine::Ref<engine::Text>* nextText;
        std::vector<engine::Ref<engine::Image>>* stripes;
        std::vector<engine::Ref<engine::Object>>* points;
        std::vector<engine::Ref<engine::Object>>* filled;
        engine::Ref<engine::Object>* levelPassed;
        // Each stripe's slot (the empty track under its fill), laid out with it.
        std::vector<engine::Ref<engine::Object>> slots;
    };
    Parts& PartsOf(Layout layout);
    const Parts& PartsOf(Layout layout) const;
    GameData* Data();
    void BuildLayout(engine::Object& canvas, Layout layout);
    // Spreads the layout's stripes and points over the track for the level's zone count.
    void Arrange(Layout layout);
    void SetStripe(Layout layout, int index, float fill);
    void ShowPoint(std::vector<engine::Ref<engine::Object>>& list, int index, const char* what);
    int ZoneCount();

    bool initialized_ = false;
    bool chosen_ = false;
    Layout layout_ = Layout::OneStage;
    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;
    std::array<Parts, 4> parts_{};
};
