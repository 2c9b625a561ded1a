"""Small builders for object descriptions (see docs/render.md, "Object descriptions").

Every function returns a node dict; the make_*.py scripts compose them into whole templates and
write them under content/. Colours are "#RRGGBB" strings.
"""

TARGET_LAYER = 10  # target pieces: balls pass through them (see content/content.json)


def node(name, shape=None, pos=None, scale=None, color=None, rot=None, children=None, **extra):
    n = {"name": name}
    if shape:
        n["shape"] = shape
    if color:
        n["color"] = color
    if pos is not None:
        n["position"] = [round(float(v), 3) for v in pos]
    if rot is not None:
        n["rotation"] = [round(float(v), 3) for v in rot]
    if scale is not None:
        n["scale"] = [round(float(v), 3) for v in scale]
    n.update(extra)
    if children:
        n["children"] = children
    return n


def point(name, pos):
    """A named point: an empty node (a cannon mouth, a shot point, a spawn point)."""
    return node(name, pos=pos)


def piece(name, shape, pos, scale, color, rot=None, children=None, collider=True, **extra):
    """A part of a target that an explosion blows off: its own kinematic body (made dynamic when
    the target goes down) and a box collider on the target layer."""
    n = node(name, shape, pos, scale, color, rot, children, **extra)
    n["layer"] = TARGET_LAYER
    n["body"] = {"kinematic": True, "gravity": False, "mass": 5}
    if collider:
        n["colliders"] = [{"type": "sphere" if shape == "sphere" else "box"}]
    return n


def fire(name, pos, size=1.0, active=False):
    """A burning stage: flickering flames that rise."""
    return node(name, pos=pos, active=active, particles={
        "rateOverTime": 18 * size, "startLifetime": [0.5, 0.9], "startSpeed": [0.4, 1.2],
        "startSize": [0.45 * size, 0.85 * size], "startColor": "#FFC233", "gravityModifier": -0.25,
        "shape": "sphere", "shapeRadius": 0.35 * size, "maxParticles": 120,
        "colorOverLifetime": [{"time": 0, "color": "#FFF2A0"}, {"time": 0.45, "color": "#FF7A1A"},
                              {"time": 1, "color": "#B0200A00"}],
        "sizeOverLifetime": [{"time": 0, "value": 1}, {"time": 1, "value": 0.3}]})


def smoke(name, pos, size=1.0, active=False, color="#5A5A5E"):
    return node(name, pos=pos, active=active, particles={
        "rateOverTime": 8 * size, "startLifetime": [1.4, 2.2], "startSpeed": [0.5, 1.1],
        "startSize": [0.7 * size, 1.2 * size], "startColor": color, "gravityModifier": -0.12,
        "shape": "sphere", "shapeRadius": 0.3 * size, "maxParticles": 80,
        "colorOverLifetime": [{"time": 0, "color": "#FFFFFFCC"}, {"time": 1, "color": "#FFFFFF00"}],
        "sizeOverLifetime": [{"time": 0, "value": 0.6}, {"time": 1, "value": 1.8}]})


def burst(name, colors, count=30, speed=(4, 9), size=(0.3, 0.7), life=(0.5, 1.0), gravity=0.6, shape="sphere",
          radius=0.3, extra_children=None):
    """A one-shot effect that destroys itself when its last particle dies."""
    return {"name": name, "particles": {
        "looping": False, "duration": 1.0, "rateOverTime": 0, "bursts": [{"time": 0, "count": count}],
        "startLifetime": list(life), "startSpeed": list(speed), "startSize": list(size),
        "startColor": "#FFFFFF", "gravityModifier": gravity, "shape": shape, "shapeRadius": radius,
        "stopAction": "destroy", "simulationSpace": "world", "maxParticles": count * 2,
        "colorOverLifetime": [{"time": t, "color": c} for t, c in colors]}, **(
            {"children": extra_children} if extra_children else {})}


def cylinder_x(name, pos, length, diameter, color, **kw):
    """A cylinder lying along x (wheels use cylinder_z-free variants)."""
    return node(name, "cylinder", pos, [diameter, length, diameter], color, rot=[0, 0, 90], **kw)


def target_root(kind_flags, children, cannons, shots, fires, push, power=(1.0, 2.0), extra=None, name=None,
                live=None):
    comp = {"type": "Target", "ballSpawnPositions": cannons, "shotPositions": shots,
            "burnFire1": fires[0], "burnFire2": fires[1], "burnFire3": fires[2],
            "pushVector": push, "pushPowerMin": power[0], "pushPowerMax": power[1]}
    if live:
        comp["liveEffects"] = live
    comp.update(kind_flags)
    if extra:
        comp.update(extra)
    root = {"tag": "Target", "layer": TARGET_LAYER,
            "body": {"mass": 1000, "gravity": False, "constraints": ["FreezePositionY", "FreezeRotation"]},
            "components": [comp], "children": children}
    if name:
        root = {"name": name, **root}
    return root
