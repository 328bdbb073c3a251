"""Checks of what the code takes for granted about the content, and no search of its text can tell."""

import inventory  # noqa: F401 (puts the content tools on the path)
from catalogue import CAMOUFLAGE, CAPSULE, CONSUMABLE, PART, RAW_CRYSTAL

INVENTORY_TYPES = (CAMOUFLAGE, CAPSULE, RAW_CRYSTAL, CONSUMABLE, PART)
WEAPON_SLOTS = 5
FITTED_SLOTS = 2  # of a second-class capsule: the extra weapon and the camouflage

CORPORATIONS = range(1, 4)
SECTORS = range(1, 8)
REFUSALS = range(-3, 1)
# Names that the code puts together from a number.
FAMILIES = {
    "badge_killer{}": range(1, 4),
    "corplogo{}": range(4),
    "corplogo{}m": CORPORATIONS,
    "corpwr_pl{}": CORPORATIONS,
    "friend_clan{}": (1, 2),
    "CHAT.BATTLEINVITE_REJECT:{}": REFUSALS,
    "LABEL.BATTLEINVITE_REJECT:{}": REFUSALS,
    "LABEL.CORPNAME{}": CORPORATIONS,
    "LABEL.CORPNAME{}RP": CORPORATIONS,
    "LABEL.SECTOR_TITLE.{}": SECTORS,
    "TITLE.FRIEND_PANEL_MODE{}": range(1, 4),
}

BLOCKS = """ANIM_BLOCK ARTK_ICON ARTK_LOOT ARTK_PRICE ARTK_PRIZE ARTK_SLOT ARTK_VISUAL CUSTOM_BLOCK IMAGE_BLOCK OPEN_URL
SELF_CORP SHOW_WIKI TEXT_BLOCK USER_CAPSKILLS USER_PPIC""".split()
PAGE_FEATURES = ["<page", "style='wide'", "style='comix'", "closeWith=", "arrowTo="]


def values_at(game, *keys):
    return [value for trail, value, _ in game.parameters if trail == keys]


def weapons_of(game):
    pictured = (keys[-1].partition(":") for keys, _, _ in game.parameters if keys[0] == "battle_effects_ui")
    return {name for name, _, picture in pictured if picture == "weap_icon_url"}


def catalogue(game):
    weapons = weapons_of(game)
    for number, entry in game.catalogue.items():
        if entry.get("type") in INVENTORY_TYPES and not {"use", "sell"} & entry.get("profiles", {}).keys():
            yield "_artikuls", number, 'has neither "use" nor "sell", so one tap would delete it'
        if entry.get("type") == CAPSULE:
            fitted = FITTED_SLOTS if "cl_capcla2" in entry["flags"] else 0
            if len(weapons & entry["ability"].keys()) + fitted > WEAPON_SLOTS:
                yield "_artikuls", number, f"needs more than {WEAPON_SLOTS} weapon slots"
    for currency, limit in zip(("mreal", "mgame"), values_at(game, "penalize_limits")):
        if any(amount >= limit for amount in values_at(game, "srv_start", currency)):
            yield "penalize_limits", f"srv_start.{currency}", "would have every newcomer penalised"


def families(game):
    for pattern, numbers in FAMILIES.items():
        for name in map(pattern.format, numbers):
            if name not in game.assets and name not in game.texts:
                yield "content", name, "is missing from its family"
    for weapon in sorted(weapons_of(game)):
        if f"HINT.WEAPON.{weapon}" not in game.texts:
            yield "content/strings", f"HINT.WEAPON.{weapon}", "has no text"
    if "GAME_EVENT.DIALOG" in game.texts:
        yield game.texts["GAME_EVENT.DIALOG"][1], "GAME_EVENT.DIALOG", "would apply to every event"


def tutorials(game):
    """The starter pages are the working example of each block and each kind of page."""
    pages = "".join(text for text, _ in game.texts.values())
    for feature in PAGE_FEATURES + [f"method='{block}'" for block in BLOCKS]:
        if feature not in pages:
            yield "content/strings", feature, "is used by no page"
