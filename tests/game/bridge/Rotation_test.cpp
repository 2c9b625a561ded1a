// The environment rotation over the shipped content, built for real: for every level of the first
// two passes through environmentsOrder, the level built and its kind follow the rotation, every
// kind of enemy appears, and the next zone's level is the next block's.
#include <set>
#include <string>
#include <vector>

#include "tests/game/flow/FlowTestScene.h"

namespace {

struct Environment {
    const char* word;
    const char* levelType;
    int enemies;
    std::vector<engine::TemplateRef> GameData::*list;
};

// What each shipped entry means (the entry's word decides).
const Environment kEnvironments[] = {
    {"sea", GameData::LevelTypeShips, GameData::IsShips, &GameData::seaLevels},
    {"city", GameData::LevelTypeCars, GameData::IsCars, &GameData::cityLevels},
    {"desert", GameData::LevelTypeBalloons, GameData::IsFlying, &GameData::desertLevels},
    {"space", GameData::LevelTypeSpaceships, GameData::IsFlying, &GameData::spaceLevels},
    {"forest", GameData::LevelTypeBalloons, GameData::IsFlying, &GameData::forestLevels},
};

const Environment& Named(const std::string& entry) {
    for (const Environment& e : kEnvironments)
        if (entry.find(e.word) != std::string::npos) return e;
    return kEnvironments[0];
}

bool Holds(const std::vector<engine::TemplateRef>& list, const std::string& name) {
    for (const auto& t : list)
        if (t && t->name == name) return true;
    return false;
}

}  // namespace

TEST_F(FlowTest, TwoPassesThroughTheRotationBuildEveryKindInOrder) {
    WriteReturningPlayer(1);
    Build();
    const std::vector<std::string> order = Data().environmentsOrder;
    const int x = Data().levelTypeChangeEveryXLevel;
    ASSERT_EQ(order, (std::vector<std::string>{"sea", "city", "desert", "space", "forest"}));
    ASSERT_EQ(x, 5);
    const int n = static_cast<int>(order.size());
    std::set<std::string> kinds;
    for (int level = 1; level < 2 * n * x; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Data().SetLevel(level);
        Core().ResetGame(false, false, false);
        engine->RunFrames(1);
        const Environment& expected = Named(order[static_cast<size_t>((level / x) % n)]);
        ASSERT_TRUE(Data().CurrentLevel);
        EXPECT_EQ(Data().levelType, expected.levelType);
        EXPECT_EQ(Data().currentEnemies, expected.enemies);
        EXPECT_TRUE(Holds(Data().*expected.list, CurrentLevel().GetObject().Name())) << CurrentLevel().GetObject().Name();
        kinds.insert(Data().levelType);
        // The next block's level, read from its description: the first of its list (a space
        // entry shows the first sea level).
        const std::string nextWord = Named(order[static_cast<size_t>((level / x + 1) % n)]).word;
        const Environment& next = std::string(nextWord) == "space" ? kEnvironments[0] : Named(nextWord);
        ASSERT_FALSE((Data().*next.list).empty());
        EXPECT_EQ(Data().NextZoneLevel.name, (Data().*next.list)[0]->name);
        EXPECT_EQ(Data().NextZoneLevelSprite, Data().NextZoneLevel.zoneSprite);
        EXPECT_GE(Data().NextZoneLevel.zones, 1);
    }
    EXPECT_EQ(kinds, (std::set<std::string>{GameData::LevelTypeShips, GameData::LevelTypeCars, GameData::LevelTypeBalloons,
                                            GameData::LevelTypeSpaceships}));
}

TEST_F(FlowTest, TheEasyTemplateAtLevelSevenOfFiveIsTheSecond) {
    WriteReturningPlayer(7);
    Build();
    std::vector<engine::TemplateRef> five(Data().allUsedLevels.begin(), Data().allUsedLevels.begin() + 5);
    Data().easyLevels = five;
    EXPECT_EQ(Data().CurrentEasyLevelTemplate(), five[1]);
}
