// The loading scene: caption by system language, the smooth bar and the held activation.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameBoot.h"
#include "game/flow/LoadCore.h"

using engine::SystemLanguage;

struct CaptionCase {
    SystemLanguage language;
    const char* caption;
};

class LoadCaptionTest : public ::testing::TestWithParam<CaptionCase> {
protected:
    void TearDown() override { engine::Device::ResetForTests(); }
};

TEST_P(LoadCaptionTest, CaptionFollowsTheSystemLanguage) {
    engine::Device::OverrideSystemLanguage(GetParam().language);
    engine::Engine engine;
    engine.Scenes().Register(1, "Game", [](engine::Scene&) {});
    GameBoot::BuildLoadingScene(engine.ActiveScene());
    LoadCore* load = engine::FindObjectOfType<LoadCore>();
    ASSERT_NE(load, nullptr);
    ASSERT_TRUE(load->loadingText);
    EXPECT_EQ(load->loadingText->text, GetParam().caption);
    EXPECT_EQ(LoadCore::CaptionFor(GetParam().language), GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LoadCaptionTest,
    ::testing::Values(CaptionCase{SystemLanguage::Chinese, "載入中"},
                      CaptionCase{SystemLanguage::ChineseSimplified, "載入中"},
                      CaptionCase{SystemLanguage::ChineseTraditional, "載入中"},
                      CaptionCase{SystemLanguage::Danish, "INDLÆSER"},
                      CaptionCase{SystemLanguage::French, "CHARGEMENT"},
                      CaptionCase{SystemLanguage::German, "LÄDT"},
                      CaptionCase{SystemLanguage::Italian, "CARICAMENTO"},
                      CaptionCase{SystemLanguage::Japanese, "ロード中"},
                      CaptionCase{SystemLanguage::Korean, "불러오는 중"},
                      CaptionCase{SystemLanguage::Norwegian, "LADEN"},
                      CaptionCase{SystemLanguage::Polish, "ŁADOWANIE"},
                      CaptionCase{SystemLanguage::Portuguese, "CARREGANDO"},
                      CaptionCase{SystemLanguage::Russian, "ЗАГРУЗКА"},
                      CaptionCase{SystemLanguage::Spanish, "CARGANDO"},
                      CaptionCase{SystemLanguage::Swedish, "LADDAR"},
                      CaptionCase{SystemLanguage::Turkish, "YÜKLENİYOR"},
                      CaptionCase{SystemLanguage::English, "LOADING"},
                      CaptionCase{SystemLanguage::Arabic, "LOADING"},
                      CaptionCase{SystemLanguage::Unknown, "LOADING"}));

class LoadCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        engine::Device::OverrideSystemLanguage(SystemLanguage::Polish);
        engine.Scenes().Register(0, "Loading", [this](engine::Scene& scene) {
            GameBoot::BuildLoadingScene(scene);
            load = engine::FindObjectOfType<LoadCore>();
            load->kitInitialized = [this] { return kitReady; };
            // A wall clock of the test's own: each pause the load asks for moves it on.
            load->wallClock = [this] { return wallSeconds; };
            load->pauseWallClock = [this](double seconds) {
                pauses.push_back(seconds);
                wallSeconds += seconds;
            };
            bar = load->loadBar;
            caption = load->loadingText;
        });
        engine.Scenes().Register(1, "Game", [this](engine::Scene&) { ++gameScenesBuilt; });
        engine.Scenes().Load(0);
        engine.RunFrames(1);
    }
    void TearDown() override {
        engine::Device::ResetForTests();
        engine::Log::SetStderrEnabled(true);
    }

    engine::Engine engine;
    LoadCore* load = nullptr;
    engine::Ref<engine::Image> bar;
    engine::Ref<engine::Text> caption;
    bool kitReady = false;
    int gameScenesBuilt = 0;
    double wallSeconds = 1000.0;
    std::vector<double> pauses;
};

TEST_F(LoadCoreTest, BarFillsSmoothlyAndActivationWaitsForTheKit) {
    ASSERT_NE(load, nullptr);
    ASSERT_EQ(engine.Scenes().ActiveIndex(), 0);
    ASSERT_TRUE(bar);
    float previous = bar->fillAmount;
    // The bar climbs by at most 0.01 a frame while the load runs.
    for (int i = 0; i < 30; ++i) {
        engine.RunFrames(1);
        const float fill = bar->fillAmount;
        EXPECT_GE(fill, previous);
        EXPECT_LE(fill - previous, 0.0101f);
        previous = fill;
    }
    // Past 0.89 the bar stops and the game scene waits while the kit is not ready.
    engine.RunFrames(600);
    EXPECT_EQ(engine.Scenes().ActiveIndex(), 0);
    EXPECT_EQ(gameScenesBuilt, 0);
    EXPECT_GE(bar->fillAmount, 0.89f);
    ASSERT_TRUE(load->Load());
    EXPECT_FALSE(load->Load()->allowSceneActivation);
    EXPECT_FLOAT_EQ(load->Load()->Progress(), 0.9f);

    // The loading scene (and its LoadCore) goes once the game scene is in: read it before.
    EXPECT_FALSE(load->KitWaitTimedOut());
    kitReady = true;
    EXPECT_TRUE(engine.RunUntil([&] { return engine.Scenes().ActiveIndex() == 1; }, 5));
    EXPECT_EQ(gameScenesBuilt, 1);
}

TEST_F(LoadCoreTest, AKitThatNeverStartsHoldsTheGameOnlyUntilTheLimit) {
    std::vector<std::string> errors;
    const int id = engine::Log::Subscribe([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) errors.push_back(line);
    });
    load->kitWaitLimitSeconds = 5.0f;
    engine.RunFrames(60 * 3);
    EXPECT_EQ(engine.Scenes().ActiveIndex(), 0);
    EXPECT_TRUE(engine.RunUntil([&] { return engine.Scenes().ActiveIndex() == 1; }, 60 * 5));
    engine::Log::Unsubscribe(id);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Service kit not initialized"), std::string::npos);
    EXPECT_EQ(gameScenesBuilt, 1);
}

TEST_F(LoadCoreTest, AReadyKitLetsTheGameSceneInOnceTheBarIsFull) {
    kitReady = true;
    // About 89 frames of 0.01 bring the bar to 0.89; the scene cannot come in before.
    engine.RunFrames(60);
    EXPECT_EQ(engine.Scenes().ActiveIndex(), 0);
    EXPECT_TRUE(engine.RunUntil([&] { return engine.Scenes().ActiveIndex() == 1; }, 60));
    EXPECT_EQ(gameScenesBuilt, 1);
    // A kit that is ready in time costs a headless run no pause: its frames stay reproducible.
    EXPECT_TRUE(pauses.empty());
}

// A headless run's real-time clock runs ahead of the wall clock; the kit's requests count wall
// seconds. The wait therefore ends only when both clocks passed the limit.
TEST_F(LoadCoreTest, TheKitWaitRunsOutOnlyWhenTheWallClockPassedTheLimitToo) {
    load->kitWaitLimitSeconds = 5.0f;
    load->pauseWallClock = [this](double seconds) { pauses.push_back(seconds); };  // the wall clock stands still
    engine.RunFrames(60 * 30);  // 30 s of the engine's real-time clock
    EXPECT_EQ(engine.Scenes().ActiveIndex(), 0);
    EXPECT_FALSE(load->KitWaitTimedOut());

    wallSeconds += 4.9;
    engine.RunFrames(10);
    EXPECT_FALSE(load->KitWaitTimedOut());
    // The LoadCore goes with the loading scene, so the time-out is seen through its error line.
    int timeOutLines = 0;
    const int id = engine::Log::Subscribe([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error && line.find("Service kit not initialized") != std::string::npos)
            ++timeOutLines;
    });
    wallSeconds += 0.2;
    EXPECT_TRUE(engine.RunUntil([&] { return engine.Scenes().ActiveIndex() == 1; }, 10));
    engine::Log::Unsubscribe(id);
    EXPECT_EQ(timeOutLines, 1);
}

// While it waits for the kit, a headless frame lasts one fixed frame time of wall clock, so a
// live kit that needs a second of requests is waited for over about 60 frames, as in a window.
TEST_F(LoadCoreTest, AHeadlessFrameWaitingForTheKitLastsAWindowsFrameOfWallClock) {
    engine.RunFrames(150);  // the bar reaches 0.89 and the wait begins
    ASSERT_FALSE(pauses.empty());
    const std::size_t before = pauses.size();
    engine.RunFrames(60);
    ASSERT_EQ(pauses.size(), before + 60);
    for (std::size_t i = before; i < pauses.size(); ++i) EXPECT_NEAR(pauses[i], 1.0 / 60.0, 1e-6);

    // Time the frame spent on its own work counts towards its length: no pause is asked for then.
    load->wallClock = [this] { return wallSeconds += 0.05; };
    engine.RunFrames(5);
    EXPECT_EQ(pauses.size(), before + 60);
    kitReady = true;
    EXPECT_TRUE(engine.RunUntil([&] { return engine.Scenes().ActiveIndex() == 1; }, 10));
}

TEST_F(LoadCoreTest, TheScreenShowsTheCaptionAndABarThatFillsToTheEnd) {
    ASSERT_TRUE(caption);
    ASSERT_TRUE(bar);
    EXPECT_EQ(caption->text, "ŁADOWANIE");  // the device speaks Polish in this fixture
    EXPECT_EQ(caption->PlainText(), caption->text);
    EXPECT_EQ(bar->fillMethod, engine::FillMethod::Horizontal);
    EXPECT_EQ(bar->fillOrigin, engine::Image::kOriginLeft);
    EXPECT_LT(bar->fillAmount, 0.05f);
    EXPECT_NE(engine::Camera::Main(), nullptr);

    kitReady = true;
    // The bar is watched until the game scene replaces the loading screen.
    float last = bar->fillAmount;
    const bool replaced = engine.RunUntil(
        [&] {
            if (bar) last = bar->fillAmount;
            return engine.Scenes().ActiveIndex() == 1;
        },
        60 * 5);
    EXPECT_TRUE(replaced);
    EXPECT_FLOAT_EQ(last, 1.0f);
}
