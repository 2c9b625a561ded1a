// The maker's server clock: "/info" answers and failures, the bearer header, the time limit, and
// play going on while a question is out.
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <httplib.h>

#include "engine/core/Time.h"
#include "game/kit/QuilloKit.h"
#include "game/kit/QuilloKitManager.h"
#include "game/kit/attribution/QuilloKitServerManager.h"
#include "tests/game/kit/KitServicesFixture.h"

namespace kit_test {
namespace {

using namespace QuilloKitSpace;

struct InfoCase {
    const char* name;
    std::function<void(httplib::Response&)> answer;  // nullptr: the server stays silent
    int expected;
    bool parseErrorLogged;
};

// GoogleTest finds this overload through the argument's namespace, so a failing case is reported
// by its name and not as a dump of the struct's bytes.
void PrintTo(const InfoCase& c, std::ostream* os) { *os << c.name; }

// Each InfoCase becomes one run on a fresh fixture, with its own server and launch, so no reply or
// log line carries over between cases.
class KitServerTimeTest : public KitServicesTest, public ::testing::WithParamInterface<InfoCase> {
protected:
    // Asks the server clock through the facade and runs frames until the answer comes.
    std::optional<int> Ask() {
        // Stays empty until the callback runs, so a real answer of -1 can be told from no answer.
        // If RunUntil gives up, the failure is recorded here and the empty value then stops the
        // caller at its ASSERT.
        std::optional<int> answer;
        QuilloKit::GetServerTime([&answer](int serverTime) { answer = serverTime; });
        EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }));
        return answer;
    }
};

TEST_P(KitServerTimeTest, AnswersTsIntOrMinusOne) {
    const InfoCase& c = GetParam();
    testing_support::LoopbackServer server;
    // httplib runs the handler on a thread of the server while the test reads this on its own,
    // hence the atomic.
    std::atomic<bool> asked{false};
    server.Server().Get("/info", [&](const httplib::Request&, httplib::Response& res) {
        asked = true;
        if (c.answer) {
            c.answer(res);
        } else {
            // Ten seconds is far past the 0.3 s limit set below, so in this case the question ends
            // by the limit and not by a reply.
            server.SleepUnlessStopped(10.0);
        }
    });
    ASSERT_GT(server.Start(), 0);
    // The port is known only once Start has succeeded, so the server has to be up before the
    // launch options are built.
    Launch(Options("http://127.0.0.1:" + std::to_string(server.Port())));
    ASSERT_TRUE(StartUp());
    QuilloKitServerManager::timeLimitSeconds = 0.3;  // the silent case ends at this limit

    const auto answer = Ask();
    ASSERT_TRUE(answer.has_value());
    // Without this check the -1 cases would also pass if the kit had never contacted the server.
    EXPECT_TRUE(asked);
    EXPECT_EQ(*answer, c.expected);
    // The log count tells the kinds of -1 apart. A body that cannot be read as an object with a
    // whole ts_int logs one parse error; a missing ts_int, a refused status and silence log none.
    EXPECT_EQ(logs->Count("Error parsing server response: "), c.parseErrorLogged ? 1 : 0);
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// hold only characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Answers, KitServerTimeTest,
    ::testing::Values(
        InfoCase{"TsInt", [](httplib::Response& r) { r.set_content(R"({"ts_int": 1767225600})", "application/json"); },
                 1767225600, false},
        InfoCase{"TsIntAmongOtherKeys",
                 [](httplib::Response& r) { r.set_content(R"({"zone":"UTC","ts_int":42,"ok":true})", "application/json"); },
                 42, false},
        InfoCase{"NotJson", [](httplib::Response& r) { r.set_content("<html>gateway</html>", "text/html"); }, -1, true},
        InfoCase{"JsonButNotAnObject", [](httplib::Response& r) { r.set_content("[1767225600]", "application/json"); },
                 -1, true},
        InfoCase{"TsIntNotAWholeNumber",
                 [](httplib::Response& r) { r.set_content(R"({"ts_int": "soon"})", "application/json"); }, -1, true},
        InfoCase{"NoTsInt", [](httplib::Response& r) { r.set_content(R"({"ts": 1767225600})", "application/json"); },
                 -1, false},
        InfoCase{"Status500",
                 [](httplib::Response& r) {
                     // The body would give a good time if it were read, so the expected -1 shows
                     // that the status decides before the body does.
                     r.status = 500;
                     r.set_content(R"({"ts_int": 1767225600})", "application/json");
                 },
                 -1, false},
        InfoCase{"Status204", [](httplib::Response& r) { r.status = 204; }, -1, false},
        InfoCase{"Silence", nullptr, -1, false}),
    [](const ::testing::TestParamInfo<InfoCase>& info) { return std::string(info.param.name); });

TEST_F(KitServicesTest, ServerTimeCarriesTheBearerTokenOnInfo) {
    ScriptedInfoServer server;
    ASSERT_GT(server.Start(), 0);
    Launch(Options(server.Address()));
    ASSERT_TRUE(StartUp());
    std::optional<int> answer;
    QuilloKit::GetServerTime([&answer](int serverTime) { answer = serverTime; });
    ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, 1767225600);
    // Exactly one header means the question was sent once, with no second request behind a good
    // answer.
    ASSERT_EQ(server.Authorizations().size(), 1u);
    EXPECT_EQ(server.Authorizations()[0], "Bearer test-token-5b1e");
    // The token never reaches the log.
    for (const auto& line : logs->Lines()) EXPECT_EQ(line.find("test-token-5b1e"), std::string::npos) << line;
}

TEST_F(KitServicesTest, WithoutAServerAddressTheAnswerIsMinusOneAtOnce) {
    Launch(Options());
    ASSERT_TRUE(StartUp());
    std::optional<int> answer;
    QuilloKit::GetServerTime([&answer](int serverTime) { answer = serverTime; });
    // No frame runs between the question and this check, so the callback has to be called inside
    // GetServerTime itself.
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, -1);
}

// The question is out while the game's frames go on; the answer comes on a later frame on the
// main thread. (A blocking question would not return before the server lets go.)
TEST_F(KitServicesTest, FramesKeepRunningWhileAServerTimeQuestionIsOut) {
    ScriptedInfoServer server;
    // Set before the question goes out, because the handler looks at it as soon as the request
    // arrives.
    server.hold = true;
    ASSERT_GT(server.Start(), 0);
    Launch(Options(server.Address()));
    ASSERT_TRUE(StartUp());

    std::optional<int> answer;
    std::thread::id answeredOn;
    QuilloKit::GetServerTime([&](int serverTime) {
        answer = serverTime;
        answeredOn = std::this_thread::get_id();
    });
    // Waits until the handler has counted the request. Otherwise the frames below could run before
    // the question had reached the server and prove nothing.
    ASSERT_TRUE(RunUntil([&] { return server.Requests() == 1; }));
    const auto framesBefore = engine::Time::FrameCount();
    const double realBefore = Now();
    // Calls Frame directly because Step would use frames of no time while a request is out. Here
    // 120 frames of 1/60 s must move the engine's clock by 2 s.
    for (int i = 0; i < 120; ++i) engine->Frame(1.0f / 60.0f);
    EXPECT_EQ(engine::Time::FrameCount(), framesBefore + 120);
    // The small tolerance covers 1/60, which a float cannot hold exactly.
    EXPECT_NEAR(Now() - realBefore, 2.0, 1e-4);
    EXPECT_FALSE(answer.has_value()) << "the server still holds the question";

    server.release = true;
    ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, 1767225600);
    // The test thread is the one that runs the frames, so equal ids show that the callback was not
    // called from a network thread.
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace kit_test
