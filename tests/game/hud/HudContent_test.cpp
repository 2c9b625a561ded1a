// The shipped interface values load, and the faults that would break the overlays stop start-up
// naming the file and the field.
#include <functional>

#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "engine/platform/Resources.h"
#include "game/data/TuningLoader.h"
#include "game/flow/GameBoot.h"
#include "game/ui/HudContent.h"

namespace {

// Checks that the shipped interface values are accepted as they stand and that single faults put
// into them are refused. One test reads the parsed content and runs the boot-time load; the other
// takes the raw JSON from here, breaks a copy for each case and matches the text of the
// ContentError that Parse throws. A missing or unparsable file yields an empty object here instead
// of a crash.
engine::json Shipped() {
    auto text = engine::Resources::LoadText(HudContent::kFile);
    EXPECT_TRUE(text.has_value());
    return engine::ParseJson(text.value_or("{}")).value_or(engine::json::object());
}

TEST(HudContent, TheShippedValuesLoad) {
    const HudContent& c = HudContent::Shipped();
    EXPECT_EQ(c.perfects.perfectWords.size(), 5u);
    // Colour lists may be longer than the word list but not shorter: four front colours for five
    // words is one of the refused cases below.
    EXPECT_GE(c.perfects.forwardPerfectColors.size(), c.perfects.perfectWords.size());
    EXPECT_GE(c.perfects.backPerfectColors.size(), c.perfects.perfectWords.size());
    EXPECT_GT(c.floatingScore.moveUpTimer, c.floatingScore.growUpTimer);
    // Holds for every layout, the easy one included; cutting that one to 2 points is refused
    // below.
    for (const auto& layout : c.layouts) EXPECT_GE(layout.points, HudContent::kMaxZones);
    std::string error;
    EXPECT_TRUE(GameBoot::LoadContent(&error)) << error;
}

TEST(HudContent, FaultsAreRefusedNamingTheField) {
    // The message is a fragment to be found in the error, not its whole text, so the file name is
    // checked separately.
    struct Case {
        const char* what;
        std::function<void(engine::json&)> change;
        const char* message;
    };
    // Some rows lean on the shipped counts. With five words and five front colours, erase(4) drops
    // the last colour and gives "4 colours for 5 words"; shipping a sixth colour or word would
    // change that message.
    const std::vector<Case> cases{
        {"no words", [](engine::json& j) { j["PerfectScoringUI"]["perfectWords"] = engine::json::array(); },
         "\"PerfectScoringUI.perfectWords\" must hold at least one word"},
        {"an empty word", [](engine::json& j) { j["PerfectScoringUI"]["perfectWords"][1] = ""; }, "perfectWords[1]"},
        {"fewer front colours than words",
         [](engine::json& j) { j["PerfectScoringUI"]["forwardPerfectColors"].erase(4); },
         "\"PerfectScoringUI.forwardPerfectColors\" holds 4 colours for 5 words"},
        {"fewer shadow colours than words",
         [](engine::json& j) { j["PerfectScoringUI"]["backPerfectColors"] = engine::json::array({{0, 0, 0, 1}}); },
         "\"PerfectScoringUI.backPerfectColors\" holds 1 colours for 5 words"},
        {"a colour out of range", [](engine::json& j) { j["PerfectScoringUI"]["forwardPerfectColors"][0][1] = 2.0; },
         "forwardPerfectColors[0]\" must hold values from 0 to 1"},
        {"rise no longer than growth", [](engine::json& j) { j["FloatingScore"]["moveUpTimer"] = 0.4; },
         "\"FloatingScore.moveUpTimer\" must be longer than growUpTimer"},
        {"rise shorter than growth", [](engine::json& j) { j["FloatingScore"]["moveUpTimer"] = 0.1; },
         "must be longer than growUpTimer"},
        {"a layout with fewer points than zones", [](engine::json& j) { j["LevelProgressUI"]["layouts"]["easy"]["points"] = 2; },
         "\"easy.points\" holds 2 points for levels of up to 3 zones"},
        {"a missing layout", [](engine::json& j) { j["LevelProgressUI"]["layouts"].erase("boss"); }, "layouts.boss\" is missing"},
        {"an unknown member", [](engine::json& j) { j["FeverUI"]["feverColour"] = 1; }, "unknown member \"feverColour\""},
        {"an unknown section", [](engine::json& j) { j["Confetti"] = engine::json::object(); }, "unknown section \"Confetti\""},
        {"a negative timer", [](engine::json& j) { j["Flash"]["flashTimer"] = -1.0; }, "\"Flash.flashTimer\" must lie between 0.01 and 10 seconds"},
    };
    const engine::json good = Shipped();
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the faults from adding up, so the error can only come
        // from this row's change.
        engine::json changed = good;
        c.change(changed);
        try {
            HudContent::Parse(changed, "hud.json");
            // Reached only when Parse returns normally. It records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
            // Searching backwards from position 0 can match only at the very start, so this
            // requires the message to begin with the file name.
            EXPECT_EQ(std::string(e.what()).rfind("hud.json", 0), 0u) << e.what();
        }
    }
    // The unchanged document must still parse under the same file name, which ties the refusals
    // above to the edits.
    EXPECT_NO_THROW(HudContent::Parse(good, "hud.json"));
}

}  // namespace
