"""The debug console's display names (content/debug_console.json): one name per entry of the lists
the console's index steps walk, in the same order - the characters (inGamePlayers), the balls
(DEBUG_ballTemplatesList) and the environments (levels). The lists are read from the index that
make_content.py writes, so a list that grows without a name stops the script."""

from make_characters import CATALOGUE

# The balls a tester can freeze: the ordinary ball first (the "BallsOnly" cohort plays the first
# entry), then the festive, dragon and characters' balls.
DEBUG_BALLS = ["balls/ball", "balls/dragon_ball", "balls/festive_red", "balls/festive_green",
               "balls/ball_baseball", "balls/ball_tennis", "balls/ball_orange", "balls/ball_pink"]

BALL_NAMES = {
    "balls/ball": "Crimson ball",
    "balls/dragon_ball": "Dragon fireball",
    "balls/festive_red": "Festive red",
    "balls/festive_green": "Festive green",
    "balls/ball_baseball": "Baseball",
    "balls/ball_tennis": "Tennis ball",
    "balls/ball_orange": "Orange ball",
    "balls/ball_pink": "Pink ball",
}

LEVEL_NAMES = {
    "levels/sea_1": "Sea 1",
    "levels/sea_2": "Sea 2",
    "levels/sea_3": "Sea 3",
}


def _named(entries, names, what):
    missing = [e for e in entries if e not in names]
    if missing:
        raise SystemExit(f"debug console: no display name for the {what} {missing} (tools/content/make_debug_console.py)")
    return [names[e] for e in entries]


def debug_console(templates):
    characters = {"characters/" + e["id"]: e["name"] for e in CATALOGUE}
    return {
        "//": "Display names of the debug console, indexed like inGamePlayers, DEBUG_ballTemplatesList and levels "
              "of content/content.json. Written by tools/content/make_content.py.",
        "boyNames": _named(templates["inGamePlayers"], characters, "character"),
        "ballNames": _named(templates["DEBUG_ballTemplatesList"], BALL_NAMES, "ball"),
        "envNames": _named(templates["levels"], LEVEL_NAMES, "level"),
    }
