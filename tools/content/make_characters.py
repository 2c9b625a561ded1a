"""The character catalogue: one index space for the playable characters (GameData.inGamePlayers,
characters/<id>) and the shop's models of them (GameData.skins, skins/<id>), with the shop category,
the way each is won and its look (game/batter/BatterRig.h reads the look; docs/batter.md lists the
fields, docs/data.md the catalogue scheme).

The index plan matches the tuning and the challenge goals: 0 is free, 1-8 are won at the unlock
levels (whichSkinUnlockOnLevel), 9-12 are offered for ads (unlockableCharactersIDs), 15-23 are the
challenge goals (ChallengesManager defaults), 35 and 36 the launch gifts, the rest are bought.
"""

# Shop categories (tab index, name). Category 1 is the coin shop: opening it clears the main
# screen's "a character can be bought" mark.
CATEGORIES = [(0, "Classics"), (1, "Shop"), (2, "Challenges"), (3, "Specials")]

# Skin tones.
S1, S2, S3, S4, S5, S6 = "#F9D9BA", "#F2C8A0", "#E0AC7E", "#C68A5A", "#9A6440", "#6E4429"
ROBOT, ALIEN = "#B8C4CC", "#8ED16A"

# Balls a character may bring (each is a full ball template of balls/).
BALLS = ["balls/ball", "balls/ball_baseball", "balls/ball_tennis", "balls/ball_orange", "balls/ball_pink"]


def c(index, cid, name, category, unlock, look, ball="balls/ball", price=0, girl=False):
    return {"index": index, "id": cid, "name": name, "category": category, "unlock": unlock, "look": look,
            "ball": ball, "price": price, "girl": girl}


def look(shirt, skin, hair, hairStyle, cap, hatStyle, bat, trim="#F4F4F4", pants="#30303C", shoes="#1E1E22",
         batGrip="#202024", build=1.0, height=1.0, headSize=1.0, batLength=1.0, batThickness=1.0, extras=()):
    d = {"shirt": shirt, "trim": trim, "pants": pants, "shoes": shoes, "skin": skin, "hair": hair, "cap": cap,
         "bat": bat, "batGrip": batGrip, "hairStyle": hairStyle, "hatStyle": hatStyle}
    for k, v, default in (("build", build, 1.0), ("height", height, 1.0), ("headSize", headSize, 1.0),
                          ("batLength", batLength, 1.0), ("batThickness", batThickness, 1.0)):
        if v != default:
            d[k] = v
    if extras:
        d["extras"] = list(extras)
    return d


CATALOGUE = [
    # --- Classics: the free batter and the ones won at the unlock levels ---
    c(0, "rookie", "Rookie", 0, "free",
      look("#2F7FD8", S2, "#5A3A1E", "short", "#E8402A", "cap", "#F6F4EC", trim="#FFFFFF", pants="#2A3550")),
    c(1, "slugger", "Slugger", 0, "level",
      look("#D8262E", S3, "#1A1A1A", "spiky", "#1C2A5A", "backwardCap", "#C8A070", trim="#FFFFFF",
           pants="#F0F0F0", build=1.1, extras=("number",)), ball="balls/ball_baseball"),
    c(2, "daisy", "Daisy", 0, "level",
      look("#FFD23A", S1, "#F2D27A", "ponytail", "#FF6FAE", "cap", "#FFFFFF", trim="#FF6FAE", pants="#FFFFFF",
           shoes="#FF6FAE", build=0.9, extras=("skirt",)), ball="balls/ball_pink", girl=True),
    c(3, "moose", "Moose", 0, "level",
      look("#3E8E3A", S2, "#7A4A22", "short", "#FF8A1E", "beanie", "#8A5A2E", trim="#E8E0C8", pants="#4A3A2A",
           build=1.25, height=1.08, batThickness=1.35, extras=("beard",))),
    c(4, "ace", "Ace", 0, "level",
      look("#F4F4F4", S4, "#1A1A1A", "short", "#1C2A5A", "helmet", "#1C2A5A", trim="#1C2A5A", pants="#1C2A5A",
           batGrip="#E8402A", extras=("glasses", "stripe"))),
    c(5, "ruby", "Ruby", 0, "level",
      look("#C8102E", S2, "#A0401A", "pigtails", "#FFFFFF", "bow", "#F4E0C0", trim="#FFFFFF", pants="#C8102E",
           shoes="#FFFFFF", build=0.88, extras=("skirt",)), ball="balls/ball_baseball", girl=True),
    c(6, "tex", "Tex", 0, "level",
      look("#E07A1E", S3, "#6A3A1A", "short", "#7A4A22", "cowboy", "#B07A40", trim="#6A3A1A", pants="#3A5A8A",
           shoes="#5A3A1A", height=1.06, extras=("beard", "scarf")), ball="balls/ball_orange"),
    c(7, "luna", "Luna", 0, "level",
      look("#6A3AB0", S1, "#141418", "long", "#D8D8E8", "headband", "#D8D8E8", trim="#D8D8E8", pants="#2A1A4A",
           build=0.88, height=1.04), ball="balls/ball_pink", girl=True),
    c(8, "captain", "Captain", 0, "level",
      look("#1C2A5A", S2, "#E8E8E8", "short", "#FFFFFF", "cap", "#E8C85A", trim="#E8C85A", pants="#FFFFFF",
           build=1.12, extras=("beard",))),
    # --- Specials: offered for ads ---
    c(9, "viking", "Viking", 3, "ads",
      look("#7A5A3A", S2, "#D8602A", "long", "#9AA4AC", "horns", "#6A4A2A", trim="#F4F0E0", pants="#4A3A2A",
           shoes="#3A2A1A", build=1.22, height=1.06, batThickness=1.4, extras=("beard",)), ball="balls/ball_orange"),
    c(10, "pixie", "Pixie", 3, "ads",
      look("#3AB06A", S1, "#FF7AC8", "bun", "#FF7AC8", "none", "#FFF27A", trim="#B8F0D0", pants="#2A7A4A",
           build=0.85, height=0.92, headSize=1.15, extras=("cape", "skirt")), ball="balls/ball_tennis", girl=True),
    c(11, "robo", "Robo", 3, "ads",
      look("#9AA4AC", ROBOT, "#5A646C", "none", "#E8402A", "helmet", "#5A646C", trim="#2AD0F0", pants="#5A646C",
           shoes="#3A4048", batGrip="#2AD0F0", headSize=1.2, extras=("glasses", "stripe")), ball="balls/ball_tennis"),
    c(12, "pirate", "Pirate", 3, "ads",
      look("#F4F4F4", S3, "#141414", "long", "#C81E1E", "headband", "#5A3A1E", trim="#1E1E1E", pants="#1E1E1E",
           shoes="#5A3A1E", extras=("beard", "stripe"))),
    # --- Shop: bought with coins ---
    c(13, "skater", "Skater", 1, "coins",
      look("#FF7A1E", S4, "#1A1A1A", "short", "#3A3A44", "hood", "#2AC0A0", trim="#3A3A44", pants="#5A6A7A",
           shoes="#F4F4F4", extras=("backpack",)), price=500),
    c(14, "maya", "Maya", 1, "coins",
      look("#1EA0A0", S5, "#1A1208", "afro", "#FFD23A", "headband", "#FFD23A", trim="#FFD23A", pants="#F4F0E0",
           build=0.9), ball="balls/ball_orange", price=500, girl=True),
    # --- Challenges: one goal each (ChallengesManager) ---
    c(15, "sunny", "Sunny", 2, "challenge:2 days in a row",
      look("#FFB01E", S2, "#FF7A1E", "spiky", "#FFFFFF", "none", "#FFE27A", trim="#FFFFFF", pants="#3A8AD8",
           headSize=1.1)),
    c(16, "iris", "Iris", 2, "challenge:7 days in a row",
      look("#B89AE8", S2, "#3A2A1A", "ponytail", "#8AE8C8", "beanie", "#8AE8C8", trim="#FFFFFF", pants="#5A4A8A",
           build=0.88), ball="balls/ball_tennis", girl=True),
    c(17, "flash", "Flash", 2, "challenge:10 perfects in a row",
      look("#E8202A", S2, "#F2D27A", "short", "#FFC400", "helmet", "#FFC400", trim="#FFC400", pants="#E8202A",
           shoes="#FFC400", batGrip="#E8202A", extras=("cape",))),
    c(18, "centurion", "Centurion", 2, "challenge:hit 100 balls",
      look("#B0201E", S3, "#2A1A0A", "short", "#D8B040", "horns", "#D8B040", trim="#D8B040", pants="#7A5A3A",
           shoes="#7A5A3A", build=1.15, batThickness=1.3, extras=("cape",))),
    c(19, "grace", "Grace", 2, "challenge:lose 10 times",
      look("#2A2A34", S1, "#E8E8F0", "long", "#6A1A8A", "hood", "#E8E8F0", trim="#6A1A8A", pants="#2A2A34",
           build=0.86, height=1.06, extras=("skirt",)), ball="balls/ball_pink", girl=True),
    c(20, "banker", "Banker", 2, "challenge:hold 5000 coins",
      look("#2A3A2A", S2, "#8A8A8A", "short", "#1A1A1A", "topHat", "#E8C85A", trim="#E8C85A", pants="#1A1A1A",
           build=1.1, extras=("glasses",))),
    c(21, "phoenix", "Phoenix", 2, "challenge:continue 3 times",
      look("#FF5A1E", S4, "#FFC400", "mohawk", "#FF5A1E", "none", "#FF8A00", trim="#FFC400", pants="#7A1A0A",
           shoes="#FFC400", extras=("cape",)), ball="balls/ball_orange"),
    c(22, "marathon", "Marathon", 2, "challenge:play 15 games",
      look("#F4F4F4", S5, "#1A1A1A", "short", "#1EB04A", "headband", "#1EB04A", trim="#1EB04A", pants="#1EB04A",
           shoes="#F4F4F4", build=0.84, height=1.1, extras=("number",)), ball="balls/ball_tennis"),
    c(23, "champ", "Champ", 2, "challenge:score 10000",
      look("#E8C85A", S3, "#3A2A1A", "spiky", "#FFD700", "crown", "#FFD700", trim="#C8102E", pants="#C8102E",
           batGrip="#C8102E", extras=("cape",))),
    # --- Shop ---
    c(24, "lumberjack", "Lumberjack", 1, "coins",
      look("#B8202A", S2, "#8A3A1A", "short", "#1A1A1A", "beanie", "#6A4A2A", trim="#1A1A1A", pants="#3A4A6A",
           shoes="#5A3A1A", build=1.2, height=1.08, batThickness=1.4, extras=("beard",)), price=750),
    c(25, "coral", "Coral", 1, "coins",
      look("#FF7A6A", S4, "#1A1208", "bun", "#FFFFFF", "none", "#4AD0C8", trim="#FFFFFF", pants="#4AD0C8",
           build=0.88, extras=("skirt",)), ball="balls/ball_pink", price=750, girl=True),
    c(26, "sheriff", "Sheriff", 1, "coins",
      look("#D8B070", S2, "#3A2A1A", "short", "#F4F0E0", "cowboy", "#7A4A22", trim="#5A3A1A", pants="#5A3A1A",
           shoes="#3A2A1A", extras=("glasses",)), price=1000),
    c(27, "astro", "Astro", 1, "coins",
      look("#F4F4F4", S2, "#3A2A1A", "none", "#F4F4F4", "helmet", "#9AA4AC", trim="#E8402A", pants="#F4F4F4",
           shoes="#9AA4AC", headSize=1.22, extras=("backpack",)), ball="balls/ball_tennis", price=1000),
    c(28, "olive", "Olive", 1, "coins",
      look("#6A8A2A", S2, "#A0401A", "pigtails", "#F4E0A0", "cowboy", "#A07A40", trim="#F4E0A0", pants="#3A5A8A",
           build=0.86, extras=("scarf",)), ball="balls/ball_orange", price=1000, girl=True),
    c(29, "ninja", "Ninja", 1, "coins",
      look("#1A1A22", S3, "#1A1A1A", "none", "#1A1A22", "hood", "#3A3A44", trim="#C8102E", pants="#1A1A22",
           shoes="#1A1A22", batGrip="#C8102E", build=0.92, extras=("scarf",)), price=1250),
    c(30, "zed", "Zed", 1, "coins",
      look("#5AB04A", ALIEN, "#3A7A2A", "none", "#C8A0F0", "none", "#C8A0F0", trim="#C8A0F0", pants="#4A2A7A",
           shoes="#C8A0F0", headSize=1.25, height=0.92), ball="balls/ball_tennis", price=1500),
    c(31, "stella", "Stella", 1, "coins",
      look("#1E3A8A", S1, "#F2D27A", "long", "#FFD700", "crown", "#FFD700", trim="#FFD700", pants="#1E3A8A",
           shoes="#FFD700", build=0.88, height=1.05, extras=("cape", "skirt")), price=1500, girl=True),
    c(32, "duke", "Duke", 1, "coins",
      look("#5A1A2A", S5, "#1A1A1A", "short", "#1A1A1A", "topHat", "#1A1A1A", trim="#F4F4F4", pants="#1A1A1A",
           batGrip="#E8C85A", height=1.08, extras=("beard",)), price=1750),
    c(33, "jade", "Jade", 1, "coins",
      look("#1EA06A", S3, "#141418", "ponytail", "#F4F4F4", "headband", "#F4F4F4", trim="#F4F4F4", pants="#141418",
           build=0.9, extras=("number",)), ball="balls/ball_tennis", price=1750, girl=True),
    c(34, "bruiser", "Bruiser", 1, "coins",
      look("#4A4A54", S4, "#1A1A1A", "mohawk", "#1A1A1A", "none", "#3A3A3A", trim="#E8402A", pants="#1A2A4A",
           batGrip="#E8402A", build=1.25, height=1.1, batThickness=1.4, batLength=1.08, extras=("glasses",)),
      price=2000),
    # --- Specials: the launch gifts ---
    c(35, "buddy", "Buddy", 3, "gift",
      look("#2AB0E8", S3, "#F2D27A", "short", "#FFD23A", "backwardCap", "#FFD23A", trim="#FFD23A", pants="#F4F4F4",
           shoes="#2AB0E8", extras=("backpack",)), ball="balls/ball_baseball"),
    c(36, "holly", "Holly", 3, "gift",
      look("#C8102E", S1, "#8A3A1A", "long", "#F4F4F4", "beanie", "#1E9E4A", trim="#F4F4F4", pants="#1E9E4A",
           shoes="#F4F4F4", build=0.88, extras=("scarf", "skirt")), ball="balls/ball_pink", girl=True),
    # --- Shop ---
    c(37, "chief", "Chief", 1, "coins",
      look("#F4F0E0", S6, "#1A1A1A", "short", "#C8102E", "cap", "#C8102E", trim="#C8102E", pants="#C8102E",
           build=1.15, batLength=1.1, extras=("number", "stripe")), ball="balls/ball_baseball", price=2500),
    c(38, "rosa", "Rosa", 1, "coins",
      look("#FF3FA4", S5, "#1A1208", "afro", "#FFFFFF", "bow", "#FF3FA4", trim="#FFFFFF", pants="#3A2A4A",
           build=0.88, extras=("skirt",)), ball="balls/ball_pink", price=2500, girl=True),
    c(39, "professor", "Professor", 1, "coins",
      look("#8A6A4A", S1, "#E8E8E8", "afro", "#8A6A4A", "none", "#5A3A1E", trim="#F4F4F4", pants="#4A4A54",
           headSize=1.15, height=0.94, extras=("glasses", "beard")), price=3000),
    c(40, "nova", "Nova", 1, "coins",
      look("#2A1A4A", S4, "#2AD0F0", "mohawk", "#2AD0F0", "none", "#2AD0F0", trim="#2AD0F0", pants="#141418",
           shoes="#2AD0F0", batGrip="#FF3FA4", build=0.88, height=1.06, extras=("stripe",)), ball="balls/ball_pink",
      price=3500, girl=True),
    c(41, "king", "King", 1, "coins",
      look("#7A1A8A", S2, "#8A5A2A", "short", "#FFD700", "crown", "#FFD700", trim="#F4F4F4", pants="#F4F4F4",
           batGrip="#7A1A8A", build=1.15, batLength=1.08, extras=("cape", "beard")), price=5000),
]


def girls():
    return [e["index"] for e in CATALOGUE if e["girl"]]


def all_characters():
    """characters/<id> (the playable template) and skins/<id> (the shop's model) for every entry."""
    out = {}
    for i, e in enumerate(CATALOGUE):
        assert e["index"] == i, f"catalogue entry {e['id']} stands at {i}, says {e['index']}"
        out["characters/" + e["id"]] = {
            "name": e["id"],
            "components": [dict(type="BatterRig", myBall=e["ball"], **e["look"]),
                           {"type": "CharacterName", "name": e["name"]}]}
        out["skins/" + e["id"]] = {
            "name": e["id"],
            "components": [dict(type="CharacterModel", **e["look"]), {"type": "CharacterName", "name": e["name"]}]}
    return out


def index_lists():
    return (["characters/" + e["id"] for e in CATALOGUE], ["skins/" + e["id"] for e in CATALOGUE])
