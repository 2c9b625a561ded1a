// The counter hit's tutorial: the saved stage, the explanation overlay and its tap handler.
#include "engine/physics/Collider.h"
#include "game/ui/GameUI.h"
#include "tests/game/counterhit/CounterHitFixture.h"

namespace counterhit_test {
namespace {

class TutorialTest : public CounterHitTest {
protected:
    // The bat meets the marked ball while a counter-hit swing runs.
    Ball& StrikeMarkedBall() {
        Data().BoyPerformsCounterHit = false;  // the last swing's batter made way mid-swing
        Boy& boy = PlaceBatter();
        engine->RunFrames(1);
        TurnTo(boy, 0.0f, -60.0f);
        Ball& ball = BallAt(Vector3(0.5f, 0.0f, 0.0f));
        ball.CounterHitCheck();
        EXPECT_EQ(Data().BallForCounterHit.Get(), &ball);
        Data().CounterHitOnboardingShown = true;
        boy.PerformCounterHit();
        Data().BoyPerformsCounterHit = true;
        engine::Collision contact;
        contact.collider = boy.bitColliders.empty() ? nullptr : boy.bitColliders.front().Get();
        EXPECT_NE(contact.collider, nullptr);
        contact.object = boy.bit ? &boy.bit->GetObject() : nullptr;
        contact.rigidbody = boy.bit.Get();
        ball.OnContactEnter(contact);
        return ball;
    }
};

TEST_F(TutorialTest, AStrikeOnTheMarkedBallAdvancesTheSavedStageAcrossAReloadUpToDone) {
    ASSERT_EQ(Data().CounterHitOnBoardingStage(), 1);
    Ball& ball = StrikeMarkedBall();
    EXPECT_TRUE(ball.isCounterHitBall);  // its arrival shows the counter-hit target effect
    EXPECT_TRUE(ball.wasHitted);
    EXPECT_FALSE(Data().CounterHitOnboardingShown);
    EXPECT_FALSE(Data().BallForCounterHit);
    EXPECT_EQ(Data().CounterHitOnBoardingStage(), 2);
    // The stage is saved: a new scene over the same data folder reads it back.
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    engine->AddSystem<engine::PhysicsWorld>();
    Build();
    engine->RunFrames(1);
    Data().BoyCanMove = true;
    Data().boyIsPlaying = true;
    UseRecordWatch();
    EXPECT_EQ(Data().CounterHitOnBoardingStage(), 2);
    StrikeMarkedBall();
    StrikeMarkedBall();
    EXPECT_EQ(Data().CounterHitOnBoardingStage(), 4);
    EXPECT_FALSE(Data().CanShowCounterHitOnboarding());
    StrikeMarkedBall();
    EXPECT_EQ(Data().CounterHitOnBoardingStage(), 4);
}

TEST_F(TutorialTest, AHandedOutBallNoLongerCountsAsACounterHitBall) {
    Ball& ball = StrikeMarkedBall();
    ASSERT_TRUE(ball.isCounterHitBall);
    ball.ResetState();
    EXPECT_FALSE(ball.isCounterHitBall);
    // A pooled ball taken out of play while marked keeps its mark until it is handed out again.
    Data().BoyPerformsCounterHit = false;
    TurnTo(TheBoy(), 0.0f, -60.0f);
    Ball& other = BallAt(Vector3(0.5f, 0.0f, 0.0f));
    other.CounterHitCheck();
    ASSERT_EQ(Data().BallForCounterHit.Get(), &other);
    other.GetObject().SetActive(false);
    EXPECT_EQ(Data().BallForCounterHit.Get(), &other);
    Core().ShowCounterHitOnBoarding();  // its explanation is up, play slowed
    ASSERT_TRUE(Data().CounterHitOnboardingShown);
    other.ResetState();
    EXPECT_FALSE(Data().BallForCounterHit);
    EXPECT_FALSE(Data().CounterHitOnboardingShown);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(other.currentCounterHitToken);
}

TEST_F(TutorialTest, TheThreeStagesShowTheirPartsAndAnyPressTakesThemDown) {
    ::CounterHitExplainControlUI* ui = UI().CounterHitExplainControlUI();
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->IsShown());
    struct Case {
        int stage;
        bool panel, text, anim;
    };
    for (const Case& c : {Case{1, true, true, true}, Case{2, false, true, true}, Case{3, false, false, true}}) {
        SCOPED_TRACE(c.stage);
        if (c.stage == 1) ui->ShowCounterHitOnboardingStageOne();
        if (c.stage == 2) ui->ShowCounterHitOnboardingStageTwo();
        if (c.stage == 3) ui->ShowCounterHitOnboardingStageThree();
        EXPECT_EQ(ui->counterHitOnboardingTab->ActiveSelf(), c.panel);
        EXPECT_EQ(ui->coutnerHitTapText->ActiveSelf(), c.text);
        EXPECT_EQ(ui->coutnerHitTapAnim->ActiveSelf(), c.anim);
        engine->RunFrames(3);
        EXPECT_TRUE(ui->IsShown());  // no press: it stays
        engine::InputControl::BeginFrame();
        engine::InputControl::PointerDown({270.0f, 300.0f});
        engine->RunFrames(1);
        EXPECT_FALSE(ui->IsShown());
        engine::InputControl::BeginFrame();
        engine::InputControl::PointerUp({270.0f, 300.0f});
        engine->RunFrames(1);
    }
}

}  // namespace
}  // namespace counterhit_test
