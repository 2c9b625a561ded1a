/*
 * Exercises a key-value store kept in one JSON file, both through its calls and through what it
 * leaves on disk. The fixture supplies a temporary folder in which prefs.json is absent until a
 * test flushes a store or plants a file. Values go from the setters into memory, from Flush into
 * the file, and back in through the constructor, so persistence is checked by building another
 * store on the same path. Damaged input is judged from three sides: the getters, the recorded log
 * lines and the files left in the folder.
 */
#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class KeyValueStoreTest : public ::testing::Test {
  protected:
    fs::path File() const { return dir.Path() / "prefs.json"; }

    // Files next to prefs.json whose name starts with "prefs.json.corrupt-".
    std::vector<fs::path> SetAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test. The plain prefs.json is shorter than the prefix and is never collected.
            if (entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0)
                found.push_back(entry.path());
        }
        return found;
    }

    testing_support::TempDir dir;
};

TEST_F(KeyValueStoreTest, MissingFileIsAnEmptyStoreWithDefaults) {
    KeyValueStore store(File());
    EXPECT_FALSE(store.HasKey("myCohort"));
    EXPECT_EQ(store.GetString("myCohort"), "");
    EXPECT_EQ(store.GetString("myCohort", "none"), "none");
    EXPECT_EQ(store.GetInt("level"), 0);
    EXPECT_EQ(store.GetInt("level", -7), -7);
    EXPECT_FALSE(Files::Exists(File()));  // nothing is written until Flush
}

TEST_F(KeyValueStoreTest, FlushedValuesSurviveReopening) {
    {
        // The inner scope destroys this store before the next one opens the file, so the values
        // read afterwards can come only from disk.
        KeyValueStore store(File());
        store.SetString("myCohort", "Control_1");
        // Holds two-byte and three-byte UTF-8 sequences, written as escapes so the test does not
        // depend on the encoding of the source file.
        store.SetString("unicode", "\xC3\xA9t\xC3\xA9 \xE4\xB8\xAD");
        store.SetInt("level", 42);
        // Both ends of the int range have to survive, because the loader drops numbers that do not
        // fit an int.
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetInt("max", std::numeric_limits<int>::max());
        ASSERT_TRUE(store.Flush());
    }
    KeyValueStore reopened(File());
    EXPECT_EQ(reopened.GetString("myCohort"), "Control_1");
    EXPECT_EQ(reopened.GetString("unicode"), "\xC3\xA9t\xC3\xA9 \xE4\xB8\xAD");
    EXPECT_EQ(reopened.GetInt("level"), 42);
    EXPECT_EQ(reopened.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(reopened.GetInt("max"), std::numeric_limits<int>::max());
}

TEST_F(KeyValueStoreTest, ValuesNotFlushedAreLostWithTheStore) {
    {
        KeyValueStore store(File());
        store.SetInt("kept", 1);
        ASSERT_TRUE(store.Flush());
        // One new key and one overwrite, neither flushed. After reopening, "kept" must be 1 and
        // not 3, which shows that destroying the store does not write it.
        store.SetInt("lost", 2);
        store.SetInt("kept", 3);
    }
    KeyValueStore reopened(File());
    EXPECT_EQ(reopened.GetInt("kept"), 1);
    EXPECT_FALSE(reopened.HasKey("lost"));
}

TEST_F(KeyValueStoreTest, KindsDoNotMixAndSettingReplacesTheKind) {
    KeyValueStore store(File());
    store.SetString("key", "text");
    // Asking for the other kind gives the caller's fallback, here 5, and leaves the stored text
    // alone.
    EXPECT_EQ(store.GetInt("key", 5), 5);
    store.SetInt("key", 9);
    // The int took over the key, so the earlier text is gone and the 9 is not converted to a
    // string.
    EXPECT_EQ(store.GetString("key", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("key"), 9);
    EXPECT_TRUE(store.HasKey("key"));
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAllPersistAfterFlush) {
    {
        KeyValueStore store(File());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetString("c", "3");
        ASSERT_TRUE(store.Flush());
        store.DeleteKey("a");
        // Deleting an absent key has to be a harmless no-op: "b" stays and the next flush still
        // succeeds.
        store.DeleteKey("never-there");
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_TRUE(store.HasKey("b"));
        ASSERT_TRUE(store.Flush());
    }
    {
        KeyValueStore store(File());
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        // By now only "b" and "c" are left, both loaded from the file and not set in this scope,
        // so this also clears values that came from disk.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_FALSE(store.HasKey("c"));
        ASSERT_TRUE(store.Flush());
    }
    // A third store proves that the cleared state reached the file. Had the flush skipped an empty
    // store, "b" and "c" would come back here.
    KeyValueStore store(File());
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
}

TEST_F(KeyValueStoreTest, FileIsOneJsonObjectOfTheValues) {
    KeyValueStore store(File());
    store.SetString("s", "x");
    store.SetInt("i", 7);
    ASSERT_TRUE(store.Flush());
    const auto document = ParseJson(Files::ReadText(File()).value_or(""));
    ASSERT_TRUE(document);
    // Comparing parsed JSON leaves key order and whitespace free, but the 7 must be a number and
    // not the text "7".
    EXPECT_EQ(*document, json({{"s", "x"}, {"i", 7}}));
}

TEST_F(KeyValueStoreTest, CorruptFileIsLoggedSetAsideAndStoreStartsEmpty) {
    struct Case {
        const char* name;
        const char* content;
    };
    // The array case is well-formed JSON, yet it counts as corrupt because the root must be an
    // object.
    const Case cases[] = {
        {"truncated", "{\"level\": 4"},
        {"not an object", "[1, 2, 3]"},
        {"binary noise", "\x01\x02\xff\xfe"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files set aside by earlier cases would otherwise add to the count, which must be exactly
        // one for this case.
        for (const auto& old : SetAside()) fs::remove(old);
        ASSERT_TRUE(Files::WriteTextAtomic(File(), c.content));
        // Loading happens in the constructor, so the recorder has to be subscribed before the
        // store is built or the error line would be missed.
        platform_tests::LogRecorder recorder;
        KeyValueStore store(File());
        EXPECT_FALSE(store.HasKey("level"));
        EXPECT_TRUE(recorder.Has(LogLevel::Error, {File().string(), "corrupt"}));
        // The damaged file is moved and not copied. That frees the path for the later flush while
        // the old content stays readable under its new name.
        EXPECT_FALSE(Files::Exists(File()));
        const auto aside = SetAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(Files::ReadText(aside.front()), c.content);
        // The store works normally afterwards.
        store.SetInt("level", 5);
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(KeyValueStore(File()).GetInt("level"), 5);
        fs::remove(File());
    }
}

TEST_F(KeyValueStoreTest, SecondCorruptFileInTheSameSecondGetsItsOwnName) {
    ASSERT_TRUE(Files::WriteTextAtomic(File(), "{oops"));
    // Building the store moves the first bad file away, so the next write plants a second one at
    // the same path.
    KeyValueStore first(File());
    ASSERT_TRUE(Files::WriteTextAtomic(File(), "{again"));
    // This follows at once, so a name made only from the time in seconds could repeat. A reused
    // name would replace "{oops" and leave one file instead of two.
    KeyValueStore second(File());
    const auto aside = SetAside();
    ASSERT_GE(aside.size(), 2u);
    std::vector<std::string> contents;
    for (const auto& path : aside) contents.push_back(Files::ReadText(path).value_or(""));
    // Directory iteration has no fixed order, so the contents are sorted before comparing; "{a"
    // comes before "{o".
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"{again", "{oops"}));
}

TEST_F(KeyValueStoreTest, UnusableValuesAreDroppedWithAWarningOthersKept) {
    ASSERT_TRUE(Files::WriteTextAtomic(
        File(),
        R"({"name": "ok", "count": 3, "ratio": 0.5, "flag": true, "huge": 99999999999, "list": [1]})"));
    // The planted text mixes two usable values with four that are neither a string nor an int.
    // "huge" is a whole number, but 99999999999 is above the 32-bit limit of 2147483647, so it is
    // dropped and not cut down to fit.
    platform_tests::LogRecorder recorder;
    KeyValueStore store(File());
    EXPECT_EQ(store.GetString("name"), "ok");
    EXPECT_EQ(store.GetInt("count"), 3);
    for (const char* key : {"ratio", "flag", "huge", "list"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
        // The quotes around the key are part of the expected text, so each dropped value needs a
        // warning that names it exactly.
        EXPECT_TRUE(recorder.Has(LogLevel::Warning, {File().string(), std::string("\"") + key + "\""}))
            << key;
    }
}

TEST_F(KeyValueStoreTest, FlushFailureIsReportedAndValuesStayInMemory) {
    const fs::path blocked = dir.Path() / "blocked";
    // The child keeps the folder from being empty, so a plain remove cannot clear the path for the
    // write either.
    fs::create_directories(blocked / "prefs.json" / "child");  // a folder where the file should go
    KeyValueStore store(blocked / "prefs.json");
    store.SetInt("level", 3);
    // Recording starts after the store was built, so the error matched below must come from Flush
    // and not from opening the path.
    platform_tests::LogRecorder recorder;
    std::string error;
    EXPECT_FALSE(store.Flush(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(recorder.Has(LogLevel::Error, {(blocked / "prefs.json").string()}));
    EXPECT_EQ(store.GetInt("level"), 3);
}

}  // namespace
}  // namespace engine
