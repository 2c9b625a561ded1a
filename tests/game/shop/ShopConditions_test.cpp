// The ten goal kinds on the shipped shop buttons: each one's two texts and its progress (not
// clamped), the needs read from ChallengesManager, and the level goal's "{0}".
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "game/characters/ChallengesManager.h"
#include "game/characters/ShopButtonCondition.h"
#include "tests/game/shop/ShopFixture.h"

namespace {

class ShopConditionsTest : public ShopFixture {};

TEST_F(ShopConditionsTest, EachKindShowsItsWordReachedOverNeededAndUnclampedProgress) {
    struct Case {
        int button;
        const char* kind;
        std::function<void(GameData&, int)> reach;
        int reached, need;
        const char* word;  // the English word (no table loaded)
    };
    const Case cases[] = {
        {15, "2DaysInARow", [](GameData& d, int v) { d.SetDaysPlayedInARow(v); }, 1, 2, "Days in a row"},
        {16, "7DaysInARow", [](GameData& d, int v) { d.SetDaysPlayedInARow(v); }, 15, 7, "Days in a row"},
        {17, "PerfectsInARow", [](GameData& d, int v) { d.SetPerfectsMaxInARow(v); }, 3, 10, "Perfect hits in a row"},
        {18, "Hit100Balls", [](GameData& d, int v) { d.SetBallsHitted(v); }, 250, 100, "Balls hit back"},
        {19, "10DeathTimes", [](GameData& d, int v) { d.SetDiedTimes(v); }, 0, 10, "Games lost"},
        {20, "Collect5000Coins", [](GameData& d, int v) { d.SetMoney(v); }, 1250, 5000, "Coins in your pocket"},
        {21, "Continue3Times", [](GameData& d, int v) { d.SetUsedContinueTimes(v); }, 3, 3, "Continues used"},
        {22, "Play15Games", [](GameData& d, int v) { d.SetGamesPlayed(v); }, 16, 15, "Games played"},
        {23, "10000Score", [](GameData& d, int v) { d.SetBestScore(v); }, 2500, 10000, "Best score"},
        // Character 2 stands second in whichSkinUnlockOnLevel: entry 1 of skinUnlockOnLevel (10) needs 11.
        {2, "Level", [](GameData& d, int v) { d.SetLevel(v); }, 5, 11, "Reach level 11"},
        {8, "Level", [](GameData& d, int v) { d.SetLevel(v); }, 80, 71, "Reach level 71"},
    };
    WritePlayer(1, 0);
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " on button " + std::to_string(c.button));
        c.reach(Data(), c.reached);
        const ShopButton& b = Button(c.button);
        ASSERT_NE(b.Condition(), nullptr);
        EXPECT_EQ(std::string(b.Condition()->Kind()), c.kind);
        EXPECT_EQ(b.Condition()->NeedCondiiton(), c.need);
        EXPECT_EQ(b.ConditionFirstPart(), c.word);
        EXPECT_EQ(b.ConditionSecondPart(), std::to_string(c.reached) + "/" + std::to_string(c.need));
        EXPECT_FLOAT_EQ(b.ConditionProgress(), static_cast<float>(c.reached) / static_cast<float>(c.need));
    }
}

TEST_F(ShopConditionsTest, TheNeedsAreTheManagersSoShopAndManagerAgree) {
    WritePlayer(1, 0);
    Build();
    Challenges().skinNeedDied10Times = 4;
    Challenges().skinNeedScore10000 = 777;
    Data().SetDiedTimes(2);
    EXPECT_EQ(Button(19).ConditionSecondPart(), "2/4");
    EXPECT_FLOAT_EQ(Button(19).ConditionProgress(), 0.5f);
    EXPECT_EQ(Button(23).ConditionSecondPart(), "0/777");
    // A need the manager sets below 1 gives no progress rather than a division by zero.
    Challenges().skinNeedDied10Times = 0;
    EXPECT_FLOAT_EQ(Button(19).ConditionProgress(), 0.0f);
}

TEST_F(ShopConditionsTest, TheLevelWordTakesTheNeededLevelForEachPlaceholder) {
    WritePlayer(3, 0);
    Build();
    engine::Object& o = engine::CreateObject("condition");
    auto& level = o.AddComponent<ShopButtonConditionLevel>();
    level.gameData = &Data();
    level.conditionWord = "Level {0}: reach {0}";
    Data().skinUnlockOnLevel = {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 10};
    EXPECT_EQ(level.skinIndex, 10) << "the default entry";
    EXPECT_EQ(level.NeedCondiiton(), 11) << "entry 10 (level 10) needs level 11";
    EXPECT_EQ(level.ConditionWord(), "Level 11: reach 11");
    EXPECT_EQ(level.CurrentConditionState(), 3);
    // The default entry 10 against the default 8 entries: no such entry, so nothing is needed
    // and the shop never unlocks on it (shipped content is refused at start for this).
    Data().skinUnlockOnLevel = {0, 10, 20, 30, 40, 50, 60, 70};
    EXPECT_EQ(level.NeedCondiiton(), 0);
}

TEST_F(ShopConditionsTest, AGoalMetWhenItsButtonIsShownUnlocksWithoutAnnouncement) {
    // 20 games played, 2 days in a row: the games and two-days goals are met, seven days is not.
    WritePlayer(4, 0, {}, 0, "\"gamesPlayed\": 20");
    Build();
    Data().SetDaysPlayedInARow(2);
    EXPECT_FALSE(Data().SkinsUnlockedState()[22]);
    OpenShop();
    Shop().PickCategory(2);
    EXPECT_TRUE(Data().SkinsUnlockedState()[22]);
    EXPECT_TRUE(Data().SkinsUnlockedState()[15]);
    EXPECT_FALSE(Data().SkinsUnlockedState()[16]);
    EXPECT_TRUE(Button(22).isUnlocked);
    EXPECT_FALSE(Active(Button(22).lockedSkin));
    EXPECT_FALSE(Data().NewSkinUnlockedFlag);
    // Saved: the lock table reached the file.
    std::ifstream in(dir.Path() / "data" / "USER_DATA.json");
    const auto saved = nlohmann::json::parse(in);
    EXPECT_TRUE(saved["skinsLockState"][22].get<bool>());
}

}  // namespace
