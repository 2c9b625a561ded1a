/*
 * Checks the process-wide logger through the three places a line can reach: subscribers, an
 * optional file and stderr. Levels and messages are compared as subscribers receive them, while
 * the file and stderr are compared as formatted text. Because the logger's state is shared by the
 * whole process, the tests drop their subscriptions and close their file before they end.
 */
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "engine/platform/Files.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/support/QuietLog.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// Initialising a namespace-scope variable registers the environment before the tests start
// running. GoogleTest takes ownership of the object, so it must not be deleted here.
const auto* const quietLog = ::testing::AddGlobalTestEnvironment(new test_support::QuietLog);

TEST(Log, SubscribersSeeEveryLevelWithItsMessage) {
    platform_tests::LogRecorder recorder;
    Log::Info("starting");
    Log::Warning("low on coins");
    Log::Error("save failed");
    Log::Exception(std::runtime_error("disk full"), "Saving progress");
    const auto lines = recorder.Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], std::make_pair(LogLevel::Info, std::string("starting")));
    EXPECT_EQ(lines[1], std::make_pair(LogLevel::Warning, std::string("low on coins")));
    EXPECT_EQ(lines[2], std::make_pair(LogLevel::Error, std::string("save failed")));
    // The context comes first and the exception's what() follows after a colon, all in one line.
    EXPECT_EQ(lines[3], std::make_pair(LogLevel::Exception, std::string("Saving progress: disk full")));
}

TEST(Log, UnsubscribedCallbackIsNotCalledAgain) {
    int calls = 0;
    // The callback writes to a local variable by reference, so it must be unsubscribed before the
    // test returns.
    const int id = Log::Subscribe([&calls](LogLevel, const std::string&) { ++calls; });
    Log::Info("one");
    Log::Unsubscribe(id);
    Log::Info("two");
    EXPECT_EQ(calls, 1);
}

TEST(Log, SubscriberMayLogAndUnsubscribeItselfWithoutLooping) {
    platform_tests::LogRecorder recorder;
    int id = 0;
    int calls = 0;
    // The lambda reads id only when it is called, after Subscribe has returned and assigned it. It
    // logs and unsubscribes while a delivery is still running, so a non-recursive lock held across
    // callbacks would deadlock here.
    id = Log::Subscribe([&](LogLevel, const std::string& message) {
        ++calls;
        Log::Info("echo of " + message);
        Log::Unsubscribe(id);
    });
    // "first" reaches the callback once and its echo is not delivered back. By "second" the
    // callback is gone, so calls stays at 1.
    Log::Info("first");
    Log::Info("second");
    EXPECT_EQ(calls, 1);
    // A line logged from inside a subscriber goes to stderr and the file only, so it cannot loop.
    EXPECT_FALSE(recorder.Has(LogLevel::Info, {"echo of first"}));
    EXPECT_TRUE(recorder.Has(LogLevel::Info, {"first"}));
    EXPECT_TRUE(recorder.Has(LogLevel::Info, {"second"}));
}

TEST(Log, FileGetsLinesAppendedWithLevel) {
    testing_support::TempDir dir;
    const auto path = dir.Path() / "backswing.log";
    // Text already in the file shows whether opening appends or truncates.
    ASSERT_TRUE(Files::WriteTextAtomic(path, "earlier run\n"));
    ASSERT_TRUE(Log::OpenFile(path.string()));
    Log::Warning("written to the file");
    // The file is closed before it is read, and the line logged next must no longer reach it.
    Log::CloseFile();
    Log::Info("after closing");
    const auto text = Files::ReadText(path);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->rfind("earlier run\n", 0), 0u);
    EXPECT_NE(text->find("[Warning] written to the file"), std::string::npos);
    EXPECT_EQ(text->find("after closing"), std::string::npos);
}

TEST(Log, OpenFileInMissingFolderFailsAndSaysSo) {
    testing_support::TempDir dir;
    platform_tests::LogRecorder recorder;
    const auto path = dir.Path() / "no" / "such" / "folder" / "backswing.log";
    // Opening does not create parent folders. The failure is itself logged, which is how the
    // recorder sees the path.
    EXPECT_FALSE(Log::OpenFile(path.string()));
    EXPECT_TRUE(recorder.Has(LogLevel::Error, {path.string()}));
}

TEST(Log, ManyThreadsLogConcurrently) {
    // The callback can run on several threads at once, so the counter is atomic. Four threads with
    // 250 lines each must give exactly 1000.
    std::atomic<int> seen{0};
    const int id = Log::Subscribe([&seen](LogLevel, const std::string&) { ++seen; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 250; ++i)
                Log::Info("thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    }
    // Joining comes before unsubscribing; otherwise lines still being logged could miss the
    // counter.
    for (auto& thread : threads) thread.join();
    Log::Unsubscribe(id);
    EXPECT_EQ(seen.load(), 1000);
}

TEST(Log, StderrHonoursSwitchAndThreshold) {
    Log::SetStderrEnabled(true);
    Log::SetStderrThreshold(LogLevel::Warning);
    ::testing::internal::CaptureStderr();
    Log::Info("quiet detail");
    Log::Error("loud problem");
    const std::string withThreshold = ::testing::internal::GetCapturedStderr();
    Log::SetStderrThreshold(LogLevel::Info);
    Log::SetStderrEnabled(false);
    ::testing::internal::CaptureStderr();
    // An error passes the Info threshold just set, so only the switch can silence it.
    Log::Error("muted problem");
    const std::string muted = ::testing::internal::GetCapturedStderr();
    // Matching the whole text shows that the Info line was held back and that a stderr line
    // carries just the level and the message.
    EXPECT_EQ(withThreshold, "[Error] loud problem\n");
    EXPECT_EQ(muted, "");
}

TEST(Log, LevelNames) {
    EXPECT_STREQ(Log::LevelName(LogLevel::Info), "Info");
    EXPECT_STREQ(Log::LevelName(LogLevel::Warning), "Warning");
    EXPECT_STREQ(Log::LevelName(LogLevel::Error), "Error");
    EXPECT_STREQ(Log::LevelName(LogLevel::Exception), "Exception");
}

}  // namespace
}  // namespace engine
