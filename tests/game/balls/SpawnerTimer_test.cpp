// The wait before the next shot: which rule applies on which level, and that modifiers divide.
#include "tests/game/balls/BallsFixture.h"

namespace balls_test {
namespace {

// One row of the wait table: the level and flags going in, the seconds coming out. The expected
// wait is the drawn time divided by a rate modifier, and the rows pin down which rule supplies
// that modifier. On level 3 the easy table's entry 3 is 0.8, giving 1 / 0.8 = 1.25 s. Boss rage
// replaces the modifier, while a boss fight multiplies it and only past the easy levels.
struct TimerCase {
    const char* name;
    const char* cohort;
    int level;
    bool onboarding;
    bool bossRage;
    bool bossFight;
    float expected;  // seconds, with every timer draw fixed at 1 s
};

// Defaults: rateModifierOnEasyLevels {0.5, 0.6, 0.7, 0.8, 0.9, 0.1}, RI {0.7, 0.8, 0.9, 1.0, 1.05,
// 1.1}, easyLevelCap 5, rateCap1 2.0 at 25, rateCap2 2.5 at 50, rateCapRI 3.0 at 41,
// bossRageRateModifier 40, bossBallRateModifier 25.
const TimerCase kTimerCases[] = {
    {"onboarding uses the first easy entry", "Control_1", 3, true, false, false, 1.0f / 0.5f},
    {"onboarding, RateIncrease table", "RateIncrease", 3, true, false, false, 1.0f / 0.7f},
    {"onboarding wins over boss rage", "Control_1", 8, true, true, false, 1.0f / 0.5f},
    {"easy level indexes the table by the saved level", "Control_1", 3, false, false, false, 1.0f / 0.8f},
    {"easy level at the cap reads the last entry", "Control_1", 5, false, false, false, 1.0f / 0.1f},
    {"easy level, RateIncrease table", "RateIncrease", 2, false, false, false, 1.0f / 0.9f},
    {"easy level wins over a boss fight", "Control_1", 3, false, false, true, 1.0f / 0.8f},
    {"boss rage overrides the easy rate", "Control_1", 3, false, true, false, 1.0f / 40.0f},
    {"boss rage on a hard level", "Control_1", 30, false, true, true, 1.0f / 40.0f},
    // 0.1 + (2.0 - 0.1) x (10 - 5) / (25 - 5) = 0.575
    {"ordinary level below the first cap", "Control_1", 10, false, false, false, 1.0f / 0.575f},
    // 2.0 + (30 - 25) / (50 - 25) x (2.5 - 2.0) = 2.1
    {"ordinary level between the caps", "Control_1", 30, false, false, false, 1.0f / 2.1f},
    {"ordinary level past the second cap", "Control_1", 60, false, false, false, 1.0f / 2.5f},
    // 2.1 x 25 = 52.5
    {"boss fight multiplies the modifier", "Control_1", 30, false, false, true, 1.0f / 52.5f},
    // 1.1 + (3.0 - 1.1) x (20 - 5) / (41 - 5) = 1.891667
    {"RateIncrease below its cap", "RateIncrease", 20, false, false, false, 1.0f / 1.8916667f},
    {"RateIncrease at its cap", "RateIncrease", 41, false, false, false, 1.0f / 3.0f},
    // 3.0 x 25 = 75
    {"RateIncrease boss fight", "RateIncrease", 45, false, false, true, 1.0f / 75.0f},
};

TEST_F(BallsTest, SpawnerWaitFollowsTheLevelsRules) {
    FixDraws();
    for (const TimerCase& c : kTimerCases) {
        Cohort(c.cohort);
        SavedLevel(c.level);
        // Every row writes all three flags, so nothing carries over from the row before.
        data->isOnBoardingLevel = c.onboarding;
        data->isBossRage = c.bossRage;
        data->isBossFight = c.bossFight;
        // The shortest waits, 1 / 75 = 0.0133 s and 1 / 52.5 = 0.0190 s, are still far enough
        // apart for this tolerance to separate them.
        EXPECT_NEAR(spawner->CalculateTimer(), c.expected, 1e-5f) << c.name;
    }
}

TEST_F(BallsTest, SpawnerWaitScalesTheDrawnTimeAndFollowsTheDebugRate) {
    SavedLevel(30);
    data->ballSpawnTimerMin = 0.3f;
    data->ballSpawnTimerMax = 1.0f;
    // The draws are left random here, so each wait must fall between 0.3 / 2.1 = 0.143 s and 1.0 /
    // 2.1 = 0.476 s.
    for (int i = 0; i < 50; ++i) {
        const float wait = spawner->CalculateTimer();
        EXPECT_GE(wait, 0.3f / 2.1f - 1e-6f);
        EXPECT_LE(wait, 1.0f / 2.1f + 1e-6f);
    }
    // From here each draw is 1 s again, whatever range was set above.
    FixDraws();
    data->DEBUG_freezeBallRate = true;
    data->DEBUG_ballRate = 4.0f;
    // 1 s / 4 = 0.25 s: the debug rate takes the place of the level's 2.1. Multiplying the two
    // would give about 0.119 s.
    EXPECT_NEAR(spawner->CalculateTimer(), 0.25f, 1e-6f);
}

}  // namespace
}  // namespace balls_test
