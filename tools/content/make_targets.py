"""Target templates: ships, airships, balloons, spaceships, car complexes, castles, dragons and the
bonus-level ship. Seen from the batter: x across, y up, z away (the cannons face -z)."""

from parts import node, point, piece, fire, smoke, target_root, cylinder_x

WOOD = "#8A5A33"
DARK_WOOD = "#5E3B20"
CLOTH = "#F6F1E2"
IRON = "#2E2F36"


def fires_at(y, size=1.0):
    return [fire("Fire1", [0.8, y, -0.3], size), fire("Fire2", [-1.0, y + 0.3, -0.3], size),
            fire("Fire3", [0.0, y + 1.0, -0.2], size * 1.3)]


def ship(name, hull, stripe, sail_accent, masts=2, length=5.6, flag="#E8402A"):
    h = length
    parts = [
        piece("Hull", "box", [0, 0.35, 0], [h, 1.2, 1.9], hull, children=[]),
        piece("Keel", "box", [0, -0.25, 0], [h * 0.8, 0.5, 1.4], "#3A2A1E"),
        piece("Stripe", "box", [0, 0.75, -0.97], [h * 0.98, 0.22, 0.05], stripe, collider=False),
        piece("Bow", "box", [h / 2 + 0.35, 0.55, 0], [1.1, 0.9, 1.3], hull, rot=[0, 0, 18]),
        piece("Stern", "box", [-h / 2 + 0.5, 1.25, 0], [1.2, 1.0, 1.8], hull),
        piece("Deck", "box", [0, 0.98, 0], [h * 1.02, 0.12, 1.95], WOOD, collider=False),
        piece("Cabin", "box", [-h / 2 + 0.5, 1.95, 0], [1.0, 0.6, 1.4], "#F2D9A6"),
    ]
    xs = [0.6] if masts == 1 else ([-0.9, 1.3] if masts == 2 else [-1.6, 0.3, 2.0])
    for i, x in enumerate(xs):
        tall = 3.6 if i == len(xs) // 2 else 3.0
        parts.append(piece(f"Mast{i + 1}", "cylinder", [x, 1.0 + tall / 2, 0], [0.16, tall, 0.16], DARK_WOOD,
                           collider=False))
        parts.append(piece(f"Sail{i + 1}", "box", [x, 1.0 + tall * 0.55, -0.18], [1.55, tall * 0.5, 0.08], CLOTH,
                           children=[node("Band", "box", [0, 0.25, -0.6], [1.02, 0.18, 0.5], sail_accent)]))
        parts.append(piece(f"TopSail{i + 1}", "box", [x, 1.0 + tall * 0.9, -0.16], [1.05, tall * 0.22, 0.07], CLOTH,
                           collider=False))
    parts.append(piece("Flag", "box", [xs[len(xs) // 2] + 0.35, 1.0 + 3.75, 0], [0.7, 0.36, 0.04], flag,
                       collider=False))
    cannons = []
    for i, x in enumerate([-h / 4, h / 4]):
        parts.append(piece(f"Cannon{i + 1}", "cylinder", [x, 0.55, -1.15], [0.32, 0.7, 0.32], IRON, rot=[90, 0, 0]))
        cannons.append(f"Cannon{i + 1}")
    parts += [point("Shot1", [0, 1.5, -0.5]), point("Shot2", [xs[0], 2.6, -0.3]), point("Shot3", [h / 3, 0.6, -0.9])]
    parts += fires_at(1.2)
    parts.append(node("Wake", pos=[h / 2 + 0.6, 0.0, 0], particles={
        "rateOverTime": 10, "startLifetime": [0.6, 1.0], "startSpeed": [0.3, 0.8], "startSize": [0.3, 0.6],
        "startColor": "#FFFFFF", "shape": "sphere", "shapeRadius": 0.4, "maxParticles": 30,
        "colorOverLifetime": [{"time": 0, "color": "#FFFFFFDD"}, {"time": 1, "color": "#FFFFFF00"}]}))
    return target_root({}, parts, cannons, ["Shot1", "Shot2", "Shot3"], ["Fire1", "Fire2", "Fire3"],
                       [0.25, 0, 0], name=name, live=["Wake"])


def airship(name, body, fins, stripe):
    parts = [
        piece("Envelope", "sphere", [0, 1.9, 0], [6.4, 2.0, 2.0], body),
        piece("Stripe", "sphere", [0, 1.9, 0], [5.4, 2.06, 2.06], stripe, collider=False),
        piece("NoseCap", "sphere", [3.05, 1.9, 0], [0.5, 0.8, 0.8], stripe, collider=False),
        piece("FinTop", "box", [-2.55, 2.55, 0], [1.3, 0.9, 0.12], fins, rot=[0, 0, -25]),
        piece("FinBottom", "box", [-2.55, 1.25, 0], [1.3, 0.9, 0.12], fins, rot=[0, 0, 25]),
        piece("FinSide", "box", [-2.55, 1.9, 0], [1.3, 0.12, 2.4], fins),
        piece("Gondola", "box", [0.2, 0.5, 0], [2.2, 0.6, 0.9], "#6B4A2E",
              children=[node("Windows", "box", [0, 0.1, -0.52], [0.8, 0.35, 0.05], "#9FE3FF")]),
        piece("StrutL", "cylinder", [-0.6, 1.0, 0], [0.08, 0.7, 0.08], IRON, collider=False),
        piece("StrutR", "cylinder", [1.0, 1.0, 0], [0.08, 0.7, 0.08], IRON, collider=False),
        piece("Propeller", "box", [-1.05, 0.5, 0], [0.08, 0.7, 0.12], "#DDDDDD", collider=False),
        piece("Cannon1", "cylinder", [0.6, 0.3, -0.6], [0.28, 0.6, 0.28], IRON, rot=[90, 0, 0]),
        piece("Cannon2", "cylinder", [-0.3, 0.3, -0.6], [0.28, 0.6, 0.28], IRON, rot=[90, 0, 0]),
        point("Shot1", [0, 1.9, -0.9]), point("Shot2", [0.2, 0.5, -0.4]), point("Shot3", [2.0, 2.0, -0.8]),
    ] + fires_at(1.9)
    return target_root({}, parts, ["Cannon1", "Cannon2"], ["Shot1", "Shot2", "Shot3"], ["Fire1", "Fire2", "Fire3"],
                       [0.2, 0, 0], name=name)


def balloon(name, paints, basket="#9C6B3C"):
    parts = [
        piece("Envelope", "sphere", [0, 2.5, 0], [3.0, 3.4, 3.0], paints[0], children=[
            node("Band", "sphere", [0, 0, 0], [1.03, 0.32, 1.03], "#FFFFFF"),
            node("Crown", "sphere", [0, 0.42, 0], [0.55, 0.25, 0.55], paints[1]),
        ]),
        piece("Skirt", "cone", [0, 0.75, 0], [1.2, 0.9, 1.2], paints[1], rot=[180, 0, 0], collider=False),
        piece("Basket", "box", [0, -0.35, 0], [1.0, 0.75, 1.0], basket,
              children=[node("Rim", "box", [0, 0.5, 0], [1.08, 0.14, 1.08], "#5E3B20")]),
        piece("RopeL", "cylinder", [-0.42, 0.25, 0], [0.05, 0.9, 0.05], "#3B2A1C", collider=False),
        piece("RopeR", "cylinder", [0.42, 0.25, 0], [0.05, 0.9, 0.05], "#3B2A1C", collider=False),
        piece("Cannon1", "cylinder", [0.0, -0.35, -0.6], [0.26, 0.5, 0.26], IRON, rot=[90, 0, 0]),
        node("Burner", "cone", [0, 0.45, 0], [0.25, 0.4, 0.25], "#FFB12E", emission="#FF8A1A"),
        point("Shot1", [0, 2.5, -1.2]), point("Shot2", [0, -0.3, -0.5]), point("Burst", [0, 2.5, 0]),
    ] + fires_at(1.6, 0.8)
    return target_root({"isBalloon": True}, parts, ["Cannon1"], ["Shot1", "Shot2"], ["Fire1", "Fire2", "Fire3"],
                       [0.18, 0, 0], extra={"balloonSphere": "Envelope", "balloonPartsToPaint": ["Envelope", "Skirt"],
                                            "balloonPaints": paints, "deathParticleSpawnPos": ["Burst"]},
                       name=name)


def spaceship(name, hull, glow, saucer=True):
    if saucer:
        parts = [
            piece("Saucer", "sphere", [0, 2.4, 0], [5.2, 0.9, 5.2], hull),
            piece("Rim", "cylinder", [0, 2.4, 0], [5.5, 0.2, 5.5], "#9AA3B5", collider=False),
            piece("Dome", "sphere", [0, 2.95, 0], [2.0, 1.4, 2.0], "#8FE8FFCC", collider=False),
            piece("Pilot", "sphere", [0, 2.9, 0], [0.6, 0.6, 0.6], "#6BE36B", collider=False),
            node("GlowRing", "cylinder", [0, 2.05, 0], [3.2, 0.12, 3.2], glow, emission=glow),
            node("Beam", pos=[0, 1.8, 0], light={"color": glow, "intensity": 2.5, "range": 7}),
            piece("Cannon1", "cylinder", [1.4, 2.2, -1.6], [0.3, 0.6, 0.3], IRON, rot=[90, 0, 0]),
            piece("Cannon2", "cylinder", [-1.4, 2.2, -1.6], [0.3, 0.6, 0.3], IRON, rot=[90, 0, 0]),
        ]
        for i, a in enumerate([-1.9, 0, 1.9]):
            parts.append(node(f"Light{i + 1}", "sphere", [a, 2.25, -2.35 + abs(a) * 0.35], [0.3, 0.3, 0.3], "#FFF27A",
                              emission="#FFE040"))
    else:
        parts = [
            piece("Fuselage", "capsule", [0, 2.4, 0], [1.1, 2.0, 1.1], hull, rot=[0, 0, 90]),
            piece("Cockpit", "sphere", [1.2, 2.75, 0], [1.1, 0.6, 0.8], "#8FE8FFCC", collider=False),
            piece("WingL", "box", [-0.3, 2.3, -1.4], [1.6, 0.12, 2.2], hull, rot=[0, -20, 0]),
            piece("WingR", "box", [-0.3, 2.3, 1.4], [1.6, 0.12, 2.2], hull, rot=[0, 20, 0]),
            piece("FinTop", "box", [-1.6, 3.1, 0], [0.9, 1.1, 0.12], glow, rot=[0, 0, -25]),
            node("Engine", "cylinder", [-2.3, 2.4, 0], [0.8, 0.3, 0.8], glow, rot=[0, 0, 90], emission=glow),
            node("Exhaust", pos=[-2.6, 2.4, 0], light={"color": glow, "intensity": 2.0, "range": 6}),
            piece("Cannon1", "cylinder", [0.6, 2.2, -2.2], [0.28, 0.6, 0.28], IRON, rot=[90, 0, 0]),
            piece("Cannon2", "cylinder", [0.6, 2.2, 2.2], [0.28, 0.6, 0.28], IRON, rot=[90, 0, 0]),
        ]
    parts += [point("Shot1", [0, 2.5, -1.4]), point("Shot2", [1.0, 2.8, -0.8])] + fires_at(2.5, 0.9)
    for p in parts:  # spaceships float a little lower than they were drawn
        p["position"][1] = round(p["position"][1] - 1.2, 3)
    return target_root({}, parts, ["Cannon1", "Cannon2"], ["Shot1", "Shot2"], ["Fire1", "Fire2", "Fire3"],
                       [0.3, 0, 0], name=name)


def wheel(name, pos, d=0.9):
    return piece(name, "cylinder", pos, [d, 0.35, d], "#1E1E22", rot=[90, 0, 0],
                 children=[node("Hub", "cylinder", [0, -0.55, 0], [0.45, 0.15, 0.45], "#C8C8C8")])


def car(name, paints, truck=False):
    if truck:
        parts = [
            piece("Cab", "box", [2.0, 1.35, 0], [1.6, 1.5, 1.8], paints[0]),
            piece("Windshield", "box", [2.55, 1.7, 0], [0.55, 0.6, 1.6], "#9FD8F0", collider=False),
            piece("Trailer", "box", [-0.8, 1.55, 0], [3.8, 2.0, 1.9], "#E9E4D8",
                  children=[node("Logo", "box", [0, 0, -0.51], [0.5, 0.5, 0.04], paints[1])]),
            piece("Chassis", "box", [0.4, 0.55, 0], [5.4, 0.3, 1.5], "#333338", collider=False),
        ]
        wheels = [[-2.2, 0.45, -0.85], [-1.2, 0.45, -0.85], [2.0, 0.45, -0.85],
                  [-2.2, 0.45, 0.85], [-1.2, 0.45, 0.85], [2.0, 0.45, 0.85]]
        paint_parts = ["Cab"]
    else:
        parts = [
            piece("Body", "box", [0, 0.85, 0], [3.8, 0.8, 1.8], paints[0]),
            piece("Cabin", "box", [-0.2, 1.55, 0], [2.0, 0.7, 1.6], paints[0],
                  children=[node("Glass", "box", [0, 0.02, -0.51], [0.88, 0.7, 0.04], "#9FD8F0"),
                            node("GlassBack", "box", [0, 0.02, 0.51], [0.88, 0.7, 0.04], "#9FD8F0")]),
            piece("Bumper", "box", [1.95, 0.6, 0], [0.2, 0.3, 1.8], "#C8C8C8", collider=False),
            node("HeadlightL", "box", [1.92, 0.95, -0.6], [0.1, 0.2, 0.35], "#FFF6B0", emission="#FFF0A0"),
            node("HeadlightR", "box", [1.92, 0.95, 0.6], [0.1, 0.2, 0.35], "#FFF6B0", emission="#FFF0A0"),
        ]
        wheels = [[-1.2, 0.45, -0.9], [1.2, 0.45, -0.9], [-1.2, 0.45, 0.9], [1.2, 0.45, 0.9]]
        paint_parts = ["Body", "Cabin"]
    for i, w in enumerate(wheels):
        parts.append(wheel(f"Wheel{i + 1}", w))
    top = 2.45 if truck else 2.0
    parts += [piece("Turret", "box", [0.2, top, 0], [0.8, 0.4, 0.8], "#4A4F3A"),
              piece("Cannon1", "cylinder", [0.2, top + 0.05, -0.6], [0.26, 0.7, 0.26], IRON, rot=[90, 0, 0]),
              point("Shot1", [0, 1.2, -0.9]), point("Shot2", [0.2, top, -0.4]), point("Burst", [0, 1.2, 0])]
    parts += fires_at(1.5, 0.8)
    return target_root({"isCar": True}, parts, ["Cannon1"], ["Shot1", "Shot2"], ["Fire1", "Fire2", "Fire3"],
                       [0.3, 0, 0], extra={"carPartsToPaint": paint_parts, "carPaints": paints}, name=name)


def car_complex(name, paints):
    """Two cars in convoy as one target: a car and a truck side by side along the road."""
    a = car("CarA", paints)
    b = car("TruckB", [paints[1], paints[0]], truck=True)
    children = []
    for sub, dx in ((a, -2.6), (b, 3.2)):
        group = node(sub["name"], pos=[dx, 0, 0], children=sub["children"])
        children.append(group)
    t = target_root({"isCar": True}, children, ["CarA/Cannon1", "TruckB/Cannon1"],
                    ["CarA/Shot1", "TruckB/Shot1", "TruckB/Shot2"],
                    ["CarA/Fire1", "TruckB/Fire2", "TruckB/Fire3"], [0.3, 0, 0],
                    extra={"carPartsToPaint": ["CarA/Body", "CarA/Cabin", "TruckB/Cab"], "carPaints": paints},
                    name=name)
    return t


def castle(name, stone, roof, walls_material):
    parts = []
    w, h = 11.0, 3.6
    parts.append(piece("Wall", "box", [0, h / 2, 0], [w, h, 1.4], stone))
    parts.append(piece("Gate", "box", [0, 1.1, -0.72], [1.8, 2.2, 0.1], "#4A3320", collider=False,
                       children=[node("Arch", "cylinder", [0, 0.5, 0], [1.0, 1.0, 0.5], "#4A3320", rot=[90, 0, 0])]))
    for i in range(9):
        x = -w / 2 + 0.6 + i * (w - 1.2) / 8
        parts.append(piece(f"Merlon{i + 1}", "box", [x, h + 0.3, -0.45], [0.6, 0.6, 0.5], stone, collider=False))
    towers = [-w / 2, w / 2, 0]
    for i, x in enumerate(towers):
        th = 6.2 if i < 2 else 7.4
        z = 0.0 if i < 2 else 1.6
        parts.append(piece(f"Tower{i + 1}", "cylinder", [x, th / 2, z], [2.2, th, 2.2], stone, children=[
            node("Window", "box", [0, 0.22, -0.5], [0.2, 0.08, 0.05], "#2A2030")]))
        parts.append(piece(f"Roof{i + 1}", "cone", [x, th + 1.0, z], [2.7, 2.0, 2.7], roof))
        for k in range(4):
            import math
            a = k * math.pi / 2 + math.pi / 4
            parts.append(piece(f"Battlement{i + 1}_{k + 1}", "box",
                               [x + 1.05 * math.cos(a), th + 0.15, z + 1.05 * math.sin(a)], [0.45, 0.5, 0.45], stone,
                               collider=False))
        parts.append(piece(f"Pennant{i + 1}", "box", [x + 0.35, th + 2.3, z], [0.7, 0.35, 0.04], "#E8402A",
                           collider=False))
    cannons = []
    for i, x in enumerate([-3.0, 3.0, -w / 2, w / 2]):
        y = h - 0.3 if i < 2 else 4.5
        parts.append(piece(f"Cannon{i + 1}", "cylinder", [x, y, -1.0], [0.4, 0.8, 0.4], IRON, rot=[90, 0, 0]))
        cannons.append(f"Cannon{i + 1}")
    shots = []
    for i, (x, y) in enumerate([(-3, 2), (3, 2), (0, 3), (-w / 2, 4), (w / 2, 4), (0, 5.5)]):
        parts.append(point(f"Shot{i + 1}", [x, y, -0.9]))
        shots.append(f"Shot{i + 1}")
    parts += [smoke("Smoke1", [-3, h, 0], 1.4), smoke("Smoke2", [3, h, 0], 1.4), smoke("Smoke3", [0, 7, 1.6], 1.8)]
    return target_root({"isCastle": True, "isBossShip": True}, parts, cannons, shots, ["Smoke1", "Smoke2", "Smoke3"],
                       [0.0, 0, 0], power=(0.0, 0.0), extra={"wallsMaterial": walls_material}, name=name)


def dragon(name, scales, belly, wings):
    parts = [
        piece("Body", "capsule", [0, 3.2, 0], [1.7, 1.5, 1.7], scales, rot=[0, 0, 90]),
        piece("Belly", "sphere", [0.2, 2.85, -0.45], [2.6, 1.2, 1.0], belly, collider=False),
        piece("Neck", "cylinder", [2.0, 4.3, -0.2], [0.8, 2.0, 0.8], scales, rot=[0, 0, -40]),
        piece("Head", "box", [2.9, 5.2, -0.35], [1.4, 0.9, 0.95], scales, children=[
            node("Snout", "box", [0.55, -0.15, 0], [0.6, 0.6, 0.8], scales),
            node("EyeL", "sphere", [0.1, 0.25, -0.5], [0.25, 0.25, 0.1], "#FFE23B", emission="#FFB000"),
            node("EyeR", "sphere", [0.1, 0.25, 0.5], [0.25, 0.25, 0.1], "#FFE23B", emission="#FFB000"),
            node("HornL", "cone", [-0.4, 0.75, -0.25], [0.18, 0.7, 0.18], "#F2E6C8", rot=[0, 0, 25]),
            node("HornR", "cone", [-0.4, 0.75, 0.25], [0.18, 0.7, 0.18], "#F2E6C8", rot=[0, 0, 25]),
        ]),
        # Wings spread up from the back in the view plane, so the silhouette reads from the batter.
        piece("WingNear", "box", [-0.6, 5.3, -0.75], [3.6, 2.6, 0.1], wings, rot=[0, 0, 28], children=[
            node("Bone", "box", [0, 0.5, -0.6], [1.04, 0.08, 1.2], scales),
            node("Rib", "box", [0.15, 0, -0.6], [0.06, 1.0, 1.2], scales)]),
        piece("WingFar", "box", [0.4, 5.6, 0.75], [3.4, 2.4, 0.1], wings, rot=[0, 0, -22], children=[
            node("Bone", "box", [0, 0.5, 0.6], [1.04, 0.08, 1.2], scales)]),
        piece("WingTipNear", "cone", [-2.3, 6.9, -0.75], [0.7, 1.4, 0.14], scales, rot=[0, 0, 40], collider=False),
        piece("WingTipFar", "cone", [1.8, 7.0, 0.75], [0.6, 1.2, 0.14], scales, rot=[0, 0, -30], collider=False),
        piece("Tail1", "cylinder", [-2.2, 2.9, 0], [0.8, 1.8, 0.8], scales, rot=[0, 0, 70]),
        piece("Tail2", "cone", [-3.7, 2.3, 0], [0.6, 1.8, 0.6], scales, rot=[0, 0, 110]),
        piece("TailSpike", "cone", [-4.6, 2.0, 0], [0.5, 0.7, 0.12], wings, rot=[0, 0, 100], collider=False),
        piece("LegFront", "cylinder", [0.9, 2.1, -0.4], [0.45, 1.1, 0.45], scales),
        piece("LegBack", "cylinder", [-0.9, 2.1, -0.4], [0.45, 1.1, 0.45], scales),
        piece("Cannon1", "sphere", [3.6, 5.0, -0.5], [0.3, 0.3, 0.3], "#FF5A1A", emission="#FF3A00"),
        point("Shot1", [0, 3.2, -0.9]), point("Shot2", [2.9, 5.2, -0.6]), point("Shot3", [-0.6, 5.3, -1.0]),
    ]
    for i in range(4):
        parts.append(piece(f"Spine{i + 1}", "cone", [1.0 - i * 0.8, 4.05 - i * 0.05, 0], [0.3, 0.5, 0.3], wings,
                           collider=False))
    parts += fires_at(3.4, 1.2)
    return target_root({"isBossShip": True}, parts, ["Cannon1"], ["Shot1", "Shot2", "Shot3"],
                       ["Fire1", "Fire2", "Fire3"], [0.0, 0, 0], power=(0.0, 0.0), name=name)


def bonus_ship(name):
    t = ship(name, "#F2C12E", "#FFFFFF", "#E8402A", masts=3, length=7.2, flag="#FFFFFF")
    t["components"][0]["isBonusShip"] = True
    t["children"].append(node("Treasure", "box", [1.5, 1.3, -0.2], [0.9, 0.6, 0.6], "#FFD700", emission="#7A5A00"))
    t["children"].append(node("Sparkle", pos=[1.5, 1.8, -0.2], particles={
        "rateOverTime": 6, "startLifetime": [0.5, 1.0], "startSpeed": [0.5, 1.2], "startSize": [0.15, 0.3],
        "startColor": "#FFF6A0", "shape": "sphere", "shapeRadius": 0.5, "gravityModifier": -0.2,
        "colorOverLifetime": [{"time": 0, "color": "#FFFFFF"}, {"time": 1, "color": "#FFD70000"}]}))
    return t


def all_targets():
    return {
        "targets/ship_sloop": ship("ship_sloop", "#C8402E", "#F2C12E", "#C8402E", masts=1, length=4.8),
        "targets/ship_brig": ship("ship_brig", "#2F6FB8", "#FFFFFF", "#2F6FB8", masts=2),
        "targets/ship_galleon": ship("ship_galleon", "#6B3A1E", "#F2C12E", "#1E1E1E", masts=3, length=6.4,
                                     flag="#1E1E1E"),
        "targets/ship_junk": ship("ship_junk", "#2E8B57", "#F2E6C8", "#E8402A", masts=2, length=5.0,
                                  flag="#F2C12E"),
        "targets/airship_red": airship("airship_red", "#D94A3A", "#F2C12E", "#FFFFFF"),
        "targets/airship_grey": airship("airship_grey", "#9AA3B5", "#2F6FB8", "#2F6FB8"),
        "targets/balloon_stripes": balloon("balloon_stripes", ["#E8402A", "#F2C12E"]),
        "targets/balloon_sky": balloon("balloon_sky", ["#2F9BE0", "#F28C28"]),
        "targets/balloon_violet": balloon("balloon_violet", ["#9B4FD6", "#5FD35F"]),
        "targets/spaceship_saucer": spaceship("spaceship_saucer", "#B9C2D3", "#5CF2FF"),
        "targets/spaceship_fighter": spaceship("spaceship_fighter", "#E05A8A", "#FFB23A", saucer=False),
        "targets/spaceship_violet": spaceship("spaceship_violet", "#7A5BD6", "#7BFF8A"),
        "targets/cars_convoy": car_complex("cars_convoy", ["#E8402A", "#2F6FB8", "#F2C12E", "#2E8B57"]),
        "targets/cars_sedan": car("cars_sedan", ["#2F6FB8", "#E8402A", "#F2F2F2"]),
        "targets/cars_truck": car("cars_truck", ["#F28C28", "#2E8B57", "#9B4FD6"], truck=True),
        "targets/castle_stone": castle("castle_stone", "#B8B2A6", "#C8402E", "#A8A296"),
        "targets/castle_dark": castle("castle_dark", "#6E6A78", "#3B4FA8", "#5E5A68"),
        "targets/dragon_green": dragon("dragon_green", "#3FA34D", "#E8D48A", "#2C6E3A"),
        "targets/dragon_red": dragon("dragon_red", "#C8302E", "#F2C17A", "#7A1E1E"),
        "targets/bonus_ship": bonus_ship("bonus_ship"),
    }
