// The desktop plug-in posts each event to a configured analytics address, besides writing the outbox.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/platform/Json.h"
#include "game/kit/QuilloKit.h"
#include "tests/game/kit/KitTestFixture.h"
#include "tests/support/LoopbackServer.h"

namespace kit_test {
namespace {

// Runs the kit against a loopback HTTP server and looks at the request bodies that arrive there.
// The server's handler appends each body to a list, and the test polls that list through a getter
// that returns a copy; one mutex guards both sides.
class KitAnalyticsPostTest : public KitTest {
protected:
    std::vector<std::string> Bodies() {
        std::lock_guard lock(mutex);
        return bodies;
    }
    testing_support::LoopbackServer server;
    std::mutex mutex;
    std::vector<std::string> bodies;
};

TEST_F(KitAnalyticsPostTest, EventsArePostedAsOutboxLinesWithoutSecrets) {
    server.Server().Post("/events", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        bodies.push_back(request.body);
        response.status = 200;
    });
    ASSERT_GT(server.Start(), 0);
    auto options = TestOptions();
    options.plugin = nullptr;  // the real desktop plug-in with its transport
    options.settings->analyticsUrl = server.Url("/events");
    Launch(options);
    ASSERT_TRUE(RunUntilInitialized());
    // Let the transport drain what start-up reported.
    for (int i = 0; i < 400 && Bodies().empty(); ++i) {
        // Each pass runs one frame and then gives the transport 2 ms of real time, so the wait
        // ends at the first body or after 400 passes, about 0.8 s of sleep.
        engine->RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const auto seen = Bodies();
    // Ends the test on an empty list, because front() of an empty vector is undefined.
    ASSERT_FALSE(seen.empty());
    auto line = engine::ordered_json::parse(seen.front());
    EXPECT_TRUE(line.contains("name"));
    EXPECT_TRUE(line.contains("envelope"));
    EXPECT_TRUE(line.contains("fps"));
    for (const auto& body : seen) {
        EXPECT_EQ(body.find(options.settings->appToken), std::string::npos) << "the token must never be sent";
    }
}

}  // namespace
}  // namespace kit_test
