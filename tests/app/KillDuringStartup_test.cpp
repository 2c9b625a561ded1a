// Kills the real game (SIGKILL) at random moments of its start-up, many times into one data
// folder, day after day: the days-played streak never loses a day, and the temporary files of
// interrupted saves (the progress, the preferences, the kit's settings) are gone after the next
// start.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Starts the game on one day; killAfter < 0 lets it run to its end.
int Launch(const fs::path& data, const std::string& date, std::chrono::microseconds killAfter) {
    std::vector<std::string> args = {BACKSWING_EXE, "--headless", "--frames", "200", "--seed", "9",
                                     "--date",      date,         "--data-dir", data.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, BACKSWING_EXE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    if (killAfter.count() >= 0) {
        std::this_thread::sleep_for(killAfter);
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

std::vector<std::string> Temporaries(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) found.push_back(entry.path().string());
    return found;
}

TEST(KillDuringStartup, TheStreakNeverLosesADayAndNoTemporaryOutlivesTheNextStart) {
    testing_support::TempDir dir;
    // How long a whole start-up takes here: the kills are spread over it.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(Launch(dir.Path(), "2027-02-01", std::chrono::microseconds(-1)), 0);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);

    std::mt19937 random(20270201);
    std::uniform_int_distribution<long long> moment(0, std::max<long long>(span.count(), 1000));
    int killed = 0;
    for (int day = 2; day <= 9; ++day) {
        const std::string date = "2027-02-0" + std::to_string(day);
        SCOPED_TRACE(date);
        for (int attempt = 0; attempt < 12; ++attempt) {
            if (Launch(dir.Path(), date, std::chrono::microseconds(moment(random))) == -SIGKILL) ++killed;
        }
        ASSERT_EQ(Launch(dir.Path(), date, std::chrono::microseconds(-1)), 0);
        auto text = engine::Files::ReadText(dir.Path() / "data" / "USER_DATA.json");
        ASSERT_TRUE(text.has_value());
        const auto record = nlohmann::json::parse(*text);
        EXPECT_EQ(record.at("daysPlayedInARow"), day);
        EXPECT_EQ(record.at("lastPlayingDate"), 31 + day);
        EXPECT_EQ(Temporaries(dir.Path()), std::vector<std::string>{});
    }
    // Nothing was set aside: every kill left a whole record.
    for (const auto& entry : fs::directory_iterator(dir.Path() / "data"))
        EXPECT_EQ(entry.path().filename(), "USER_DATA.json");
    EXPECT_GE(killed, 10) << "the launches must really have been killed during their start-up";
}

}  // namespace
