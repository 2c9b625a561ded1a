"""The game's sound effects as synth patches (content/audio/*.json) and the index that names which
patch fills which clip or clip set of the AudioManager (content/audio/clips.json).

No recorded audio ships: every clip is rendered from these parameters at start-up by the engine's
synth (docs/audio.md has the patch format and the choices). Each patch is built to read as its
event: a dry crack for the bat, a bell chime for a perfect hit, a deep rumble for the earthquake.
Peaks stay near 0.6 so the volume factors of the game (up to 3) meet the output limiter gently.
Listen to them with tools/write-clips.sh.
"""

C4, D4, E4, G4, A4 = 261.63, 293.66, 329.63, 392.0, 440.0
C5, D5, E5, F5, G5, A5, B5 = 523.25, 587.33, 659.26, 698.46, 783.99, 880.0, 987.77
C6, D6, E6, G6, A6, C7 = 1046.5, 1174.66, 1318.51, 1567.98, 1760.0, 2093.0


def voice(wave, start, end=None, duration=0.2, attack=0.003, decay=0.0, sustain=1.0, release=0.05,
          volume=0.5, delay=0.0, low_pass=0.0, vibrato=(0.0, 0.0), seed=1):
    v = {"waveform": wave, "startFrequency": round(start, 2), "endFrequency": round(end if end else start, 2),
         "duration": duration, "attack": attack, "decay": decay, "sustain": sustain, "release": release,
         "volume": volume}
    if delay:
        v["delay"] = delay
    if low_pass:
        v["lowPass"] = low_pass
    if vibrato[0]:
        v["vibratoDepth"], v["vibratoRate"] = vibrato
    if wave == "noise":
        v["seed"] = seed
    return v


def patch(name, voices, volume=1.0):
    return {"name": name, "volume": volume, "voices": voices}


def bell(frequency, delay, volume, duration=0.55):
    """A struck bell: the fundamental and a bright inharmonic partial, both ringing down."""
    return [voice("sine", frequency, duration=duration, attack=0.002, decay=duration * 0.8, sustain=0.0,
                  release=0.05, volume=volume, delay=delay),
            voice("sine", frequency * 2.76, duration=duration * 0.5, attack=0.001, decay=duration * 0.4,
                  sustain=0.0, release=0.03, volume=volume * 0.35, delay=delay)]


def bat_hit(i):
    # A dry wooden crack: a click of white noise over a short knock that falls in pitch.
    knock = (420, 360, 480)[i]
    return patch(f"bit_hit_{i + 1}", [
        voice("noise", 22050, duration=0.045, attack=0.0005, decay=0.03, sustain=0.1, release=0.01,
              volume=0.55, seed=11 + i),
        voice("noise", 6000, 2500, duration=0.09, attack=0.001, decay=0.06, sustain=0.0, release=0.02,
              volume=0.3, low_pass=5000, seed=21 + i),
        voice("triangle", knock, knock * 0.55, duration=0.11, attack=0.001, decay=0.08, sustain=0.0,
              release=0.02, volume=0.45),
    ], volume=0.62)


def hurt(name, base, i):
    # A short vocal "oof": a buzzy tone falling in pitch through a soft filter, with a breath.
    return patch(name, [
        voice("saw", base, base * 0.62, duration=0.28, attack=0.015, decay=0.1, sustain=0.6, release=0.1,
              volume=0.5, low_pass=base * 5.0, vibrato=(0.4, 9.0)),
        voice("noise", 3000, 1200, duration=0.18, attack=0.01, decay=0.1, sustain=0.2, release=0.06,
              volume=0.12, low_pass=2500, seed=31 + i),
    ])


def woosh(i):
    # Air swept past the ear: filtered noise whose colour rises and falls.
    lo, hi = (500, 3500) if i == 0 else (700, 4500)
    return patch(f"woosh_{i + 1}", [
        voice("noise", lo, hi, duration=0.32, attack=0.14, decay=0.0, sustain=1.0, release=0.16,
              volume=0.5, low_pass=hi * 0.8, seed=41 + i),
    ])


def target_attack(i):
    # A cannon shot in the distance: a low boom with a noisy blast on top.
    boom = (95, 80)[i]
    return patch(f"target_attack_{i + 1}", [
        voice("noise", 1800, 200, duration=0.35, attack=0.002, decay=0.2, sustain=0.15, release=0.12,
              volume=0.5, low_pass=2200, seed=51 + i),
        voice("sine", boom, boom * 0.45, duration=0.3, attack=0.003, decay=0.22, sustain=0.0, release=0.06,
              volume=0.55),
    ], volume=0.7)


def target_hit(i):
    # The ball lands on wood and metal: a knock, a splintering crunch.
    return patch(f"target_hit_{i + 1}", [
        voice("noise", 4000, 500, duration=0.28, attack=0.001, decay=0.18, sustain=0.1, release=0.08,
              volume=0.45, low_pass=3500, seed=61 + i),
        voice("square", (190, 160)[i], 70, duration=0.16, attack=0.001, decay=0.12, sustain=0.0,
              release=0.03, volume=0.22, low_pass=900),
    ])


def perfect(i):
    # A bright chime: two bells a fifth (or a third) apart, the second a moment later.
    first, second = ((E6, A6), (C6, G6))[i]
    return patch(f"perfect_{i + 1}", bell(first, 0.0, 0.34, 0.6) + bell(second, 0.07, 0.3, 0.7))


def footstep(i):
    # A soft step on planks: a muffled thump and a little grit.
    return patch(f"footstep_{i + 1}", [
        voice("noise", 900, 300, duration=0.07, attack=0.002, decay=0.05, sustain=0.0, release=0.015,
              volume=0.45, low_pass=1100, seed=71 + i),
        voice("sine", (120, 105)[i], 70, duration=0.08, attack=0.002, decay=0.06, sustain=0.0, release=0.015,
              volume=0.5),
    ])


def arpeggio(notes, step, wave="triangle", volume=0.3, length=0.3, low_pass=0.0):
    return [voice(wave, n, duration=length, attack=0.004, decay=length * 0.5, sustain=0.35, release=length * 0.4,
                  volume=volume, delay=round(k * step, 3), low_pass=low_pass) for k, n in enumerate(notes)]


def coin(name, delay=0.0, volume=0.5):
    # The classic pick-up: two quick sine blips, the second a fourth up.
    return [voice("square", B5, duration=0.06, attack=0.001, release=0.01, volume=volume * 0.6, delay=delay,
                  low_pass=5000),
            voice("square", E6, duration=0.22, attack=0.001, decay=0.18, sustain=0.0, release=0.03,
                  volume=volume * 0.6, delay=round(delay + 0.06, 3), low_pass=5000)]


def singles():
    out = {}
    out["tap"] = patch("tap", [
        voice("sine", 1200, 800, duration=0.06, attack=0.001, decay=0.04, sustain=0.0, release=0.015, volume=0.45),
        voice("noise", 22050, duration=0.012, attack=0.0005, release=0.006, volume=0.12, seed=81),
    ])
    out["bridge_fall"] = patch("bridge_fall", [
        # Planks drop into place: a wooden clatter of knocks over a low thud.
        voice("sine", 85, 45, duration=0.45, attack=0.003, decay=0.3, sustain=0.0, release=0.1, volume=0.55),
        voice("noise", 1400, 300, duration=0.4, attack=0.002, decay=0.25, sustain=0.1, release=0.1, volume=0.3,
              low_pass=1800, seed=91),
    ] + [voice("triangle", f, f * 0.7, duration=0.07, attack=0.001, decay=0.05, sustain=0.0, release=0.015,
               volume=0.28, delay=d) for f, d in ((320, 0.05), (270, 0.12), (350, 0.2), (240, 0.29))])
    out["stage_raise"] = patch("stage_raise", [
        # Water heaves and the zone rises: a swelling low surge with spray on top.
        voice("saw", 70, 140, duration=1.1, attack=0.35, decay=0.2, sustain=0.7, release=0.4, volume=0.4,
              low_pass=500),
        voice("noise", 500, 2500, duration=1.0, attack=0.4, decay=0.0, sustain=1.0, release=0.45, volume=0.28,
              low_pass=2200, seed=101),
    ])
    out["earth_quake"] = patch("earth_quake", [
        # A deep rumble: slow, dark noise and a sub tone that wobbles.
        voice("noise", 90, 55, duration=1.6, attack=0.25, decay=0.3, sustain=0.8, release=0.6, volume=0.5,
              low_pass=220, seed=111),
        voice("sine", 42, 34, duration=1.6, attack=0.3, decay=0.2, sustain=0.8, release=0.6, volume=0.35,
              vibrato=(1.0, 7.0)),
    ], volume=0.8)
    out["level_passed_1"] = patch("level_passed_1", arpeggio([C5, E5, G5, C6], 0.09, volume=0.32, length=0.45))
    out["level_passed_2"] = patch("level_passed_2", [
        # A held major chord under the fanfare, with a soft shimmer.
        voice("triangle", n, duration=0.9, attack=0.02, decay=0.3, sustain=0.5, release=0.4, volume=0.16,
              delay=0.3) for n in (C5, E5, G5)
    ] + bell(C7, 0.36, 0.12, 0.8))
    out["back_hit"] = patch("back_hit", [
        voice("sine", 150, 70, duration=0.14, attack=0.001, decay=0.1, sustain=0.0, release=0.03, volume=0.5),
        voice("noise", 2500, 600, duration=0.1, attack=0.001, decay=0.07, sustain=0.0, release=0.02, volume=0.25,
              low_pass=2500, seed=121),
    ])
    out["bomb_explosion"] = patch("bomb_explosion", [
        voice("noise", 2500, 90, duration=0.9, attack=0.002, decay=0.45, sustain=0.25, release=0.35, volume=0.6,
              low_pass=3000, seed=131),
        voice("sine", 75, 28, duration=0.7, attack=0.003, decay=0.5, sustain=0.1, release=0.15, volume=0.55),
    ], volume=0.7)
    out["unlocking_character"] = patch("unlocking_character", [
        # A drum-roll swell that opens into a sparkle.
        voice("noise", 300, 1500, duration=0.8, attack=0.6, decay=0.0, sustain=1.0, release=0.2, volume=0.22,
              low_pass=1500, vibrato=(2.0, 18.0), seed=141),
        voice("triangle", G4, G5, duration=0.8, attack=0.5, decay=0.1, sustain=0.8, release=0.2, volume=0.18),
    ] + bell(C6, 0.8, 0.25, 0.6) + bell(G6, 0.88, 0.2, 0.6))
    out["skin_unlocked"] = patch("skin_unlocked", arpeggio([G5, C6, E6, G6], 0.06, wave="sine", volume=0.26,
                                                           length=0.35) + bell(C7, 0.24, 0.14, 0.6))
    out["power_up"] = patch("power_up", [
        voice("square", 300, 1300, duration=0.42, attack=0.01, decay=0.1, sustain=0.7, release=0.12, volume=0.22,
              low_pass=3500, vibrato=(0.6, 14.0)),
        voice("triangle", 600, 2600, duration=0.42, attack=0.01, decay=0.1, sustain=0.6, release=0.12, volume=0.15),
    ])
    out["power_up_over"] = patch("power_up_over", [
        voice("square", 1100, 260, duration=0.45, attack=0.01, decay=0.1, sustain=0.7, release=0.15, volume=0.22,
              low_pass=3000, vibrato=(0.6, 10.0)),
        voice("triangle", 550, 130, duration=0.45, attack=0.01, decay=0.1, sustain=0.6, release=0.15, volume=0.15),
    ])
    out["coin_collect"] = patch("coin_collect", coin("coin_collect"))
    # Coins spilling out: quick bright blips, alternating two notes, thinning out.
    drops = [voice("square", E6 if k % 2 else B5, duration=0.12, attack=0.001, decay=0.09, sustain=0.0,
                   release=0.02, volume=0.34 - 0.02 * k, delay=d, low_pass=5000)
             for k, d in enumerate((0.0, 0.07, 0.13, 0.22, 0.3, 0.41, 0.5, 0.62, 0.71, 0.83))]
    out["coins_drop"] = patch("coins_drop", drops)
    out["miss_hit"] = patch("miss_hit", [
        # A dull thunk and a sagging "wah": the ball was caught from behind, badly.
        voice("sine", 180, 90, duration=0.12, attack=0.001, decay=0.09, sustain=0.0, release=0.02, volume=0.45),
        voice("triangle", 420, 190, duration=0.35, attack=0.02, decay=0.15, sustain=0.5, release=0.12,
              volume=0.25, delay=0.05, vibrato=(0.5, 6.0)),
    ])
    out["buy_item"] = patch("buy_item", [
        voice("noise", 8000, 3000, duration=0.05, attack=0.0005, release=0.02, volume=0.15, seed=151),
    ] + bell(G6, 0.03, 0.28, 0.55) + bell(C7, 0.12, 0.22, 0.6))
    out["chest_fall"] = patch("chest_fall", [
        voice("sine", 95, 40, duration=0.5, attack=0.002, decay=0.35, sustain=0.0, release=0.1, volume=0.6),
        voice("noise", 1200, 150, duration=0.35, attack=0.001, decay=0.25, sustain=0.0, release=0.08, volume=0.35,
              low_pass=1500, seed=161),
        voice("square", 220, 180, duration=0.08, attack=0.001, decay=0.06, sustain=0.0, release=0.015,
              volume=0.15, delay=0.02, low_pass=1200),
    ], volume=0.7)
    out["chest_intro"] = patch("chest_intro", [
        voice("triangle", C5, C6, duration=0.6, attack=0.05, decay=0.2, sustain=0.6, release=0.25, volume=0.36,
              vibrato=(0.3, 8.0)),
    ] + bell(E6, 0.45, 0.3, 0.5))
    out["chest_outro"] = patch("chest_outro", [
        voice("triangle", C6, C5, duration=0.6, attack=0.02, decay=0.2, sustain=0.6, release=0.25, volume=0.36,
              vibrato=(0.3, 8.0)),
        voice("noise", 2500, 600, duration=0.5, attack=0.15, decay=0.0, sustain=1.0, release=0.25, volume=0.12,
              low_pass=2000, seed=171),
    ])
    return out


def all_audio():
    """Every patch by file name under content/, and the clip index."""
    files = {}
    sets = {"bitHits": [bat_hit(i) for i in range(3)],
            "maleHurts": [hurt(f"male_hurt_{i + 1}", b, i) for i, b in enumerate((170, 150))],
            "femaleHurts": [hurt(f"female_hurt_{i + 1}", b, i + 2) for i, b in enumerate((360, 320))],
            "wooshs": [woosh(i) for i in range(2)],
            "targetAttack": [target_attack(i) for i in range(2)],
            "targetHit": [target_hit(i) for i in range(2)],
            "perfects": [perfect(i) for i in range(2)]}
    index = {"//": "Which synth patch fills which clip of the AudioManager (docs/audio.md). Written by "
                   "tools/content/make_audio.py."}
    for field, patches in sets.items():
        index[field] = []
        for p in patches:
            files["audio/" + p["name"]] = p
            index[field].append("audio/" + p["name"] + ".json")
    for k in range(2):
        p = footstep(k)
        files["audio/" + p["name"]] = p
        index[f"footstep{k + 1}"] = "audio/" + p["name"] + ".json"
    single_fields = {"tap": "tap", "bridgeFall": "bridge_fall", "stageRaise": "stage_raise",
                     "levelPassed1": "level_passed_1", "levelPassed2": "level_passed_2", "backHit": "back_hit",
                     "bombExplosion": "bomb_explosion", "unlockingCharacter": "unlocking_character",
                     "skinUnlocked": "skin_unlocked", "powerUp": "power_up", "powerUpOver": "power_up_over",
                     "coinCollect": "coin_collect", "coinsDrop": "coins_drop", "missHit": "miss_hit",
                     "buyItem": "buy_item", "chestFall": "chest_fall", "chestIntro": "chest_intro",
                     "chestOutro": "chest_outro", "earthQuake": "earth_quake"}
    made = singles()
    for field, name in single_fields.items():
        files["audio/" + name] = made[name]
        index[field] = "audio/" + name + ".json"
    files["audio/clips"] = index
    return files
