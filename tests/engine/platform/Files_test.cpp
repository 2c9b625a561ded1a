/*
 * Exercises the Files helpers on a real temporary folder: atomic writes, reads, cleanup of stale
 * temporaries and plain path operations. A typical test writes with WriteTextAtomic and reads back
 * through ReadText, and several then list the folder, so a stray temporary fails the test just as
 * wrong content does. Failure cases check both the result and the error text, and that whatever
 * was there before survives. The hook that runs before the rename is set through a static function
 * and so outlives a single test, which is why the fixture clears it.
 */
#include "engine/platform/Files.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
  protected:
    // Runs even when an assertion ended the test early. A hook left in place would hold references
    // to locals of a finished test and would be called by the next write.
    void TearDown() override { Files::SetBeforeRenameHookForTests(nullptr); }

    // Names of everything left in the folder, to spot stray temporary files.
    std::vector<std::string> Entries(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // directory_iterator gives no fixed order, so the names are sorted to compare with a
        // literal list.
        std::sort(names.begin(), names.end());
        return names;
    }

    testing_support::TempDir dir;
};

TEST_F(FilesTest, WriteThenReadRoundTripsExactBytes) {
    const fs::path path = dir.Path() / "save.json";
    // The NUL is appended as a char because building a string from a literal stops at the first
    // NUL. Together with the CRLF and the two-byte UTF-8 character it shows that neither text
    // translation nor C-string handling touches the content.
    const std::string text = std::string("{\"a\":1}\r\n\xC3\xA9") + '\0' + "tail";
    std::string error;
    ASSERT_TRUE(Files::WriteTextAtomic(path, text, &error)) << error;
    EXPECT_EQ(Files::ReadText(path), text);
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"save.json"});
}

TEST_F(FilesTest, WriteReplacesOldContentAndCreatesParents) {
    const fs::path path = dir.Path() / "data" / "deep" / "USER_DATA.json";
    ASSERT_TRUE(Files::WriteTextAtomic(path, "a much longer first version"));
    // Shorter than the first version on purpose: overwriting in place without truncating would
    // leave the tail of the old text behind "v2".
    ASSERT_TRUE(Files::WriteTextAtomic(path, "v2"));
    EXPECT_EQ(Files::ReadText(path), "v2");
    EXPECT_EQ(Entries(path.parent_path()), std::vector<std::string>{"USER_DATA.json"});
}

TEST_F(FilesTest, EmptyTextMakesAnEmptyFile) {
    const fs::path path = dir.Path() / "empty.txt";
    ASSERT_TRUE(Files::WriteTextAtomic(path, ""));
    // ReadText returns an optional, so this also tells an empty file from a failed read: nullopt
    // does not equal "".
    EXPECT_EQ(Files::ReadText(path), "");
}

TEST_F(FilesTest, InterruptedBeforeRenameKeepsOldFileAndCleansUp) {
    const fs::path path = dir.Path() / "prefs.json";
    ASSERT_TRUE(Files::WriteTextAtomic(path, "old"));
    fs::path seenTemporary;
    std::string seenContent;
    // Returning false from the hook stops the write after the temporary is complete but before it
    // takes the target's name. The temporary must be read here, since it is gone once
    // WriteTextAtomic returns.
    Files::SetBeforeRenameHookForTests([&](const fs::path& temporary) {
        seenTemporary = temporary;
        seenContent = Files::ReadText(temporary).value_or("<missing>");
        return false;
    });
    std::string error;
    EXPECT_FALSE(Files::WriteTextAtomic(path, "new", &error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    // The new content was fully on disk next to the target when the "crash" came.
    EXPECT_EQ(seenTemporary.parent_path(), dir.Path());
    // rfind with position 0 matches at the start alone, so this is a prefix test that leaves the
    // rest of the temporary's name open.
    EXPECT_EQ(seenTemporary.filename().string().rfind("prefs.json.tmp", 0), 0u);
    EXPECT_EQ(seenContent, "new");
    EXPECT_EQ(Files::ReadText(path), "old");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"prefs.json"});
}

TEST_F(FilesTest, StaleTemporaryFromAnEarlierCrashDoesNotBlockWrites) {
    const fs::path path = dir.Path() / "prefs.json";
    ASSERT_TRUE(Files::WriteTextAtomic(path, "old"));
    { std::ofstream(path.string() + ".tmp") << "half writ"; }
    ASSERT_TRUE(Files::WriteTextAtomic(path, "new"));
    EXPECT_EQ(Files::ReadText(path), "new");
    // The planted file keeps its content, so the write neither reused nor removed the plain ".tmp"
    // name.
    EXPECT_EQ(Files::ReadText(path.string() + ".tmp"), "half writ");
}

// Temporaries of writers that are gone (a killed process) are removed; a live writer's, other
// files' and unrelated names stay.
TEST_F(FilesTest, StaleTemporariesOfDeadWritersAreRemoved) {
    const fs::path path = dir.Path() / "USER_DATA.json";
    ASSERT_TRUE(Files::WriteTextAtomic(path, "whole"));
    // A process id that is surely not running: a child that has already been reaped.
    const pid_t dead = ::fork();
    // _exit ends the child at once, without running the test program's exit handlers or flushing
    // its copied output buffers a second time.
    if (dead == 0) ::_exit(0);
    // Checked after the child's branch, where 0 is a valid result; a failed fork gives -1.
    ASSERT_GT(dead, 0);
    // Until waitpid collects it, an exited child still occupies its process id and could pass for
    // a live writer.
    int status = 0;
    ::waitpid(dead, &status, 0);
    const std::string live = std::to_string(::getpid());
    // The target's file name and the process id after ".tmp-" decide which of these go; the
    // numbers behind the id differ between the first two, yet both are removed.
    const std::vector<std::string> planted = {
        "USER_DATA.json.tmp-" + std::to_string(dead) + "-1-0",  // removed
        "USER_DATA.json.tmp-" + std::to_string(dead) + "-7-3",  // removed
        "USER_DATA.json.tmp-" + live + "-1-0",                  // a live writer: kept
        "prefs.json.tmp-" + std::to_string(dead) + "-1-0",      // another file's: kept
        "USER_DATA.json.corrupt-1",                             // not a temporary: kept
    };
    for (const auto& name : planted) std::ofstream((dir.Path() / name).string()) << "part";
    EXPECT_EQ(Files::RemoveStaleTemporaries(path), 2);
    EXPECT_EQ(Entries(dir.Path()),
              (std::vector<std::string>{"USER_DATA.json", "USER_DATA.json.corrupt-1", "USER_DATA.json.tmp-" + live + "-1-0",
                                        "prefs.json.tmp-" + std::to_string(dead) + "-1-0"}));
    EXPECT_EQ(Files::ReadText(path), "whole");
    // A folder that does not exist counts as nothing to remove, not as an error.
    EXPECT_EQ(Files::RemoveStaleTemporaries(dir.Path() / "missing-folder" / "x.json"), 0);
}

TEST_F(FilesTest, FolderAtTargetFailsWithMessageAndLeavesNoTemporary) {
    const fs::path path = dir.Path() / "taken";
    // The child makes the folder non-empty, so this also shows that a failed write leaves the
    // contents of the folder alone.
    fs::create_directories(path / "child");
    std::string error;
    EXPECT_FALSE(Files::WriteTextAtomic(path, "text", &error));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(path / "child"));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"taken"});
}

TEST_F(FilesTest, FileInPlaceOfParentFolderFails) {
    const fs::path blocker = dir.Path() / "blocker";
    ASSERT_TRUE(Files::WriteTextAtomic(blocker, "i am a file"));
    std::string error;
    // The parent path is a regular file, so no folder can be created there and the write has to
    // fail before anything is placed.
    EXPECT_FALSE(Files::WriteTextAtomic(blocker / "inside.json", "text", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Files::ReadText(blocker), "i am a file");
}

TEST_F(FilesTest, ReadTextOfMissingFileOrFolderIsEmptyWithReason) {
    std::string error;
    EXPECT_EQ(Files::ReadText(dir.Path() / "missing.json", &error), std::nullopt);
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
    // A folder exists but cannot be read as text, so its message must differ from the one for a
    // missing path.
    EXPECT_EQ(Files::ReadText(dir.Path(), &error), std::nullopt);
    EXPECT_NE(error.find("is not a file"), std::string::npos) << error;
}

TEST_F(FilesTest, ExistsRemoveRenameCreateDirectories) {
    const fs::path folder = dir.Path() / "a" / "b";
    EXPECT_FALSE(Files::Exists(folder));
    ASSERT_TRUE(Files::CreateDirectories(folder));
    EXPECT_TRUE(Files::CreateDirectories(folder));  // already there is fine
    EXPECT_TRUE(Files::Exists(folder));

    const fs::path from = folder / "x.txt", to = folder / "y.txt";
    ASSERT_TRUE(Files::WriteTextAtomic(from, "x"));
    ASSERT_TRUE(Files::WriteTextAtomic(to, "old y"));
    // The target already holds "old y"; renaming replaces it rather than failing.
    ASSERT_TRUE(Files::Rename(from, to));
    EXPECT_FALSE(Files::Exists(from));
    EXPECT_EQ(Files::ReadText(to), "x");

    std::string error;
    // The source was moved away by the rename above, so a second try has nothing to move.
    EXPECT_FALSE(Files::Rename(from, to, &error));
    EXPECT_FALSE(error.empty());

    EXPECT_TRUE(Files::Remove(to));
    EXPECT_FALSE(Files::Exists(to));
    EXPECT_TRUE(Files::Remove(to));  // nothing there any more is still success

    // "a" still contains "b": Remove does not delete recursively, and a refused removal leaves the
    // tree as it was.
    EXPECT_FALSE(Files::Remove(dir.Path() / "a", &error));  // not empty
    EXPECT_TRUE(Files::Exists(folder));
}

}  // namespace
}  // namespace engine
