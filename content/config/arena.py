"""The rules of the battle queues. A queue's own keys replace the common ones."""

COMMON = {
    # Names of content/fields, one drawn for each battle; in place of a name, a list of the editor's blocks.
    "fields": ["meadow"],
    # Bots fill the seats that players have not taken after wait_sec. "most_players" keeps some for bots.
    "seats": 4,
    "wait_sec": 4,
    # Each {"capsule", "abils", "skill", "help", "effects", "plan": [[weapon, angle, force], ...]}, all optional.
    "bots": [{"capsule": 200}],
    # From 0, which stands still and shoots wide, to 1.
    "skill": 0.5,
    # Whether bots fight for corporations.
    "sides": True,
    # Otherwise the bots come in the order given, and everybody takes the field's places from left to right,
    # players first. "seed" fixes the rest of chance.
    "shuffle": True,
    "turnsec": 22,
    "turn_limit": 15,
    # Replace the abilities of the players' capsules, and give them effects [name, turns] from the start.
    "player_abils": {},
    "player_effects": [],
    # Whether the players may fire only the pistol, as the client of the first lesson lets them.
    "pistol_only": False,
    "crystals": 2,
    "crystal_items": 5 * ["100|loot"] + ["101|loot"],
    "bonuses": 3,
    "bonus_items": 3 * ["800|apply"] + 2 * ["801|apply"] + ["802|apply"],
    # A longer message is pushed as a reference.
    "push_bytes": 64_000,
}


def rewards(exp, coins, crystals=0):
    """For a win. A loss still pays for the cheapest capsule."""
    return {
        "win": {"exp": exp, "mgame": coins, "mreal": crystals},
        "loss": {"exp": exp // 2, "mgame": max(30, coins // 3)},
        "surrender": {"exp": 1},
        "kill": {"exp": exp // 5, "mgame": coins // 5},
    }


def bots(*capsules, **fields):
    return [{"capsule": capsule, **fields} for capsule in capsules]


LESSON = {"seats": 2, "most_players": 1, "shuffle": False, "sides": False, "bots": bots(203), "turnsec": 60}
RICH = ["100|loot", "100|loot", "101|loot", "101|loot", "101|loot", "102|loot"]

QUEUES = {
    "noob": {**LESSON, "fields": ["firing_range"], "skill": 0, "crystals": 0, "bonuses": 0, "pistol_only": True,
             "rewards": rewards(20, 60)},
    "noob2": {**LESSON, "fields": ["ridge"], "skill": 0.05, "bonuses": 1, "crystal_items": ["100|loot"],
              "bonus_items": ["800|apply"], "player_effects": [["cb_shield", 2]], "rewards": rewards(25, 70)},
    "def_noob": {"fields": ["meadow"], "seats": 3, "bots": bots(203), "skill": 0.15, "turnsec": 32,
                 "rewards": rewards(35, 80)},
    "def": {"fields": ["meadow", "bridges"], "bots": bots(200, 200, 201, abils={"health": 70}), "skill": 0.3,
            "rewards": rewards(45, 90, 1)},
    "def2": {"fields": ["glacier"], "bots": bots(200, 201, 202, abils={"health": 85}), "skill": 0.45,
             "rewards": rewards(55, 130, 1)},
    "def3": {"fields": ["canyon"], "bots": bots(201, 202, 204), "skill": 0.55, "crystals": 3,
             "rewards": rewards(70, 180, 1)},
    "def4": {"fields": ["anomaly"], "bots": bots(204, 205, help="shield") + bots(204, abils={"fractup": 2}),
             "skill": 0.65, "crystal_items": RICH, "rewards": rewards(90, 250, 2)},
    "hdeb": {"fields": ["foundry", "mine"], "bots": bots(201, 202, 204, 206), "skill": 0.6, "crystals": 4,
             "crystal_items": RICH, "rewards": rewards(75, 220, 2)},
    "duel": {"fields": ["towers"], "seats": 2, "wait_sec": 30, "sides": False, "skill": 0.6, "crystals": 0,
             "rewards": rewards(30, 60)},
    # The prize is the tournament's own.
    "htot": {"fields": ["stadium"], "seats": 2, "wait_sec": 15, "sides": False, "skill": 0.6, "crystals": 3,
             "rewards": rewards(100, 200)},
}  # fmt: skip

CONFIG = {"srv_battles": {"common": COMMON, "queues": QUEUES}}
