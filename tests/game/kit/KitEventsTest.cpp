// Analytics events: the envelope, dropping before start-up, each event's payload, the frame-rate
// ping, game_start, focus loss and return, the exception reporter and the start-up limits.
#include <functional>
#include <regex>
#include <string>

#include "engine/core/AppEvents.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/kit/QuilloKit.h"
#include "game/kit/QuilloKitManager.h"
#include "game/kit/QuilloKitSavedSettings.h"
#include "game/kit/platform/QuilloKitCrashReporter.h"
#include "game/kit/remote_config/QuilloKitRemoteConfig.h"
#include "tests/game/kit/KitTestFixture.h"

namespace kit_test {
namespace {

using namespace QuilloKitSpace;

// Runs the kit with a recording plug-in, frame by frame, and checks what reaches that plug-in. A
// test launches the kit, runs it until it is initialized, then calls its static functions or
// advances time, and reads back the recorded event names, JSON envelopes and crash-reporter calls.
// Time comes from two sources: frames drive the ping and the exception limit, while a replaceable
// Unix clock drives the load time and the session length. A test that needs a second process ends
// the first launch before it starts another.
class KitEventsTest : public KitTest {
protected:
    // Launches offline and runs to the end of start-up; clears the start-up events.
    void Started(QuilloKitOptions options) {
        Launch(std::move(options));
        ASSERT_TRUE(RunUntilInitialized());
        // Without this, events[0] would be app_start and not the event under test.
        plugin->events.clear();
    }
    void Started() { Started(TestOptions()); }
    // Runs frames covering that many seconds of real time.
    void RunSeconds(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole frame: with a frame time of 1/60
        // s, 0.5 s gives 30.5, cut to 30. A plain cast could lose a frame when the quotient lands
        // just below a whole number.
        engine->RunFrames(static_cast<int>(seconds / engine->Options().fixedFrameTime + 0.5));
    }
    // Reads a ping's fps text as a JSON array of integers; text that does not parse throws, which
    // fails the test.
    static std::vector<int> Samples(const std::string& fps) {
        std::vector<int> out;
        for (const auto& v : engine::json::parse(fps)) out.push_back(v.get<int>());
        return out;
    }
};

TEST_F(KitEventsTest, StartUpSendsAppStartAppStoreAndTokenInOrder) {
    Launch(TestOptions());
    ASSERT_TRUE(RunUntilInitialized());
    ASSERT_EQ(plugin->events.size(), 3u);
    EXPECT_EQ(plugin->events[0].name, "app_start");
    // regex_match has to match the whole context, so extra text on either side fails. The load
    // time differs from run to run, hence the open digits.
    EXPECT_TRUE(std::regex_match(plugin->events[0].Envelope()["context"].get<std::string>(),
                                 std::regex("18-04-2024; Load time: [0-9]+ms")));
    EXPECT_EQ(plugin->events[1].name, "app_store");
    EXPECT_EQ(plugin->events[1].Envelope()["context"], "test-store");
    EXPECT_EQ(plugin->events[1].Envelope()["install_store"], "test-store");
    EXPECT_EQ(plugin->events[2].name, "fcm_token");
    ASSERT_EQ(plugin->initCalls.size(), 1u);
    EXPECT_EQ(plugin->initCalls[0], std::string("test-token-5b1e|") + kGameId);
    // The launch counter and the crash keys of start-up.
    EXPECT_EQ(QuilloKitManager::gameStartCount, 1);
    const auto& calls = QuilloKitCrashReporter::calls;
    // Gives the position of a recorded call, or calls.size() when it is absent. The chain of
    // comparisons below therefore proves presence as well as order: a missing key would sit at the
    // end, and no later position is left for the next comparison to accept.
    auto at = [&](const std::string& c) { return std::find(calls.begin(), calls.end(), c) - calls.begin(); };
    EXPECT_LT(at("SetCustomKey(app_init, )"), at("SetCustomKey(remote_config_init, )"));
    EXPECT_LT(at("SetCustomKey(remote_config_init, )"), at("SetCustomKey(app_start, )"));
    EXPECT_LT(at("SetCustomKey(app_start, )"), static_cast<long>(calls.size()));
}

TEST_F(KitEventsTest, TheEnvelopeHasExactlyTheTwentyKeysInOrder) {
    Started();
    QuilloKitManager::SendAdEvent("rew_paid", "rew_menu_earnings", "net", "np-1", 0.25, "ctx", false);
    ASSERT_EQ(plugin->events.size(), 1u);
    const auto envelope = plugin->events[0].Envelope();
    std::vector<std::string> keys;
    for (const auto& item : envelope.items()) keys.push_back(item.key());
    const std::vector<std::string> expected = {
        "level",  "stage",    "context",  "app_ver", "device",  "device_id",          "device_idfa",
        "device_os", "source", "campaign", "creative", "tracker", "external_device_id", "source_app_id",
        "placement", "ad_network", "network_placement_id", "revenue", "install_store", "batch_mode"};
    // Comparing vectors makes the order count, so a moved key fails just as an added or lost one
    // does.
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(envelope["app_ver"], kAppVersion);
    EXPECT_EQ(envelope["device_id"], QuilloKitManager::deviceId);
    EXPECT_EQ(envelope["placement"], "rew_menu_earnings");
    EXPECT_EQ(envelope["ad_network"], "net");
    EXPECT_EQ(envelope["network_placement_id"], "np-1");
    EXPECT_DOUBLE_EQ(envelope["revenue"].get<double>(), 0.25);
    EXPECT_EQ(envelope["batch_mode"], false);

    // A revenue of -1 or below is not copied.
    QuilloKitManager::SendAdEvent("rew_paid", "p", "n", "i", -1.0, "", true);
    // The key stays in the envelope with 0, and the 0.25 of the event before does not carry over.
    EXPECT_DOUBLE_EQ(plugin->events[1].Envelope()["revenue"].get<double>(), 0.0);
}

TEST_F(KitEventsTest, EventsBeforeStartUpEndsAndEventsWithoutNameAreDropped) {
    Launch(TestOptions());
    ASSERT_FALSE(QuilloKit::initialized());
    QuilloKit::SendEvent("too_early", "x");
    QuilloKit::LevelStart(4, "");
    ASSERT_TRUE(RunUntilInitialized());
    // Half a second more of frames gives a merely delayed event time to show up, so the checks
    // below can tell dropping from postponing.
    RunSeconds(0.5);
    // Sent after start-up, so the empty name is the only reason left to drop it.
    QuilloKit::SendEvent("", "no name");
    EXPECT_TRUE(plugin->Named("too_early").empty());
    EXPECT_TRUE(plugin->Named("level_start").empty());
    EXPECT_TRUE(plugin->Named("").empty());
    // The level bookkeeping of the early call still happened.
    EXPECT_EQ(QuilloKitManager::savedSettings.level, 4);
}

// One row of the payload table: a call to make and the single event expected from it. The level
// and stage are those expected in the envelope, which are the saved ones when the call passes
// none.
struct PayloadCase {
    const char* name;
    std::function<void()> call;
    const char* event;
    int level;
    int stage;
    const char* context;
    const char* placement;
};

// GoogleTest finds this overload through argument-dependent lookup and prints the row's name in
// its messages; without it, the struct would appear as raw bytes.
void PrintTo(const PayloadCase& c, std::ostream* os) { *os << c.name; }

// Joins the kit fixture with GoogleTest's parameter interface, so each row runs as a test of its
// own with a fresh fixture.
class KitPayloadTest : public KitEventsTest, public ::testing::WithParamInterface<PayloadCase> {};

// Saved level 6 and stage 2 before each call.
const PayloadCase kPayloads[] = {
    {"SendEventSaved", [] { QuilloKit::SendEvent("custom", "c"); }, "custom", 6, 2, "c", ""},
    {"SendEventGiven", [] { QuilloKit::SendEvent("custom", 11, 3, "c"); }, "custom", 11, 3, "c", ""},
    {"LevelStart", [] { QuilloKit::LevelStart(7, "ls"); }, "level_start", 7, 0, "ls", ""},
    {"LevelComplete", [] { QuilloKit::LevelComplete(7, "lc"); }, "level_complete", 7, 0, "lc", ""},
    {"LevelFail", [] { QuilloKit::LevelFail(7, ""); }, "level_fail", 7, 0, "", ""},
    {"StageStart", [] { QuilloKit::StageStart(7, 4, "ss"); }, "stage_start", 7, 4, "ss", ""},
    {"StageComplete", [] { QuilloKit::StageComplete(7, 4, "sc"); }, "stage_complete", 7, 4, "sc", ""},
    {"StageFail", [] { QuilloKit::StageFail(7, 4, "sf"); }, "stage_fail", 7, 4, "sf", ""},
    {"SoftIncome", [] { QuilloKit::SoftIncome(5, 120, "chest"); }, "soft_income", 6, 2,
     R"({"amount":5,"total":120,"place":"chest"})", ""},
    {"SoftOutcome", [] { QuilloKit::SoftOutcome(50, 70, "shop"); }, "soft_outcome", 6, 2,
     R"({"amount":50,"total":70,"place":"shop"})", ""},
    {"HardIncome", [] { QuilloKit::HardIncome(1, 2, "gift"); }, "hard_income", 6, 2,
     R"({"amount":1,"total":2,"place":"gift"})", ""},
    {"HardOutcome", [] { QuilloKit::HardOutcome(3, 0, "skip"); }, "hard_outcome", 6, 2,
     R"({"amount":3,"total":0,"place":"skip"})", ""},
    {"PromoShow", [] { QuilloKit::SendEventPromoShow("OtherApp", "menu"); }, "promo_show", 6, 2,
     R"({"promo_target_app_name":"OtherApp"})", "menu"},
    {"PromoClick", [] { QuilloKit::SendEventPromoClick("OtherApp", "menu"); }, "promo_click", 6, 2,
     R"({"promo_target_app_name":"OtherApp"})", "menu"},
    {"RewardedButtonNoFill", [] { QuilloKit::RewardedButtonActive("rew_menu_earnings"); }, "rew_nofill", 6, 2,
     "rew_menu_earnings", "rew_menu_earnings"},
};

TEST_P(KitPayloadTest, SendsTheEventWithItsLevelStageContextAndPlacement) {
    Started();
    // The two calls after this one save level 6 and stage 2. LevelStart sends stage 0 in its own
    // event, so the stage is set after the level.
    QuilloKit::LevelStart(6, "");
    QuilloKit::StageStart(6, 2, "");
    plugin->events.clear();

    const PayloadCase& c = GetParam();
    c.call();
    ASSERT_EQ(plugin->events.size(), 1u);
    const auto e = plugin->events[0];
    EXPECT_EQ(e.name, c.event);
    EXPECT_EQ(e.fps, "");
    const auto envelope = e.Envelope();
    EXPECT_EQ(envelope["level"], c.level);
    EXPECT_EQ(envelope["stage"], c.stage);
    EXPECT_EQ(envelope["context"], c.context);
    EXPECT_EQ(envelope["placement"], c.placement);
    // These two values are the same for all rows and so are not in the table: none of the calls
    // passes a revenue or a batch flag.
    EXPECT_EQ(envelope["batch_mode"], true);
    EXPECT_DOUBLE_EQ(envelope["revenue"].get<double>(), 0.0);
}

// The lambda names each test after its row, so a failure ends in, for example, /LevelStart.
// GoogleTest requires these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Events, KitPayloadTest, ::testing::ValuesIn(kPayloads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitEventsTest, LevelStartSavesTheLevelForLaterEventsAndLevelEndHooksFollowTheConfiguration) {
    Started();
    // Picks the level whose completion goes to the crash reporter; with 7 here, completing level 8
    // below adds no call.
    QuilloKitRemoteConfig::gameSettings.firebase_level_end = 7;
    QuilloKit::LevelStart(7, "");
    // Reads the file and not the settings in memory, which shows that LevelStart itself wrote the
    // level to disk.
    const auto saved = QuilloKitSavedSettings::FromText(*engine::Files::ReadText(DataFile("QuilloKitSettings.json")));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->level, 7);
    QuilloKit::SoftIncome(1, 1, "x");
    // SoftIncome takes no level, so the 7 comes from the saved settings.
    EXPECT_EQ(plugin->Named("soft_income")[0].Envelope()["level"], 7);
    EXPECT_NE(std::find(QuilloKitCrashReporter::calls.begin(), QuilloKitCrashReporter::calls.end(),
                        "SetCustomKey(level_start, 7)"),
              QuilloKitCrashReporter::calls.end());
    QuilloKit::LevelComplete(7, "");
    EXPECT_EQ(QuilloKitCrashReporter::calls.back(), "ReportLevelEnd(7)");
    QuilloKit::LevelComplete(8, "");
    EXPECT_EQ(QuilloKitCrashReporter::calls.back(), "ReportLevelEnd(7)");  // only the configured level
}

TEST_F(KitEventsTest, PingSamplesEachSecondAndSendsEveryTwentySecondsOrWhenALevelStartsOrEnds) {
    Started();
    // Rounds the rate to the nearest whole number; a frame time of 1/60 s gives about 60.5, cut to
    // 60.
    const int expectedRate = static_cast<int>(1.0f / engine->Options().fixedFrameTime + 0.5f);
    // Covers twenty one-second ticks, with half a second to spare on either side of the next one.
    RunSeconds(20.5);
    auto pings = plugin->Named("ping");
    ASSERT_EQ(pings.size(), 1u);
    const auto first = Samples(pings[0].fps);
    EXPECT_EQ(first.size(), 19u);  // the twentieth tick's sample opens the next window
    for (int s : first) EXPECT_NEAR(s, expectedRate, 1);
    EXPECT_EQ(pings[0].Envelope()["level"], 0);
    EXPECT_EQ(pings[0].Envelope()["context"], "");

    // A level starts: the next tick sends at once, without its own sample, still as "no level".
    RunSeconds(3.0);
    QuilloKit::LevelStart(5, "");
    RunSeconds(1.0);
    pings = plugin->Named("ping");
    ASSERT_EQ(pings.size(), 2u);
    EXPECT_EQ(Samples(pings[1].fps).size(), 4u);  // the 20th tick's sample and three more
    EXPECT_EQ(pings[1].Envelope()["level"], 0);

    // The level ends: the window during the level carries the saved level.
    RunSeconds(2.0);
    QuilloKit::LevelComplete(5, "");
    RunSeconds(1.0);
    pings = plugin->Named("ping");
    ASSERT_EQ(pings.size(), 3u);
    EXPECT_EQ(pings[2].Envelope()["level"], 5);
    // The samples are those of ticks 25 and 26. Tick 24 sent the previous window because a level
    // had started and left no sample behind, unlike the twentieth tick, whose sample opened the
    // next window.
    EXPECT_EQ(Samples(pings[2].fps).size(), 2u);
}

TEST_F(KitEventsTest, GameStartIsSentOncePerProcessWithLoadTimeAndSession) {
    auto options = TestOptions();
    options.unixClock = [] { return std::int64_t{1'700'000'042}; };
    Started(options);
    // The load time is the clock minus this timestamp, 1700000042 - 1700000000 = 42 s, and is
    // written with a space before the number. Setting it after start-up still works because it is
    // read when LogGameLoadTime runs.
    plugin->startTimestamp = 1'700'000'000;
    QuilloKit::LogGameLoadTime();
    QuilloKit::LogGameLoadTime();
    auto starts = plugin->Named("game_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Envelope()["context"], R"({"load_time": " 42","session_nr": "1"})");
    EndLaunch();

    // A new process: sent again, with the next session number.
    auto again = TestOptions();
    again.unixClock = [] { return std::int64_t{1'700'000'100}; };
    Started(again);
    // Here 100 - 97 gives 3 s. Ending the launch reset the once-per-process mark, while the launch
    // count carried over, hence session 2.
    plugin->startTimestamp = 1'700'000'097;
    QuilloKit::LogGameLoadTime();
    starts = plugin->Named("game_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Envelope()["context"], R"({"load_time": " 3","session_nr": "2"})");
}

// game_start is sent once per process, but only an event the kit took counts: asked for while the
// start-up still runs, it is dropped like any event and a call after the start-up sends it.
TEST_F(KitEventsTest, GameStartAskedForBeforeTheKitIsReadyIsStillSentOnceLater) {
    auto options = TestOptions();
    options.unixClock = [] { return std::int64_t{1'700'000'010}; };
    Launch(options);
    ASSERT_FALSE(QuilloKit::initialized());
    // If this dropped call marked the event as sent, the calls after start-up would send nothing
    // and the size check below would fail.
    QuilloKit::LogGameLoadTime();
    EXPECT_TRUE(plugin->Named("game_start").empty());
    EXPECT_TRUE(logs->Contains("game_start asked for before the kit finished its start-up"));

    ASSERT_TRUE(RunUntilInitialized());
    plugin->startTimestamp = 1'700'000'000;
    QuilloKit::LogGameLoadTime();
    QuilloKit::LogGameLoadTime();
    const auto starts = plugin->Named("game_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Envelope()["context"], R"({"load_time": " 10","session_nr": "1"})");
}

TEST_F(KitEventsTest, ReturningAfterTwoMinutesStartsANewSessionAndEarlierDoesNot) {
    std::int64_t now = 5'000;
    auto options = TestOptions();
    // The clock reads the local variable by reference, so adding to it moves the kit's time
    // without running a frame.
    options.unixClock = [&now] { return now; };
    Started(options);
    const auto initsBefore = plugin->initCalls.size();

    QuilloKitManager::OnApplicationFocus(false);
    // One second short of the limit; the 120 s further down do start a session, so the limit
    // itself counts as long enough.
    now += 119;
    QuilloKitManager::OnApplicationFocus(true);
    EXPECT_TRUE(plugin->Named("app_start").empty());

    // Leaving is told by a pause this time and the return by a focus gain, so the two signals need
    // not come in matching pairs.
    QuilloKitManager::OnApplicationPause(true);
    now += 120;
    QuilloKitManager::OnApplicationFocus(true);
    const auto starts = plugin->Named("app_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Envelope()["context"], "");
    // The new session initializes the plug-in once more. The count was taken before both absences,
    // so it also shows that the short one added nothing.
    EXPECT_EQ(plugin->initCalls.size(), initsBefore + 1);
}

// The same return, told by the platform layer as a window would tell it.
TEST_F(KitEventsTest, WindowFocusAndPauseReachTheKitThroughTheAppEvents) {
    engine::AppEvents::Reset();
    std::int64_t now = 5'000;
    auto options = TestOptions();
    options.unixClock = [&now] { return now; };
    Started(options);
    // Minimising: the focus goes, then the app pauses; restoring reverses both.
    engine::AppEvents::RaiseFocus(false);
    engine::AppEvents::RaisePause(true);
    now += 300;
    engine::AppEvents::RaisePause(false);
    EXPECT_TRUE(plugin->Named("app_start").empty());
    // The session starts on the focus gain and not at the end of the pause, so restoring a window,
    // which raises both, counts once.
    engine::AppEvents::RaiseFocus(true);
    EXPECT_EQ(plugin->Named("app_start").size(), 1u);
    engine::AppEvents::Reset();
}

TEST_F(KitEventsTest, ExceptionsAreReportedAtMostEveryFiveSecondsAndNotInTheFirstFive) {
    Started();
    // Start-up took well under five seconds of real time.
    ASSERT_LT(engine::Time::RealTimeSinceStart(), 5.0);
    // Falls within the first five seconds, as the assertion above makes sure; otherwise the
    // missing report would prove nothing.
    engine::Log::Write(engine::LogLevel::Exception, "too early");
    engine->RunFrames(1);
    EXPECT_TRUE(plugin->Named("ambra_exception").empty());

    // Moves past the opening five seconds, however little of them start-up used.
    RunSeconds(5.5);
    engine::Log::Write(engine::LogLevel::Exception, "first");
    engine->RunFrames(1);
    RunSeconds(3.0);
    // Comes about 3 s after the first report, inside the five-second gap, so it adds no event.
    engine::Log::Write(engine::LogLevel::Exception, "second, 3 s later");
    engine::Log::Write(engine::LogLevel::Error, "an error, not an exception");
    engine->RunFrames(1);
    const auto reports = plugin->Named("ambra_exception");
    ASSERT_EQ(reports.size(), 1u);
    // The context is itself JSON text inside the envelope and needs a second parse; the ordered
    // type keeps the keys in the order they were written.
    const auto payload = engine::ordered_json::parse(reports[0].Envelope()["context"].get<std::string>());
    std::vector<std::string> keys;
    for (const auto& item : payload.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"scene", "exception", "stackTrace"}));
    EXPECT_EQ(payload["exception"], "first");
}

TEST_F(KitEventsTest, StartUpGoesOnWhenConsentAndIdentifierNeverAnswer) {
    auto options = TestOptions();
    // Both switches are set before Launch because start-up is what asks for consent and the
    // identifier.
    plugin->answerConsent = false;
    plugin->idfaNeverReady = true;
    Launch(options);
    ASSERT_TRUE(RunUntilInitialized());
    EXPECT_TRUE(logs->Contains("Consent step gave no answer within 0.5 s"));
    EXPECT_TRUE(logs->Contains("Advertising identifier lookup gave no answer within 0.5 s"));
    // The missing identifier is replaced by a fixed value, and app_start still goes out once.
    EXPECT_EQ(QuilloKitManager::deviceIDFA, QuilloKitManager::kZeroGuid);
    EXPECT_EQ(plugin->Named("app_start").size(), 1u);
}

TEST_F(KitEventsTest, AFailingIdentifierFieldGivesTheZeroGuidAndALogLine) {
    auto options = TestOptions();
    // The lookup throws here, where the test before had it stay silent. The kit has to catch this
    // for start-up to finish.
    plugin->idfaThrows = true;
    Started(options);
    EXPECT_EQ(QuilloKitManager::deviceIDFA, QuilloKitManager::kZeroGuid);
    // Two separate log lines show that the first failure does not keep the second lookup from
    // being tried.
    EXPECT_TRUE(logs->Contains("CheckIdfa field missing"));
    EXPECT_TRUE(logs->Contains("IDFA field missing"));
}

}  // namespace
}  // namespace kit_test
