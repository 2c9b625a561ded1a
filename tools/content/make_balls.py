"""Balls, their tokens and effects, the hit, splash, death and smoke effects and the coin."""

from parts import node, burst, smoke, fire


def trail(head, tail="#FFFFFF00", width=0.4, time=0.2):
    return {"time": time, "width": width, "minVertexDistance": 0.05,
            "colorGradient": [{"time": 0, "color": head}, {"time": 1, "color": tail}],
            "widthCurve": [{"time": 0, "value": 1}, {"time": 1, "value": 0.1}]}


def ball(name, body_children, flags, trail_color, radius=0.3, tokens=True, extra=None):
    comp = {"type": "Ball", "body": "Body", "_trail": "", "perfectFire": "PerfectFire",
            "smokeParticle": "effects/cannon_smoke", "hitVfx": "effects/bat_hit", "missHitVfx": "effects/bat_miss",
            "targetHitParticle": "effects/target_hit", "perfectHitParticle": "effects/perfect_hit"}
    if tokens:
        comp.update({"notHittedToken": "effects/token_incoming", "hittedToken": "effects/token_returned",
                     "lastHitToken": "effects/token_last"})
    comp.update(flags)
    if extra:
        comp.update(extra)
    return {"name": name, "tag": "Ball", "layer": 9,
            "body": {"mass": 1, "gravity": False, "collision": "continuous"},
            "colliders": [{"type": "sphere", "radius": radius}],
            "trail": trail(trail_color),
            "components": [comp],
            "children": [node("Body", children=body_children),
                         fire("PerfectFire", [0, 0, 0], 0.6)]}


def sphere_body(color, emission, d=0.6):
    return [node("Core", "sphere", [0, 0, 0], [d, d, d], color, emission=emission),
            node("Shine", "sphere", [-0.12, 0.12, -0.12], [d * 0.35, d * 0.35, d * 0.35], "#FFFFFF",
                 emission="#FFFFFF")]


def all_balls():
    b = {}
    # Crimson with a white seam: it stands out on water, asphalt, sand, grass and the night of space.
    b["balls/ball"] = ball("ball", sphere_body("#E8123A", "#A00A22", 0.75) + [
        node("Seam", "sphere", [0, 0, 0], [0.78, 0.1, 0.78], "#FFFFFF", emission="#FFFFFF", rot=[0, 0, 30])],
        {}, "#FFD0DA")
    # The characters' own balls (Boy.myBall): the same ordinary ball in other paints, each bright
    # enough for every environment.
    b["balls/ball_baseball"] = ball("ball_baseball", sphere_body("#F6F4EC", "#6A6A60", 0.75) + [
        node("SeamA", "sphere", [0, 0, 0], [0.78, 0.08, 0.78], "#E0202A", emission="#A01018", rot=[0, 0, 35]),
        node("SeamB", "sphere", [0, 0, 0], [0.78, 0.08, 0.78], "#E0202A", emission="#A01018", rot=[0, 0, -35])],
        {}, "#FFFFFF")
    b["balls/ball_tennis"] = ball("ball_tennis", sphere_body("#D8F22A", "#6A7A08", 0.75) + [
        node("Seam", "sphere", [0, 0, 0], [0.78, 0.08, 0.78], "#FFFFFF", emission="#FFFFFF", rot=[30, 0, 0])],
        {}, "#F0FFB0")
    b["balls/ball_orange"] = ball("ball_orange", sphere_body("#FF7A00", "#9A3A00", 0.75) + [
        node("Seam", "sphere", [0, 0, 0], [0.78, 0.1, 0.78], "#1A1A1A", rot=[0, 0, 30])],
        {}, "#FFD8A0")
    b["balls/ball_pink"] = ball("ball_pink", sphere_body("#FF2FA0", "#9A0A5A", 0.75) + [
        node("Seam", "sphere", [0, 0, 0], [0.78, 0.1, 0.78], "#FFFFFF", emission="#FFFFFF", rot=[0, 0, 30])],
        {}, "#FFD0EA")
    b["balls/bomb"] = ball("bomb", [
        node("Core", "sphere", [0, 0, 0], [0.75, 0.75, 0.75], "#1E1E26"),
        node("Band", "sphere", [0, 0, 0], [0.78, 0.2, 0.78], "#E8402A", emission="#601008"),
        node("Fuse", "cylinder", [0, 0.45, 0], [0.1, 0.3, 0.1], "#C8A060"),
        node("Spark", "sphere", [0, 0.62, 0], [0.22, 0.22, 0.22], "#FFF27A", emission="#FFE040", particles={
            "rateOverTime": 25, "startLifetime": [0.2, 0.4], "startSpeed": [1.0, 2.5], "startSize": [0.08, 0.16],
            "startColor": "#FFE27A", "shape": "sphere", "shapeRadius": 0.05, "maxParticles": 30,
            "colorOverLifetime": [{"time": 0, "color": "#FFFFFF"}, {"time": 1, "color": "#FF600000"}]}),
    ], {"isBomb": True, "explosionRadius": 4.0, "explosionImpulse": 500}, "#FF6A3A", radius=0.38)
    b["balls/coin_ball"] = ball("coin_ball", [
        node("Coin", "cylinder", [0, 0, 0], [0.75, 0.14, 0.75], "#FFC400", rot=[90, 0, 0], emission="#7A5200"),
        node("Face", "cylinder", [0, 0, 0], [0.5, 0.16, 0.5], "#FFE27A", rot=[90, 0, 0], emission="#8A6A10"),
    ], {"isBonusBall": True, "rotationVector": [0, 1, 0]}, "#FFE27A", tokens=False)
    b["balls/dragon_ball"] = ball("dragon_ball", [
        node("Core", "sphere", [0, 0, 0], [0.7, 0.7, 0.7], "#FF7A1A", emission="#FF4A00"),
        fire("Flames", [0, 0, 0], 0.7, active=True),
    ], {}, "#FF9A3A")
    b["balls/boss_rage_ball"] = ball("boss_rage_ball", [
        node("Core", "sphere", [0, 0, 0], [0.7, 0.7, 0.7], "#9B2FD6", emission="#4A0A7A"),
        node("SpikeX", "box", [0, 0, 0], [0.95, 0.16, 0.16], "#FF3A7A", emission="#7A0A30"),
        node("SpikeY", "box", [0, 0, 0], [0.16, 0.95, 0.16], "#FF3A7A", emission="#7A0A30"),
    ], {"isBossRageBall": True}, "#D07AFF")
    b["balls/festive_red"] = ball("festive_red", [
        node("Core", "sphere", [0, 0, 0], [0.65, 0.65, 0.65], "#D8202E", emission="#500810"),
        node("Cap", "cylinder", [0, 0.36, 0], [0.2, 0.12, 0.2], "#E8C85A"),
        node("Band", "sphere", [0, 0, 0], [0.68, 0.12, 0.68], "#FFFFFF")], {}, "#FFD0D0")
    b["balls/festive_green"] = ball("festive_green", [
        node("Core", "sphere", [0, 0, 0], [0.65, 0.65, 0.65], "#1E9E4A", emission="#06401A"),
        node("Cap", "cylinder", [0, 0.36, 0], [0.2, 0.12, 0.2], "#E8C85A"),
        node("Band", "sphere", [0, 0, 0], [0.68, 0.12, 0.68], "#F2D22E")], {}, "#D0FFD8")
    b["balls/onboarding_ball"] = ball("onboarding_ball", sphere_body("#FFE23B", "#8A6A00", 0.7), {}, "#FFF2A0")
    return b


def all_effects():
    e = {}
    e["effects/water_splash"] = burst("water_splash", [(0, "#FFFFFF"), (0.5, "#BFE8FF"), (1, "#7FC3EA00")],
                                      count=45, speed=(4, 9), size=(0.3, 0.8), life=(0.6, 1.2), gravity=1.2,
                                      shape="cone", radius=1.0)
    e["effects/water_splash"]["rotation"] = None
    del e["effects/water_splash"]["rotation"]
    e["effects/death_ship"] = burst("death_ship", [(0, "#FFF2A0"), (0.3, "#FF7A1A"), (1, "#30303000")], count=50,
                                    speed=(3, 8), size=(0.5, 1.2), life=(0.6, 1.3), gravity=0.2,
                                    extra_children=[smoke("Smoke", [0, 0, 0], 2.0, active=True)])
    e["effects/death_balloon"] = burst("death_balloon", [(0, "#FFFFFF"), (0.4, "#FFD23F"), (1, "#FF6A3A00")],
                                       count=40, speed=(5, 10), size=(0.3, 0.7), life=(0.4, 0.9), gravity=0.5)
    e["effects/death_car"] = burst("death_car", [(0, "#FFF2A0"), (0.3, "#FF5A1A"), (1, "#20202000")], count=55,
                                   speed=(4, 10), size=(0.5, 1.3), life=(0.5, 1.2), gravity=0.3,
                                   extra_children=[smoke("Smoke", [0, 0.5, 0], 2.2, active=True, color="#3A3A3A")])
    e["effects/bomb_explosion"] = burst("bomb_explosion", [(0, "#FFFFFF"), (0.2, "#FFD23F"), (0.5, "#FF5A1A"),
                                                           (1, "#40404000")], count=70, speed=(6, 14),
                                        size=(0.6, 1.5), life=(0.5, 1.1), gravity=0.2)
    for i, (size, color) in enumerate([(0.8, "#8A8A8A"), (1.2, "#5A5A5E"), (1.7, "#2E2E32")], start=1):
        e[f"effects/smoke_st{i}"] = smoke(f"smoke_st{i}", [0, 0, 0], size, active=True, color=color)
        e[f"effects/smoke_st{i}"].pop("position")
        e[f"effects/smoke_st{i}"].pop("active")
    e["effects/cannon_smoke"] = burst("cannon_smoke", [(0, "#FFFFFFDD"), (1, "#C8C8C800")], count=12,
                                      speed=(0.5, 2), size=(0.4, 0.9), life=(0.5, 0.9), gravity=-0.1)
    e["effects/bat_hit"] = burst("bat_hit", [(0, "#FFFFFF"), (0.5, "#FFE27A"), (1, "#FFB00000")], count=24,
                                 speed=(4, 9), size=(0.12, 0.3), life=(0.2, 0.45), gravity=0.0)
    e["effects/bat_miss"] = burst("bat_miss", [(0, "#FFFFFF"), (1, "#9FD8F000")], count=12, speed=(2, 5),
                                  size=(0.1, 0.25), life=(0.2, 0.4), gravity=0.0)
    e["effects/target_hit"] = burst("target_hit", [(0, "#FFFFFF"), (0.3, "#FFB23A"), (1, "#FF5A1A00")], count=30,
                                    speed=(3, 8), size=(0.25, 0.6), life=(0.3, 0.7), gravity=0.4)
    e["effects/perfect_hit"] = burst("perfect_hit", [(0, "#FFFFFF"), (0.4, "#7AF0FF"), (1, "#3A7AFF00")], count=40,
                                     speed=(5, 11), size=(0.2, 0.5), life=(0.3, 0.7), gravity=0.0)
    e["effects/perfect_fire"] = fire("perfect_fire", [0, 0, 0], 0.7, active=True)
    e["effects/perfect_fire"].pop("position")
    e["effects/perfect_fire"].pop("active")
    e["effects/token_incoming"] = {"name": "token_incoming", "particles": {
        "rateOverTime": 24, "startLifetime": [0.15, 0.3], "startSpeed": [0.1, 0.4], "startSize": [0.12, 0.22],
        "startColor": "#FFE27A", "shape": "sphere", "shapeRadius": 0.3, "simulationSpace": "world",
        "maxParticles": 20, "colorOverLifetime": [{"time": 0, "color": "#FFFFFF"}, {"time": 1, "color": "#FFB00000"}]}}
    e["effects/token_returned"] = {"name": "token_returned", "particles": {
        "rateOverTime": 30, "startLifetime": [0.2, 0.4], "startSpeed": [0.2, 0.8], "startSize": [0.15, 0.3],
        "startColor": "#7AF0FF", "shape": "sphere", "shapeRadius": 0.2, "simulationSpace": "world",
        "maxParticles": 40, "colorOverLifetime": [{"time": 0, "color": "#FFFFFF"}, {"time": 1, "color": "#7AF0FF00"}]}}
    e["effects/token_last"] = {"name": "token_last", "particles": {
        "rateOverTime": 40, "startLifetime": [0.3, 0.5], "startSpeed": [0.5, 1.5], "startSize": [0.2, 0.4],
        "startColor": "#FFD23F", "shape": "sphere", "shapeRadius": 0.25, "simulationSpace": "world",
        "maxParticles": 60, "colorOverLifetime": [{"time": 0, "color": "#FFFFFF"}, {"time": 1, "color": "#FFD23F00"}]}}
    e["effects/boss_rage_token"] = {"name": "boss_rage_token", "particles": {
        "rateOverTime": 35, "startLifetime": [0.3, 0.5], "startSpeed": [0.3, 1.0], "startSize": [0.2, 0.45],
        "startColor": "#D07AFF", "shape": "sphere", "shapeRadius": 0.3, "simulationSpace": "world",
        "maxParticles": 50, "colorOverLifetime": [{"time": 0, "color": "#FFFFFF"}, {"time": 1, "color": "#9B2FD600"}]}}
    e["effects/coin_pick"] = burst("coin_pick", [(0, "#FFFFFF"), (1, "#FFD23F00")], count=16, speed=(2, 5),
                                   size=(0.15, 0.3), life=(0.3, 0.5), gravity=0.0)
    return e


def coin_pick_effect():
    """The coin's own pick-up sparkle: a child of the coin until first used, then shown again for
    every pick-up, so it switches itself off instead of destroying itself."""
    effect = burst("PickEffect", [(0, "#FFFFFF"), (0.4, "#FFE27A"), (1, "#FFB00000")], count=24, speed=(3, 7),
                   size=(0.18, 0.4), life=(0.35, 0.6), gravity=0.4)
    effect["particles"]["stopAction"] = "disable"
    effect["active"] = False
    effect["position"] = [0, 1.0, 0]
    return effect


def all_misc():
    m = {}
    # A gold coin standing up (its face to the camera until the random turn it is laid with),
    # with a darker rim, a raised emblem and a shine, floating at the batter's chest. The
    # trigger reaches down to his waist, so he picks it up when his body passes within about a
    # unit to either side: a coin on another lane needs a step.
    m["coins/coin"] = {
        "name": "coin", "tag": "Coin",
        "colliders": [{"type": "sphere", "radius": 0.7, "center": [0, -0.6, 0], "trigger": True}],
        "components": [{"type": "CoinBehavior", "coinPopTimer": 0.5, "m_coinPickParticle": "PickEffect"}],
        "children": [
            node("Rim", "cylinder", [0, 0, 0], [0.78, 0.1, 0.78], "#D99A00", rot=[90, 0, 0], emission="#5A3A00"),
            node("Face", "cylinder", [0, 0, 0], [0.64, 0.13, 0.64], "#FFD23F", rot=[90, 0, 0], emission="#7A5200"),
            node("Emblem", "cylinder", [0, 0, 0], [0.3, 0.16, 0.3], "#FFE98A", rot=[90, 0, 0], emission="#8A6A10"),
            node("Shine", "box", [-0.14, 0.14, -0.085], [0.08, 0.22, 0.01], "#FFFFFF", rot=[0, 0, -35],
                 emission="#FFFFFF"),
            coin_pick_effect(),
        ]}
    return m
