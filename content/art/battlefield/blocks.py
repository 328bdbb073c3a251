"""The blocks of battlefields, and the marks that only the editor shows.

Everything is drawn at radius 30. In a battle an outlined material shows only as a silhouette, under its
"surface" and, where the sky is above it, its "turf".
"""

from battle_blocks import MARGINS, SIDE, block_url
from kit import *

BALL = circle(30)
LUMP = "M-30-10L-22-24-6-32 12-31 28-18 33 2 27 21 10 32-11 31-28 18z"
CAP = "M-26-16A30.5 30.5 0 0 1 26-16Q24-7 18-12Q13-16 10-9Q5-2 1-11Q-3-16-8-10Q-13-4-17-12Q-23-8-26-16z"
PEBBLES = "M-17-8l9-5 7 4-4 7-9 1zM9 4l6-2 3 5-6 3zM-9 13l5-1 2 4-5 2z"


def soil(colour):
    return [
        flat(circle(29.5), colour),
        flat("M-23 18A29.5 29.5 0 0 0 27.5-10Q17 23-23 18", INK, opacity=0.16),
        line(arc(28, -70, 50), lighter(colour, 0.3), 1.2, opacity=0.45),
        flat(PEBBLES, "#FFFFFF", opacity=0.1),
    ]


def crag(colour):
    return clipped(
        LUMP,
        flat(LUMP, colour),
        flat("M-30-10L-22-24-6-32 12-31 13-15-8-12-17 3z", lighter(colour, 0.35)),
        flat("M33 2L27 21 10 32-11 31-4 15 16 6z", darker(colour, 0.4)),
        flat("M12-31L28-18 33 2 16 6 13-15zM-30-10L-17 3-4 15-11 31-28 18z", darker(colour, 0.18)),
        line("M2-7l4 6-4 5M-20 12l5 3M20-12l-3 6", darker(colour, 0.55), 1.4),
        line(LUMP, darker(colour, 0.6), 2.4),
    )


def turf(colour):
    return [
        clipped(BALL, group(flat(CAP, INK, opacity=0.25), y=3)),
        flat(CAP, colour),
        flat("M-17-25.3A30.5 30.5 0 0 1 15-26.5Q-2-27.5-17-25.3", lighter(colour, 0.55)),
        line("M-8-18h.1M9-17h.1M2-22h.1", lighter(colour, 0.7), 1.8),
    ]


def moss(colour):
    cap = "M-29-13L-22-24-6-32 12-31 28-18Q24-12 19-18Q14-21 11-15Q6-9 2-18Q-3-23-8-17Q-13-10-17-17Q-23-9-29-13z"
    return [flat(cap, colour), line("M-21-23-6-30 11-29", lighter(colour, 0.6), 2.2)]


def ice_ball():
    return [
        flat(BALL, "ice-body"),
        flat("M-27 10L-15 4-18-17 8-15 17-24A30 30 0 0 0-27 10z", "#FFFFFF", opacity=0.55),
        flat("M27-10L15-2 17 16-8 16-16 25A30 30 0 0 0 27-10z", "#2F6BFF", opacity=0.35),
        line("M-10-6L0 2-2 11M0 2L10-2", "#FFFFFF", 1.5),
        line(circle(29.5), "#12307A", 1.6),
    ]


def puffball():
    spots = [flat(circle(r, x, y), "#FFE0F6", opacity=0.8) for x, y, r in ((-11, -9, 5), (11, -13, 3), (13, 8, 6), (-7, 15, 3.5))]
    return solid(circle(29.5), MAGENTA, spots, light="ball", width=2.4)


def zone(colour, sign):
    return [flat(circle(29), colour, opacity=0.25), line(circle(29), colour, 1.6, stroke_dasharray="5 4"), sign]


def swirl(core, arms):
    blades = [group(line("M0-8Q16-14 22 4", arms, 3), turn=turn) for turn in range(0, 360, 60)]
    return [blades, inked(circle(10), core, 1.6)]


def arrow(colour):
    return solid("M-19-6H3V-15L21 0 3 15V6H-19z", colour, depth=2, width=2)


TERRAIN = {
    "trava_block_t1": (soil("#5A3FA6"), turf("#1FC7A8")),
    "trava_block_t2": (soil("#84408F"), turf("#FFA53E")),
    "stone_block_t1": (crag("#A8729E"), moss("#1FC7A8")),
    "stone_block_t2": (crag("#6F7FC4"), moss("#DDF4FF")),
}
OUTLINED = {
    "metal1_block": use("metal", scale=0.98),
    "metal2_block": use("metal-core", scale=0.98),
    "ice1_block": ice_ball(),
    "ice2_block": use("ice", scale=0.98),
}
PLAIN = {
    "stekl1_block": use("glass-ball", scale=1.2),
    "stekl2_block": use("glass-block"),
    "puffy_block": puffball(),
    "wind_block": zone(CYAN, arrow(CYAN)),
    "windbh_block": zone(VIOLET, swirl(SHADOW, VIOLET)),
    "windwh_block": zone(WHITE, swirl(WHITE, "#FFF2A8")),
    "modif_shift": zone(AMBER, glyph("swap-horizontal", scale=1.4, colour=AMBER)),
    "modif_hide": zone(CORAL, glyph("eye-off", scale=1.3, colour=CORAL)),
    "modif_scrollstop": group(
        pipe("M-8 26V-26", STEEL, 3),
        solid("M-7-26H24L16-15 24-4H-7z", CORAL, depth=2, width=2),
        solid(box(-18, 21, 20, 7, 2), AMBER, depth=1, width=2),
        scale=0.7,
    ),
    "capsule": zone(LIME, use("capsule-swift", 0, -1, scale=0.3)),
    "bonus_homb_item": zone(MAGENTA, use("crystal", scale=0.55)),
    "bonus_tbns_item": zone(AMBER, use("crate", scale=0.66)),
}


def pictures():
    def block(name, body, kind=None):
        return picture(block_url(name, kind), SIDE, body, scale=(SIDE - MARGINS.get(name, 0)) / 60)

    for name, (ground, top) in TERRAIN.items():
        yield block(name, ground)
        yield block(name, group(ground, opacity=0.9), "surface")
        yield block(name, top, "turf")
    for name, body in OUTLINED.items():
        yield block(name, body)
        yield block(name, group(body, opacity=0.85), "surface")
    for name, body in PLAIN.items():
        yield block(name, body if name in MARGINS else group(body, scale=0.98))
