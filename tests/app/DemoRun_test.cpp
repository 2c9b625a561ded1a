#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include "engine/platform/Files.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

using test_support::RunGame;
using test_support::RunResult;

// The lines a run prints about the simulation itself, without the log file's time stamps.
std::string DemoLines(const std::string& output) {
    std::istringstream in(output);
    std::string line, out;
    while (std::getline(in, line)) {
        size_t at = line.find("demo frame");
        if (at != std::string::npos) out += line.substr(at) + "\n";
    }
    return out;
}

}  // namespace

TEST(DemoRun, SameSeedGivesTheSameRunHeadless) {
    testing_support::TempDir d1, d2, d3;
    RunResult a = RunGame("--headless --scene demo --frames 300 --seed 5 --data-dir " + d1.Str());
    RunResult b = RunGame("--headless --scene demo --frames 300 --seed 5 --data-dir " + d2.Str());
    RunResult c = RunGame("--headless --scene demo --frames 300 --seed 6 --data-dir " + d3.Str());
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_EQ(b.exitCode, 0) << b.output;
    std::string la = DemoLines(a.output);
    EXPECT_EQ(std::count(la.begin(), la.end(), '\n'), 4) << la;  // every 60 frames from the first frame on
    EXPECT_EQ(la, DemoLines(b.output));
    EXPECT_NE(la, DemoLines(c.output));
    // The log file in the data folder has the same lines.
    auto log = engine::Files::ReadText((d1.Path() / "backswing.log").string());
    ASSERT_TRUE(log.has_value());
    EXPECT_EQ(DemoLines(*log), la);
}

TEST(DemoRun, BadArgumentsExitWithUsage) {
    RunResult r = RunGame("--frames nope");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("usage:"), std::string::npos);
    testing_support::TempDir dir;
    RunResult d = RunGame("--headless --frames 1 --date 2026-02-30 --data-dir " + dir.Str());
    EXPECT_EQ(d.exitCode, 2);
    EXPECT_NE(d.output.find("2026-02-30"), std::string::npos);
}

// The gallery in a real (offscreen) window: the picture has both sky and interface colours in it,
// and the interface dump lists every loading caption.
TEST(GalleryRun, RendersToAPictureAndDumpsItsLabels) {
    testing_support::TempDir dir;
    const std::string png = (dir.Path() / "gallery.png").string();
    const std::string dump = (dir.Path() / "ui.json").string();
    RunResult r = RunGame("--scene gallery --frames 30 --data-dir " + dir.Str() + " --screenshot " + png +
                              " --ui-dump " + dump,
                          "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    if (r.output.find("No window could be opened") != std::string::npos) GTEST_SKIP() << "no GL context here";
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr) << r.output;
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    std::set<unsigned> colours;
    for (int i = 0; i < w * h; i += 97) {
        const unsigned char* p = pixels + 4 * i;
        colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
    }
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 20u) << "a blank or flat picture";

    auto text = engine::Files::ReadText(dump);
    ASSERT_TRUE(text.has_value());
    auto json = nlohmann::json::parse(*text);
    std::set<std::string> shown;
    for (const auto& label : json.at("labels")) shown.insert(label.at("text").get<std::string>());
    for (const char* caption : {"載入中", "INDLÆSER", "CHARGEMENT", "LÄDT", "CARICAMENTO", "ロード中", "불러오는 중", "LADEN",
                                "ŁADOWANIE", "CARREGANDO", "ЗАГРУЗКА", "CARGANDO", "LADDAR", "YÜKLENİYOR", "LOADING"})
        EXPECT_EQ(shown.count(caption), 1u) << caption;
}

// A first launch of the real game, headless, on an empty data folder: the saved progress is
// written as the new player's record, member order and version included.
TEST(GameRun, FirstHeadlessLaunchWritesTheNewPlayersRecord) {
    testing_support::TempDir dir;
    RunResult r = RunGame("--headless --frames 400 --seed 3 --data-dir " + dir.Str());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto text = engine::Files::ReadText(dir.Path() / "data" / "USER_DATA.json");
    ASSERT_TRUE(text.has_value()) << r.output;
    auto record = nlohmann::ordered_json::parse(*text);
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record.begin().key(), "dataVersion");
    EXPECT_EQ(record.at("dataVersion"), 8);
    EXPECT_EQ(record.at("level"), 1);
    EXPECT_EQ(record.at("money"), 0);
    EXPECT_EQ(record.at("skinsLockState").size(), 10000u);
    EXPECT_EQ(record.at("skinsLockState").at(0), true);
    // The kit started too: its outbox holds the start-up events.
    auto outbox = engine::Files::ReadText(dir.Path() / "analytics-outbox.jsonl");
    ASSERT_TRUE(outbox.has_value());
    EXPECT_NE(outbox->find("\"game_start\""), std::string::npos);
}

// The demo in a real (offscreen) window draws something other than one flat colour.
TEST(DemoRun, DrawsInAWindow) {
    testing_support::TempDir dir;
    const std::string png = (dir.Path() / "demo.png").string();
    RunResult r = RunGame("--scene demo --frames 60 --data-dir " + dir.Str() + " --screenshot " + png,
                          "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    if (r.output.find("No window could be opened") != std::string::npos) GTEST_SKIP() << "no GL context here";
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr) << r.output;
    std::set<unsigned> colours;
    for (int i = 0; i < w * h; i += 131) {
        const unsigned char* p = pixels + 4 * i;
        colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
    }
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 5u);
}

// --date reaches the game through the device queries: playing on 31 December and then on
// 1 January counts as two days in a row; a third launch a week later starts the run again.
TEST(GameRun, TheDateFlagDrivesTheDaysPlayedInARow) {
    testing_support::TempDir dir;
    auto launch = [&](const std::string& date) {
        RunResult r = RunGame("--headless --frames 120 --date " + date + " --data-dir " + dir.Str());
        EXPECT_EQ(r.exitCode, 0) << r.output;
        auto text = engine::Files::ReadText(dir.Path() / "data" / "USER_DATA.json");
        EXPECT_TRUE(text.has_value());
        return text ? nlohmann::json::parse(*text) : nlohmann::json::object();
    };
    auto first = launch("2026-12-31");
    EXPECT_EQ(first.value("lastPlayingDate", -1), 365);
    EXPECT_EQ(first.value("daysPlayedInARow", -1), 1);
    auto second = launch("2027-01-01");
    EXPECT_EQ(second.value("lastPlayingDate", -1), 1);
    EXPECT_EQ(second.value("daysPlayedInARow", -1), 2);
    auto third = launch("2027-01-08");
    EXPECT_EQ(third.value("lastPlayingDate", -1), 8);
    EXPECT_EQ(third.value("daysPlayedInARow", -1), 1);
}
