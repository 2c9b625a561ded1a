// Headless start-up of the real game against a live configuration server on the loopback: the
// loading scene waits for the kit as a window would, so the fetched document is in force before
// the game scene starts and its start-up events are sent exactly once. Without a server a
// headless run reproduces byte for byte.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "tests/app/GameProcess.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

namespace {

using test_support::RunGame;

// The shipped document with a version of the server's own, so the run shows which one it used.
std::string ServerDocument() {
    auto text = engine::Files::ReadText(std::string(BACKSWING_SOURCE_DIR) + "/content/kit/GameConfig.json");
    nlohmann::ordered_json doc = text ? nlohmann::ordered_json::parse(*text) : nlohmann::ordered_json::object();
    doc["version"] = "server-7";
    return doc.dump();
}

// Event names of an outbox, in order, with the app version each one carried.
std::vector<std::pair<std::string, std::string>> OutboxEvents(const std::filesystem::path& file) {
    std::vector<std::pair<std::string, std::string>> events;
    auto text = engine::Files::ReadText(file);
    if (!text) return events;
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        auto entry = nlohmann::json::parse(line);
        events.emplace_back(entry.at("name").get<std::string>(),
                            entry.at("envelope").at("app_ver").get<std::string>());
    }
    return events;
}

class LiveServerRun : public ::testing::TestWithParam<double> {};

TEST_P(LiveServerRun, TheFetchedDocumentIsInForceBeforeTheGameSceneAndStartEventsGoOutOnce) {
    const double delay = GetParam();
    testing_support::LoopbackServer server;
    const std::string document = ServerDocument();
    server.Server().Get(R"(/configs/version/.*)", [&](const httplib::Request&, httplib::Response& res) {
        server.SleepUnlessStopped(delay);
        res.set_content(nlohmann::json{{"url", server.Url("/doc")}}.dump(), "application/json");
    });
    server.Server().Get("/doc", [&](const httplib::Request&, httplib::Response& res) {
        server.SleepUnlessStopped(delay);
        res.set_content(document, "application/json");
    });
    ASSERT_GT(server.Start(), 0);

    testing_support::TempDir dir;
    const auto run = RunGame("--headless --frames 600 --seed 2 --date 2027-03-04 --data-dir " + dir.Str(),
                             "BACKSWING_SERVER_URL=" + server.Url("") +
                                 " BACKSWING_APP_TOKEN=3f2b1c4d-0000-4000-8000-00000000beef");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::map<std::string, int> count;
    for (const auto& [name, version] : OutboxEvents(dir.Path() / "analytics-outbox.jsonl")) {
        ++count[name];
        // Every event, the first included, carries the fetched document's version.
        EXPECT_EQ(version, "server-7") << name;
    }
    EXPECT_EQ(count["game_start"], 1) << run.output;
    EXPECT_EQ(count["level_start"], 1) << run.output;
    EXPECT_EQ(count["app_start"], 1);

    // The configuration step ended before the game scene reported its start.
    auto log = engine::Files::ReadText(dir.Path() / "backswing.log");
    ASSERT_TRUE(log.has_value());
    const auto configured = log->find("SetCustomKey(remote_config_init");
    const auto started = log->find("SetCustomKey(game_start");
    ASSERT_NE(configured, std::string::npos) << *log;
    ASSERT_NE(started, std::string::npos) << *log;
    EXPECT_LT(configured, started);
    EXPECT_EQ(log->find("Service kit not initialized"), std::string::npos);
    // And the document is stored for the next launch, as fetched.
    auto stored = engine::Files::ReadText(dir.Path() / "GameConfig_fd45a3e0-504a-4692-818e-08c4c7948f07_1.0.0");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, document);
}

INSTANTIATE_TEST_SUITE_P(AnswerDelays, LiveServerRun, ::testing::Values(0.3, 1.5),
                         [](const auto& info) { return info.param < 1.0 ? "After300ms" : "After1500ms"; });

TEST(HeadlessRun, TwoRunsWithOneSeedAndNoServerWriteTheSameOutboxAndSave) {
    testing_support::TempDir first, second;
    const std::string args = "--headless --frames 2400 --seed 11 --date 2027-05-06 --data-dir ";
    const std::string env = "BACKSWING_SERVER_URL= BACKSWING_APP_TOKEN=";
    const auto a = RunGame(args + first.Str(), env);
    const auto b = RunGame(args + second.Str(), env);
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_EQ(b.exitCode, 0) << b.output;
    for (const char* name : {"analytics-outbox.jsonl", "data/USER_DATA.json", "prefs.json", "QuilloKitSettings.json"}) {
        auto left = engine::Files::ReadText(first.Path() / name);
        auto right = engine::Files::ReadText(second.Path() / name);
        ASSERT_TRUE(left.has_value()) << name;
        ASSERT_TRUE(right.has_value()) << name;
        EXPECT_EQ(*left, *right) << name;
    }
    // The run is long enough to hold the start-up events and a frame-rate ping.
    const auto outbox = OutboxEvents(first.Path() / "analytics-outbox.jsonl");
    std::vector<std::string> names;
    for (const auto& event : outbox) names.push_back(event.first);
    EXPECT_NE(std::find(names.begin(), names.end(), "game_start"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "ping"), names.end());
}

}  // namespace
