"""The scene values of the in-play interface (content/hud.json): the praise words of perfect hits
(localization keys) with their front and shadow colours, the floating texts' spots and timers,
the fever bar, the flash, the four layouts of the level bar, the onboarding bar and hint, and the
settings panel's switches. Colours are linear RGBA 0..1 in the palette of docs/ui.md.
"""

INK = [0.07, 0.12, 0.26, 1.0]
CREAM = [1.0, 0.98, 0.93, 1.0]
SUNFLOWER = [1.0, 0.77, 0.15, 1.0]
LEAF = [0.27, 0.76, 0.33, 1.0]
CORAL = [0.95, 0.36, 0.31, 1.0]
SKY = [0.2, 0.62, 0.96, 1.0]
VIOLET = [0.55, 0.33, 0.95, 1.0]


def shade(c, f):
    return [round(min(1.0, v * f), 3) for v in c[:3]] + [c[3]]


def hud():
    return {
        "//": "Scene values of the in-play interface (docs/hud.md). Written by tools/content/make_hud.py.",
        "PerfectScoringUI": {
            # Rising praise, one word per streak step from x2 on; past the list a random word is
            # drawn and shown in the last colours.
            "perfectWords": ["perfect_word_1", "perfect_word_2", "perfect_word_3", "perfect_word_4",
                             "perfect_word_5"],
            # x2 is cream over a deep blue shadow: light tints vanish against the sea and the sky.
            "forwardPerfectColors": [CREAM, [0.55, 0.95, 0.45, 1.0], SUNFLOWER,
                                     [1.0, 0.55, 0.15, 1.0], [1.0, 0.35, 0.55, 1.0]],
            "backPerfectColors": [shade(SKY, 0.35), shade(LEAF, 0.4), shade([0.85, 0.5, 0.05, 1.0], 0.55),
                                  shade(CORAL, 0.45), shade(VIOLET, 0.45)],
            # Layer positions (canvas units from the layer's centre): the word pops in a little low,
            # rests in the upper third over the play and leaves upwards.
            # Texts rise to a height well below the word, so a word and the notices of the same
            # return never cover each other.
            "perfectAppearenceSpot": [0.0, 400.0],
            "perfectBaseSpot": [0.0, 500.0],
            "perfectFinishSpot": [0.0, 620.0],
            "scoreFlowFinish": [0.0, 180.0],
            "perfectFontSize": 118.0,
            "scoreFontSize": 84.0,
            "moneyFontSize": 84.0,
        },
        "FloatingPerfect": {"fadeTimer": 0.4, "fadePause": 0.2, "sizeIncrTimer": 0.2, "maxSizeMult": 1.3,
                            "baseSizeMult": 1.0},
        "FloatingScore": {"growUpTimer": 0.4, "fadePause": 0.2, "moveUpTimer": 0.8},
        "FeverUI": {
            "feverAddingColor": [1.0, 0.62, 0.12, 1.0],
            "feverOnColor": [1.0, 0.2, 0.25, 1.0],
            "scaleChangingTimer": 0.25,
            "colorChangingTimer": 0.35,
            # The bar is built at its full size; a zero scale here would shrink it to 0.3.
            "baseScale": [1.0, 1.0, 1.0],
        },
        "Flash": {"flashTimer": 0.3, "startColor": [1.0, 1.0, 1.0, 0.85], "finishColor": [1.0, 1.0, 1.0, 0.0]},
        "LevelProgressUI": {
            # Every layout carries a stripe and a point for each of a level's up to three zones and
            # lays out as many stripes as the level has zones; they differ in look.
            "layouts": {
                "normal": {"stripes": 3, "points": 3, "fill": SUNFLOWER, "current": SUNFLOWER, "next": SKY,
                           "badge": "none"},
                "easy": {"stripes": 3, "points": 3, "fill": LEAF, "current": LEAF, "next": SKY, "badge": "none"},
                "boss": {"stripes": 3, "points": 3, "fill": CORAL, "current": SUNFLOWER, "next": CORAL,
                         "badge": "crown"},
                "oneStage": {"stripes": 3, "points": 3, "fill": SKY, "current": SKY, "next": LEAF, "badge": "star"},
            },
        },
        "OnBoardingBar": {"fill": SUNFLOWER, "hintKey": "onboarding_hint", "hintFallback": "Drag to move and turn"},
        "SettingsUI": {"switchSeconds": 0.18},
    }
