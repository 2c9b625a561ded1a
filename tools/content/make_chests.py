"""The golden chests that close boss levels (and every level of the "Chest" cohort) and the golden
coin they throw out.

A chest is built about one unit across: the game scales it by 5 x the play zone's chestSizeModifier
where it stands at the level's boss point. Its timings end the whole show (arrive, open, burst,
pay, close, rise) in about 6 s; the rule's 20 s rise would keep the player waiting 25 s.
"""

from parts import node

# Seconds of game time: 1 (arrival) + 1 (open) + burst + await + 1 (closed) + rise = 6.
SHOW = {"burstTime": 0.8, "awaitTime": 0.7, "spawnArriveTimer": 1.5, "spawnHeight": 14,
        "spawnOffsetY": 0.0}
# The coins fly out of the lid: an impulse of about 70 on a coin of mass 5 lifts it about 10 units.
THROW = {"coinsPushForce": 70, "coinsPushDeviation": 10, "coinsPushAngle": 40, "coinsMass": 5,
         "coinsScale": 1.5, "coinsTorque": 60, "coinsInBurst": 20}


def chest(name, wood, band, gem):
    parts = [
        node("Base", "box", [0, 0.3, 0], [1.2, 0.6, 0.8], wood),
        node("BandLeft", "box", [-0.42, 0.3, 0], [0.1, 0.62, 0.82], band, emission="#5A3D00"),
        node("BandRight", "box", [0.42, 0.3, 0], [0.1, 0.62, 0.82], band, emission="#5A3D00"),
        node("Rim", "box", [0, 0.6, 0], [1.24, 0.06, 0.84], band, emission="#5A3D00"),
        node("Lid", pos=[0, 0.6, 0.4], children=[
            node("LidTop", "cylinder", [0, 0.0, -0.4], [0.8, 1.2, 0.8], wood, rot=[0, 0, 90]),
            node("LidBandLeft", "cylinder", [-0.42, 0.0, -0.4], [0.84, 0.1, 0.84], band, rot=[0, 0, 90],
                 emission="#5A3D00"),
            node("LidBandRight", "cylinder", [0.42, 0.0, -0.4], [0.84, 0.1, 0.84], band, rot=[0, 0, 90],
                 emission="#5A3D00"),
        ]),
        node("Lock", "box", [0, 0.55, -0.42], [0.2, 0.26, 0.06], band, emission="#5A3D00"),
        node("Gem", "sphere", [0, 0.58, -0.46], [0.1, 0.1, 0.06], gem, emission=gem),
        node("Glow", pos=[0, 0.8, 0], particles={
            "rateOverTime": 14, "startLifetime": [0.6, 1.0], "startSpeed": [0.3, 0.9], "startSize": [0.08, 0.18],
            "startColor": "#FFE27A", "gravityModifier": -0.1, "shape": "sphere", "shapeRadius": 0.5,
            "maxParticles": 40, "colorOverLifetime": [{"time": 0, "color": "#FFF6C8"}, {"time": 1, "color": "#FFC40000"}]}),
    ]
    comp = {"type": "GoldenChestAnimator", "goldenCoinTemplate": "coins/golden_coin", "minMoney": 10, "maxMoney": 20,
            "levelAmplifier": 5}
    comp.update(SHOW)
    comp.update(THROW)
    # The lid swings open as the coins burst out and shuts as the show ends.
    lid = {"type": "ChestInteractivityScript", "UseAnimations": True, "UseSoundEffects": True, "lid": "Lid"}
    return {"name": name, "components": [comp, lid], "children": parts}


def all_chests():
    c = {}
    c["chests/chest_gold"] = chest("chest_gold", "#8A5522", "#FFC400", "#E0303A")
    c["chests/chest_royal"] = chest("chest_royal", "#5B2C83", "#FFD23F", "#3AC0FF")
    # A thrown coin: a flat gold disc with a body of its own that falls and lies where it lands. It
    # carries no coin tag: the batter never picks it up.
    c["coins/golden_coin"] = {
        "name": "golden_coin",
        "body": {"mass": 5, "gravity": True},
        "colliders": [{"type": "box", "size": [1.2, 0.16, 1.2]}],
        "children": [node("Face", "cylinder", [0, 0, 0], [1.2, 0.16, 1.2], "#FFC400", emission="#9A6A00"),
                     node("Slot", "box", [0, 0.085, 0], [0.2, 0.01, 0.6], "#C88A00")]}
    return c
