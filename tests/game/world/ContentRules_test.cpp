// The content rules a level and a level modifier must keep so that every zone can end.
#include <gtest/gtest.h>

#include "game/data/LevelModifier.h"
#include "game/world/ContentRules.h"
#include "tests/game/world/WorldFixture.h"

using ContentRules::LevelShape;
using ContentRules::ZoneShape;

namespace {

// The valid baseline that each rule case starts from: two zones with two play positions, one
// bridge and finalZone 2. Only zone 1 rises from the water. It is built anew for each test, so one
// case's damage can't reach another.
LevelShape TwoZones() {
    LevelShape level;
    level.name = "sea_1";
    level.zones = {ZoneShape{3, false}, ZoneShape{2, true}};
    level.playerPositions = 2;
    level.bridges = 1;
    level.finalZone = 2;
    return level;
}

}  // namespace

// breakIt is a plain function pointer, so the lambdas given for it can't capture anything.
struct RuleCase {
    const char* name;
    void (*breakIt)(LevelShape&);
    const char* message;  // part of the error
};

class LevelRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(LevelRuleTest, RefusesTheBrokenLevelAndNamesIt) {
    LevelShape level = TwoZones();
    std::string error;
    // Passing first proves that the refusal below comes from breakIt and not from a baseline that
    // was already invalid.
    ASSERT_TRUE(ContentRules::ValidateLevel(level, &error)) << error;
    GetParam().breakIt(level);
    EXPECT_FALSE(ContentRules::ValidateLevel(level, &error));
    EXPECT_NE(error.find("level \"sea_1\""), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Clearing or growing the zones leaves two play positions and one bridge behind, so those counts
// no longer match either; the error must still name the zone count. FourZones keeps the first two
// zones and adds two that rise with one target each. The name of each case becomes part of its
// test name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, LevelRuleTest,
    ::testing::Values(RuleCase{"AZoneWithoutTargets", [](LevelShape& l) { l.zones[1].targets = 0; }, "zone 1 has no target"},
                      RuleCase{"NoZones", [](LevelShape& l) { l.zones.clear(); }, "has 0 zones"},
                      RuleCase{"FourZones", [](LevelShape& l) { l.zones.resize(4, ZoneShape{1, true}); }, "has 4 zones"},
                      RuleCase{"FirstZoneRises", [](LevelShape& l) { l.zones[0].riseFromWater = true; }, "zone 0 must not rise"},
                      RuleCase{"LaterZoneDoesNotRise", [](LevelShape& l) { l.zones[1].riseFromWater = false; }, "zone 1 must rise"},
                      RuleCase{"MissingPlayPosition", [](LevelShape& l) { l.playerPositions = 1; }, "1 play positions"},
                      RuleCase{"MissingBridge", [](LevelShape& l) { l.bridges = 0; }, "0 bridges"},
                      RuleCase{"NoFinalZone", [](LevelShape& l) { l.finalZone = 0; }, "finalZone 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelModifierRuleTest, RefusesAnEnemyCountBelowOneAndNamesTheEntry) {
    LevelModifier m;
    std::string error;
    EXPECT_TRUE(ContentRules::ValidateLevelModifier(m, "levelModifiers[0]", &error));
    m.enemiesPerZoneOverriden = {2, 1, 3};
    EXPECT_TRUE(ContentRules::ValidateLevelModifier(m, "levelModifiers[0]", &error)) << error;
    // One is the lowest count accepted. The zero at index 1 is reported as the caller's label,
    // then the field and that index, so the label decides which entry the error points to.
    m.enemiesPerZoneOverriden = {2, 0, 3};
    EXPECT_FALSE(ContentRules::ValidateLevelModifier(m, "levelModifiers[2]", &error));
    EXPECT_NE(error.find("levelModifiers[2].enemiesPerZoneOverriden[1] is 0"), std::string::npos) << error;
    m.enemiesPerZoneOverriden = {-1};
    EXPECT_FALSE(ContentRules::ValidateLevelModifier(m, "defaultLevelModifier", &error));
}

using world_test::LevelPlan;
using world_test::WorldTest;

TEST_F(WorldTest, TheShapeOfABuiltLevelPassesAndAnEmptiedZoneIsRefused) {
    Level& level = BuildLevel(LevelPlan{{2, 1}, 2});
    LevelShape shape = ContentRules::ShapeOf(level, "fixture");
    EXPECT_EQ(shape.zones.size(), 2u);
    EXPECT_EQ(shape.zones[0].targets, 2);
    EXPECT_FALSE(shape.zones[0].riseFromWater);
    std::string error;
    EXPECT_TRUE(ContentRules::ValidateLevel(shape, &error)) << error;
    // The shape taken above holds its own target counts and would still pass, so the level is
    // measured again after the clearing.
    level.playZones[1]->targets.clear();
    EXPECT_FALSE(ContentRules::ValidateLevel(ContentRules::ShapeOf(level, "fixture"), &error));
}
