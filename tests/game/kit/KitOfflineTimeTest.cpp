// Offline time against a scripted "/info": outages are timed at the tracker's 1 s steps, added in
// pieces of at least 10 s, survive restarts in the settings file and are reported by the first
// step that reaches the Server().
#include <memory>
#include <string>
#include <vector>

#include "game/kit/QuilloKitManager.h"
#include "game/kit/attribution/QuilloKitOfflineManager.h"
#include "tests/game/kit/KitServicesFixture.h"

namespace kit_test {
namespace {

using namespace QuilloKitSpace;

class KitOfflineTimeTest : public KitServicesTest {
protected:
    // Starts a launch with offline time on against the scripted Server().
    void LaunchTracking() {
        ASSERT_GT(Server().Start(), 0);
        WriteStoredConfig("", /*offlineTime=*/true);
        Launch(Options(Server().Address()));
        ASSERT_TRUE(StartUp());
    }
    // Runs until the tracker has made that many steps in all (each step asks "/info" once) and
    // the last answer was taken in.
    void RunUntilSteps(int steps) {
        ASSERT_TRUE(RunUntil([&] { return Server().Requests() >= steps; }));
        SettleHttp();
        engine->Frame(0.0f);
        ASSERT_EQ(Server().Requests(), steps) << "steps came faster than one a second";
    }
    // The "offline_time" contexts sent so far.
    std::vector<std::string> Reports() const {
        std::vector<std::string> out;
        for (const auto& e : plugin->Named("offline_time")) {
            const auto envelope = e.Envelope();
            EXPECT_EQ(envelope.at("level"), 0);
            EXPECT_EQ(envelope.at("stage"), 0);
            EXPECT_EQ(envelope.at("batch_mode"), true);
            out.push_back(envelope.at("context").get<std::string>());
        }
        return out;
    }
    float SavedOfflineTime() const { return Settings().at("offlineTime").get<float>(); }

    ScriptedInfoServer& Server() { return *owned; }
    std::unique_ptr<ScriptedInfoServer> owned = std::make_unique<ScriptedInfoServer>();
};

TEST_F(KitOfflineTimeTest, TheTrackerAsksOnceASecondWithTheBearerToken) {
    LaunchTracking();
    const double first = Now();
    RunUntilSteps(1);
    RunRealSeconds(4.0);
    RunUntilSteps(5);
    EXPECT_DOUBLE_EQ(Now() - first, 4.0) << "steps exactly 1 s apart: answers cost no clock time here";
    for (const auto& header : Server().Authorizations()) EXPECT_EQ(header, "Bearer test-token-5b1e");
    EXPECT_FALSE(QuilloKitOfflineManager::_isServerOffline);
    EXPECT_TRUE(Reports().empty()) << "nothing to report";
}

// Steps at t0 .. t0+25 unanswered: pieces of 10 s at t0+10 and t0+20; the last 5 s are not added.
TEST_F(KitOfflineTimeTest, A25SecondOutageAddsTwoPiecesOfTenAndReportsTwenty) {
    Server().online = false;
    LaunchTracking();
    RunUntilSteps(11);  // t0+10: the first piece
    EXPECT_TRUE(QuilloKitOfflineManager::_isServerOffline);
    EXPECT_FLOAT_EQ(SavedOfflineTime(), 10.0f);
    RunUntilSteps(26);  // t0+25
    EXPECT_FLOAT_EQ(SavedOfflineTime(), 20.0f);
    EXPECT_TRUE(Reports().empty());

    Server().online = true;
    RunUntilSteps(27);
    EXPECT_EQ(Reports(), std::vector<std::string>{"20"});
    EXPECT_FLOAT_EQ(SavedOfflineTime(), 0.0f);
    EXPECT_EQ(QuilloKitOfflineManager::_startTime, 0.0);
    RunUntilSteps(30);
    EXPECT_EQ(Reports().size(), 1u) << "reported once";
}

TEST_F(KitOfflineTimeTest, AnOutageShorterThanTenSecondsAddsNothing) {
    Server().online = false;
    LaunchTracking();
    RunUntilSteps(10);  // t0 .. t0+9
    EXPECT_FLOAT_EQ(SavedOfflineTime(), 0.0f);
    Server().online = true;
    RunUntilSteps(15);
    EXPECT_TRUE(Reports().empty());
    EXPECT_FLOAT_EQ(SavedOfflineTime(), 0.0f);
}

// A short outage, an hour online, then an outage of 10 s: only the outages count. Every step
// that reaches the server ends the outage being timed, so the second outage starts its own clock
// instead of counting the online hour since the short outage began.
TEST_F(KitOfflineTimeTest, AfterAShortOutageAndAnOnlineHourOnlyTheNextOutageCounts) {
    Server().online = false;
    LaunchTracking();
    RunUntilSteps(5);  // 4 s unanswered
    Server().online = true;
    RunUntilSteps(5 + 3600);  // an hour online, a step every second
    EXPECT_EQ(QuilloKitOfflineManager::_startTime, 0.0);
    EXPECT_TRUE(Reports().empty());
    Server().online = false;
    RunUntilSteps(5 + 3600 + 11);  // 10 s unanswered: one piece of 10
    EXPECT_FLOAT_EQ(SavedOfflineTime(), 10.0f);
    Server().online = true;
    RunUntilSteps(5 + 3600 + 12);
    EXPECT_EQ(Reports(), std::vector<std::string>{"10"});
}

// Time saved by an earlier run is reported by this run's first answered step, as a whole number
// with halves going to the even neighbour.
TEST_F(KitOfflineTimeTest, SavedOfflineTimeIsReportedRoundedHalvesToEven) {
    struct Case {
        float saved;
        const char* reported;
    };
    for (const Case c : {Case{12.5f, "12"}, Case{13.5f, "14"}, Case{0.5f, "0"}, Case{20.4f, "20"}, Case{7.6f, "8"}}) {
        SCOPED_TRACE(c.saved);
        WriteSettings("{\"deviceId\": \"dev-1\", \"offlineTime\": " + std::to_string(c.saved) + "}");
        LaunchTracking();
        EXPECT_FLOAT_EQ(QuilloKitManager::offlineTime, c.saved);
        RunUntilSteps(1);
        EXPECT_EQ(Reports(), std::vector<std::string>{c.reported});
        EXPECT_FLOAT_EQ(SavedOfflineTime(), 0.0f);
        EXPECT_FLOAT_EQ(QuilloKitManager::offlineTime, 0.0f);
        EndLaunch();
        owned = std::make_unique<ScriptedInfoServer>();
    }
}

// Offline time also survives a restart in the middle of an outage.
TEST_F(KitOfflineTimeTest, OfflineTimeOfOneRunIsReportedByTheNext) {
    Server().online = false;
    LaunchTracking();
    RunUntilSteps(13);  // t0 .. t0+12: one piece of 10
    EndLaunch();
    EXPECT_FLOAT_EQ(SavedOfflineTime(), 10.0f);

    Server().online = true;
    Launch(Options(Server().Address()));
    ASSERT_TRUE(StartUp());
    RunUntilSteps(14);
    EXPECT_EQ(Reports(), std::vector<std::string>{"10"});
}

// An answer that arrives after the tracking was cancelled (the kit's component disabled) changes
// nothing: no report, no save, no further question.
TEST_F(KitOfflineTimeTest, AnAnswerAfterCancelOfflineTaskIsDropped) {
    WriteSettings("{\"deviceId\": \"dev-1\", \"offlineTime\": 15.0}");
    Server().hold = true;
    LaunchTracking();
    ASSERT_TRUE(RunUntil([&] { return Server().Requests() == 1; }));
    QuilloKitManager::instance->SetEnabled(false);  // cancels the tracking
    EXPECT_EQ(QuilloKitOfflineManager::_offlineTokenSource, nullptr);

    Server().release = true;
    SettleHttp();
    RunRealSeconds(5.0);
    EXPECT_EQ(Server().Requests(), 1);
    EXPECT_TRUE(Reports().empty());
    EXPECT_FLOAT_EQ(SavedOfflineTime(), 15.0f);
    EXPECT_FALSE(QuilloKitOfflineManager::_isServerOffline);
}

// With offline time off nothing asks the Server().
TEST_F(KitOfflineTimeTest, OffByConfigurationNothingAsks) {
    ASSERT_GT(Server().Start(), 0);
    WriteStoredConfig("", /*offlineTime=*/false);
    Launch(Options(Server().Address()));
    ASSERT_TRUE(StartUp());
    RunRealSeconds(5.0);
    EXPECT_EQ(Server().Requests(), 0);
}

}  // namespace
}  // namespace kit_test
