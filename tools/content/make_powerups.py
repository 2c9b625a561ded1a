"""The power-up pick-ups (the bigger bat, the spinning attack, the clones) and the stand a bridge
power-up is offered on. Seen from the batter: x across, y up, z away.

A free pick-up lies 2 units nearer the camera than the play position, and the batter only steps
sideways; its trigger is therefore a box 6 units deep, so a step to its x takes it."""

from parts import node

# The trigger: 6 units deep to cover the batter's line 2 units behind the pick-up, from 0.3 above the
# floor (it must not meet what he stands on: any body entering it takes the power-up).
TRIGGER_SIZE = [1.6, 2.6, 6.0]


def pickup(name, code, ring_color, icon):
    return {"name": name, "tag": "PowerUp",
            "colliders": [{"type": "box", "size": TRIGGER_SIZE, "center": [0, 1.6, 0], "trigger": True}],
            "components": [{"type": "PowerUpBehavior", "buffCode": code}],
            "children": [
                node("Glow", "cylinder", [0, 0.05, 0], [1.5, 0.06, 1.5], ring_color, emission=ring_color),
                node("Icon", pos=[0, 1.1, 0], children=icon),
                node("Sparkles", pos=[0, 0.6, 0], particles={
                    "rateOverTime": 10, "startLifetime": [0.6, 1.0], "startSpeed": [0.6, 1.2],
                    "startSize": [0.12, 0.22], "startColor": ring_color, "gravityModifier": -0.1,
                    "shape": "sphere", "shapeRadius": 0.6, "maxParticles": 40,
                    "colorOverLifetime": [{"time": 0, "color": "#FFFFFFFF"}, {"time": 1, "color": "#FFFFFF00"}]}),
            ]}


def big_bat_icon():
    return [node("Barrel", "capsule", [0, 0.25, 0], [0.45, 0.5, 0.45], "#E8B04A", rot=[0, 0, 25]),
            node("Handle", "cylinder", [0.32, -0.5, 0], [0.16, 0.7, 0.16], "#8A5A2B", rot=[0, 0, 25])]


def spin_icon():
    # Three rising rings, narrower towards the top: a small whirlwind.
    return [node(f"Ring{i}", "cylinder", [0, -0.45 + 0.4 * i, 0], [1.1 - 0.3 * i, 0.12, 1.1 - 0.3 * i],
                 "#6FD3FF", emission="#1D6F99") for i in range(3)]


def clones_icon():
    def figure(x, tint):
        return [node(f"Body{x}", "capsule", [x, -0.2, 0], [0.36, 0.35, 0.36], tint),
                node(f"Head{x}", "sphere", [x, 0.35, 0], [0.3, 0.3, 0.3], "#F2C9A0")]
    return figure(-0.32, "#A77BFF") + figure(0.32, "#7FE07A")


def pedestal():
    return {"name": "power_up_pedestal", "children": [
        node("Base", "cylinder", [0, 0.1, 0], [1.6, 0.2, 1.6], "#8C8FA3"),
        node("Column", "cylinder", [0, 0.3, 0], [1.2, 0.4, 1.2], "#B7BACB"),
        node("Top", "cylinder", [0, 0.52, 0], [1.45, 0.06, 1.45], "#D6D9E6"),
    ]}


def all_powerups():
    return {
        "powerups/big_bat": pickup("big_bat_power_up", 0, "#FFC233", big_bat_icon()),
        "powerups/super_spin": pickup("super_spin_power_up", 1, "#37B6F0", spin_icon()),
        "powerups/clones": pickup("clones_power_up", 2, "#9B6BFF", clones_icon()),
        "powerups/pedestal": pedestal(),
    }
