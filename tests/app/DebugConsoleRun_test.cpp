// The debug console from outside: the --debug-console switch puts its open control into the
// interface dump (headless too) and a replayed tap on it opens the panel, which a screenshot
// taken with --screenshot-panels shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include <stb_image.h>

#include "engine/input/PointerScript.h"
#include "engine/platform/Files.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

using test_support::RunGame;
using test_support::RunResult;
using Json = nlohmann::json;

// The record marks onboarding as passed, so it has to be written before the game is launched on
// this folder. A failed ASSERT here returns from this helper only; the calling test carries on.
void WritePastOnboardingRecord(const testing_support::TempDir& dir) {
    Json record = {{"dataVersion", 8}, {"level", 3}, {"onBoardingPassed", true}};
    ASSERT_TRUE(engine::Files::WriteTextAtomic(dir.Path() / "data" / "USER_DATA.json", record.dump()));
}

// A missing file gives a null Json and malformed text a discarded one, since parse exceptions are
// switched off. Neither is an object, so the value() lookups in the helpers below throw on them
// rather than report an empty dump.
Json ReadJson(const std::filesystem::path& path) {
    auto text = engine::Files::ReadText(path);
    return text ? Json::parse(*text, nullptr, false) : Json();
}

// The console's open control in an interface dump: the centre of its rectangle (window pixels).
std::optional<std::pair<double, double>> DebugButton(const Json& dump) {
    for (const Json& b : dump.value("buttons", Json::array()))
        if (b.value("name", "") == "DebugButton") {
            // The first match wins. A rectangle with x 20 and w 60 gives a centre x of 50, and y
            // works the same way with h.
            const Json& r = b.at("rect");
            return std::make_pair(r.at("x").get<double>() + r.at("w").get<double>() / 2,
                                  r.at("y").get<double>() + r.at("h").get<double>() / 2);
        }
    return std::nullopt;
}

// Counts buttons and labels whose path contains "DebugConsole" anywhere; a list absent from the
// dump adds nothing.
int ConsoleEntries(const Json& dump) {
    int n = 0;
    for (const char* kind : {"buttons", "labels"})
        for (const Json& e : dump.value(kind, Json::array()))
            if (e.value("path", "").find("DebugConsole") != std::string::npos) ++n;
    return n;
}

// Pixels of the panel's title bar (Dear ImGui's dark style, active title: 41, 74, 122).
int PanelTitlePixels(const std::string& png) {
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels fixes the stride at 4 bytes per pixel whatever the file holds; n
    // receives the file's own channel count. An unreadable picture returns -1, which keeps it
    // apart from a picture with no matching pixels.
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
    if (!pixels) return -1;
    int count = 0;
    for (int i = 0; i < w * h; ++i) {
        const unsigned char* p = pixels + 4 * i;
        // Each channel may be off by 3: (44, 71, 125) counts, (45, 74, 122) does not.
        if (std::abs(p[0] - 41) <= 3 && std::abs(p[1] - 74) <= 3 && std::abs(p[2] - 122) <= 3) ++count;
    }
    stbi_image_free(pixels);
    return count;
}

// Both the length of the run that locates the control and the frame at which the tap goes down, so
// the position is looked up for the moment it is used.
constexpr int kMainScreenFrame = 150;

}  // namespace

TEST(DebugConsoleRun, TheSwitchPutsTheOpenControlIntoTheInterfaceDumpAndWithoutItNothingOfTheConsoleShows) {
    testing_support::TempDir on, off;
    for (auto* dir : {&on, &off}) WritePastOnboardingRecord(*dir);
    RunResult r = RunGame("--headless --frames 300 --debug-console --ui-dump " + (on.Path() / "u.json").string() +
                          " --data-dir " + on.Str());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Json withSwitch = ReadJson(on.Path() / "u.json");
    EXPECT_TRUE(DebugButton(withSwitch).has_value()) << withSwitch.dump(1);
    EXPECT_GT(ConsoleEntries(withSwitch), 0);
    // A missing log becomes an empty string, so the check fails instead of dereferencing an empty
    // optional.
    EXPECT_NE(engine::Files::ReadText(on.Path() / "backswing.log").value_or("").find("Debug console enabled"),
              std::string::npos);

    RunResult plain = RunGame("--headless --frames 300 --ui-dump " + (off.Path() / "u.json").string() +
                              " --data-dir " + off.Str());
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    const Json without = ReadJson(off.Path() / "u.json");
    // An object without a button list would pass both absence checks below, and operator[] on a
    // const Json needs the key to exist.
    ASSERT_TRUE(without.contains("buttons"));
    EXPECT_FALSE(DebugButton(without).has_value());
    EXPECT_EQ(ConsoleEntries(without), 0);
    // The game's own controls are there all the same.
    bool play = false;
    for (const Json& b : without["buttons"]) play = play || b.value("name", "") == "PlayButton";
    EXPECT_TRUE(play);
}

// A tap on the open control opens the panel; a screenshot with --screenshot-panels shows it and
// one without leaves it out. BACKSWING_SHOTS_DIR=D keeps both pictures in D.
TEST(DebugConsoleRun, AScreenshotWithPanelsShowsTheOpenConsole) {
    testing_support::TempDir look;
    WritePastOnboardingRecord(look);
    ASSERT_EQ(RunGame("--headless --frames " + std::to_string(kMainScreenFrame) + " --debug-console --ui-dump " +
                      (look.Path() / "u.json").string() + " --data-dir " + look.Str())
                  .exitCode,
              0);
    const auto button = DebugButton(ReadJson(look.Path() / "u.json"));
    // The lambda below dereferences button, so the test must stop here when the control was not
    // found.
    ASSERT_TRUE(button.has_value());

    // Both calls use the same seed, tap and frame count, so the panel option is what should set
    // the pictures apart. The lambda returns a value, which rules out ASSERT macros of its own.
    const auto shoot = [&](const testing_support::TempDir& dir, bool panels) {
        WritePastOnboardingRecord(dir);
        const auto script = dir.Path() / "tap.jsonl";
        const std::string tap =
            engine::FormatPointerEvent({kMainScreenFrame, engine::PointerKind::Down, float(button->first), float(button->second)}) +
            "\n" +
            engine::FormatPointerEvent({kMainScreenFrame + 1, engine::PointerKind::Up, float(button->first), float(button->second)}) +
            "\n";
        EXPECT_TRUE(engine::Files::WriteTextAtomic(script, tap));
        const std::string png = (dir.Path() / (panels ? "console-open.png" : "console-open-no-panels.png")).string();
        // The tap goes down at frame 150 and up at 151; running 190 frames leaves time for the
        // panel to open before the run ends.
        RunResult r = RunGame("--frames " + std::to_string(kMainScreenFrame + 40) + " --debug-console --seed 3" +
                                  (panels ? " --screenshot-panels" : "") + " --screenshot " + png + " --replay-input " +
                                  script.string() + " --ui-dump " + (dir.Path() / "u.json").string() + " --data-dir " +
                                  dir.Str(),
                              "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        if (const char* keep = std::getenv("BACKSWING_SHOTS_DIR"))
            std::filesystem::copy_file(png, std::filesystem::path(keep) / std::filesystem::path(png).filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        return std::make_pair(r, png);
    };
    testing_support::TempDir withPanels, withoutPanels;
    const auto [shown, shownPng] = shoot(withPanels, true);
    // Checked before any picture is read: without a window there is nothing to compare, and
    // skipping also saves the second run.
    if (shown.output.find("No window could be opened") != std::string::npos) GTEST_SKIP() << "no GL context here";
    // The tap opened the console: its open control is gone from the dump.
    EXPECT_FALSE(DebugButton(ReadJson(withPanels.Path() / "u.json")).has_value());
    const auto [hidden, hiddenPng] = shoot(withoutPanels, false);
    const int withTitle = PanelTitlePixels(shownPng);
    const int withoutTitle = PanelTitlePixels(hiddenPng);
    ASSERT_GE(withTitle, 0) << shown.output;
    // An unreadable picture counts as -1, which would pass the "less than 200" check below.
    ASSERT_GE(withoutTitle, 0) << hidden.output;
    EXPECT_GT(withTitle, 2000) << "the panel's title bar is in the picture";
    // The limit is above zero because other parts of the picture may come close to the title
    // colour; the wide gap to 2000 keeps the two cases distinct.
    EXPECT_LT(withoutTitle, 200) << "without the option the picture leaves the panel out";
}
