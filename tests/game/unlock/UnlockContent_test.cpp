// The unlock screens' shipped values: the rows of points (row n holds n + 1) cover every gap
// between the shipped unlock levels, and faults in the file are refused naming the field.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Json.h"
#include "engine/platform/Resources.h"
#include "game/data/GameData.h"
#include "game/data/TuningLoader.h"
#include "game/ui/UnlockContent.h"

namespace {

std::string Refusal(const std::string& text) {
    auto parsed = engine::ParseJson(text);
    if (!parsed) return "not json";
    try {
        UnlockContent::Parse(*parsed, "unlock.json");
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(UnlockContent, TheShippedRowsHoldOnePointPerLevelBetweenUnlockLevelsAndCoverTheTuning) {
    const UnlockContent& shipped = UnlockContent::Shipped();
    ASSERT_FALSE(shipped.pointsBars.empty());
    for (size_t n = 0; n < shipped.pointsBars.size(); ++n) EXPECT_EQ(shipped.pointsBars[n], static_cast<int>(n) + 1) << n;
    // The unlock levels the game plays with: the record's defaults, or the shipped tuning's own.
    GameData data;
    auto tuning = engine::Resources::LoadText("tuning.json");
    ASSERT_TRUE(tuning.has_value());
    auto parsed = engine::ParseJson(*tuning);
    ASSERT_TRUE(parsed.has_value());
    if (parsed->contains("skinUnlockOnLevel")) data.skinUnlockOnLevel = (*parsed)["skinUnlockOnLevel"].get<std::vector<int>>();
    EXPECT_NO_THROW(shipped.CheckCovers(data.skinUnlockOnLevel, "tuning.json"));
    // The row the widest gap needs is there, with a point for the last level before the unlock.
    int previous = 0, widest = 0;
    for (int level : data.skinUnlockOnLevel) {
        widest = std::max(widest, level - previous);
        previous = level;
    }
    ASSERT_LT(widest - 2, static_cast<int>(shipped.pointsBars.size()));
    EXPECT_EQ(shipped.pointsBars[static_cast<size_t>(widest - 2)], widest - 1);
}

TEST(UnlockContent, GapsWiderThanTheRowsAreRefusedNamingTheEntry) {
    UnlockContent content;
    content.pointsBars = {1, 2, 3};  // gaps of up to 4 levels
    EXPECT_NO_THROW(content.CheckCovers({0, 4, 8, 9, 13}, "tuning.json"));
    EXPECT_NO_THROW(content.CheckCovers({}, "tuning.json"));
    try {
        content.CheckCovers({0, 4, 9}, "tuning.json");
        FAIL() << "a gap of 5 has no row";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("skinUnlockOnLevel[2]"), std::string::npos) << e.what();
    }
    // Levels before the first entry count from 0.
    EXPECT_THROW(content.CheckCovers({6}, "tuning.json"), ContentError);
}

TEST(UnlockContent, FaultsInTheFileAreRefusedNamingTheField) {
    struct Case {
        const char* text;
        const char* names;
    };
    const Case cases[] = {
        {R"({})", "\"NextCharacterBarUI\""},
        {R"({"NextCharacterBarUI": {"pointsBars": []}})", "NextCharacterBarUI.pointsBars"},
        {R"({"NextCharacterBarUI": {"pointsBars": [1, 3]}})", "NextCharacterBarUI.pointsBars[1]"},
        {R"({"NextCharacterBarUI": {"pointsBars": [0]}})", "NextCharacterBarUI.pointsBars[0]"},
        {R"({"NextCharacterBarUI": {"pointsBars": [1.5]}})", "NextCharacterBarUI.pointsBars[0]"},
        {R"({"NextCharacterBarUI": {"pointsBars": [1], "pointDefaultColor": [1, 1]}})",
         "NextCharacterBarUI.pointDefaultColor"},
        {R"({"NextCharacterBarUI": {"pointsBars": [1], "animateStartColor": [1, 1, 2, 1]}})",
         "NextCharacterBarUI.animateStartColor"},
        {R"({"NextCharacterBarUI": {"pointsBars": [1], "pointsBar": [1]}})", "NextCharacterBarUI.pointsBar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string why = Refusal(c.text);
        EXPECT_NE(why.find(c.names), std::string::npos) << why;
        EXPECT_EQ(why.rfind("unlock.json", 0), 0u) << why;
    }
    EXPECT_EQ(Refusal(R"({"NextCharacterBarUI": {"pointsBars": [1, 2], "//": "note"}})"), "");
}
