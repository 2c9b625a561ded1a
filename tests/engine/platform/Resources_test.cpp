/*
 * Checks that text resources load by relative name from the content folder and that names leading
 * out of it are refused. The fixture builds a small content tree and places a real file just
 * outside it, so a refusal cannot be confused with a file that does not exist. Both failures
 * return nullopt, but a missing file logs a warning and a refused name logs an error.
 */
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Paths::SetContentFolder(dir.Path() / "content");
        // Neither "content" nor "config" exists yet, so these writes rely on WriteTextAtomic
        // creating the parent folders.
        ASSERT_TRUE(Files::WriteTextAtomic(dir.Path() / "content" / "texts.json", "{\"hello\":1}"));
        ASSERT_TRUE(Files::WriteTextAtomic(dir.Path() / "content" / "config" / "GameConfig_x.json", "cfg"));
        ASSERT_TRUE(Files::WriteTextAtomic(dir.Path() / "secret.txt", "outside"));
    }
    void TearDown() override { Paths::SetContentFolder({}); }
    testing_support::TempDir dir;
};

TEST_F(ResourcesTest, LoadsFilesAndSubfolderFiles) {
    EXPECT_EQ(Resources::LoadText("texts.json"), "{\"hello\":1}");
    EXPECT_EQ(Resources::LoadText("config/GameConfig_x.json"), "cfg");
    EXPECT_EQ(Resources::LoadText("./config/GameConfig_x.json"), "cfg");
}

TEST_F(ResourcesTest, MissingResourceIsEmptyAndLogged) {
    platform_tests::LogRecorder recorder;
    EXPECT_EQ(Resources::LoadText("config/none.json"), std::nullopt);
    EXPECT_TRUE(recorder.Has(LogLevel::Warning, {"config/none.json"}));
}

TEST_F(ResourcesTest, RejectsNamesThatLeaveTheContentFolder) {
    const std::string outside = (dir.Path() / "secret.txt").string();
    // The second name enters "config", climbs back to the content folder and then out of it. The
    // last does the same with backslashes, which a check that splits on "/" alone would miss.
    const std::vector<std::string> names = {"../secret.txt",
                                            "config/../../secret.txt",
                                            outside,
                                            "/etc/passwd",
                                            "",
                                            "..",
                                            "config\\..\\..\\secret.txt"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // A new recorder for each name keeps an earlier refusal from satisfying the check below.
        platform_tests::LogRecorder recorder;
        EXPECT_FALSE(Resources::IsSafeName(name));
        EXPECT_EQ(Resources::LoadText(name), std::nullopt);
        EXPECT_TRUE(recorder.Has(LogLevel::Error, {"Refusing"}));
    }
}

TEST_F(ResourcesTest, SafeNamesMayHoldDotsThatAreNotClimbing) {
    // Two dots climb only when they are a whole path component, so a plain search for ".." would
    // wrongly refuse the last two names.
    for (const std::string name : {"a.json", "config/GameConfig_x.json", "..hidden", "dir.v2/file..json"}) {
        EXPECT_TRUE(Resources::IsSafeName(name)) << name;
    }
}

}  // namespace
}  // namespace engine
