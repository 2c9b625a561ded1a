#!/usr/bin/env python3
"""Writes the game's object descriptions under content/ (levels, targets, balls, effects, the coin
and the character catalogue) and the index content/content.json that names which description fills
which template field of the tuning record.

The JSON files are what ships and what the tests load; this script is how they are made. Run it
after changing a model here: python3 tools/content/make_content.py
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

from make_audio import all_audio  # noqa: E402
from make_balls import all_balls, all_effects, all_misc  # noqa: E402
from make_chests import all_chests  # noqa: E402
from make_characters import all_characters, girls, index_lists  # noqa: E402
from make_debug_console import DEBUG_BALLS, debug_console  # noqa: E402
from make_cosmetic import INDEX_TEMPLATES, REACHABLE_LEVEL_INDICES, all_cosmetic, place_cages  # noqa: E402
from make_hud import hud  # noqa: E402
from make_levels import all_levels  # noqa: E402
from make_powerups import all_powerups  # noqa: E402
from make_shop import shop  # noqa: E402
from make_targets import all_targets  # noqa: E402
from make_unlock import unlock  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")

INDEX = {
    "//": "Which description fills which template field or list of the tuning record (docs/data.md), and the "
          "layers' collision rows. Written by tools/content/make_content.py.",
    "layerNames": {"9": "ball in play", "10": "target pieces", "11": "tap floor", "14": "ball that has been hit"},
    "//layers": "Balls in play and hit balls pass through each other and through target pieces (a ball leaves a "
                "cannon inside its target); they still meet the batter, his bat, the borders and the kill zones. The tap floor under "
                "the ground meets nothing: it is there for the start screen's tap into the scene.",
    "ignoreLayerCollisions": [[9, 9], [9, 14], [14, 14], [9, 10], [14, 10], [10, 10],
                              [11, 0], [11, 9], [11, 10], [11, 11], [11, 14]],
    "templates": {
        "levels": ["levels/sea_1", "levels/sea_2", "levels/sea_3"],
        "seaLevels": ["levels/sea_1", "levels/sea_2", "levels/sea_3"],
        "easyLevels": ["levels/easy_1", "levels/easy_2", "levels/easy_3"],
        "carLevels": ["levels/city_1", "levels/city_2"],
        "cityLevels": ["levels/city_1", "levels/city_2"],
        "balloonLevels": ["levels/desert_1", "levels/forest_1"],
        "desertLevels": ["levels/desert_1"],
        "forestLevels": ["levels/forest_1"],
        "spaceLevels": ["levels/space_1", "levels/space_2"],
        "dragonLevels": ["levels/dragon_1", "levels/dragon_2"],
        "castleLevels": [],
        "allUsedLevels": ["levels/sea_1", "levels/sea_2", "levels/sea_3", "levels/easy_1", "levels/easy_2",
                          "levels/easy_3", "levels/city_1", "levels/city_2", "levels/desert_1", "levels/forest_1",
                          "levels/space_1", "levels/space_2", "levels/dragon_1", "levels/dragon_2"],
        "onboardingLevel": "levels/onboarding",
        "onboardingBall": "balls/onboarding_ball",
        "ballTemplate": "balls/ball",
        "bombTemplate": "balls/bomb",
        "dragonBallTemplate": "balls/dragon_ball",
        "bonusLevelCoinBall": "balls/coin_ball",
        "DEBUG_ballTemplatesList": DEBUG_BALLS,
        "bombHitParticle": "effects/bomb_explosion",
        "ballPerfectFireTemplate": "effects/perfect_fire",
        "bossRageBallToken": "effects/boss_rage_token",
        "inGamePlayers": index_lists()[0],
        "skins": index_lists()[1],
        "carComplexes": ["targets/cars_convoy", "targets/cars_sedan", "targets/cars_truck"],
        "balloons": ["targets/balloon_stripes", "targets/balloon_sky", "targets/balloon_violet"],
        "airShips": ["targets/airship_red", "targets/airship_grey"],
        "spaceShips": ["targets/spaceship_saucer", "targets/spaceship_fighter", "targets/spaceship_violet"],
        "waterSplashes": "effects/water_splash",
        "smokeOnShipSt1": "effects/smoke_st1",
        "smokeOnShipSt2": "effects/smoke_st2",
        "smokeOnShipSt3": "effects/smoke_st3",
        "targetDeathParticleShip": "effects/death_ship",
        "targetDeathParticleBalloon": "effects/death_balloon",
        "targetDeathParticleCar": "effects/death_car",
        "bossCastles": ["targets/castle_stone", "targets/castle_dark"],
        "bonusLevelShipTemplate": "targets/bonus_ship",
        "coinTemplate": "coins/coin",
        "coinPickParticle": "effects/coin_pick",
        **INDEX_TEMPLATES,
        "goldenChestTemplates": ["chests/chest_gold", "chests/chest_royal"],
    },
}


def write(name, description):
    path = os.path.join(ROOT, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(description, f, indent=1, separators=(",", ": "))
        f.write("\n")


def main():
    everything = {}
    # The tuning names the girls of the catalogue (their hurt sounds); keep the two in step.
    with open(os.path.join(ROOT, "tuning.json")) as f:
        tuned = json.load(f).get("girlsSkinIndexes")
    if tuned != girls():
        sys.exit(f"content/tuning.json girlsSkinIndexes is {tuned}; the catalogue's girls are {girls()}")
    templates = INDEX["templates"]
    reach = max(len(templates[k]) for k in ("levels", "balloonLevels", "spaceLevels"))
    if reach != REACHABLE_LEVEL_INDICES:
        sys.exit(f"make_cosmetic.py REACHABLE_LEVEL_INDICES is {REACHABLE_LEVEL_INDICES}; the rotation reaches {reach}")
    targets = all_targets()
    place_cages(targets)
    for group in (targets, all_levels(), all_balls(), all_effects(), all_misc(), all_characters(), all_powerups(),
                  all_cosmetic(), all_audio(), all_chests()):
        everything.update(group)
    for name, description in sorted(everything.items()):
        write(name, description)
    write("content", INDEX)
    write("debug_console", debug_console(INDEX["templates"]))
    write("hud", hud())
    write("shop", shop())
    write("unlock", unlock(ROOT))
    print(f"wrote {len(everything)} descriptions and content/content.json")


if __name__ == "__main__":
    main()
