// The kit's services in the real executable: the attribution bridge over two launches of one
// install, and a server that never answers "/info" not holding the game up.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

namespace {

struct GameRun {
    int exitCode = -1;
    std::string output;
    double wallSeconds = 0;
};

// Runs the game executable with args; env holds NAME=value assignments (or env's own options).
GameRun RunGame(const std::string& args, const std::string& env) {
    const std::string cmd = "env " + env + " " + std::string(BACKSWING_EXE) + " " + args + " 2>&1";
    GameRun r;
    const auto start = std::chrono::steady_clock::now();
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) r.output += buf.data();
    const int status = pclose(pipe);
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The shipped configuration document, stored in D as if fetched, with attribution and offline
// time switched on.
void StoreConfiguration(const std::filesystem::path& dataDir, const std::string& attributionToken) {
    const std::filesystem::path shipped(BACKSWING_KIT_EMBEDDED_DOCUMENT);
    const auto text = engine::Files::ReadText(shipped);
    ASSERT_TRUE(text.has_value()) << shipped;
    auto doc = nlohmann::ordered_json::parse(*text);
    doc["game_settings"]["adjust_id"] = attributionToken;
    doc["internals"]["offline_time_enabled"] = true;
    std::string error;
    ASSERT_TRUE(engine::Files::WriteTextAtomic(dataDir / shipped.filename(), doc.dump(1), &error)) << error;
}

struct OutboxLine {
    std::string name;
    nlohmann::json envelope;
};

std::vector<OutboxLine> Outbox(const std::filesystem::path& dataDir) {
    std::vector<OutboxLine> lines;
    const auto text = engine::Files::ReadText(dataDir / "analytics-outbox.jsonl");
    if (!text) return lines;
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const auto j = nlohmann::json::parse(line);
        lines.push_back({j.at("name").get<std::string>(), j.at("envelope")});
    }
    return lines;
}

int CountNamed(const std::vector<OutboxLine>& lines, const std::string& name) {
    int n = 0;
    for (const auto& l : lines) n += l.name == name;
    return n;
}

// Without a server address nothing from the environment may point the kit at one.
constexpr const char* kOffline = "-u BACKSWING_SERVER_URL -u BACKSWING_ANALYTICS_URL";

}  // namespace

TEST(KitServicesRun, TheAttributionOfAnInstallIsReportedOnceOverTwoLaunches) {
    testing_support::TempDir dir;
    StoreConfiguration(dir.Path(), "attr-e2e-4d1a");
    const std::string args = "--headless --frames 2400 --data-dir " + dir.Str();

    const GameRun first = RunGame(args, kOffline);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    std::printf("first run: %.2f s of wall time\n", first.wallSeconds);
    const auto lines = Outbox(dir.Path());
    EXPECT_EQ(CountNamed(lines, "attribution_start"), 1);
    ASSERT_EQ(CountNamed(lines, "conversion_data"), 1);
    std::size_t conversionAt = 0;
    while (lines[conversionAt].name != "conversion_data") ++conversionAt;
    const auto& conversion = lines[conversionAt].envelope;
    EXPECT_EQ(conversion.at("source"), "") << "the envelope still carries the values before the record";
    const auto payload = nlohmann::json::parse(conversion.at("context").get<std::string>());
    EXPECT_EQ(payload.at("network"), "Organic");
    EXPECT_EQ(payload.at("tryCount"), 0);
    bool laterOrganic = false;
    for (std::size_t i = conversionAt + 1; i < lines.size(); ++i) laterOrganic |= lines[i].envelope.at("source") == "Organic";
    EXPECT_TRUE(laterOrganic) << "no event after conversion_data carries the new source";

    // The settings file keeps the attribution; the tracker, with no server to reach, kept the
    // outage in pieces of at least 10 s.
    auto settings = nlohmann::json::parse(*engine::Files::ReadText(dir.Path() / "QuilloKitSettings.json"));
    EXPECT_EQ(settings.at("source"), "Organic");
    EXPECT_GE(settings.at("offlineTime").get<double>(), 20.0);

    const GameRun second = RunGame(args, kOffline);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    std::printf("second run: %.2f s of wall time\n", second.wallSeconds);
    const auto after = Outbox(dir.Path());
    EXPECT_EQ(CountNamed(after, "attribution_start"), 2);
    EXPECT_EQ(CountNamed(after, "conversion_data"), 1);
    EXPECT_EQ(after.back().envelope.at("source"), "Organic");
}

// A server that holds "/info" open (and answers 404 at once everywhere else) costs the game no
// frames: the tracker's question waits on its own while play goes on, and the run ends at once.
TEST(KitServicesRun, ASilentServerClockDoesNotHoldTheGameUp) {
    testing_support::LoopbackServer server;
    std::atomic<int> infoRequests{0};
    server.Server().Get("/info", [&](const httplib::Request&, httplib::Response& res) {
        ++infoRequests;
        server.SleepUnlessStopped(60.0);
        res.status = 503;
    });
    ASSERT_GT(server.Start(), 0);
    testing_support::TempDir dir;
    StoreConfiguration(dir.Path(), "");

    const GameRun run = RunGame("--headless --frames 1200 --data-dir " + dir.Str(),
                            "-u BACKSWING_ANALYTICS_URL BACKSWING_SERVER_URL=" + server.Url(""));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::printf("silent server run: %.2f s of wall time, %d /info question(s)\n", run.wallSeconds, infoRequests.load());
    EXPECT_GE(infoRequests.load(), 1) << "the tracker asked the server";
    EXPECT_NE(run.output.find("stopped after 1200 frames"), std::string::npos) << run.output;
    // Guards against a hang only: a blocking question took about a minute here.
    EXPECT_LT(run.wallSeconds, 10.0);
}
