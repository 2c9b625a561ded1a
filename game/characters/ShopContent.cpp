/*
 * Turns the shop's JSON into a ShopContent and refuses it at the first mistake, in two stages.
 * Parse judges the file by itself: types, required fields, tab numbers and the names of goal
 * kinds. Check then compares the parsed buttons with the loaded catalogue, the level unlocks and
 * the manager's goals. Shipped runs only Parse, so whoever owns the game data has to call Check as
 * well. ShippedOrDefaults wraps Shipped and turns its ContentError into a shop without buttons.
 */
#include "game/characters/ShopContent.h"

#include <algorithm>
#include <optional>

#include "engine/platform/Log.h"
#include "game/characters/ChallengesManager.h"
#include "game/characters/ShopButtonCondition.h"
#include "game/data/GameData.h"
#include "game/data/ShippedJson.h"
#include "game/data/TuningLoader.h"

namespace {

// Being noreturn, it lets callers go straight on to use the value they have just tested. A message
// reads like: shop.json: "buttons[3].skinIndex" must be an integer.
[[noreturn]] void Fail(const std::string& file, const std::string& field, const std::string& why) {
    throw ContentError(file + ": \"" + field + "\" " + why);
}

// Here field is the path of the enclosing object, and name is appended to it only for messages.
// The fallback covers an absent name alone: a null, a text or a number written as 5.0 is refused.
int Int(const engine::json& o, const char* name, const std::string& file, const std::string& field, int fallback,
        bool required = false) {
    if (!o.contains(name)) {
        if (required) Fail(file, field + "." + name, "is missing");
        return fallback;
    }
    const engine::json& v = o[name];
    if (!v.is_number_integer()) Fail(file, field + "." + name, "must be an integer");
    return v.get<int>();
}

bool Bool(const engine::json& o, const char* name, const std::string& file, const std::string& field) {
    if (!o.contains(name)) return false;
    if (!o[name].is_boolean()) Fail(file, field + "." + name, "must be true or false");
    return o[name].get<bool>();
}

// An absent optional text becomes "". A required one has to be present, but it may be empty.
std::string String(const engine::json& o, const char* name, const std::string& file, const std::string& field,
                   bool required = false) {
    if (!o.contains(name)) {
        if (required) Fail(file, field + "." + name, "is missing");
        return "";
    }
    if (!o[name].is_string()) Fail(file, field + "." + name, "must be a text");
    return o[name].get<std::string>();
}

}  // namespace

ShopContent ShopContent::Parse(const engine::json& value, const std::string& file) {
    if (!value.is_object()) Fail(file, "", "must be an object");
    ShopContent out;
    out.moneyForRV = Int(value, "moneyForRV", file, "shop", 200);
    if (out.moneyForRV < 0) Fail(file, "moneyForRV", "must not be negative");
    // One tab is the minimum because each button must name an existing tab.
    if (!value.contains("categories") || !value["categories"].is_array() || value["categories"].empty())
        Fail(file, "categories", "must be a list of at least one tab");
    for (size_t i = 0; i < value["categories"].size(); ++i) {
        const std::string field = "categories[" + std::to_string(i) + "]";
        const engine::json& c = value["categories"][i];
        if (!c.is_object()) Fail(file, field, "must be an object");
        out.categories.push_back({String(c, "name", file, field, true), String(c, "key", file, field)});
    }
    if (!value.contains("buttons") || !value["buttons"].is_array()) Fail(file, "buttons", "must be a list");
    for (size_t i = 0; i < value["buttons"].size(); ++i) {
        const std::string field = "buttons[" + std::to_string(i) + "]";
        const engine::json& b = value["buttons"][i];
        if (!b.is_object()) Fail(file, field, "must be an object");
        Button button;
        button.skinIndex = Int(b, "skinIndex", file, field, 0, true);
        button.myCategoryIndex = Int(b, "myCategoryIndex", file, field, 0, true);
        button.isUnlockableWithCondition = Bool(b, "isUnlockableWithCondition", file, field);
        button.isUnlockableWithMoney = Bool(b, "isUnlockableWithMoney", file, field);
        button.isUnlockableWithAds = Bool(b, "isUnlockableWithAds", file, field);
        button.needMoneyToUnlock = Int(b, "needMoneyToUnlock", file, field, 1);
        // The tabs are already parsed at this point, so their count is the limit: with two tabs, 0
        // and 1 pass while -1 and 2 are refused.
        if (button.myCategoryIndex < 0 || button.myCategoryIndex >= static_cast<int>(out.categories.size()))
            Fail(file, field + ".myCategoryIndex",
                 "names tab " + std::to_string(button.myCategoryIndex) + ", there are " +
                     std::to_string(out.categories.size()));
        // The condition is read whenever it is present, whatever isUnlockableWithCondition says.
        // hasCondition lets Check tell an absent condition from one with default values.
        if (b.contains("condition")) {
            const engine::json& c = b["condition"];
            const std::string cf = field + ".condition";
            if (!c.is_object()) Fail(file, cf, "must be an object");
            button.hasCondition = true;
            button.condition.kind = String(c, "kind", file, cf, true);
            button.condition.conditionWord = String(c, "conditionWord", file, cf, true);
            button.condition.conditionKey = String(c, "conditionKey", file, cf);
            button.condition.skinIndex = Int(c, "skinIndex", file, cf, 10);
            // An unknown name is stopped here, since NeedOf would answer 0 for it and
            // ManagerIndexOf -1, the same as for the level goal.
            const auto& kinds = ShopButtonCondition::KindNames();
            if (std::find(kinds.begin(), kinds.end(), button.condition.kind) == kinds.end())
                Fail(file, cf + ".kind", "is no condition kind (\"" + button.condition.kind + "\")");
        }
        out.buttons.push_back(std::move(button));
    }
    return out;
}

// These names must stay the same as those of ShopButtonCondition::KindNames() and the chain in
// NeedOf; a kind missing here yields -1, and Check then skips the comparison of characters.
int ShopContent::ManagerIndexOf(const std::string& kind, const ChallengesManager& c) {
    if (kind == "2DaysInARow") return c.skinIndex2DaysPlayedInARow;
    if (kind == "7DaysInARow") return c.skinIndex7DaysPlayedInARow;
    if (kind == "PerfectsInARow") return c.skinIndex10PerfectsInARow;
    if (kind == "Hit100Balls") return c.skinIndexHit100Balls;
    if (kind == "10DeathTimes") return c.skinIndexDied10Times;
    if (kind == "Continue3Times") return c.skinIndexContinue3Times;
    if (kind == "Collect5000Coins") return c.skinIndexCollect5000Coins;
    if (kind == "Play15Games") return c.skinIndexPlay15Games;
    if (kind == "10000Score") return c.skinIndexScore10000;
    return -1;
}

int ShopContent::NeedOf(const Condition& condition, const GameData& data, const ChallengesManager& c) {
    const std::string& k = condition.kind;
    if (k == "2DaysInARow") return c.SkinNeed2DaysPlayedInARow();
    if (k == "7DaysInARow") return c.SkinNeed7DaysPlayedInARow();
    if (k == "PerfectsInARow") return c.SkinNeed10PerfectsInARow();
    if (k == "Hit100Balls") return c.SkinNeedHit100Balls();
    if (k == "10DeathTimes") return c.SkinNeedDied10Times();
    if (k == "Continue3Times") return c.SkinNeedContinue3Times();
    if (k == "Collect5000Coins") return c.SkinNeedCollect5000Coins();
    if (k == "Play15Games") return c.SkinNeedPlay15Games();
    if (k == "10000Score") return c.SkinNeedScore10000();
    if (k == "Level") {
        if (condition.skinIndex < 0 || condition.skinIndex >= static_cast<int>(data.skinUnlockOnLevel.size())) return 0;
        // The goal is the level after the entry: an entry of 4 needs level 5.
        return data.skinUnlockOnLevel[static_cast<size_t>(condition.skinIndex)] + 1;
    }
    return 0;
}

void ShopContent::Check(const GameData& data, const ChallengesManager& challenges, const std::string& file) const {
    const int catalogue = static_cast<int>(data.skins.size());
    // The count is compared first. Together with the later rule that button i names character i,
    // it gives every character exactly one button.
    if (static_cast<int>(buttons.size()) != catalogue)
        Fail(file, "buttons",
             "holds " + std::to_string(buttons.size()) + " buttons; the catalogue has " + std::to_string(catalogue) +
                 " characters (one button each, in catalogue order)");
    for (size_t i = 0; i < buttons.size(); ++i) {
        const Button& b = buttons[i];
        const std::string field = "buttons[" + std::to_string(i) + "]";
        // Tested before the order so that a number outside the catalogue gets its own message.
        // With 12 characters, 12 is reported as not in the catalogue instead of as out of order.
        if (b.skinIndex < 0 || b.skinIndex >= catalogue)
            Fail(file, field + ".skinIndex", "character " + std::to_string(b.skinIndex) + " is not in the catalogue (0 to " +
                                                 std::to_string(catalogue - 1) + ")");
        if (b.skinIndex != static_cast<int>(i))
            Fail(file, field + ".skinIndex",
                 "is " + std::to_string(b.skinIndex) + "; the buttons follow the catalogue, so it must be " +
                     std::to_string(i));
        if (b.isUnlockableWithMoney && b.needMoneyToUnlock < 1)
            Fail(file, field + ".needMoneyToUnlock", "must be at least 1");
        // What follows concerns goals only, so a condition on a button without this flag is not
        // examined.
        if (!b.isUnlockableWithCondition) continue;
        if (!b.hasCondition) Fail(file, field + ".condition", "is missing: the button is unlocked by a condition");
        const int need = NeedOf(b.condition, data, challenges);
        // NeedOf has returned 0 for such an entry. Testing the range before need gives the message
        // that names the bad entry instead of the general one about a need of 0.
        if (b.condition.kind == "Level" &&
            (b.condition.skinIndex < 0 || b.condition.skinIndex >= static_cast<int>(data.skinUnlockOnLevel.size())))
            Fail(file, field + ".condition.skinIndex",
                 "entry " + std::to_string(b.condition.skinIndex) + " lies outside skinUnlockOnLevel (" +
                     std::to_string(data.skinUnlockOnLevel.size()) + " entries)");
        if (need < 1)
            Fail(file, field + ".condition", "needs " + std::to_string(need) + "; a goal needs at least 1");
        // A result of -1 means the manager names no character for this kind, so the goal may sit
        // on any button.
        const int managed = ManagerIndexOf(b.condition.kind, challenges);
        if (managed >= 0 && managed != b.skinIndex)
            Fail(file, field + ".condition.kind",
                 "\"" + b.condition.kind + "\" unlocks character " + std::to_string(managed) +
                     " in ChallengesManager, not " + std::to_string(b.skinIndex));
    }
}

const ShopContent& ShopContent::Shipped() {
    static std::optional<ShopContent> shipped;
    // The value is stored only after Parse has returned. If it throws, shipped stays empty and the
    // next call reads the file again.
    if (!shipped) shipped = Parse(ReadShippedJson(kFile), kFile);
    return *shipped;
}

const ShopContent& ShopContent::ShippedOrDefaults() {
    try {
        return Shipped();
    } catch (const ContentError& e) {
        // Because Shipped tries again on each call, this flag keeps repeated failures down to one
        // error line.
        static bool logged = false;
        if (!logged) engine::Log::Error(std::string("Shop not loaded: ") + e.what());
        logged = true;
        // Built once and kept for the program's life, so the returned reference stays valid. It
        // has one tab, as Parse demands of a file, and no buttons.
        static const ShopContent empty = [] {
            ShopContent d;
            d.categories.push_back({"Characters", "shop_title"});
            return d;
        }();
        return empty;
    }
}
