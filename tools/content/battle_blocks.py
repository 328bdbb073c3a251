"""What the pictures of battlefield blocks and the configuration that lists them have to agree on."""

SIDE = 160
TERRAIN = ("trava_block_t1", "trava_block_t2", "stone_block_t1", "stone_block_t2")
OUTLINED = ("metal1_block", "metal2_block", "ice1_block", "ice2_block")
PLAIN = ("stekl1_block", "stekl2_block", "puffy_block")
EDITOR_MARKS = ("wind_block", "windbh_block", "windwh_block", "modif_shift", "modif_hide", "modif_scrollstop",
                "capsule", "bonus_homb_item", "bonus_tbns_item")  # fmt: skip
# The pixels of a picture's width that reach beyond its block, as the game's table of looks has them.
MARGINS = {name: 25 if name.startswith("stone") else 10 for name in TERRAIN + OUTLINED + PLAIN}


def block_url(name, kind=None):
    """The size is in the address because a field is laid out whether or not its pictures have arrived."""
    return f"/battle/blocks/{name}{f'-{kind}' if kind else ''}_ww{SIDE}_hh{SIDE}.png"
