"""Level templates: zones one behind the other along +z, the batter's place in each, stand-in
bridges, side borders and a kill zone, and the environment (sky, ground or water, props, fog)."""

import math
import random

from make_cosmetic import decorations
from parts import node, point

ZONE = 45.0          # world units between the batter's places in two zones
TARGET_DIST = 24.0   # from the batter's place to his zone's targets
# Where a zone's targets wait, in the zone's space: the first TargetsCount of them play.
SLOTS = [(-4.5, 0.0), (4.5, 1.5), (0.0, 5.0), (-9.0, 4.0), (9.0, 4.5), (-4.0, 9.0)]

ENVIRONMENTS = {
    "sea": {"sky": "gradient", "skyTop": "#2F7FD8", "skyHorizon": "#CFEFFF", "skyBottom": "#7FC3EA",
            "ambient": "#7A8AA0", "fog": True, "fogColor": "#CFEFFF", "fogStart": 45, "fogEnd": 150,
            "sunColor": "#FFF6E6", "sunIntensity": 1.0},
    "city": {"sky": "gradient", "skyTop": "#5F8FC8", "skyHorizon": "#F2E2C4", "skyBottom": "#C8B89A",
             "ambient": "#8A8276", "fog": True, "fogColor": "#E8D9BC", "fogStart": 40, "fogEnd": 140,
             "sunColor": "#FFEBCB", "sunIntensity": 1.0},
    "desert": {"sky": "gradient", "skyTop": "#E8783A", "skyHorizon": "#FFD89A", "skyBottom": "#E8B870",
               "ambient": "#9A7A5A", "fog": True, "fogColor": "#FFD8A0", "fogStart": 45, "fogEnd": 150,
               "sunColor": "#FFE2B0", "sunIntensity": 1.05},
    "forest": {"sky": "gradient", "skyTop": "#4F9FD8", "skyHorizon": "#DDF2D0", "skyBottom": "#9CCB8A",
               "ambient": "#6E8A66", "fog": True, "fogColor": "#D2EBC8", "fogStart": 40, "fogEnd": 140,
               "sunColor": "#FFF4DA", "sunIntensity": 1.0},
    "space": {"sky": "gradient", "skyTop": "#05030F", "skyHorizon": "#3A1E6E", "skyBottom": "#1A0F35",
              "ambient": "#5A4E8A", "fog": True, "fogColor": "#2A1650", "fogStart": 90, "fogEnd": 320,
              "sunColor": "#E6DEFF", "sunIntensity": 0.95},
}

GROUND = {"sea": "#1F70C4", "city": "#6E6C6A", "desert": "#E3B26A", "forest": "#5FA84A", "space": "#3E3654"}


def r3(v):
    return [round(x, 3) for x in v]


# The batter may step anywhere between the side borders (x = +-10.5, less his own width), so what he
# stands on spans that whole width: narrower, he would walk out over the water.
DOCK_WIDTH = 21.0
TAP_FLOOR_LAYER = 11
POST_X = DOCK_WIDTH / 2 - 0.2


def dock(name, z, env):
    """What the batter stands on in a zone."""
    if env == "sea":
        return node(name, pos=[0, 0, z], children=[
            node("Deck", "box", [0, -0.2, 0], [DOCK_WIDTH, 0.4, 5.0], "#A8743F"),
            node("Planks", "box", [0, 0.01, 0], [DOCK_WIDTH - 0.2, 0.02, 0.12], "#7A5230"),
            node("PostL", "cylinder", [-POST_X, -1.0, -2.3], [0.4, 2.0, 0.4], "#6B4A2E"),
            node("PostR", "cylinder", [POST_X, -1.0, -2.3], [0.4, 2.0, 0.4], "#6B4A2E"),
            node("PostL2", "cylinder", [-POST_X, -1.0, 2.3], [0.4, 2.0, 0.4], "#6B4A2E"),
            node("PostR2", "cylinder", [POST_X, -1.0, 2.3], [0.4, 2.0, 0.4], "#6B4A2E"),
            node("Foam", "box", [0, -0.05, -2.6], [DOCK_WIDTH + 0.4, 0.06, 0.4], "#F4FBFF"),
        ])
    if env == "space":
        return node(name, pos=[0, 0, z], children=[
            node("Pad", "cylinder", [0, -0.15, 0], [DOCK_WIDTH, 0.3, 7.0], "#8A8FA8"),
            node("Ring", "cylinder", [0, -0.13, 0], [5.2, 0.3, 5.2], "#5CF2FF", emission="#1E6A7A"),
            node("Inner", "cylinder", [0, -0.11, 0], [4.8, 0.3, 4.8], "#8A8FA8"),
        ])
    if env == "city":
        return node(name, pos=[0, 0, z], children=[
            node("Crossing", "box", [0, 0.02, 2.6], [6.0, 0.02, 0.5], "#F2F2F2"),
        ])
    return node(name, pos=[0, 0, z], children=[
        node("Mound", "cylinder", [0, -0.1, 0], [DOCK_WIDTH, 0.2, 6.5], "#C89A5A" if env == "desert" else "#7FC05F"),
    ])


# Bridges: two halves hinged at the middle between two zones. The near half starts raised
# towards the batter (80 degrees), the far half standing straight up (-90, so its unfold by +90 ends
# flat); both come down about the middle. Each half's deck is BRIDGE_HALF long, the coin run of its
# spawner (bridgeLength = the deck) then covers the deck from 40 % behind its centre to its end.
BRIDGE_GAP = 3.0                        # from a zone's place to the bridge's end (the dock's edge)
BRIDGE_HALF = (ZONE - 2 * BRIDGE_GAP) / 2  # 19.5
BRIDGE_WIDTH = 6.0                      # coins lie up to 2 units to either side
# Where each environment's bridge comes from and goes: out of the water or the ground, down from
# the sky in space. A car level's bridge is in place at once (no slide); it still sinks away.
BRIDGE_MOTION = {
    "sea": ([0, -7, 0], [0, -8, 0]),
    "desert": ([0, -6, 0], [0, -7, 0]),
    "forest": ([0, -6, 0], [0, -7, 0]),
    "space": ([0, 16, 0], [0, 20, 0]),
    "city": ([0, -4, 0], [0, -5, 0]),
}
BRIDGE_LOOK = {
    # deck, rails or edges, slats or stripes, posts
    "sea": ("#B07A42", "#6B4A2E", "#8A5A30", "#6B4A2E"),
    "desert": ("#C8955A", "#8A5A33", "#A8743F", "#7A4E2A"),
    "forest": ("#9A6A3A", "#5A3A1E", "#7A5230", "#4E8A3A"),
    "space": ("#9AA3C8", "#5CF2FF", "#6E78A0", "#C0C8E8"),
    "city": ("#4A4A50", "#D8D8D8", "#F2D22E", "#9A9AA0"),
}


def bridge_half(name, sign, env):
    """One half: its deck runs from the middle towards the batter (sign -1) or away (+1)."""
    deck, rail, slat, post = BRIDGE_LOOK[env]
    h = BRIDGE_HALF
    zc = sign * h / 2
    glow = {"emission": "#1E6A7A"} if env == "space" else {}
    kids = [node("Deck", "box", [0, -0.1, zc], [BRIDGE_WIDTH, 0.3, h], deck)]
    for side in (-1, 1):
        kids.append(node(f"Rail{'L' if side < 0 else 'R'}", "box", [side * (BRIDGE_WIDTH / 2 - 0.1), 0.55, zc],
                         [0.14, 0.14, h], rail, **glow))
        for i in range(4):
            z = sign * (1.0 + i * (h - 2.0) / 3)
            kids.append(node(f"Post{'L' if side < 0 else 'R'}{i}", "box", [side * (BRIDGE_WIDTH / 2 - 0.1), 0.25, z],
                             [0.18, 0.7, 0.18], post))
    if env == "city":
        # An overpass: yellow edge lines and a dashed middle line on dark asphalt.
        for side in (-1, 1):
            kids.append(node(f"Edge{'L' if side < 0 else 'R'}", "box", [side * 2.4, 0.06, zc], [0.15, 0.02, h], slat))
        for i in range(int(h / 3)):
            kids.append(node(f"Dash{i}", "box", [0, 0.06, sign * (1.5 + i * 3)], [0.15, 0.02, 1.4], "#F2F2F2"))
    elif env == "space":
        for i in range(int(h / 2.5)):
            kids.append(node(f"Light{i}", "box", [0, 0.06, sign * (1.25 + i * 2.5)], [BRIDGE_WIDTH - 1.0, 0.02, 0.12],
                             rail, emission="#1E6A7A"))
    else:
        for i in range(int(h / 1.5)):
            kids.append(node(f"Slat{i}", "box", [0, 0.06, sign * (0.75 + i * 1.5)], [BRIDGE_WIDTH - 0.3, 0.02, 0.12],
                             slat))
    return node(name, pos=[0, 0, 0], rot=[80 if sign < 0 else -90, 0, 0],
                components=[{"type": "BridgeCoinSpawner", "bridgeLength": h, "bridgeBody": "Deck"}], children=kids)


def bridge(k, env):
    start, remove = BRIDGE_MOTION[env]
    z_mid = k * ZONE + ZONE / 2
    return node(f"Bridge{k}", pos=[0, 0, z_mid], active=False,
                components=[{"type": "Bridge", "startPosModifier": start, "removePosModifier": remove,
                             "bridgePartOne": "PartOne", "bridgePartTwo": "PartTwo", "removingTimer": 1.0}],
                children=[bridge_half("PartOne", -1, env), bridge_half("PartTwo", 1, env)])


def zone(k, targets, rise):
    slots = []
    children = []
    for i, t in enumerate(targets):
        x, dz = SLOTS[i]
        children.append({"name": f"Target{i}", "template": t, "position": [x, 0, dz]})
        slots.append(f"Target{i}")
    return node(f"Zone{k}", pos=[0, 0, k * ZONE + TARGET_DIST], active=(k == 0),
                components=[{"type": "PlayZone", "targets": slots, "riseFromWater": rise,
                                     # the golden chest stands at 5 x this (world units) in the zone
                                     "chestSizeModifier": 1.0}], children=children)


def off_the_bridges(x, z, radius, length):
    """A ground prop's x moved out beside the bridges' decks when it would stand up through one (the
    bridges run between the zones' places, BRIDGE_GAP from each); the random draws stay as they were."""
    reach = BRIDGE_WIDTH / 2 + radius + 0.2
    for k in range(int(round(length / ZONE))):
        if k * ZONE + BRIDGE_GAP - radius < z < (k + 1) * ZONE - BRIDGE_GAP + radius and abs(x) < reach:
            return math.copysign(reach + abs(x) * 0.5, x)
    return x


def props(env, length, rng):
    out = []
    far = length + 60
    if env == "sea":
        for i in range(10):
            side = -1 if i % 2 else 1
            x = side * rng.uniform(13, 26)
            z = rng.uniform(0, far)
            s = rng.uniform(1.0, 2.6)
            out.append(node(f"Rock{i}", "sphere", [x, 0.1, z], [s * 1.6, s, s * 1.3], "#8C8C94"))
        out.append(node("Lighthouse", pos=[-17, 0, 30], children=[
            node("Isle", "sphere", [0, 0, 0], [8, 2.4, 8], "#D9C38A"),
            node("Tower", "cylinder", [0, 4.5, 0], [2.0, 8.0, 2.0], "#FFFFFF"),
            node("StripeA", "cylinder", [0, 3.0, 0], [2.05, 1.0, 2.05], "#D8402E"),
            node("StripeB", "cylinder", [0, 6.0, 0], [2.05, 1.0, 2.05], "#D8402E"),
            node("Lamp", "cylinder", [0, 9.0, 0], [1.4, 1.0, 1.4], "#FFF27A", emission="#FFE040"),
            node("Cap", "cone", [0, 10.1, 0], [1.8, 1.2, 1.8], "#D8402E"),
        ]))
        for i in range(4):
            x = (-1) ** i * rng.uniform(30, 55)
            out.append(node(f"Island{i}", pos=[x, 0, rng.uniform(40, far)], children=[
                node("Sand", "sphere", [0, 0, 0], [18, 3, 14], "#E6D29A"),
                node("Hill", "sphere", [0, 1.5, 0], [12, 7, 10], "#5FA84A"),
                node("Palm", "cylinder", [3, 4, 0], [0.5, 5, 0.5], "#8A5A33"),
                node("Leaves", "sphere", [3, 6.6, 0], [3.5, 1.0, 3.5], "#2E8B57"),
            ]))
        out.append(node("Beach", "box", [0, -0.05, -16], [120, 0.3, 24], "#E8D49A"))
        out.append(node("Shore", "box", [0, -0.03, -4.1], [120, 0.3, 0.8], "#F4FBFF"))
    elif env == "city":
        out.append(node("Avenue", "box", [0, 0.0, far / 2 - 20], [10, 0.04, far + 40], "#3C3C40"))
        for i in range(int((far + 20) / 6)):
            z = -18 + i * 6
            out.append(node(f"Dash{i}", "box", [0, 0.03, z], [0.25, 0.02, 2.6], "#F2D22E"))
        for k in range(int(length / ZONE) + 1):
            zc = k * ZONE + TARGET_DIST
            out.append(node(f"CrossRoad{k}", "box", [0, 0.01, zc + 1.5], [160, 0.04, 8.5], "#3C3C40"))
            for i in range(12):
                out.append(node(f"CrossDash{k}_{i}", "box", [-33 + i * 6, 0.03, zc + 1.5], [2.6, 0.02, 0.25],
                                "#F2D22E"))
        for side in (-1, 1):
            out.append(node(f"Sidewalk{side}", "box", [side * 7.5, 0.08, far / 2 - 20], [5, 0.2, far + 40], "#B8B0A4"))
        palette = ["#C9B8A0", "#A89A8A", "#D8C8B0", "#9A8E80", "#E0B88A", "#B8A8C0"]
        i = 0
        for side in (-1, 1):
            z = -20
            while z < far:
                w = rng.uniform(6, 10)
                h = rng.uniform(6, 18)
                x = side * rng.uniform(13, 16) + side * w / 2
                c = rng.choice(palette)
                kids = [node("Block", "box", [0, h / 2, 0], [w, h, 7], c)]
                for f in range(int(h / 3)):
                    kids.append(node(f"Windows{f}", "box", [0, 1.8 + f * 3, -3.52], [w * 0.8, 0.9, 0.05], "#6FA8D8"))
                kids.append(node("Roof", "box", [0, h + 0.2, 0], [w + 0.3, 0.4, 7.3], "#7A706A"))
                out.append(node(f"Building{i}", pos=[x, 0, z], children=kids))
                i += 1
                z += 9
            for j in range(int(far / 15)):
                out.append(node(f"Lamp{side}_{j}", pos=[side * 9.2, 0, j * 15 - 10], children=[
                    node("Pole", "cylinder", [0, 2.2, 0], [0.18, 4.4, 0.18], "#3A3A40"),
                    node("Bulb", "sphere", [-side * 0.5, 4.4, 0], [0.5, 0.3, 0.5], "#FFF4B0", emission="#FFE27A")]))
    elif env == "desert":
        for i in range(10):
            side = -1 if i % 2 else 1
            out.append(node(f"Rock{i}", "sphere", [side * rng.uniform(8.5, 12), 0, rng.uniform(-4, far)],
                            [rng.uniform(1.2, 2.4), rng.uniform(0.6, 1.2), rng.uniform(1.0, 2.0)], "#B8703E"))
        for i in range(30):
            out.append(node(f"Ripple{i}", "box", [rng.uniform(-8, 8), 0.0, rng.uniform(2, far)],
                            [rng.uniform(1.5, 3.5), 0.02, 0.18], "#D9A45C"))
        for i in range(14):
            side = -1 if i % 2 else 1
            x = side * rng.uniform(12, 40)
            z = rng.uniform(-10, far)
            s = rng.uniform(4, 10)
            out.append(node(f"Dune{i}", "sphere", [x, -0.5, z], [s * 2.2, s * 0.6, s * 1.4], "#E8BE78"))
        for i in range(12):
            side = -1 if i % 2 else 1
            x = side * rng.uniform(11, 22)
            z = rng.uniform(-5, far)
            h = rng.uniform(2, 3.6)
            out.append(node(f"Cactus{i}", pos=[x, 0, z], children=[
                node("Trunk", "capsule", [0, h / 2, 0], [0.7, h / 2, 0.7], "#4E9A3E"),
                node("ArmL", "capsule", [-0.6, h * 0.6, 0], [0.4, 0.5, 0.4], "#4E9A3E"),
                node("ArmR", "capsule", [0.6, h * 0.7, 0], [0.4, 0.45, 0.4], "#4E9A3E")]))
        out.append(node("Pyramid", "cone", [26, 0, 70], [30, 18, 30], "#D9A65A"))
        out.append(node("Pyramid2", "cone", [-34, 0, 110], [22, 13, 22], "#D09A50"))
        for i in range(5):
            out.append(node(f"Mesa{i}", "box", [(-1) ** i * rng.uniform(40, 70), 4, rng.uniform(30, far)],
                            [rng.uniform(10, 20), 8, 10], "#C0683A"))
    elif env == "forest":
        for i in range(40):
            side = -1 if i % 2 else 1
            x = side * rng.uniform(10.5, 30)
            z = rng.uniform(-12, far)
            h = rng.uniform(3.5, 7)
            out.append(node(f"Tree{i}", pos=[x, 0, z], children=[
                node("Trunk", "cylinder", [0, h * 0.2, 0], [0.6, h * 0.4, 0.6], "#7A4E2A"),
                node("Crown", "cone", [0, h * 0.55, 0], [h * 0.6, h * 0.6, h * 0.6], rng.choice(["#2E7D3A", "#3C8E3E", "#24693A"])),
                node("Top", "cone", [0, h * 0.85, 0], [h * 0.42, h * 0.4, h * 0.42], "#3FA04A")]))
        for i in range(6):
            out.append(node(f"Hill{i}", "sphere", [(-1) ** i * rng.uniform(35, 60), -2, rng.uniform(20, far)],
                            [40, 16, 30], "#6DB24E"))
        out.append(node("Path", "box", [0, 0.01, far / 2 - 20], [4, 0.02, far + 40], "#B98E5A"))
    elif env == "space":
        for i in range(12):
            side = -1 if i % 2 else 1
            h = rng.uniform(0.8, 2.0)
            out.append(node(f"Crystal{i}", "cone", [side * rng.uniform(8.5, 13), h / 2, rng.uniform(-4, far)],
                            [0.7, h, 0.7], rng.choice(["#7BFF8A", "#5CF2FF", "#FF7AE0"]), emission="#2A4A5A"))
        for i in range(25):
            s_ = rng.uniform(0.3, 1.0)
            x, z = rng.uniform(-9, 9), rng.uniform(2, far)
            out.append(node(f"Pebble{i}", "sphere", [off_the_bridges(x, z, s_ / 2, length), 0, z], [s_, s_ * 0.5, s_],
                            "#5A5072"))
        for i in range(14):
            side = -1 if i % 2 else 1
            x = side * rng.uniform(11, 35)
            z = rng.uniform(-5, far)
            s = rng.uniform(2, 6)
            out.append(node(f"Crater{i}", pos=[x, 0, z], children=[
                node("Rim", "cylinder", [0, 0.1, 0], [s, 0.5, s], "#5A5072"),
                node("Pit", "cylinder", [0, 0.15, 0], [s * 0.75, 0.5, s * 0.75], "#2A2440")]))
        for i in range(70):
            a = rng.uniform(0, math.pi)
            d = rng.uniform(110, 160)
            x = math.cos(a) * d
            y = rng.uniform(8, 60)
            z = math.sin(a) * d * 0.6 + 60
            s = rng.uniform(0.5, 1.3)
            out.append(node(f"Star{i}", "sphere", [x, y, z], [s, s, s], "#FFFFFF", emission="#FFFFFF"))
        out.append(node("Planet", pos=[-34, 30, 150], children=[
            node("Globe", "sphere", [0, 0, 0], [34, 34, 34], "#E07A5A", emission="#3A1410"),
            node("Ring", "cylinder", [0, 0, 0], [56, 0.4, 56], "#E8C89A", rot=[0, 0, 18], emission="#3A2A18")]))
        out.append(node("Moon", "sphere", [40, 24, 135], [9, 9, 9], "#C8C8E0", emission="#2A2A40"))
    return out


def level(name, env, zones, sprite, boss_castles=None, boss_dragons=None, dragon=False, onboarding=False,
          seed=1, final_zone=None):
    rng = random.Random(seed)
    n = len(zones)
    length = (n - 1) * ZONE
    children = [node("Ground", "plane", [0, -0.02, length / 2 + 150], [700, 1, length + 700], GROUND[env])]
    # A tap on the ground or the water of the start screen starts the attempt, and that tap is a ray
    # into the physics scene: the floor under the ground gives it something to hit. Its layer
    # collides with nothing (content.json), so balls, pieces and the fallen batter pass through.
    children.append(node("TapFloor", pos=[0, -0.3, length / 2 + 150], layer=TAP_FLOOR_LAYER,
                         colliders=[{"type": "box", "size": [1400, 0.2, length + 1400]}]))
    if env == "sea":
        children.append(node("Shallows", "plane", [0, -0.01, length / 2 + 10], [16, 1, length + 40], "#2C86D8"))
        for i in range(60):
            x = rng.uniform(-30, 30)
            z = rng.uniform(-2, length + 110)
            w = rng.uniform(1.2, 3.5)
            children.append(node(f"Wave{i}", "box", [x, 0.0, z], [w, 0.02, 0.14], "#E8F6FF"))
    children += props(env, length, rng)
    children += decorations(env, length)
    player = []
    for k in range(n):
        children.append(dock(f"Dock{k}", k * ZONE, env))
        children.append(point(f"PlayerPos{k}", [0, 0, k * ZONE]))
        player.append(f"PlayerPos{k}")
    for k, targets in enumerate(zones):
        children.append(zone(k, targets, k > 0))
    bridges = []
    for k in range(n - 1):
        children.append(bridge(k, env))
        bridges.append(f"Bridge{k}")
    # The play field's sides and the kill zones behind the batter and below the field.
    children.append(node("BorderLeft", pos=[-10.5, 2, length / 2 + 10], colliders=[{"type": "box", "size": [1, 8, length + 80]}],
                         components=[{"type": "Border", "isItRightBorder": False}]))
    children.append(node("BorderRight", pos=[10.5, 2, length / 2 + 10], colliders=[{"type": "box", "size": [1, 8, length + 80]}],
                         components=[{"type": "Border", "isItRightBorder": True}]))
    children.append(node("KillZoneBack", pos=[0, 0, -14], colliders=[{"type": "box", "size": [80, 40, 2], "trigger": True}],
                         components=[{"type": "Shrederer"}]))
    children.append(node("KillZoneBelow", pos=[0, -8, length / 2], colliders=[{"type": "box", "size": [200, 2, length + 200],
                                                                               "trigger": True}],
                         components=[{"type": "Shrederer"}]))
    comp = {"type": "Level", "zoneSprite": sprite, "playZones": [f"Zone{k}" for k in range(n)], "playerPos": player,
            "bridges": bridges, "finalZone": final_zone or n,
            "bossSpawnPoint": [0, 0, length + TARGET_DIST + 8]}
    if boss_castles:
        comp["bossCastles"] = boss_castles
    if boss_dragons:
        comp["bossDragons"] = boss_dragons
    if dragon:
        comp["isDragonLevel"] = True
    if onboarding:
        children.append(point("BallSpawnPoint", [0, 1.5, TARGET_DIST - 2]))
        comp["onboardingBallSpawnPoint"] = "BallSpawnPoint"
    return {"name": name, "environment": ENVIRONMENTS[env], "components": [comp], "children": children}


CASTLES = ["targets/castle_stone", "targets/castle_dark"]
DRAGONS = ["targets/dragon_green", "targets/dragon_red"]
SHIPS = ["targets/ship_sloop", "targets/ship_brig", "targets/ship_galleon", "targets/ship_junk"]
CARS = ["targets/cars_sedan", "targets/cars_truck", "targets/cars_convoy"]
FLYING = ["targets/balloon_stripes", "targets/airship_red", "targets/balloon_sky", "targets/airship_grey",
          "targets/balloon_violet"]
SPACE = ["targets/spaceship_saucer", "targets/spaceship_fighter", "targets/spaceship_violet"]


def pick(pool, count, start):
    return [pool[(start + i) % len(pool)] for i in range(count)]


def all_levels():
    lv = {}

    def add(key, *args, **kw):
        lv["levels/" + key] = level(key, *args, **kw)

    add("sea_1", "sea", [pick(SHIPS, 4, 0), pick(SHIPS, 4, 1), pick(SHIPS, 5, 2)], "sea_1",
        boss_castles=CASTLES, seed=11)
    add("sea_2", "sea", [pick(SHIPS, 4, 1), pick(SHIPS, 5, 3)], "sea_2", boss_castles=CASTLES, seed=12)
    add("sea_3", "sea", [pick(SHIPS, 5, 2), pick(SHIPS, 4, 0), pick(SHIPS, 6, 1)], "sea_3",
        boss_castles=CASTLES[::-1], seed=13)
    add("easy_1", "sea", [pick(SHIPS, 3, 0), pick(SHIPS, 3, 1)], "easy_1", boss_castles=CASTLES, seed=21)
    add("easy_2", "sea", [pick(SHIPS, 3, 2), pick(SHIPS, 3, 3)], "easy_2", boss_castles=CASTLES, seed=22)
    add("easy_3", "sea", [pick(SHIPS, 2, 1), pick(SHIPS, 3, 0)], "easy_3", boss_castles=CASTLES, seed=23)
    add("city_1", "city", [pick(CARS, 3, 0), pick(CARS, 4, 1), pick(CARS, 4, 2)], "city_1",
        boss_castles=CASTLES, seed=31)
    add("city_2", "city", [pick(CARS, 4, 2), pick(CARS, 4, 0)], "city_2", boss_castles=CASTLES, seed=32)
    add("desert_1", "desert", [pick(FLYING, 4, 0), pick(FLYING, 4, 2), pick(FLYING, 5, 1)], "desert_1",
        boss_castles=CASTLES, seed=41)
    add("forest_1", "forest", [pick(FLYING, 4, 1), pick(FLYING, 5, 3)], "forest_1", boss_castles=CASTLES, seed=51)
    add("space_1", "space", [pick(SPACE, 4, 0), pick(SPACE, 4, 1), pick(SPACE, 5, 2)], "space_1",
        boss_castles=CASTLES[::-1], seed=61)
    add("space_2", "space", [pick(SPACE, 4, 2), pick(SPACE, 5, 0)], "space_2", boss_castles=CASTLES, seed=62)
    add("dragon_1", "forest", [pick(FLYING, 3, 0), pick(FLYING, 4, 2)], "dragon_1", boss_castles=CASTLES,
        boss_dragons=DRAGONS, dragon=True, seed=71)
    add("dragon_2", "desert", [pick(FLYING, 3, 1), pick(FLYING, 4, 3), pick(FLYING, 4, 0)], "dragon_2",
        boss_castles=CASTLES, boss_dragons=DRAGONS[::-1], dragon=True, seed=72)
    add("onboarding", "sea", [["targets/ship_brig"]], "onboarding", onboarding=True, seed=81)
    return lv
