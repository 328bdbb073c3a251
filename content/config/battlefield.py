"""Where the battle screen finds the pictures of blocks, decor and smileys."""

from battle_blocks import *

BLOCKS = {f"blk:btlm_{name}": block_url(name) for name in TERRAIN + OUTLINED + PLAIN + EDITOR_MARKS}
SURFACES = {f"blk:btlm_{name}:surface": block_url(name, "surface") for name in TERRAIN + OUTLINED}
TURF = {f"blk:btlm_{name}:turf": block_url(name, "turf") for name in TERRAIN}

CONFIG = {
    "battle_effects_ui": BLOCKS | SURFACES | TURF,
    "_zqdecors_url": "/battle/decor/",
    "battle_smiley_items": ["/battle/smileys/", "happy.png", "laugh.png", "wow.png", "sad.png", "angry.png"],
}
