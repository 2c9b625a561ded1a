// The shop's content: the shipped file passes its checks against the shipped catalogue, tuning and
// goals; small broken files are each refused with the file and the field named.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Json.h"
#include "engine/platform/Resources.h"
#include "game/characters/ChallengesManager.h"
#include "game/characters/ShopButtonCondition.h"
#include "game/characters/ShopContent.h"
#include "game/data/ContentLoader.h"
#include "game/data/GameData.h"
#include "game/data/TuningLoader.h"

namespace {

// The shipped tuning with the shipped catalogue's templates.
GameData& ShippedData() {
    // Loaded at the first call and kept for the whole run. The catalogue is read first, then the
    // tuning fills the data, and the catalogue's templates are applied on top of it. The flag is
    // set last, so a load that throws is tried again at the next call.
    static GameData data;
    static bool loaded = false;
    if (!loaded) {
        ContentLoader::Load();
        TuningLoader::Load(data);
        ContentLoader::Apply(data);
        loaded = true;
    }
    return data;
}

TEST(ShopContent, TheShippedShopFollowsTheCatalogueAndTheGoals) {
    const ShopContent& shop = ShopContent::Shipped();
    const GameData& data = ShippedData();
    EXPECT_NO_THROW(shop.Check(data, ChallengesManager(), ShopContent::kFile));
    // An ASSERT, because the loops below use character numbers as positions in the button list.
    ASSERT_EQ(shop.buttons.size(), data.skins.size());
    EXPECT_EQ(shop.moneyForRV, 200);
    const ChallengesManager goals;
    int conditioned = 0, coins = 0, ads = 0;
    for (size_t i = 0; i < shop.buttons.size(); ++i) {
        const ShopContent::Button& b = shop.buttons[i];
        SCOPED_TRACE("button " + std::to_string(i));
        // Position and character number must agree; the look-ups by character further down rest on
        // this.
        EXPECT_EQ(b.skinIndex, static_cast<int>(i)) << "catalogue order";
        // Each flag adds 0 or 1. The flags are counted separately, so a button with two ways to
        // unlock it counts in both totals.
        conditioned += b.isUnlockableWithCondition;
        coins += b.isUnlockableWithMoney;
        ads += b.isUnlockableWithAds;
        if (b.isUnlockableWithMoney) {
            EXPECT_GE(b.needMoneyToUnlock, 1);
        }
    }
    // Every challenge goal of the manager sits on its character, each level character on its entry.
    for (const auto& [field, index] : goals.CharacterIndices()) {
        // True for names that begin with this prefix. The launch gifts have no condition to look
        // up and get their own check below.
        if (field.rfind("skinIndexGiftAtLaunch", 0) == 0) continue;
        ASSERT_LT(static_cast<size_t>(index), shop.buttons.size()) << field;
        const ShopContent::Button& b = shop.buttons[static_cast<size_t>(index)];
        EXPECT_TRUE(b.isUnlockableWithCondition) << field;
        // Having some condition is not enough: the kind on the button must lead back to the same
        // character the manager names for that goal.
        EXPECT_EQ(ShopContent::ManagerIndexOf(b.condition.kind, goals), index) << field;
    }
    for (size_t p = 0; p < data.whichSkinUnlockOnLevel.size(); ++p) {
        const ShopContent::Button& b = shop.buttons[static_cast<size_t>(data.whichSkinUnlockOnLevel[p])];
        EXPECT_EQ(b.condition.kind, "Level");
        // A level condition holds the place in the unlock list, not the character number.
        // Character 2 stands second in that list, so button 2 carries 1.
        EXPECT_EQ(b.condition.skinIndex, static_cast<int>(p));
    }
    // Characters offered for ads have buttons that say so; the launch gifts have no way of their own.
    for (int id : data.unlockableCharactersIDs) EXPECT_TRUE(shop.buttons[static_cast<size_t>(id)].isUnlockableWithAds) << id;
    for (int gift : {goals.skinIndexGiftAtLaunch1, goals.skinIndexGiftAtLaunch2}) {
        const ShopContent::Button& b = shop.buttons[static_cast<size_t>(gift)];
        EXPECT_FALSE(b.isUnlockableWithAds || b.isUnlockableWithCondition || b.isUnlockableWithMoney) << gift;
    }
    // These totals pin the shipped content, so giving a button another way to unlock means
    // changing them as well.
    EXPECT_EQ(conditioned, 17);
    EXPECT_EQ(ads, 4);
    EXPECT_EQ(coins, 18);
    // Every category has a tab with its text's key.
    ASSERT_EQ(shop.categories.size(), 4u);
    for (const auto& c : shop.categories) EXPECT_FALSE(c.key.empty()) << c.name;
}

TEST(ShopContent, BrokenShopsAreRefusedNamingTheField) {
    // A small catalogue of four: a free one, a coin one, a goal and a level character.
    const char* good = R"({"moneyForRV": 200, "categories": [{"name": "A"}, {"name": "B"}], "buttons": [
        {"skinIndex": 0, "myCategoryIndex": 0},
        {"skinIndex": 1, "myCategoryIndex": 1, "isUnlockableWithMoney": true, "needMoneyToUnlock": 100},
        {"skinIndex": 2, "myCategoryIndex": 1, "isUnlockableWithCondition": true,
         "condition": {"kind": "Level", "skinIndex": 1, "conditionWord": "Reach level {0}"}},
        {"skinIndex": 3, "myCategoryIndex": 0, "isUnlockableWithCondition": true,
         "condition": {"kind": "Play15Games", "conditionWord": "Games"}}]})";
    GameData data;
    // The data must match the small shop: four characters for four buttons, and the games goal on
    // character 3, where the last button has it. The manager's own default would point elsewhere.
    data.skins.resize(4);
    ChallengesManager goals;
    goals.skinIndexPlay15Games = 3;
    {
        // The unspoiled shop has to pass first. Otherwise the cases below could be refused for a
        // reason that has nothing to do with what they spoil.
        auto parsed = engine::ParseJson(good);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_NO_THROW(ShopContent::Parse(*parsed, "shop.json").Check(data, goals, "shop.json"));
    }
    struct Case {
        const char* name;
        // The check compares three sources, so a case may spoil the file, the game data or the
        // goals.
        std::function<void(engine::json&, GameData&, ChallengesManager&)> spoil;
        const char* field;  // a part of the message
    };
    // The number in a field name is the position in the button list. After the swap, position 0
    // holds character 1, so buttons[0] is the one named. A fifth character without a button
    // belongs to no entry, so the message names the list itself. With two tabs the valid indices
    // are 0 and 1, which makes 2 the first wrong one.
    const Case cases[] = {
        {"a button off the catalogue", [](engine::json& j, GameData&, ChallengesManager&) { j["buttons"][3]["skinIndex"] = 9; },
         "buttons[3].skinIndex"},
        {"buttons out of catalogue order",
         [](engine::json& j, GameData&, ChallengesManager&) { std::swap(j["buttons"][0], j["buttons"][1]); },
         "buttons[0].skinIndex"},
        {"a character without a button", [](engine::json&, GameData& d, ChallengesManager&) { d.skins.resize(5); },
         "\"buttons\""},
        {"a conditioned button without a condition",
         [](engine::json& j, GameData&, ChallengesManager&) { j["buttons"][3].erase("condition"); }, "buttons[3].condition"},
        {"a goal that needs nothing", [](engine::json&, GameData&, ChallengesManager& g) { g.skinNeedPlay15Games = 0; },
         "at least 1"},
        {"a level entry outside skinUnlockOnLevel",
         [](engine::json& j, GameData&, ChallengesManager&) { j["buttons"][2]["condition"]["skinIndex"] = 10; },
         "buttons[2].condition.skinIndex"},
        {"a level entry below the list",
         [](engine::json& j, GameData&, ChallengesManager&) { j["buttons"][2]["condition"]["skinIndex"] = -1; },
         "buttons[2].condition.skinIndex"},
        {"an unknown kind",
         [](engine::json& j, GameData&, ChallengesManager&) { j["buttons"][3]["condition"]["kind"] = "Fly"; },
         "buttons[3].condition.kind"},
        {"a goal on another character than the manager's",
         [](engine::json&, GameData&, ChallengesManager& g) { g.skinIndexPlay15Games = 22; }, "ChallengesManager"},
        {"a tab that does not exist",
         [](engine::json& j, GameData&, ChallengesManager&) { j["buttons"][1]["myCategoryIndex"] = 2; },
         "buttons[1].myCategoryIndex"},
        {"a free coin price", [](engine::json& j, GameData&, ChallengesManager&) { j["buttons"][1]["needMoneyToUnlock"] = 0; },
         "buttons[1].needMoneyToUnlock"},
        {"no tabs", [](engine::json& j, GameData&, ChallengesManager&) { j["categories"] = engine::json::array(); },
         "categories"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // File, data and goals are made anew for each case, so that one case's damage does not
        // reach the next. The text is known to parse from the check above.
        engine::json j = *engine::ParseJson(good);
        GameData d;
        d.skins.resize(4);
        ChallengesManager g;
        g.skinIndexPlay15Games = 3;
        c.spoil(j, d, g);
        try {
            // Parse and Check share the try block, because either of them may be the one to refuse
            // the shop.
            ShopContent::Parse(j, "shop.json").Check(d, g, "shop.json");
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here, and gtest reports it as a failure.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            const std::string message = e.what();
            // The message must begin with the file name, while the field may stand anywhere after
            // it.
            EXPECT_EQ(message.rfind("shop.json: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
        }
    }
}

TEST(ShopContent, EveryKindNameMakesItsCondition) {
    for (const std::string& kind : ShopButtonCondition::KindNames()) {
        SCOPED_TRACE(kind);
        // Each round has its own engine, made before the object because CreateObject is given none
        // and works with the one that is alive.
        engine::Engine e;
        engine::Object& o = engine::CreateObject("button");
        ShopButtonCondition* c = ShopButtonCondition::AddTo(o, kind);
        ASSERT_NE(c, nullptr);
        // Reading the kind back shows that the name made its own condition and not that of another
        // kind.
        EXPECT_EQ(std::string(c->Kind()), kind);
    }
    engine::Engine e;
    // An unknown name gives a null pointer rather than an exception, so a caller has to test the
    // result.
    EXPECT_EQ(ShopButtonCondition::AddTo(engine::CreateObject("button"), "Fly"), nullptr);
}

}  // namespace
