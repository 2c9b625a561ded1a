// Bridge and coin descriptions are checked when the content loads: a bridge names both halves,
// each carrying a coin spawner, with usable lengths; a broken one stops with its file and field.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "game/data/ContentLoader.h"
#include "game/data/TuningLoader.h"
#include "tests/support/TempDir.h"

namespace {

// The least complete folder the loader takes, with one more description as the coin template.
const std::map<std::string, std::string> kBase = {
    {"targets/boat", R"({"children": [{"name": "Hull", "shape": "box"}, {"name": "Cannon", "position": [0, 1, -1]}],
                         "components": [{"type": "Target", "ballSpawnPositions": ["Cannon"], "shotPositions": ["Hull"]}]})"},
    {"levels/bay", R"({"name": "bay", "components": [{"type": "Level", "zoneSprite": "bay", "playZones": ["Zone0"],
                                                       "playerPos": ["Pos0"], "finalZone": 1}],
                       "children": [{"name": "Pos0"},
                                    {"name": "Zone0", "components": [{"type": "PlayZone", "targets": ["T0"], "riseFromWater": false}],
                                     "children": [{"name": "T0", "template": "targets/boat"}]}]})"},
    {"balls/ball", R"({"tag": "Ball", "layer": 9, "body": {"gravity": false}, "colliders": [{"type": "sphere"}],
                       "components": [{"type": "Ball"}]})"},
    {"characters/batter", R"({"tag": "Boy", "body": {"kinematic": true}, "components": [{"type": "Boy", "myBall": "balls/ball"}]})"},
};
// Gives the description under test its way into the loader: the coin template slot points at
// coins/probe, which each case writes anew, while the other names lead to the files in kBase.
const char* kIndex = R"({"templates": {"levels": ["levels/bay"], "onboardingLevel": "levels/bay", "ballTemplate": "balls/ball",
                "inGamePlayers": ["characters/batter"], "coinTemplate": "coins/probe"}})";

// Puts a bridge together from text: fields goes into the Bridge component as it stands, and
// halfTwo becomes the one component of child Two. Child One is always a half with a spawner, and
// Plain has no components, so a case can name a child that is there but carries no spawner.
std::string Bridge(const std::string& fields, const std::string& halfTwo = R"({"type": "BridgeCoinSpawner"})") {
    return R"({"components": [{"type": "Bridge", )" + fields + R"(}],
               "children": [{"name": "One", "components": [{"type": "BridgeCoinSpawner", "bridgeLength": 19.5}],
                             "children": [{"name": "Deck", "shape": "box"}]},
                            {"name": "Two", "components": [)" + halfTwo + R"(]}, {"name": "Plain"}]})";
}

struct Case {
    const char* name;
    std::string description;
    // Otherwise a piece of text that the loader's message has to contain, be it the whole
    // complaint or just a field's name.
    const char* error;  // nullptr: accepted
};

}  // namespace

TEST(BridgeContent, BridgesAndCoinsAreCheckedWhenLoaded) {
    // A broken case departs from a good description in one place. "Three" names no child at all,
    // while "Plain" names a child without a spawner.
    const Case cases[] = {
        {"Good", Bridge(R"("bridgePartOne": "One", "bridgePartTwo": "Two", "startPosModifier": [0, -7, 0])"), nullptr},
        {"GoodCoin", R"({"colliders": [{"type": "sphere", "trigger": true}], "components": [{"type": "CoinBehavior",
          "coinPopTimer": 0.5, "m_coinPickParticle": "Pick"}], "children": [{"name": "Pick"}]})", nullptr},
        {"HalfMissing", Bridge(R"("bridgePartOne": "One")"), "bridgePartTwo: a bridge needs both halves"},
        {"HalfWithoutSpawner", Bridge(R"("bridgePartOne": "One", "bridgePartTwo": "Plain")"), "carries no BridgeCoinSpawner"},
        {"NoSuchHalf", Bridge(R"("bridgePartOne": "One", "bridgePartTwo": "Three")"), "bridgePartTwo"},
        {"NegativeRemoval", Bridge(R"("bridgePartOne": "One", "bridgePartTwo": "Two", "removingTimer": -1)"),
         "removingTimer: must not be negative"},
        {"ZeroLength", Bridge(R"("bridgePartOne": "One", "bridgePartTwo": "Two")", R"({"type": "BridgeCoinSpawner", "bridgeLength": 0})"),
         "bridgeLength: must be above 0"},
        {"ZeroWaveWidth", Bridge(R"("bridgePartOne": "One", "bridgePartTwo": "Two")", R"({"type": "BridgeCoinSpawner", "bridgeWidth": 0})"),
         "bridgeWidth"},
        {"UnknownCoinField", R"({"components": [{"type": "CoinBehavior", "popTimer": 0.5}]})", "popTimer"},
    };
    // Broken content is expected here, so the log stays off stderr while the cases run.
    engine::Log::SetStderrEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so the loader cannot find a probe left by the case before.
        testing_support::TempDir dir;
        auto files = kBase;
        files["coins/probe"] = c.description;
        for (const auto& [name, text] : files) {
            const auto path = dir.Path() / (name + ".json");
            // The names hold a folder, as levels/bay does for levels/bay.json, and opening a file
            // for writing does not create its folder.
            std::filesystem::create_directories(path.parent_path());
            // The stream is a temporary, closed at the end of this statement, so the text is
            // written out before the loader reads it.
            std::ofstream(path) << text;
        }
        try {
            ContentLoader::LoadFrom(kIndex, "content.json", dir.Str());
            // Reached only when loading threw nothing: right for a case without an error, a
            // failure for a broken one that was let through.
            EXPECT_EQ(c.error, nullptr) << "accepted";
        } catch (const ContentError& e) {
            // A good case that throws stops here with the loader's message; going on would hand a
            // null pointer to find.
            ASSERT_NE(c.error, nullptr) << e.what();
            const std::string what = e.what();
            EXPECT_NE(what.find(c.error), std::string::npos) << what;
            // The message has to name the file as well as the field.
            EXPECT_NE(what.find("coins/probe"), std::string::npos) << what;
        }
    }
    ContentLoader::Load();  // the shipped content again
    engine::Log::SetStderrEnabled(true);
}
