#pragma once
// The shop's scene data, from content/shop.json (written by tools/content/make_shop.py): the
// category tabs and one button per catalogue character, in catalogue order, with its tab, its way
// of being unlocked (coins with a price, a goal with its condition, ads) and the coins the get-coins
// advertisement pays. Shipped content fails fast: Parse and Check throw ContentError naming the
// file and the field.
#include <string>
#include <vector>

#include "engine/platform/Json.h"

class ChallengesManager;
class GameData;

class ShopContent {
public:
    static constexpr const char* kFile = "shop.json";

    struct Category {
        std::string name;  // English fallback
        std::string key;   // localization key
    };
    struct Condition {
        std::string kind;  // one of ShopButtonCondition::KindNames()
        std::string conditionWord, conditionKey;
        int skinIndex = 10;  // the level goal's entry of skinUnlockOnLevel
    };
    struct Button {
        int skinIndex = 0;
        int myCategoryIndex = 0;
        bool isUnlockableWithCondition = false, isUnlockableWithMoney = false, isUnlockableWithAds = false;
        int needMoneyToUnlock = 1;
        bool hasCondition = false;
        Condition condition;
    };
    std::vector<Category> categories;
    std::vector<Button> buttons;
    int moneyForRV = 200;

    // The values in value (fileName for messages); throws ContentError on a malformed file.
    static ShopContent Parse(const engine::json& value, const std::string& fileName);
    // Checks the buttons against the catalogue and the goals: one button per catalogue entry in
    // catalogue order; a conditioned button carries a condition of a known kind whose need is at
    // least 1 (the progress divides by it); a level goal's entry lies inside skinUnlockOnLevel; a
    // goal of the manager sits on the character the manager unlocks; a coin price is at least 1.
    // Throws ContentError naming the file and the field.
    void Check(const GameData& data, const ChallengesManager& challenges, const std::string& fileName) const;
    // The shipped file, read once (throws ContentError when it is broken or missing).
    static const ShopContent& Shipped();
    // The shipped values, or an empty shop (with an error line) when the file is broken: for
    // builders that must not stop a scene (start-up has already refused broken content).
    static const ShopContent& ShippedOrDefaults();

    // The need of a goal of that kind as the manager (or, for the level goal, the tuning) reads it;
    // 0 when the level goal's entry does not exist.
    static int NeedOf(const Condition& condition, const GameData& data, const ChallengesManager& challenges);
    // The character ChallengesManager names for a goal of that kind; -1 for the level goal.
    static int ManagerIndexOf(const std::string& kind, const ChallengesManager& challenges);
};
