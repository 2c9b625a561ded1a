// The testers' flags on the real executable: --replay-input, --record-input, --world-dump and
// --cohort, from outside, headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/PointerScript.h"
#include "engine/platform/Files.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

using test_support::RunGame;
using test_support::RunResult;
using Json = nlohmann::json;

// A saved record past the onboarding level, so the game opens on the main screen.
void WritePastOnboardingRecord(const testing_support::TempDir& dir, int level = 3) {
    Json record = {{"dataVersion", 8}, {"level", level}, {"onBoardingPassed", true}};
    ASSERT_TRUE(engine::Files::WriteTextAtomic(dir.Path() / "data" / "USER_DATA.json", record.dump()));
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    ASSERT_TRUE(engine::Files::WriteTextAtomic(path, text));
}

Json ReadJson(const std::filesystem::path& path) {
    auto text = engine::Files::ReadText(path);
    return text ? Json::parse(*text, nullptr, false) : Json();
}

// Analytics event names in the order the kit queued them.
std::vector<std::string> OutboxEvents(const testing_support::TempDir& dir) {
    std::vector<std::string> names;
    std::istringstream in(engine::Files::ReadText(dir.Path() / "analytics-outbox.jsonl").value_or(""));
    std::string line;
    while (std::getline(in, line)) {
        Json event = Json::parse(line, nullptr, false);
        if (event.is_object()) names.push_back(event.value("name", ""));
    }
    return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A press and a release one frame later at a point, in the replay format.
std::string Tap(long long frame, double x, double y) {
    return engine::FormatPointerEvent({frame, engine::PointerKind::Down, float(x), float(y)}) + "\n" +
           engine::FormatPointerEvent({frame + 1, engine::PointerKind::Up, float(x), float(y)}) + "\n";
}

constexpr int kMainScreenFrame = 150;  // the loading scene and the kit are done by then

// The play control as the interface dump shows it: the centre of its rectangle in window pixels
// from the top left, the replay's own coordinates.
std::optional<std::pair<double, double>> PlayControlCentre(const Json& uiDump) {
    for (const Json& b : uiDump.value("buttons", Json::array()))
        if (b.value("name", "") == "PlayButton" && b.value("interactable", false)) {
            const Json& r = b.at("rect");
            return std::make_pair(r.at("x").get<double>() + r.at("w").get<double>() / 2,
                                  r.at("y").get<double>() + r.at("h").get<double>() / 2);
        }
    return std::nullopt;
}

}  // namespace

TEST(QaRun, AMalformedReplayIsRefusedWithItsLineBeforeAnythingRuns) {
    testing_support::TempDir dir;
    const auto script = dir.Path() / "input.jsonl";
    WriteFile(script, Tap(10, 5, 5) + "\n{\"frame\": 30, \"kind\": \"press\", \"x\": 5, \"y\": 5}\n" + Tap(40, 5, 5));
    RunResult r = RunGame("--headless --frames 20 --replay-input " + script.string() + " --data-dir " + dir.Str());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("line 4: \"kind\" must be \"down\", \"move\" or \"up\", got \"press\""), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find(script.string()), std::string::npos) << r.output;
    EXPECT_FALSE(engine::Files::Exists(dir.Path() / "backswing.log")) << "the game started anyway";
    EXPECT_FALSE(engine::Files::Exists(dir.Path() / "data"));

    RunResult missing = RunGame("--headless --frames 20 --replay-input " + (dir.Path() / "none.jsonl").string() +
                                " --data-dir " + dir.Str());
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.output.find("none.jsonl"), std::string::npos) << missing.output;
}

// The play control is found through the interface dump and tapped by a replayed pointer: the
// level starts and the main screen goes. A tap beside it starts nothing.
TEST(QaRun, AReplayedTapOnThePlayControlStartsTheLevel) {
    testing_support::TempDir look;
    WritePastOnboardingRecord(look);
    const auto ui = look.Path() / "ui.json";
    RunResult first = RunGame("--headless --seed 4 --frames " + std::to_string(kMainScreenFrame) + " --ui-dump " +
                              ui.string() + " --data-dir " + look.Str());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    auto centre = PlayControlCentre(ReadJson(ui));
    ASSERT_TRUE(centre.has_value()) << ReadJson(ui).dump(2);
    EXPECT_FALSE(Has(OutboxEvents(look), "level_start"));

    auto play = [&](const testing_support::TempDir& dir, double x, double y) {
        WritePastOnboardingRecord(dir);
        const auto script = dir.Path() / "tap.jsonl";
        WriteFile(script, Tap(kMainScreenFrame, x, y));
        RunResult r = RunGame("--headless --seed 4 --frames " + std::to_string(kMainScreenFrame + 30) +
                              " --replay-input " + script.string() + " --ui-dump " + (dir.Path() / "ui.json").string() +
                              " --data-dir " + dir.Str());
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find("Replayed 2 pointer events"), std::string::npos) << r.output;
        return r;
    };
    testing_support::TempDir tapped, beside;
    play(tapped, centre->first, centre->second);
    const auto events = OutboxEvents(tapped);
    ASSERT_TRUE(Has(events, "level_start")) << engine::Files::ReadText(tapped.Path() / "analytics-outbox.jsonl").value_or("");
    EXPECT_LT(std::find(events.begin(), events.end(), "game_start"), std::find(events.begin(), events.end(), "level_start"));
    EXPECT_FALSE(PlayControlCentre(ReadJson(tapped.Path() / "ui.json")).has_value()) << "the main screen stayed";

    play(beside, 5, 5);
    EXPECT_FALSE(Has(OutboxEvents(beside), "level_start")) << "a tap on the sky started the level";
    EXPECT_TRUE(PlayControlCentre(ReadJson(beside.Path() / "ui.json")).has_value());

    // The ground (here the water at the bottom corner, clear of every control) is part of the
    // scene too: a tap there starts the level as a tap on the play control does.
    testing_support::TempDir ground;
    play(ground, 20, 940);
    EXPECT_TRUE(Has(OutboxEvents(ground), "level_start")) << "a tap on the ground started nothing";
}

// A run's pointer events recorded to a file replay into a run that is the same object for object:
// the format goes round, and a seed and a script reproduce a run exactly.
TEST(QaRun, ARecordedRunReplaysToTheSameWorld) {
    testing_support::TempDir a, b, c;
    for (auto* dir : {&a, &b, &c}) WritePastOnboardingRecord(*dir);
    const auto script = a.Path() / "played.jsonl";
    // Play, then a drag across the batter's side of the screen, as a player steering him.
    std::string played = Tap(kMainScreenFrame, 270, 802);
    for (int i = 0; i <= 20; ++i) {
        const auto kind = i == 0 ? engine::PointerKind::Down : (i == 20 ? engine::PointerKind::Up : engine::PointerKind::Move);
        played += engine::FormatPointerEvent({kMainScreenFrame + 60 + i, kind, 200.0f + 7.5f * float(i), 700.5f}) + "\n";
    }
    WriteFile(script, played);
    const auto recorded = a.Path() / "recorded.jsonl";
    const std::string frames = " --headless --seed 11 --frames " + std::to_string(kMainScreenFrame + 120);
    RunResult first = RunGame(frames + " --replay-input " + script.string() + " --record-input " + recorded.string() +
                              " --world-dump " + (a.Path() / "world.json").string() + " --data-dir " + a.Str());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    auto original = engine::ParsePointerScript(played);
    auto copy = engine::ParsePointerScript(engine::Files::ReadText(recorded).value_or("x"));
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(*copy, *original);

    RunResult second = RunGame(frames + " --replay-input " + recorded.string() + " --world-dump " +
                               (b.Path() / "world.json").string() + " --data-dir " + b.Str());
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const Json worldA = ReadJson(a.Path() / "world.json");
    const Json worldB = ReadJson(b.Path() / "world.json");
    ASSERT_TRUE(worldA.is_object());
    EXPECT_GT(worldA.at("objects").size(), 20u);
    EXPECT_EQ(worldA, worldB);

    // Without the script the same seed plays another run: the replay is what made them alike.
    RunResult idle = RunGame(frames + " --world-dump " + (c.Path() / "world.json").string() + " --data-dir " + c.Str());
    ASSERT_EQ(idle.exitCode, 0) << idle.output;
    EXPECT_NE(ReadJson(c.Path() / "world.json"), worldA);
}

namespace {

// Objects of a world dump that carry a component of that name.
std::vector<Json> WithComponent(const Json& world, const std::string& component) {
    std::vector<Json> out;
    for (const Json& o : world.value("objects", Json::array()))
        for (const Json& c : o.value("components", Json::array()))
            if (c == component) {
                out.push_back(o);
                break;
            }
    return out;
}

// Error lines of a run's log, but the fixed one the remote-settings step always writes.
std::vector<std::string> UnexpectedErrors(const std::string& log) {
    std::vector<std::string> errors;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line))
        if (line.find("[Error]") != std::string::npos && line.find("trying to get remote values") == std::string::npos)
            errors.push_back(line);
    return errors;
}

}  // namespace

// Tried as a new user would, from outside: a player past the onboarding level taps the play
// control and then leaves the batter alone. The targets fire, the balls fly and hit him, and the
// attempt ends in a death.
TEST(QaRun, LeftAloneTheBatterIsHitUntilTheAttemptEnds) {
    testing_support::TempDir look;
    WritePastOnboardingRecord(look);
    const auto ui = look.Path() / "ui.json";
    ASSERT_EQ(RunGame("--headless --seed 21 --frames " + std::to_string(kMainScreenFrame) + " --ui-dump " + ui.string() +
                      " --data-dir " + look.Str())
                  .exitCode,
              0);
    auto centre = PlayControlCentre(ReadJson(ui));
    ASSERT_TRUE(centre.has_value()) << ReadJson(ui).dump(2);
    const std::string tap = Tap(kMainScreenFrame, centre->first, centre->second);

    // Mid-zone: the targets are there and balls are on their way to the batter.
    testing_support::TempDir mid;
    WritePastOnboardingRecord(mid);
    WriteFile(mid.Path() / "tap.jsonl", tap);
    RunResult m = RunGame("--headless --seed 21 --frames " + std::to_string(kMainScreenFrame + 300) + " --replay-input " +
                          (mid.Path() / "tap.jsonl").string() + " --world-dump " + (mid.Path() / "world.json").string() +
                          " --data-dir " + mid.Str());
    ASSERT_EQ(m.exitCode, 0) << m.output;
    const Json world = ReadJson(mid.Path() / "world.json");
    const auto targets = WithComponent(world, "Target");
    const auto balls = WithComponent(world, "Ball");
    const auto batter = WithComponent(world, "Boy");
    ASSERT_FALSE(targets.empty()) << world.dump(1);
    ASSERT_EQ(batter.size(), 1u) << world.dump(1);
    const double batterZ = batter[0].at("position")[2].get<double>();
    double nearestTargetZ = 1e9;
    for (const Json& t : targets) {
        EXPECT_EQ(t.at("tag"), "Target");
        nearestTargetZ = std::min(nearestTargetZ, t.at("position")[2].get<double>());
    }
    EXPECT_GT(nearestTargetZ, batterZ + 5.0) << "the targets stand at the far end of the zone";
    int inFlight = 0;
    for (const Json& b : balls) {
        const double z = b.at("position")[2].get<double>();
        if (b.at("tag") == "Ball" && z > batterZ && z < nearestTargetZ + 2.0) ++inFlight;
    }
    EXPECT_GT(inFlight, 0) << world.dump(1);

    // Left alone to the end: level_start, then level_fail, and no level passed in between.
    testing_support::TempDir run;
    WritePastOnboardingRecord(run);
    WriteFile(run.Path() / "tap.jsonl", tap);
    RunResult r = RunGame("--headless --seed 21 --frames " + std::to_string(kMainScreenFrame + 60 * 120) +
                          " --replay-input " + (run.Path() / "tap.jsonl").string() + " --data-dir " + run.Str());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto events = OutboxEvents(run);
    const auto start = std::find(events.begin(), events.end(), "level_start");
    ASSERT_NE(start, events.end());
    const auto fail = std::find(start, events.end(), "level_fail");
    ASSERT_NE(fail, events.end()) << engine::Files::ReadText(run.Path() / "analytics-outbox.jsonl").value_or("");
    EXPECT_EQ(std::find(start, fail, "level_complete"), fail);
    const Json saved = ReadJson(run.Path() / "data" / "USER_DATA.json");
    EXPECT_EQ(saved.value("diedTimes", 0), 1);
    EXPECT_EQ(saved.value("level", 0), 3) << "a death does not advance the level";
    const auto errors = UnexpectedErrors(engine::Files::ReadText(run.Path() / "backswing.log").value_or(""));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(QaRun, CohortFlagPlaysTheRunAsThatCohort) {
    testing_support::TempDir dir;
    RunResult r = RunGame("--headless --frames 120 --cohort ShortLevels --data-dir " + dir.Str());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Playing as cohort ShortLevels"), std::string::npos) << r.output;
    EXPECT_EQ(ReadJson(dir.Path() / "prefs.json").value("myCohortKey", ""), "ShortLevels");

    testing_support::TempDir other;
    RunResult bad = RunGame("--headless --frames 10 --cohort Shortlevels --data-dir " + other.Str());
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("got 'Shortlevels'"), std::string::npos) << bad.output;
    EXPECT_NE(bad.output.find("ShortLevels"), std::string::npos) << bad.output;
    EXPECT_NE(bad.output.find("Control_Faster_Speed"), std::string::npos) << bad.output;
    EXPECT_FALSE(engine::Files::Exists(other.Path() / "prefs.json"));
}

// A window that stops at a frame count advances by the fixed frame time of headless runs, so the
// bot's run in an offscreen window and the same seed headless reach the same game at frame N: the
// same interface on screen, the same world, the same saved progress. Its picture shows that frame.
TEST(QaRun, AWindowedBotRunAtAFrameCountReachesTheHeadlessRunsFrame) {
    constexpr int kFrames = 480;  // past the main screen, into the level's play
    testing_support::TempDir headless, windowed;
    for (auto* dir : {&headless, &windowed}) WritePastOnboardingRecord(*dir, 4);
    auto args = [&](const testing_support::TempDir& dir) {
        return "--bot --seed 9 --date 2026-03-02 --frames " + std::to_string(kFrames) + " --ui-dump " +
               (dir.Path() / "ui.json").string() + " --world-dump " + (dir.Path() / "world.json").string() +
               " --data-dir " + dir.Str();
    };
    RunResult h = RunGame("--headless " + args(headless));
    ASSERT_EQ(h.exitCode, 0) << h.output;
    const std::string png = (windowed.Path() / "frame.png").string();
    RunResult w = RunGame(args(windowed) + " --screenshot " + png, "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(w.exitCode, 0) << w.output;
    const std::string log = engine::Files::ReadText(windowed.Path() / "backswing.log").value_or("");
    if (log.find("No window could be opened") != std::string::npos) GTEST_SKIP() << "no GL context here";
    EXPECT_NE(log.find("Windowed frames advance by the fixed frame time"), std::string::npos) << log;

    const Json headlessUi = ReadJson(headless.Path() / "ui.json");
    ASSERT_TRUE(headlessUi.is_object());
    EXPECT_FALSE(PlayControlCentre(headlessUi).has_value()) << "the bot has not started the level by frame " << kFrames;
    EXPECT_EQ(ReadJson(windowed.Path() / "ui.json"), headlessUi);
    const Json headlessWorld = ReadJson(headless.Path() / "world.json");
    ASSERT_FALSE(headlessWorld.is_null());
    EXPECT_EQ(ReadJson(windowed.Path() / "world.json"), headlessWorld) << "the two runs' worlds differ";
    EXPECT_EQ(ReadJson(windowed.Path() / "data" / "USER_DATA.json"), ReadJson(headless.Path() / "data" / "USER_DATA.json"));
    EXPECT_TRUE(engine::Files::Exists(png)) << w.output;
}
