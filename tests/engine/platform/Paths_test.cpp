/*
 * Checks how the data, content and executable folders are found: a folder set in code beats an
 * environment variable, which beats a default. The two precedence tests start with the strongest
 * source and take the sources away one by one, asking again each time, so an answer cached from an
 * earlier call would fail them.
 */
#include "engine/platform/Paths.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using platform_tests::ScopedEnv;

class PathsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // An empty path means no override. The setting is shared by the process, so leaving it
        // would send later tests to this test's folder.
        Paths::SetDataFolder({});
        Paths::SetContentFolder({});
    }
    testing_support::TempDir dir;
};

TEST_F(PathsTest, DataFolderPrefersOverrideThenEnvThenPreferencePath) {
    const fs::path explicitFolder = dir.Path() / "explicit";
    const fs::path envFolder = dir.Path() / "from-env";
    const fs::path xdg = dir.Path() / "xdg";
    // Redirects the last fallback into the temporary folder, so the test creates nothing in the
    // user's real data folder.
    ScopedEnv xdgEnv("XDG_DATA_HOME", xdg.string());
    ScopedEnv dataEnv("BACKSWING_DATA_DIR", envFolder.string());

    Paths::SetDataFolder(explicitFolder);
    EXPECT_EQ(Paths::DataFolder(), explicitFolder);
    EXPECT_TRUE(fs::is_directory(explicitFolder));  // created on first use

    Paths::SetDataFolder({});
    EXPECT_EQ(Paths::DataFolder(), envFolder);
    EXPECT_TRUE(fs::is_directory(envFolder));

    ScopedEnv noDataEnv("BACKSWING_DATA_DIR", std::nullopt);
    const fs::path pref = Paths::DataFolder();
    EXPECT_EQ(pref, xdg / "Backswing" / "Backswing");
    EXPECT_TRUE(fs::is_directory(pref));
}

TEST_F(PathsTest, DataFolderThatCannotBeCreatedIsEmpty) {
    const fs::path file = dir.Path() / "a-file";
    { std::ofstream(file) << "x"; }
    // The parent is a regular file, so no folder can be created below it, whatever permissions the
    // test runs with.
    Paths::SetDataFolder(file / "data");
    // Subscribed after SetDataFolder, so the error must come from the lookup, which is where the
    // folder is created.
    platform_tests::LogRecorder recorder;
    EXPECT_EQ(Paths::DataFolder(), fs::path());
    EXPECT_TRUE(recorder.Has(LogLevel::Error, {(file / "data").string()}));
}

TEST_F(PathsTest, ContentFolderPrefersOverrideThenEnvThenBuiltIn) {
    ScopedEnv contentEnv("BACKSWING_CONTENT_DIR", (dir.Path() / "env-content").string());
    Paths::SetContentFolder(dir.Path() / "explicit-content");
    // Nothing creates this folder, yet it is returned: unlike the data folder, a chosen content
    // folder is not checked for existence.
    EXPECT_EQ(Paths::ContentFolder(), dir.Path() / "explicit-content");
    Paths::SetContentFolder({});
    EXPECT_EQ(Paths::ContentFolder(), dir.Path() / "env-content");

    ScopedEnv noContentEnv("BACKSWING_CONTENT_DIR", std::nullopt);
    const fs::path besideExecutable = Paths::ExecutableFolder() / "content";
    // The default depends on the build layout. A content folder beside the executable wins;
    // otherwise the path compiled in through the macro is used.
    const fs::path expected =
        fs::is_directory(besideExecutable) ? besideExecutable : fs::path(BACKSWING_CONTENT_DIR);
    EXPECT_EQ(Paths::ContentFolder(), expected);
}

TEST_F(PathsTest, ExecutableFolderHoldsThisTestProgram) {
    const fs::path folder = Paths::ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(folder.is_absolute());
}

}  // namespace
}  // namespace engine
