"""The shop's scene data (content/shop.json): the category tabs and one button per catalogue
character, in catalogue order (the shop and the new-character flag read the list by position),
with its tab, its way of being unlocked and its price or condition. Everything comes from the
catalogue in make_characters.py; docs/shop.md explains the choices.

- coins: needMoneyToUnlock = the catalogue's price.
- challenge goals (15-23): the condition kind of ChallengesManager's goal that unlocks that index.
- level characters (1-8): the level condition, whose skinIndex is the character's position in
  whichSkinUnlockOnLevel (content/tuning.json), so the shop and the level unlocks name one level.
- ads (9-12): unlocked by watching ads (the offer after levels); the shop only shows a hint.
- free (0) and the launch gifts (35, 36): no way of their own; they are unlocked by the game.
"""

import json
import os

from make_characters import CATALOGUE, CATEGORIES

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")

# The coins the get-coins advertisement pays before the coin bonus (400 with the bonus of 2).
MONEY_FOR_RV = 200

CATEGORY_KEYS = {0: "shop_category_classics", 1: "shop_category_shop", 2: "shop_category_challenges",
                 3: "shop_category_specials"}

# The goals in ChallengesManager's order: (condition kind, localization key, English word, default index).
CHALLENGES = {
    "challenge:2 days in a row": ("2DaysInARow", "shop_condition_days", "Days in a row", 15),
    "challenge:7 days in a row": ("7DaysInARow", "shop_condition_days", "Days in a row", 16),
    "challenge:10 perfects in a row": ("PerfectsInARow", "shop_condition_perfects", "Perfect hits in a row", 17),
    "challenge:hit 100 balls": ("Hit100Balls", "shop_condition_balls", "Balls hit back", 18),
    "challenge:lose 10 times": ("10DeathTimes", "shop_condition_deaths", "Games lost", 19),
    "challenge:hold 5000 coins": ("Collect5000Coins", "shop_condition_coins", "Coins in your pocket", 20),
    "challenge:continue 3 times": ("Continue3Times", "shop_condition_continues", "Continues used", 21),
    "challenge:play 15 games": ("Play15Games", "shop_condition_games", "Games played", 22),
    "challenge:score 10000": ("10000Score", "shop_condition_score", "Best score", 23),
}


def level_positions():
    with open(os.path.join(ROOT, "tuning.json")) as f:
        which = json.load(f)["whichSkinUnlockOnLevel"]
    return {index: position for position, index in enumerate(which)}


def button(entry, levels):
    b = {"skinIndex": entry["index"], "myCategoryIndex": entry["category"]}
    unlock = entry["unlock"]
    if unlock == "coins":
        b["isUnlockableWithMoney"] = True
        b["needMoneyToUnlock"] = entry["price"]
    elif unlock == "ads":
        b["isUnlockableWithAds"] = True
    elif unlock == "level":
        assert entry["index"] in levels, f"{entry['id']} is won at a level but whichSkinUnlockOnLevel lacks it"
        b["isUnlockableWithCondition"] = True
        b["condition"] = {"kind": "Level", "skinIndex": levels[entry["index"]], "conditionKey": "shop_condition_level",
                          "conditionWord": "Reach level {0}"}
    elif unlock.startswith("challenge:"):
        kind, key, word, index = CHALLENGES[unlock]
        assert entry["index"] == index, f"{entry['id']}: goal {kind} unlocks {index} in ChallengesManager"
        b["isUnlockableWithCondition"] = True
        b["condition"] = {"kind": kind, "conditionKey": key, "conditionWord": word}
    else:
        assert unlock in ("free", "gift"), f"{entry['id']}: unknown way {unlock}"
    return b


def shop():
    levels = level_positions()
    return {
        "//": "The shop's tabs and buttons, one per catalogue character in catalogue order (docs/shop.md). "
              "Written by tools/content/make_shop.py.",
        "moneyForRV": MONEY_FOR_RV,
        "categories": [{"name": name, "key": CATEGORY_KEYS[i]} for i, name in CATEGORIES],
        "buttons": [button(e, levels) for e in CATALOGUE],
    }
