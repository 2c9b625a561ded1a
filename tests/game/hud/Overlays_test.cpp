// The in-play overlays: perfect words (word and colours by multiplier, one at a time, their
// timeline), floating texts (placement through the camera, the red front at full fever, their
// timeline, money), the flash, and the score displays.
#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BestScoreUI.h"
#include "game/ui/FlashUI.h"
#include "game/ui/ScoreUI.h"
#include "tests/game/hud/HudTestScene.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// Compares all four channels with one absolute tolerance. The checks are non-fatal, so a wrong
// colour reports each channel that is off, by index, and not just the first.
void ExpectColour(const Vector4& actual, const Vector4& expected, float tolerance, const std::string& what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " channel " << i;
}

// Each test begins inside a running attempt of a level 6 player, with the floating layer already
// on. The base SetUp has to run first, and the save is written before the scene is built from it.
// A failed assertion here is fatal, so the test body is then not run.
class OverlaysTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        WriteReturningPlayer(6);
        Build();
        Start();
        ASSERT_TRUE(Layer().IsTabOn());
    }
    // Expected words in list order: entry i goes with entry i of both colour lists.
    const std::vector<std::string> kEnglish{"Good!", "Great!", "Perfect!", "Amazing!", "Unstoppable!"};
};

TEST_F(OverlaysTest, PerfectWordAndColoursByMultiplier) {
    const auto& front = Layer().forwardPerfectColors;
    const auto& back = Layer().backPerfectColors;
    const size_t n = Layer().perfectWords.size();
    // The table below indexes kEnglish by place in the word list, so the two must be equally long
    // before any index is used.
    ASSERT_EQ(n, kEnglish.size());
    // The index is the multiplier less 2, held at 0 from below: x1 and x2 give 0, x3 gives 1, x6
    // gives 4, the last of five. x7 would give 5, which is past the list.
    struct Case {
        int mult;
        int index;  // -1: past the list
    };
    // Multipliers 1 and 2 both show the first word; 3 the second; past the list a drawn word in
    // the last colours.
    const Case cases[] = {{1, 0}, {2, 0}, {3, 1}, {6, 4}, {7, -1}, {40, -1}};
    for (const Case& c : cases) {
        Layer().SpawnFloatingPerfect(c.mult);
        const auto words = TextsOf("perfect");
        // The word from the previous case is only one frame old and lives 0.8 s, so a count of one
        // shows that a new word replaces the old one. The assertion is fatal because words[0] is
        // read next.
        ASSERT_EQ(words.size(), 1u) << "one word at a time (x" << c.mult << ")";
        const auto& w = words[0];
        if (c.index >= 0) {
            EXPECT_EQ(w.text, kEnglish[static_cast<size_t>(c.index)]) << "x" << c.mult;
            ExpectColour(w.front, front[static_cast<size_t>(c.index)], 1e-5f, "front x" + std::to_string(c.mult));
            ExpectColour(w.back, back[static_cast<size_t>(c.index)], 1e-5f, "back x" + std::to_string(c.mult));
        } else {
            // The word is random here, so only its membership in the list can be checked. The
            // colours are not random: they stay at the last entry and can be compared exactly.
            EXPECT_NE(std::find(kEnglish.begin(), kEnglish.end(), w.text), kEnglish.end()) << w.text;
            ExpectColour(w.front, front.back(), 1e-5f, "front past the list");
            ExpectColour(w.back, back.back(), 1e-5f, "back past the list");
        }
        engine->RunFrames(1);
    }
    // Past the list the word is drawn at random: several draws show more than one word.
    std::set<std::string> drawn;
    // If the five words were drawn evenly, thirty equal draws would have a chance of one in 5 to
    // the 29th, so the test does not depend on a particular seed.
    for (int i = 0; i < 30; ++i) {
        Layer().SpawnFloatingPerfect(9);
        drawn.insert(TextsOf("perfect")[0].text);
    }
    EXPECT_GT(drawn.size(), 1u);
}

TEST_F(OverlaysTest, APerfectWordPopsHoldsLeavesAndIsGoneAfterPointEightSeconds) {
    Layer().SpawnFloatingPerfect(3);
    const Vector2 appear = Layer().perfectAppearenceSpot->anchoredPosition;
    const Vector2 base = Layer().perfectBaseSpot->anchoredPosition;
    const Vector2 finish = Layer().perfectFinishSpot->anchoredPosition;
    // Multiplier 3 uses index 1, hence the second front colour.
    const Vector4 frontStart = Layer().forwardPerfectColors[1];
    // Game time: grow 0.2 s (appear -> base, scale 0 -> 1), hold 0.2 s, leave 0.4 s (base ->
    // finish, scale 1 -> 0.5, colours -> transparent black), then destroyed.
    struct Row {
        // Seconds since the spawn, while k is the share of the current phase that has passed. At
        // 0.6 s the leaving phase, which began at 0.4 s, is 0.2 / 0.4 = 0.5 through; at 0.75 s it
        // is 0.35 / 0.4 = 0.875.
        float at;
        float k;  // of the phase
        int phase;  // 0 grow, 1 hold, 2 leave
    };
    const Row rows[] = {{0.1f, 0.5f, 0}, {0.3f, 1.0f, 1}, {0.6f, 0.5f, 2}, {0.75f, 0.875f, 2}};
    float elapsed = 0.0f;
    const float frame = 1.0f / 60.0f;
    for (const Row& r : rows) {
        // Runs only the frames still missing: 6, then 12, 18 and 9 at 60 frames a second. Rounding
        // keeps a float quotient just under a whole number from losing a frame, and elapsed grows
        // by the frames really run, so rounding errors do not add up.
        const int frames = static_cast<int>(std::lround((r.at - elapsed) / frame));
        engine->RunFrames(frames);
        elapsed += frames * frame;
        const auto words = TextsOf("perfect");
        ASSERT_EQ(words.size(), 1u) << "at " << r.at;
        const auto& w = words[0];
        // One frame is 0.0167 / 0.2 = 0.083 of the growing phase and 0.0167 / 0.4 = 0.042 of the
        // leaving phase; each tolerance lies just above its value.
        const float tolerance = r.phase == 0 ? 0.09f : 0.045f;  // one frame of the phase
        float scale = 0.0f;
        Vector2 position;
        Vector4 front = frontStart;
        if (r.phase == 0) {
            scale = r.k;
            position = appear + (base - appear) * r.k;
        } else if (r.phase == 1) {
            scale = 1.0f;
            position = base;
        } else {
            scale = 1.0f - 0.5f * r.k;
            position = base + (finish - base) * r.k;
            // Alpha falls together with red, green and blue, so halfway through the phase all four
            // channels are at half their start value.
            front = frontStart + (Vector4(0.0f) - frontStart) * r.k;
        }
        EXPECT_NEAR(w.scale, scale, tolerance) << "at " << r.at;
        // The tolerance is a share of a phase, so it is scaled by the vertical travel to become
        // canvas units. The extra 0.01 leaves room for float error if the travel is tiny.
        EXPECT_NEAR(w.position.y, position.y, tolerance * std::fabs(finish.y - appear.y) + 0.01f) << "at " << r.at;
        ExpectColour(w.front, front, tolerance, "front at " + std::to_string(r.at));
    }
    // Six more frames from 0.75 s, which ends three frames after the word's 0.8 s are over.
    engine->RunFrames(static_cast<int>(std::lround((0.85f - elapsed) / frame)));
    EXPECT_TRUE(TextsOf("perfect").empty());
}

TEST_F(OverlaysTest, AFloatingTextGrowsHoldsRisesAndIsGoneAfterOneSecond) {
    Layer().SpawnFloatingScore("Miss:(", TheBoy().GetTransform().Position());
    auto texts = TextsOf("score");
    ASSERT_EQ(texts.size(), 1u);
    // Read before any frame runs, so this is the spawn position. The rise is measured from it, and
    // x must keep this value throughout.
    const Vector2 start = texts[0].position;
    const float finishY = Layer().scoreFlowFinish->anchoredPosition.y;
    EXPECT_EQ(texts[0].text, "Miss:(");
    ExpectColour(texts[0].front, Vector4(1.0f), 1e-6f, "white front below full fever");
    const float frame = 1.0f / 60.0f;
    struct Row {
        float at;
        float scale, k;  // k: of the rise
    };
    // grow 0.4 s, hold 0.2 s, rise and fade over moveUpTimer - growUpTimer = 0.4 s.
    const Row rows[] = {{0.2f, 0.5f, 0.0f}, {0.5f, 1.0f, 0.0f}, {0.8f, 1.0f, 0.5f}, {0.9f, 1.0f, 0.75f}};
    float elapsed = 0.0f;
    for (const Row& r : rows) {
        const int frames = static_cast<int>(std::lround((r.at - elapsed) / frame));
        engine->RunFrames(frames);
        elapsed += frames * frame;
        texts = TextsOf("score");
        ASSERT_EQ(texts.size(), 1u) << "at " << r.at;
        EXPECT_NEAR(texts[0].scale, r.scale, 0.045f) << "at " << r.at;
        EXPECT_NEAR(texts[0].position.y, start.y + (finishY - start.y) * r.k, 0.045f * std::fabs(finishY - start.y) + 0.01f)
            << "at " << r.at;
        EXPECT_FLOAT_EQ(texts[0].position.x, start.x);
        // The fade shares k with the rise: at 0.9 s three quarters of the way is done and alpha is
        // 0.25.
        EXPECT_NEAR(texts[0].front.w, 1.0f - r.k, 0.045f) << "at " << r.at;
    }
    engine->RunFrames(static_cast<int>(std::lround((1.05f - elapsed) / frame)));
    EXPECT_TRUE(TextsOf("score").empty());
}

TEST_F(OverlaysTest, AHitNoticeAtFullFeverHasARedFrontAndMoneyGetsAPlus) {
    // Full fever means the counter equals its maximum. The texts are read only after the counter
    // has dropped by one, so the first one's red front also shows that the colour is settled at
    // the spawn and does not follow the counter later.
    Data().energyCounter = Data().maxEnergyCounter;
    Layer().SpawnFloatingScore("<color=#FFD700>Speed up</color>", Vector3(0.0f, 1.0f, 20.0f));
    Data().energyCounter = Data().maxEnergyCounter - 1;
    Layer().SpawnFloatingScore("Miss:(", Vector3(0.0f, 1.0f, 20.0f));
    Layer().SpawnFloatingMoney("25", Vector3(0.0f, 1.0f, 20.0f));
    const auto texts = Texts();
    // Score and money texts do not replace each other as perfect words do. The indexes below rely
    // on the texts being listed in spawn order.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "<color=#FFD700>Speed up</color>");  // tags pass through to the label
    ExpectColour(texts[0].front, Vector4(1.0f, 0.0f, 0.0f, 1.0f), 1e-6f, "full fever");
    ExpectColour(texts[1].front, Vector4(1.0f), 1e-6f, "one short of full");
    EXPECT_EQ(texts[2].kind, "money");
    EXPECT_EQ(texts[2].text, "+25");
}

TEST_F(OverlaysTest, WorldToCanvasPositionFollowsTheCameraAndTheLayersPivot) {
    engine::Camera& view = *engine::Camera::Main();
    // A point straight along the view direction must project to the middle of the viewport. That
    // is asserted first, because the expected positions below are worked out from it.
    const Vector3 ahead = view.GetTransform().Position() + view.GetTransform().Forward() * 12.0f;
    const Vector3 viewport = view.WorldToViewportPoint(ahead);
    ASSERT_NEAR(viewport.x, 0.5f, 1e-3f);
    ASSERT_NEAR(viewport.y, 0.5f, 1e-3f);
    engine::RectTransform& layer = *Layer().perfectTab->GetComponent<engine::RectTransform>();
    const Vector2 size = layer.Size();
    // On a layer without size the three pivots would all expect (0, 0) and could not be told
    // apart.
    ASSERT_GT(size.x, 1000.0f);
    struct Case {
        Vector2 pivot;
        Vector2 expected;  // a point in the middle of the view
    };
    // The expected position is (0.5 - pivot) * size, since canvas positions count from the pivot.
    // On a layer 1080 wide, pivot 0 gives x = 540 and pivot 1 gives -540.
    const Case cases[] = {{{0.5f, 0.5f}, {0.0f, 0.0f}},
                          {{0.0f, 0.0f}, {size.x * 0.5f, size.y * 0.5f}},
                          {{1.0f, 1.0f}, {-size.x * 0.5f, -size.y * 0.5f}}};
    for (const Case& c : cases) {
        layer.pivot = c.pivot;
        const Vector3 at = Layer().WorldToCanvasPosition(ahead);
        EXPECT_NEAR(at.x, c.expected.x, 2.0f) << c.pivot.x;
        EXPECT_NEAR(at.y, c.expected.y, 2.0f) << c.pivot.y;
        EXPECT_EQ(at.z, 0.0f);
    }
    // With the pivot back in the middle, the signs below mean right of and below the centre.
    layer.pivot = Vector2(0.5f, 0.5f);
    // A point to the right of the view lands right of the middle, one below it lower.
    const Vector3 right = ahead + view.GetTransform().Right() * 2.0f;
    EXPECT_GT(Layer().WorldToCanvasPosition(right).x, 50.0f);
    const Vector3 low = ahead - view.GetTransform().Up() * 2.0f;
    EXPECT_LT(Layer().WorldToCanvasPosition(low).y, -50.0f);
}

TEST_F(OverlaysTest, NothingSpawnsWhileTheLayerIsOffAndClearingRemovesEverything) {
    Layer().SpawnFloatingPerfect(2);
    Layer().SpawnFloatingScore("Miss:(", Vector3(0.0f));
    EXPECT_EQ(Texts().size(), 2u);
    Layer().ClearScreen();
    EXPECT_TRUE(Texts().empty());
    Layer().SpawnFloatingPerfect(2);
    Layer().DeactivateTab();
    EXPECT_TRUE(Texts().empty());
    Layer().SpawnFloatingPerfect(3);
    Layer().SpawnFloatingScore("Miss:(", Vector3(0.0f));
    Layer().SpawnFloatingMoney("5", Vector3(0.0f));
    // Gives a spawn that only appears on a later frame the chance to show up before the check.
    engine->RunFrames(2);
    EXPECT_TRUE(Texts().empty());
    // The attempt's end clears the layer too (the game-over screen switches it off).
    Layer().ActivateTab();
    Layer().SpawnFloatingScore("Miss:(", Vector3(0.0f));
    Core().BombBoyHit();
    RunSeconds(2.1f);
    EXPECT_FALSE(Layer().IsTabOn());
    EXPECT_TRUE(Texts().empty());
}

TEST_F(OverlaysTest, TheFlashFadesFromItsStartToItsFinishColourAndSwitchesOff) {
    FlashUI& flash = *UI().flashUI;
    engine::Image& image = *flash.flash->GetComponent<engine::Image>();
    UI().Flash();
    ASSERT_TRUE(flash.IsFlashing());
    // Taken before a frame runs, so this is the flash's full start colour, the reference for the
    // half-faded check and for the restart.
    const Vector4 start = image.color;
    EXPECT_GT(start.w, 0.5f);
    RunSeconds(0.15f);
    EXPECT_NEAR(image.color.w, start.w * 0.5f, 0.06f);
    UI().Flash();  // a flash during a flash starts over
    EXPECT_FLOAT_EQ(image.color.w, start.w);
    // Counted from the second flash: the first would have ended sooner, so the restart also renews
    // the full duration.
    RunSeconds(0.32f);
    EXPECT_FALSE(flash.IsFlashing());
    EXPECT_FALSE(image.raycastTarget);
}

TEST_F(OverlaysTest, ScoreTextsFollowTheScoreAndTheStreak) {
    ScoreUI& score = *gm->scoreUI;
    struct Case {
        int score;
        int perfect;
        const char* level;
        const char* mod;
    };
    // A score of 0 or less leaves the level score empty, while the new record text prints the
    // number as it is, even "-3". The streak text starts at 2, so a streak of 1 shows nothing.
    const Case cases[] = {{0, 1, "", ""}, {-3, 2, "", "x2"}, {1250, 5, "1250", "x5"}};
    for (const Case& c : cases) {
        Data().Score = c.score;
        Data().perfect = c.perfect;
        // The values are written straight into the data, so the displays are refreshed by hand.
        score.UpdateScore();
        score.UpdatePerfect();
        EXPECT_EQ(score.levelScore->text, c.level);
        EXPECT_EQ(score.levelScoreBack->text, c.level);
        EXPECT_EQ(score.newRecordScore->text, std::to_string(c.score));
        EXPECT_EQ(score.perfectMod->text, c.mod);
        EXPECT_EQ(score.perfectModBack->text, c.mod);
    }
    // The streak in the data is still 5: hiding clears the text, not the count.
    score.HidePerfect();
    EXPECT_EQ(score.perfectMod->text, "");
    score.ActivateTab();
    EXPECT_TRUE(score.IsShown());
    UI().NewRecord();
    EXPECT_TRUE(score.newRecordText->ActiveSelf());
    EXPECT_FALSE(score.scoreText->ActiveSelf());
    // The switch is set while the tab is on, so the tab is closed and opened again to show that
    // activating it now leaves it hidden.
    Data().DEBUG_showScore = false;
    score.DeactivateTab();
    score.ActivateTab();
    EXPECT_FALSE(score.IsShown());

    BestScoreUI& best = *UI().bestScoreUI;
    best.ActivateTab();  // no best score yet: the badge switches itself off
    EXPECT_FALSE(best.IsShown());
    // The best score badge shows with 900 stored although the score switch is still off from
    // above.
    Data().SetBestScore(900);
    best.ActivateTab();
    EXPECT_TRUE(best.IsShown());
    EXPECT_EQ(best.bestScoreText->text, "900");
    best.ShowNewRecord();
    EXPECT_TRUE(best.newRecordObj->ActiveSelf());
    EXPECT_FALSE(best.bestScoreObj->ActiveSelf());
    best.HideNewRecord();
    EXPECT_FALSE(best.newRecordObj->ActiveSelf());
    EXPECT_FALSE(best.bestScoreObj->ActiveSelf());  // the score switch is off
}

}  // namespace
