// The fever bar: its two log lines, the grow and shrink, the colour changes, the fill, and the bar
// in play filling with the streak and turning in fever.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "tests/game/hud/HudTestScene.h"

namespace {

using engine::Vector3;
using engine::Vector4;

void ExpectColour(const Vector4& a, const Vector4& b, float tolerance, const char* what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], tolerance) << what << " channel " << i;
}

class FeverTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        WriteReturningPlayer(6);
        Build();
    }
};

TEST_F(FeverTest, ShowingGrowsTheBarAndAZeroBaseScaleBecomesPointThree) {
    LogLines log;
    FeverUI& bar = Fever();
    bar.baseScale = Vector3(0.0f);
    bar.ActivateTab();
    EXPECT_TRUE(log.Contains("FEVER TAB ACTIVATED!"));
    EXPECT_TRUE(bar.TabIsActive());
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_FLOAT_EQ(bar.Scale(), 0.0f);
    EXPECT_EQ(bar.baseScale, Vector3(0.3f));
    RunSeconds(bar.scaleChangingTimer * 0.5f);
    EXPECT_NEAR(bar.Scale(), 0.15f, 0.02f);
    RunSeconds(bar.scaleChangingTimer);
    EXPECT_FLOAT_EQ(bar.Scale(), 0.3f);
    EXPECT_TRUE(bar.IsVisible());  // it stays on at the end of the growth

    bar.DeactivateTab();
    EXPECT_TRUE(log.Contains("FEVER TAB DEACTIVATED!"));
    EXPECT_FALSE(bar.TabIsActive());
    EXPECT_TRUE(bar.IsVisible());  // shrinking
    RunSeconds(bar.scaleChangingTimer * 0.5f);
    EXPECT_NEAR(bar.Scale(), 0.15f, 0.02f);
    RunSeconds(bar.scaleChangingTimer);
    EXPECT_FALSE(bar.IsVisible());
    // Shown again at once while shrinking: the new change wins and the bar stays.
    bar.ActivateTab();
    bar.DeactivateTab();
    bar.ActivateTab();
    RunSeconds(bar.scaleChangingTimer * 2.0f);
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_FLOAT_EQ(bar.Scale(), 0.3f);
    EXPECT_EQ(log.Count("FEVER TAB ACTIVATED!"), 3);
}

TEST_F(FeverTest, TheStripeFillsAndChangesColourInFever) {
    FeverUI& bar = Fever();
    bar.UpdateProgress(0.5f);
    EXPECT_FLOAT_EQ(bar.Progress(), 0.5f);
    ExpectColour(bar.StripeColour(), bar.feverAddingColor, 1e-6f, "filling");
    bar.UpdateProgress(1.4f);
    EXPECT_FLOAT_EQ(bar.Progress(), 1.0f);
    bar.UpdateProgress(-1.0f);
    EXPECT_FLOAT_EQ(bar.Progress(), 0.0f);
    bar.FeverModeOn();
    RunSeconds(bar.colorChangingTimer * 0.5f);
    ExpectColour(bar.StripeColour(), (bar.feverAddingColor + bar.feverOnColor) * 0.5f, 0.06f, "halfway");
    RunSeconds(bar.colorChangingTimer);
    ExpectColour(bar.StripeColour(), bar.feverOnColor, 1e-6f, "in fever");
    EXPECT_TRUE(bar.FeverLook());
    bar.FeverModeOff();
    RunSeconds(bar.colorChangingTimer * 1.5f);
    ExpectColour(bar.StripeColour(), bar.feverAddingColor, 1e-6f, "after fever");
    EXPECT_FALSE(bar.FeverLook());
}

TEST_F(FeverTest, InPlayTheBarFillsWithTheStreakAndTurnsInFever) {
    Start();
    Data().maxEnergyCounter = 4;
    const Vector3 at(0.0f, 1.0f, 12.0f);
    ASSERT_FALSE(Fever().TabIsActive());
    Core().NotPerfectHit(at);
    EXPECT_TRUE(Fever().TabIsActive());
    EXPECT_FLOAT_EQ(Fever().Progress(), 0.25f);
    Core().NotPerfectHit(at);
    Core().NotPerfectHit(at);
    EXPECT_FLOAT_EQ(Fever().Progress(), 0.75f);
    EXPECT_FALSE(Fever().FeverLook());
    Core().NotPerfectHit(at);  // full: fever
    EXPECT_TRUE(Data().FeverMode);
    EXPECT_TRUE(Fever().FeverLook());
    RunSeconds(1.0f);
    ExpectColour(Fever().StripeColour(), Fever().feverOnColor, 1e-6f, "in fever");
    // The fever clock empties the bar; a miss out of fever hides it.
    EXPECT_LT(Fever().Progress(), 1.0f);
    RunSeconds(Data().feverTimer + 0.5f);
    EXPECT_FALSE(Data().FeverMode);
    EXPECT_FALSE(Fever().TabIsActive());
}

}  // namespace
