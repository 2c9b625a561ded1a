#pragma once
// The next-character bar on the level-passed screen: how many levels are left until the next
// character is won, as a number, a caption ("wins to a new character", singular when one is left)
// and a row of points, one per level between the two unlock levels around the level just passed.
// The bar slides in (AnimationHelperNextSkinBar); when it arrives the number counts the level just
// passed off (one less than it showed), pulses, and that level's point is animated in.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

class NextCharacterNeedLevelBar;

class NextCharacterBarUI : public engine::Component {
public:
    engine::Ref<engine::Object> nextCharacterTab;
    // Rows of points by their number of points less one (row n holds n + 1 points).
    std::vector<engine::Ref<NextCharacterNeedLevelBar>> pointsBars;
    // The number of levels left: [0] when one level is left, [1] otherwise.
    std::array<engine::Ref<engine::Text>, 2> needWin;
    // The caption after it, same indexing.
    std::array<engine::Ref<engine::Text>, 2> newCharacterInXWins;
    engine::Ref<engine::Text> needWins;  // the entry of needWin in use
    float needLevelsTextEnlargeModifier = 1.5f;
    float needLevelsTextAnimationTimer = 0.4f;  // seconds of game time of each half of the pulse
    engine::Vector3 needLevelsTextDefaultScale{1.0f};  // taken at creation from needWin[0]
    int whichPointToAnimate = 0;
    int amountOfLevelsTillNextSkin = 0;
    int currentPoints = 0;

    // Builds the bar under the canvas with the shipped rows (content/unlock.json), hidden.
    void BuildInterface(engine::Object& canvas);

    // Resets and hides every row, puts the numbers at their default scale, stops the pulse and
    // shows the bar.
    void ActivateTab();
    // Stops the pulse, hides the bar, resets and hides every row.
    void DeactivateTab();
    bool IsShown() const;
    // Shows row `points` with its points 0 .. pointToAnimate - 1 and the number
    // levelsTillNextSkin + 1 (the level just passed is counted off when the bar arrives). A row
    // off the list is refused with an error line and no row is shown.
    void ShowPoints(int points, int pointToAnimate, int levelsTillNextSkin);
    // The bar has arrived: the number becomes levelsTillNextSkin, pulses, and the point of the
    // level just passed is animated in.
    void BarArrived();

    // The row shown (nullptr when none is).
    NextCharacterNeedLevelBar* CurrentBar() const;
    bool IsTextPulsing() const { return pulseRoutine_.Running(); }
    // Times BarArrived ran (tests).
    int arrivedCount = 0;

protected:
    void OnCreate() override;

private:
    engine::Routine TextPulse();
    void SetTextScale(const engine::Vector3& scale);

    int shownBar_ = -1;
    engine::RoutineHandle pulseRoutine_;
};
