// The console's shipped names: one display name per entry of the lists its steps walk.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/Resources.h"
#include "game/data/ContentLoader.h"
#include "game/data/GameData.h"
#include "game/debug/DebugConsole.h"
#include "game/flow/GameBoot.h"

namespace {

// Checks the console's name lists against the content lists they label, first as shipped, then
// with malformed text and with lists of the wrong length. LoadNames turns text into kept lists
// that outlive a single test, and CheckNames compares those with a GameData filled by
// ContentLoader, so loading has to come before checking. Shipped supplies the raw JSON for
// comparison, or a null value after recording a failure.
nlohmann::json Shipped(const std::string& file) {
    auto text = engine::Resources::LoadText(file);
    EXPECT_TRUE(text.has_value()) << file;
    return text ? nlohmann::json::parse(*text) : nlohmann::json();
}

// Restores the kept names to the shipped ones after a test loaded others.
void KeepShippedNames() {
    std::string error;
    // A file that can't be read becomes empty text, so LoadNames gets to judge it. A failed ASSERT
    // here leaves only this helper; the calling test carries on.
    ASSERT_TRUE(DebugConsole::LoadNames(engine::Resources::LoadText(DebugConsole::kNamesFile).value_or(""),
                                        DebugConsole::kNamesFile, &error))
        << error;
}

}  // namespace

TEST(DebugContent, TheThreeNameListsAreAsLongAsTheListsTheyName) {
    const nlohmann::json names = Shipped(DebugConsole::kNamesFile);
    const nlohmann::json templates = Shipped("content.json")["templates"];
    struct Pair {
        const char* names;
        const char* list;
    };
    for (const Pair& p : {Pair{"boyNames", "inGamePlayers"}, Pair{"ballNames", "DEBUG_ballTemplatesList"},
                          Pair{"envNames", "levels"}}) {
        // The size check alone would not do: a JSON string has size 1 and an object counts its
        // members.
        ASSERT_TRUE(names[p.names].is_array()) << p.names;
        EXPECT_EQ(names[p.names].size(), templates[p.list].size()) << p.names << " against " << p.list;
        for (const auto& n : names[p.names]) EXPECT_FALSE(n.get<std::string>().empty()) << p.names;
    }
    // The ball list is not empty, and the "BallsOnly" cohort's first ball is the ordinary one.
    ASSERT_FALSE(templates["DEBUG_ballTemplatesList"].empty());
    // Indexing a const JSON array does no bounds check, hence the emptiness assertion first.
    EXPECT_EQ(templates["DEBUG_ballTemplatesList"][0], "balls/ball");
    EXPECT_EQ(names["boyNames"][0], "Rookie");

    // The start-up check agrees: the shipped content loads, and the record's lists match.
    std::string error;
    ASSERT_TRUE(GameBoot::LoadContent(&error)) << error;
    GameData scratch;
    // Apply fills the record from the loaded content, so LoadContent must have succeeded before
    // it.
    ContentLoader::Apply(scratch);
    EXPECT_TRUE(DebugConsole::CheckNames(scratch, DebugConsole::kNamesFile, &error)) << error;
    EXPECT_EQ(DebugConsole::KeptNames().boys.size(), scratch.inGamePlayers.size());
    EXPECT_EQ(DebugConsole::KeptNames().balls.size(), scratch.DEBUG_ballTemplatesList.size());
    EXPECT_EQ(DebugConsole::KeptNames().envs.size(), scratch.levels.size());
}

TEST(DebugContent, AMalformedNamesFileIsRefusedNamingTheField) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // The first text is valid JSON of the wrong kind and the second doesn't parse, yet both get
    // the same message. The others each break one field rule.
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{", "not a JSON object"},
        {R"({"boyNames": [], "ballNames": []})", "envNames: missing"},
        {R"({"boyNames": "Rookie", "ballNames": [], "envNames": []})", "boyNames: must be an array"},
        {R"({"boyNames": ["a", 3], "ballNames": [], "envNames": []})", "boyNames[1]: must be a name"},
        {R"({"boyNames": [], "ballNames": [""], "envNames": []})", "ballNames[0]: must be a name"},
        {R"({"boyNames": [], "ballNames": [], "envNames": [], "boysNames": []})", "unknown field \"boysNames\""},
    };
    // Gives a known starting point whatever ran earlier, so the count below is the shipped one.
    KeepShippedNames();
    const std::size_t shipped = DebugConsole::KeptNames().boys.size();
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by the previous one can't satisfy the searches.
        std::string error;
        EXPECT_FALSE(DebugConsole::LoadNames(c.text, "names.json", &error)) << c.text;
        EXPECT_NE(error.find("names.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(DebugConsole::KeptNames().boys.size(), shipped) << "a refused file keeps the lists";
    }
}

TEST(DebugContent, ANameListShorterOrLongerThanItsListStopsTheStart) {
    std::string error;
    ASSERT_TRUE(GameBoot::LoadContent(&error)) << error;
    GameData scratch;
    ContentLoader::Apply(scratch);
    const nlohmann::json shipped = Shipped(DebugConsole::kNamesFile);
    struct Case {
        const char* field;
        // Names to add or drop. A positive value appends just one, so +1 is the only increase that
        // fits the expected count.
        int change;
        const char* list;
    };
    for (const Case& c : {Case{"boyNames", -1, "inGamePlayers"}, Case{"ballNames", +1, "DEBUG_ballTemplatesList"},
                          Case{"envNames", -2, "levels"}}) {
        nlohmann::json names = shipped;
        if (c.change > 0) names[c.field].push_back("Extra");
        // Drops from the end: -2 runs twice, +1 not at all.
        for (int i = 0; i < -c.change; ++i) names[c.field].erase(names[c.field].size() - 1);
        // LoadNames accepts a list of the wrong length; only CheckNames compares it with the
        // content.
        ASSERT_TRUE(DebugConsole::LoadNames(names.dump(), "debug_console.json", &error)) << error;
        EXPECT_FALSE(DebugConsole::CheckNames(scratch, "debug_console.json", &error)) << c.field;
        // The sum is unsigned, but a negative change wraps back to the right count: 12 names with
        // -1 gives 11.
        EXPECT_NE(error.find(std::string("debug_console.json: ") + c.field + " holds " +
                             std::to_string(shipped[c.field].size() + c.change) + " names"),
                  std::string::npos)
            << error;
        EXPECT_NE(error.find(c.list), std::string::npos) << error;
    }
    KeepShippedNames();
    GameData noBalls;
    ContentLoader::Apply(noBalls);
    // Both sides are now empty and their lengths agree at 0, so the refusal must come from the
    // emptiness rule.
    noBalls.DEBUG_ballTemplatesList.clear();
    nlohmann::json names = shipped;
    names["ballNames"] = nlohmann::json::array();
    ASSERT_TRUE(DebugConsole::LoadNames(names.dump(), "debug_console.json", &error));
    EXPECT_FALSE(DebugConsole::CheckNames(noBalls, "debug_console.json", &error));
    EXPECT_NE(error.find("DEBUG_ballTemplatesList is empty"), std::string::npos) << error;
    // Otherwise the empty ball names would stay kept for later tests in the same process.
    KeepShippedNames();
}
