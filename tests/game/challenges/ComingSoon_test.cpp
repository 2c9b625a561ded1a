// The "Coming soon!" note: full opacity at once (its colour kept), a pause of real time, a fade
// over game time, then hidden; shown again it starts over; disabled it stops and hides.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/ui/ComingSoon.h"

namespace {

class ComingSoonTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        engine = std::make_unique<engine::Engine>();
        engine::Object& control = engine::CreateObject("WatchAdsControl");
        note = &control.AddComponent<ComingSoon>();
        engine::Object& label = engine::CreateObject("ComingSoonText", &control);
        text = &label.AddComponent<engine::Text>();
        text->text = "Coming soon!";
        text->color = kColour;
        label.SetActive(false);
        note->comingSoonText = text;
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        engine.reset();
        engine::Log::SetStderrEnabled(true);
    }
    // Frames of 1/60 s of real time for about that many seconds.
    void RunSeconds(float seconds) { engine->RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    float Alpha() const { return text->color.w; }

    static constexpr engine::Vector4 kColour{0.9f, 0.8f, 0.1f, 0.25f};
    std::unique_ptr<engine::Engine> engine;
    ComingSoon* note = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(ComingSoonTest, ShowsAtFullOpacityPausesInRealTimeThenFadesInGameTime) {
    ASSERT_FLOAT_EQ(note->pause, 1.0f);
    ASSERT_FLOAT_EQ(note->fadeTimer, 1.0f);
    // Half speed: the pause still lasts 1 s, the fade 1 s of game time = 2 s.
    engine::Time::SetTimeScale(0.5f);
    note->ShowComingSoon();
    EXPECT_TRUE(note->IsShowing());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(text->color.x, kColour.x) << "the colour is kept";
    EXPECT_FLOAT_EQ(text->color.y, kColour.y);
    EXPECT_FLOAT_EQ(text->color.z, kColour.z);
    RunSeconds(0.9f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "still in the pause";
    RunSeconds(0.1f + 1.0f);  // the pause, then half the fade (0.5 s of game time)
    EXPECT_NEAR(Alpha(), 0.5f, 0.03f);
    EXPECT_TRUE(note->IsShowing());
    RunSeconds(0.9f);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 0.1f);
    RunSeconds(0.2f);
    EXPECT_FALSE(note->IsShowing());
    EXPECT_FALSE(text->GetObject().ActiveSelf()) << "hidden at the end";
}

TEST_F(ComingSoonTest, FrozenGameTimeHoldsTheFadeButNotThePause) {
    engine::Time::SetTimeScale(0.0f);
    note->ShowComingSoon();
    RunSeconds(3.0f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "the fade counts game time";
    EXPECT_TRUE(note->IsShowing());
    engine::Time::SetTimeScale(1.0f);
    RunSeconds(0.5f);  // the pause is long over: the fade runs at once
    EXPECT_NEAR(Alpha(), 0.5f, 0.03f);
}

TEST_F(ComingSoonTest, ShowingAgainStartsOverAtFullOpacity) {
    note->ShowComingSoon();
    RunSeconds(1.5f);
    ASSERT_LT(Alpha(), 0.6f);
    note->ShowComingSoon();
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    RunSeconds(0.9f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "a whole new pause, the old fade stopped";
    RunSeconds(1.3f);
    EXPECT_FALSE(note->IsShowing());
}

TEST_F(ComingSoonTest, DisablingStopsTheFadeAndHidesTheText) {
    struct Case {
        const char* name;
        float after;  // seconds shown before the component is disabled
    } cases[] = {{"in the pause", 0.5f}, {"in the fade", 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        note->SetEnabled(true);
        note->ShowComingSoon();
        RunSeconds(c.after);
        ASSERT_TRUE(note->IsShowing());
        note->SetEnabled(false);
        EXPECT_FALSE(note->IsShowing());
        const float alpha = Alpha();
        RunSeconds(3.0f);
        EXPECT_FLOAT_EQ(Alpha(), alpha) << "no fade runs on";
        EXPECT_FALSE(note->IsShowing());
        // Disabled, a show leaves it hidden; enabled again, it shows as new.
        note->ShowComingSoon();
        EXPECT_FALSE(note->IsShowing());
        note->SetEnabled(true);
        note->ShowComingSoon();
        EXPECT_TRUE(note->IsShowing());
        EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    }
}

TEST_F(ComingSoonTest, ANoteOnItsOwnObjectFadesAndHidesTheLabelOnly) {
    engine::Object& control = engine::CreateObject("ShopNote");
    engine::Text& label = control.AddComponent<engine::Text>();
    ComingSoon& own = control.AddComponent<ComingSoon>();
    own.comingSoonText = &label;
    own.fadeTimer = 0.5f;
    own.pause = 0.25f;
    own.ShowComingSoon();
    EXPECT_TRUE(own.IsShowing());
    RunSeconds(1.0f);
    EXPECT_FALSE(own.IsShowing());
    EXPECT_FALSE(label.Enabled());
    EXPECT_TRUE(control.ActiveSelf()) << "the object stays, so the note can show again";
    own.ShowComingSoon();
    EXPECT_TRUE(own.IsShowing());
}

TEST_F(ComingSoonTest, WithoutItsTextNothingBreaks) {
    note->comingSoonText = nullptr;
    note->ShowComingSoon();
    RunSeconds(2.5f);
    EXPECT_FALSE(note->IsShowing());
    note->SetEnabled(false);
}

}  // namespace
