"""The scene values of the unlock screens (content/unlock.json): the next-character bar's rows of
points and their colours. Row n serves two unlock levels n + 2 apart and holds n + 1 points, one per
level between them, so the last level before an unlock fills the row. Colours are linear RGBA 0..1
in the palette of docs/ui.md.
"""

import json
import os

SUNFLOWER = [1.0, 0.77, 0.15, 1.0]
CREAM = [1.0, 0.98, 0.93, 1.0]
ORANGE = [1.0, 0.55, 0.15, 1.0]

# The unlock levels the game uses when content/tuning.json names none (GameData's default).
DEFAULT_UNLOCK_LEVELS = [0, 10, 20, 30, 40, 50, 60, 70]
# Rows for gaps of up to this many levels, whatever the tuning: room for a remote or tuned list.
MIN_GAP = 12


def rows(unlock_levels):
    previous, widest = 0, 2
    for level in unlock_levels:
        widest = max(widest, level - previous)
        previous = level
    return [n + 1 for n in range(max(widest, MIN_GAP) - 1)]


def unlock(root):
    with open(os.path.join(root, "tuning.json")) as f:
        levels = json.load(f).get("skinUnlockOnLevel", DEFAULT_UNLOCK_LEVELS)
    return {
        "//": "Scene values of the unlock screens (docs/unlock.md). Written by tools/content/make_unlock.py.",
        "NextCharacterBarUI": {
            "//pointsBars": "Row n holds n + 1 points: one per level between two unlock levels n + 2 apart.",
            "pointsBars": rows(levels),
            "pointDefaultColor": SUNFLOWER,
            "animateStartColor": CREAM,
            "animateSizeFinishColor": ORANGE,
        },
    }
