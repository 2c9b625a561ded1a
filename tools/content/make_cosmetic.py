"""Cages and their animals, the counter hit's marker, flame and target effect, the decorations
that carry the cosmetic behaviours in every environment, the car roads' paints and where a cage
sits on every kind of target that can carry one (docs/cosmetic.md)."""

import random

from parts import node, piece, burst

CAGE_LAYER = 10  # with the target pieces: balls pass through the bars


def bar(name, pos, scale, color="#C9A227"):
    """A bar of a cage: kinematic until the cage breaks, then it flies and falls."""
    n = node(name, "box", pos, scale, color)
    n["layer"] = CAGE_LAYER
    n["body"] = {"kinematic": True, "gravity": True, "mass": 1}
    n["colliders"] = [{"type": "box"}]
    return n


def cage():
    w, h = 1.5, 1.7
    bars = []
    for i in range(4):
        x = -w / 2 + i * w / 3
        bars.append(bar(f"BarFront{i}", [x, h / 2, -w / 2], [0.09, h, 0.09]))
        bars.append(bar(f"BarBack{i}", [x, h / 2, w / 2], [0.09, h, 0.09]))
    for i in (1, 2):
        z = -w / 2 + i * w / 3
        bars.append(bar(f"BarLeft{i}", [-w / 2, h / 2, z], [0.09, h, 0.09]))
        bars.append(bar(f"BarRight{i}", [w / 2, h / 2, z], [0.09, h, 0.09]))
    bars.append(bar("Floor", [0, 0.05, 0], [w + 0.1, 0.1, w + 0.1], "#7A5230"))
    bars.append(bar("Roof", [0, h + 0.05, 0], [w + 0.15, 0.12, w + 0.15], "#A8841E"))
    bars.append(bar("Ring", [0, h + 0.3, 0], [0.25, 0.35, 0.08]))
    names = [b["name"] for b in bars]
    return {"components": [{"type": "Cage", "animalPos": "AnimalPos", "cageParts": names}],
            "children": bars + [node("AnimalPos", pos=[0, 0.15, 0])]}


def eyes(y, z, spread=0.13, size=0.1):
    return [node("EyeL", "sphere", [-spread, y, z], [size, size, size * 0.6], "#15151A"),
            node("EyeR", "sphere", [spread, y, z], [size, size, size * 0.6], "#15151A")]


def release_sparkle():
    return node("ReleaseSparkle", active=False, particles={
        "looping": False, "duration": 1.0, "rateOverTime": 0, "bursts": [{"time": 0, "count": 40}],
        "startLifetime": [0.6, 1.2], "startSpeed": [2, 5], "startSize": [0.15, 0.35], "startColor": "#FFF27A",
        "gravityModifier": -0.1, "shape": "sphere", "shapeRadius": 0.4, "maxParticles": 80,
        "colorOverLifetime": [{"time": 0, "color": "#FFFFFF"}, {"time": 0.5, "color": "#FFE040"},
                              {"time": 1, "color": "#FF8A2000"}]})


def animal(kind):
    """A small animal that faces the camera (its face on -z, towards the batter)."""
    f = -1  # the face side
    if kind == "panda":
        parts = [node("Body", "sphere", [0, 0.45, 0], [0.8, 0.85, 0.75], "#F4F4F0"),
                 node("Belly", "sphere", [0, 0.4, 0.1 * f], [0.62, 0.6, 0.6], "#FFFFFF"),
                 node("Head", "sphere", [0, 1.0, 0], [0.62, 0.56, 0.56], "#FFFFFF"),
                 node("EarL", "sphere", [-0.24, 1.26, 0], [0.2, 0.2, 0.12], "#1E1E22"),
                 node("EarR", "sphere", [0.24, 1.26, 0], [0.2, 0.2, 0.12], "#1E1E22"),
                 node("PatchL", "sphere", [-0.13, 1.03, 0.25 * f], [0.17, 0.2, 0.08], "#1E1E22"),
                 node("PatchR", "sphere", [0.13, 1.03, 0.25 * f], [0.17, 0.2, 0.08], "#1E1E22"),
                 node("Nose", "sphere", [0, 0.93, 0.28 * f], [0.09, 0.06, 0.06], "#1E1E22"),
                 node("ArmL", "capsule", [-0.38, 0.55, 0.05 * f], [0.2, 0.2, 0.2], "#1E1E22"),
                 node("ArmR", "capsule", [0.38, 0.55, 0.05 * f], [0.2, 0.2, 0.2], "#1E1E22")]
        parts += [node("ShineL", "sphere", [-0.12, 1.06, 0.29 * f], [0.05, 0.05, 0.03], "#FFFFFF"),
                  node("ShineR", "sphere", [0.14, 1.06, 0.29 * f], [0.05, 0.05, 0.03], "#FFFFFF")]
    elif kind == "penguin":
        parts = [node("Body", "capsule", [0, 0.6, 0], [0.66, 0.42, 0.6], "#22252E"),
                 node("Front", "sphere", [0, 0.55, 0.14 * f], [0.5, 0.8, 0.4], "#FFFFFF"),
                 node("Head", "sphere", [0, 1.12, 0], [0.5, 0.46, 0.46], "#22252E"),
                 node("Face", "sphere", [0, 1.1, 0.12 * f], [0.36, 0.3, 0.3], "#FFFFFF"),
                 node("Beak", "cone", [0, 1.05, 0.3 * f], [0.12, 0.16, 0.12], "#FF9A1A", rot=[-90, 0, 0]),
                 node("FootL", "box", [-0.14, 0.05, 0.1 * f], [0.16, 0.06, 0.22], "#FF9A1A"),
                 node("FootR", "box", [0.14, 0.05, 0.1 * f], [0.16, 0.06, 0.22], "#FF9A1A"),
                 node("WingL", "box", [-0.36, 0.65, 0], [0.08, 0.5, 0.3], "#22252E", rot=[0, 0, 12]),
                 node("WingR", "box", [0.36, 0.65, 0], [0.08, 0.5, 0.3], "#22252E", rot=[0, 0, -12])]
        parts += eyes(1.16, 0.25 * f, 0.09, 0.08)
    elif kind == "fox":
        parts = [node("Body", "sphere", [0, 0.45, 0], [0.62, 0.7, 0.8], "#E8782A"),
                 node("Chest", "sphere", [0, 0.5, 0.2 * f], [0.4, 0.5, 0.35], "#FFF2E0"),
                 node("Head", "sphere", [0, 0.98, 0.05 * f], [0.54, 0.48, 0.5], "#E8782A"),
                 node("Snout", "cone", [0, 0.92, 0.33 * f], [0.26, 0.3, 0.22], "#FFF2E0", rot=[-90, 0, 0]),
                 node("Nose", "sphere", [0, 0.92, 0.48 * f], [0.08, 0.07, 0.07], "#1E1E22"),
                 node("EarL", "cone", [-0.17, 1.3, 0], [0.18, 0.3, 0.1], "#E8782A"),
                 node("EarR", "cone", [0.17, 1.3, 0], [0.18, 0.3, 0.1], "#E8782A"),
                 node("Tail", "capsule", [0.3, 0.35, 0.45], [0.22, 0.32, 0.22], "#E8782A", rot=[50, 0, -30]),
                 node("TailTip", "sphere", [0.45, 0.55, 0.65], [0.22, 0.22, 0.22], "#FFFFFF")]
        parts += eyes(1.04, 0.22 * f, 0.12, 0.08)
    else:  # monkey
        parts = [node("Body", "sphere", [0, 0.45, 0], [0.6, 0.75, 0.55], "#8A5A33"),
                 node("Belly", "sphere", [0, 0.42, 0.14 * f], [0.4, 0.5, 0.3], "#E8C8A0"),
                 node("Head", "sphere", [0, 1.0, 0], [0.52, 0.5, 0.5], "#8A5A33"),
                 node("Face", "sphere", [0, 0.96, 0.16 * f], [0.38, 0.34, 0.25], "#E8C8A0"),
                 node("EarL", "sphere", [-0.3, 1.02, 0], [0.16, 0.18, 0.08], "#E8C8A0"),
                 node("EarR", "sphere", [0.3, 1.02, 0], [0.16, 0.18, 0.08], "#E8C8A0"),
                 node("Smile", "box", [0, 0.88, 0.28 * f], [0.14, 0.03, 0.03], "#5E3B20"),
                 node("ArmL", "capsule", [-0.36, 0.7, 0], [0.14, 0.3, 0.14], "#8A5A33", rot=[0, 0, -40]),
                 node("ArmR", "capsule", [0.36, 0.7, 0], [0.14, 0.3, 0.14], "#8A5A33", rot=[0, 0, 40])]
        parts += eyes(1.02, 0.26 * f, 0.1, 0.08)
    return {"components": [{"type": "Animal", "releaseEffects": "ReleaseSparkle"}],
            "children": [node("Model", scale=[1.0, 1.0, 1.0], children=parts), release_sparkle()]}


ANIMALS = ["panda", "penguin", "fox", "monkey"]


def counter_hit_token():
    """The marker on a ball that can be counter-hit: a bright ring that spins about it."""
    return {"children": [
        node("Ring", "cylinder", [0, 0, 0], [1.5, 0.05, 1.5], "#FF3AD0", emission="#FF3AD0",
             components=[{"type": "Rotator", "rotationDirection": [0, 1, 0], "rotationSpeed": 360}]),
        node("Glow", particles={
            "rateOverTime": 30, "startLifetime": [0.2, 0.35], "startSpeed": [0.2, 0.6], "startSize": [0.25, 0.45],
            "startColor": "#FF7AE8", "shape": "sphere", "shapeRadius": 0.5, "maxParticles": 30,
            "colorOverLifetime": [{"time": 0, "color": "#FFFFFF"}, {"time": 1, "color": "#FF3AD000"}]})]}


def counter_hit_flame():
    """The flame on the bat while a counter hit or a super swing sweeps."""
    return {"particles": {
        "rateOverTime": 90, "startLifetime": [0.25, 0.45], "startSpeed": [0.3, 1.0], "startSize": [0.4, 0.8],
        "startColor": "#FF4AE0", "gravityModifier": -0.3, "shape": "sphere", "shapeRadius": 0.35,
        "simulationSpace": "world", "maxParticles": 80,
        "colorOverLifetime": [{"time": 0, "color": "#FFFFFF"}, {"time": 0.4, "color": "#FF4AE0"},
                              {"time": 1, "color": "#6A1AFF00"}]}}


def counter_hit_target_effect():
    return burst("target_counter_hit", [(0, "#FFFFFF"), (0.3, "#FF4AE0"), (1, "#6A1AFF00")], count=60,
                 speed=(6, 14), size=(0.4, 1.0), life=(0.5, 1.1))


def all_cosmetic():
    out = {"cages/cage": cage(), "effects/counter_hit_token": counter_hit_token(),
           "effects/counter_hit_flame": counter_hit_flame(),
           "effects/target_counter_hit": counter_hit_target_effect()}
    for a in ANIMALS:
        out["cages/animal_" + a] = animal(a)
    return out


INDEX_TEMPLATES = {
    "cage": "cages/cage",
    "animals": ["cages/animal_" + a for a in ANIMALS],
    "counterHitTokenTemplate": "effects/counter_hit_token",
    "counterHitFlame": "effects/counter_hit_flame",
    "targetCounterHitParticle": "effects/target_counter_hit",
}

# Where a cage sits on each kind that carries one (cars and balloons never do), in the target's
# own space: on a ship's deck between the masts, on top of an airship's envelope or a saucer, on a
# castle's wall walk, on a dragon's back. Targets drifting right and left differ only a little.
CAGE_PLACES = {
    "ship_sloop": ([-1.2, 1.05, 0.1], [-1.0, 1.05, 0.1]),
    "ship_brig": ([0.2, 1.05, 0.2], [0.2, 1.05, 0.2]),
    "ship_galleon": ([-0.65, 1.05, 0.2], [-0.65, 1.05, 0.2]),
    "ship_junk": ([0.2, 1.05, 0.2], [0.2, 1.05, 0.2]),
    "bonus_ship": ([-0.65, 1.05, 0.2], [-0.65, 1.05, 0.2]),
    "airship_red": ([0.4, 2.85, 0.0], [-0.4, 2.85, 0.0]),
    "airship_grey": ([0.4, 2.85, 0.0], [-0.4, 2.85, 0.0]),
    "spaceship_saucer": ([0.0, 2.8, 0.0], [0.0, 2.8, 0.0]),
    "spaceship_fighter": ([0.0, 2.6, 0.3], [0.0, 2.6, 0.3]),
    "spaceship_violet": ([0.0, 2.8, 0.0], [0.0, 2.8, 0.0]),
    "castle_stone": ([2.0, 3.6, 0.2], [-2.0, 3.6, 0.2]),
    "castle_dark": ([2.0, 3.6, 0.2], [-2.0, 3.6, 0.2]),
    "dragon_green": ([0.0, 4.0, 0.3], [0.0, 4.0, 0.3]),
    "dragon_red": ([0.0, 4.0, 0.3], [0.0, 4.0, 0.3]),
}


def place_cages(targets):
    """Writes the cage places into the Target entries of every kind that can be caged."""
    for name, description in targets.items():
        short = name.split("/")[-1]
        target = next(c for c in description["components"] if c["type"] == "Target")
        if target.get("isCar") or target.get("isBalloon"):
            continue
        if short not in CAGE_PLACES:
            raise SystemExit(f"make_cosmetic.py: no cage place for {name}; add it to CAGE_PLACES")
        right, left = CAGE_PLACES[short]
        target["cageSpawnPositionRight"] = right
        target["cageSpawnPositionLeft"] = left


# --- decorations ---

# The level indices the rotation can set (the longest of levels, balloonLevels and spaceLevels in
# content.json; make_content.py checks the two agree): every road paints each of them.
REACHABLE_LEVEL_INDICES = 3

ROAD_PAINTS = [("#3C3C40", "#F2D22E"), ("#4A4038", "#FFFFFF"), ("#30363E", "#FF9A1A")]


def road(reach):
    """The car levels' avenue surface: its lane and its edge lines painted by the level index."""
    main = [ROAD_PAINTS[i % len(ROAD_PAINTS)][0] for i in range(reach)]
    secondary = [ROAD_PAINTS[i % len(ROAD_PAINTS)][1] for i in range(reach)]
    return node("Road", pos=[0, 0, 0], components=[{
        "type": "CarRoad", "roadMainParts": ["Lane"], "roadSecondaryParts": ["EdgeL", "EdgeR"],
        "roadMainMaterials": main, "roadSecondaryMaterials": secondary}], children=[
        node("Lane", "box", [0, 0.015, 60], [9.0, 0.03, 200], main[0]),
        node("EdgeL", "box", [-4.3, 0.035, 60], [0.22, 0.02, 200], secondary[0]),
        node("EdgeR", "box", [4.3, 0.035, 60], [0.22, 0.02, 200], secondary[0])])


def buoy(name, pos, colors):
    """A buoy whose five parts pulse towards a warning colour and back."""
    return node(name, pos=pos, components=[{
        "type": "ChangeMaterialsColor_Pulse", "ChangeElement0": True, "ChangeElement2": True,
        "ChangeElement4": True, "EndColor1": "#FFF27A", "EndColor3": "#FFFFFF", "EndColor5": "#FF5A3A",
        "TimeToChange": 1.2}], children=[
        node("Float", "cylinder", [0, 0.3, 0], [1.0, 0.6, 1.0], colors[0]),
        node("Band", "cylinder", [0, 0.7, 0], [0.8, 0.25, 0.8], colors[1]),
        node("Post", "cylinder", [0, 1.3, 0], [0.18, 1.0, 0.18], "#3A3A40"),
        node("Cage", "cylinder", [0, 1.9, 0], [0.4, 0.3, 0.4], colors[1]),
        node("Lamp", "sphere", [0, 2.2, 0], [0.35, 0.35, 0.35], "#FF5A3A", emission="#7A1A0A")])


def water_bands(z):
    """Three strips of foam along the front of the dock, pulsing a third of a period apart."""
    return node("WaterBands", pos=[0, 0.0, z], components=[{
        "type": "Water_waves", "colorStart": "#2C86D8", "colorEnd": "#A8DCFF", "duration": 2}], children=[
        node("Band0", "box", [0, 0.005, 0.0], [60, 0.01, 0.3], "#2C86D8"),
        node("Band1", "box", [0, 0.005, 0.8], [60, 0.01, 0.3], "#2C86D8"),
        node("Band2", "box", [0, 0.005, 1.6], [60, 0.01, 0.3], "#2C86D8")])


def lighthouse_beam():
    return node("Beam", pos=[-17, 9.0, 30], components=[
        {"type": "Rotator", "rotationDirection": [0, 1, 0], "rotationSpeed": 60}], children=[
        node("RayA", "box", [3.0, 0, 0], [6.0, 0.25, 0.25], "#FFF6A0", emission="#FFE040"),
        node("RayB", "box", [-3.0, 0, 0], [6.0, 0.25, 0.25], "#FFF6A0", emission="#FFE040")])


def traffic_light(name, pos):
    """A traffic light showing green: its lamps painted by the instant colour change."""
    return node(name, pos=pos, components=[{
        "type": "ChangeMaterialsColor_Instant", "ChangeElement2": True, "ChangeElement3": True,
        "ChangeElement4": True, "EndColor3": "#3A1010", "EndColor4": "#3A3010", "EndColor5": "#3AFF6A"}],
        children=[node("Pole", "cylinder", [0, 1.6, 0], [0.2, 3.2, 0.2], "#3A3A40"),
                  node("Housing", "box", [0, 3.6, 0], [0.5, 1.3, 0.4], "#22252E"),
                  node("Red", "sphere", [0, 4.0, -0.22], [0.3, 0.3, 0.1], "#FF2A2A", emission="#3A0A0A"),
                  node("Amber", "sphere", [0, 3.6, -0.22], [0.3, 0.3, 0.1], "#FFB02A", emission="#3A2A0A"),
                  node("Green", "sphere", [0, 3.2, -0.22], [0.3, 0.3, 0.1], "#2AFF5A", emission="#0A3A1A")])


def campfire(name, pos):
    return node(name, pos=pos, light={"color": "#FF9A40", "intensity": 5, "range": 9},
                components=[{"type": "CampfireLightBounce", "RangeDown": 3, "RangeUp": 8, "Noise": 7}], children=[
        node("Stones", "cylinder", [0, 0.1, 0], [1.4, 0.2, 1.4], "#7A7068"),
        node("LogA", "box", [0, 0.25, 0], [1.1, 0.18, 0.18], "#6B4A2E", rot=[0, 35, 0]),
        node("LogB", "box", [0, 0.25, 0], [1.1, 0.18, 0.18], "#6B4A2E", rot=[0, -35, 0]),
        node("Flames", pos=[0, 0.4, 0], particles={
            "rateOverTime": 16, "startLifetime": [0.4, 0.8], "startSpeed": [0.6, 1.4], "startSize": [0.3, 0.6],
            "startColor": "#FFC233", "gravityModifier": -0.2, "shape": "sphere", "shapeRadius": 0.25,
            "maxParticles": 30, "colorOverLifetime": [{"time": 0, "color": "#FFF2A0"}, {"time": 0.5, "color": "#FF7A1A"},
                                                      {"time": 1, "color": "#B0200A00"}]})])


def windmill(name, pos, blades="#F6F1E2"):
    return node(name, pos=pos, children=[
        node("Tower", "cone", [0, 2.5, 0], [2.2, 5.0, 2.2], "#D8C8B0"),
        node("Roof", "cone", [0, 5.3, 0], [1.6, 1.0, 1.6], "#B8402E"),
        node("Hub", pos=[0, 4.6, -1.05], components=[
            {"type": "Rotator", "rotationDirection": [0, 0, 1], "rotationSpeed": 45}], children=[
            node("BladeA", "box", [0, 1.4, 0], [0.45, 2.8, 0.06], blades),
            node("BladeB", "box", [0, -1.4, 0], [0.45, 2.8, 0.06], blades),
            node("BladeC", "box", [1.4, 0, 0], [2.8, 0.45, 0.06], blades),
            node("BladeD", "box", [-1.4, 0, 0], [2.8, 0.45, 0.06], blades)])])


def far_skyline(color, z=190, seed=5, count=9):
    rng = random.Random(seed)
    kids = []
    for i in range(count):
        w = rng.uniform(8, 16)
        h = rng.uniform(10, 30)
        kids.append(node(f"Block{i}", "box", [-70 + i * 17, h / 2 - 1, 0], [w, h, 4], color))
    return node("FarSkyline", pos=[0, 0, z], components=[{"type": "FarBackground"}], children=kids)


def far_range(color, z=200, seed=6, count=7, shape="cone"):
    rng = random.Random(seed)
    kids = []
    for i in range(count):
        s = rng.uniform(22, 38)
        kids.append(node(f"Peak{i}", shape, [-90 + i * 30, 0, rng.uniform(-6, 6)], [s * 1.6, s, s], color))
    return node("FarRange", pos=[0, 0, z], components=[{"type": "FarBackground"}], children=kids)


def radar(name, pos):
    return node(name, pos=pos, children=[
        node("Mast", "cylinder", [0, 1.5, 0], [0.3, 3.0, 0.3], "#8A8FA8"),
        node("Dish", pos=[0, 3.1, 0], components=[
            {"type": "Rotator", "rotationDirection": [0, 1, 0], "rotationSpeed": 90}], children=[
            node("Bowl", "cylinder", [0, 0, 0], [2.2, 0.25, 2.2], "#C8CCE0", rot=[70, 0, 0]),
            node("Horn", "cone", [0, 0.3, -0.4], [0.2, 0.6, 0.2], "#5CF2FF", emission="#1E6A7A")])])


def beacon(name, pos):
    return node(name, pos=pos, components=[{
        "type": "ChangeMaterialsColor_Pulse", "ChangeElement1": True, "ChangeElement3": True, "ChangeElement4": True,
        "EndColor2": "#FF4AE0", "EndColor4": "#FFFFFF", "EndColor5": "#5CF2FF", "TimeToChange": 0.8}], children=[
        node("Base", "cylinder", [0, 0.2, 0], [1.2, 0.4, 1.2], "#5A5072"),
        node("GlowRing", "cylinder", [0, 0.45, 0], [1.0, 0.1, 1.0], "#5CF2FF", emission="#1E6A7A"),
        node("Pillar", "cylinder", [0, 1.3, 0], [0.3, 1.6, 0.3], "#8A8FA8"),
        node("Crown", "cylinder", [0, 2.15, 0], [0.6, 0.12, 0.6], "#5CF2FF", emission="#1E6A7A"),
        node("Light", "sphere", [0, 2.45, 0], [0.45, 0.45, 0.45], "#FF4AE0", emission="#5A0A4A")])


def float_marker(name, pos):
    """A bobbing float with a flag that swells and sinks back (the arrow hint's motion)."""
    return node(name, pos=pos, children=[node("Bob", pos=[0, 0, 0], components=[
        {"type": "ArrowsAnim", "timer": 1.4, "scaleModifier": 1.15, "upMoveModifier": 0.35}], children=[
        node("Ball", "sphere", [0, 0.3, 0], [0.7, 0.7, 0.7], "#FF7A1A"),
        node("Stick", "cylinder", [0, 0.9, 0], [0.08, 0.9, 0.08], "#3A3A40"),
        node("Flag", "box", [0.22, 1.2, 0], [0.44, 0.3, 0.04], "#FFFFFF")])])


def decorations(env, length, reach=REACHABLE_LEVEL_INDICES):
    """What each environment adds for looks; none of it touches play."""
    far = length + 60
    out = []
    if env == "sea":
        out.append(lighthouse_beam())
        out.append(water_bands(3.0))
        for i, z in enumerate([12, 40, far - 10]):
            out.append(buoy(f"Buoy{i}", [(-1) ** i * 12.5, 0, z], ["#E8402A", "#FFFFFF"]))
        out.append(float_marker("Float0", [14.5, 0, 22]))
        out.append(far_range("#8FB8D8", seed=7, shape="sphere"))
    elif env == "city":
        out.append(road(reach))
        for side in (-1, 1):
            for k in range(int(length / 45) + 1):
                out.append(traffic_light(f"TrafficLight{side}_{k}", [side * 5.8, 0, k * 45 + 20]))
        out.append(far_skyline("#A89AB8"))
    elif env == "desert":
        out.append(campfire("Campfire0", [-12.5, 0, 6]))
        out.append(campfire("Campfire1", [13.0, 0, 30]))
        out.append(windmill("Windmill0", [16, 0, 48], blades="#F2D9A6"))
        out.append(far_range("#C8784A", seed=8, shape="box"))
    elif env == "forest":
        out.append(campfire("Campfire0", [12.0, 0, 8]))
        out.append(windmill("Windmill0", [-17, 0, 36]))
        out.append(far_range("#5E9A5A", seed=9))
    elif env == "space":
        out.append(radar("Radar0", [-12.5, 0, 10]))
        out.append(radar("Radar1", [13.0, 0, 36]))
        out.append(beacon("Beacon0", [11.5, 0, 4]))
        out.append(beacon("Beacon1", [-11.5, 0, 26]))
    return out
