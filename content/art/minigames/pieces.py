"""What stands on the boards of both mini-games: chips, crystals, toppers and the duel's emblems."""

from hacking import protection, virus
from kit import *

ATLAS = "bo1_parts"
YELLOW, ICE = "#FFE14A", "#BFF3FF"

# Every colour has a sign of its own, for those who cannot tell the colours apart.
CHIPS = [
    (CORAL, polygon((0, -12), (12, 9), (-12, 9))),
    (BLUE, "M0-13C5-5 10-1 10 4A10 9 0 0 1-10 4C-10-1-5-5 0-13z"),
    (GREEN, "M-10 10C-13-5-3-12 11-11C12 3 5 13-10 10z"),
    ("#FFC928", star(5, 13, 6.2, y=1)),
    (VIOLET, "M3-11.5A12 12 0 1 0 11.5 4A9.5 9.5 0 0 1 3-11.5z"),
    ("#F2701D", gear(6, 12.5, 8.5)),
    ("#C4D3F2", regular(6, 11.5)),
    ("#19C7B4", "M-4-12h8v8h8v8h-8v8h-8v-8h-8v-8h8z"),
]

# Colour, and the corners of the outline, clockwise from the top.
CRYSTALS = [
    (MAGENTA, [(0, -22), (16, -10), (16, 10), (0, 22), (-16, 10), (-16, -10)]),
    (CYAN, [(11, -17), (21, -5), (0, 21), (-21, -5), (-11, -17)]),
    ("#FF9A2B", [(0, -23), (19, 0), (0, 23), (-19, 0)]),
    ("#9DFF6B", [(8, -21), (17, -12), (17, 12), (8, 21), (-8, 21), (-17, 12), (-17, -12), (-8, -21)]),
]

BOLT = polygon((4, -12), (-8, 2), (-1, 2), (-4, 12), (8, -3), (1, -3))


def chip(colour, sign):
    return [
        inked(box(-21.5, -21.5, 43, 43, 10), darker(colour, 0.5), 2.5),
        faded(box(-20, -20, 40, 36, 9), lighter(colour, 0.22), colour, darker(colour, 0.14)),
        line("M-16.5-5v-5q0-6.5 6.5-6.5h8", "#FFFFFF", 2.2, opacity=0.75),
        group(
            group(flat(sign, darker(colour, 0.5)), y=2),
            line(sign, darker(colour, 0.55), 3),
            flat(sign, lighter(colour, 0.7)),
            y=-2,
            scale=0.88,
        ),
    ]


def crystal(colour, corners):
    table = [(x * 0.48, y * 0.48 - 1) for x, y in corners]
    facets = []
    for i, corner in enumerate(corners):
        j = (i + 1) % len(corners)
        light = -(corner[0] + corners[j][0] + corner[1] + corners[j][1]) / 60
        tone = lighter(colour, min(light, 0.8)) if light > 0 else darker(colour, min(-light, 0.55))
        facets.append(flat(polygon(corner, corners[j], table[j], table[i]), tone))
    outline = polygon(*corners)
    return [
        line(outline, "#FFFFFF", 7),
        facets,
        faded(polygon(*table), "#FFFFFF", colour),
        line(outline, INK, 2.5),
        use("sparkle", -9, -11, scale=0.6),
    ]


def halo():
    """Frames the chip on which a crystal is to grow."""
    rim = box(-22, -22, 44, 44, 10)
    return [glow("ink", 21), line(rim, MAGENTA, 11, opacity=0.35), line(rim, MAGENTA, 6), line(rim, "#FFFFFF", 2.5)]


def badge(*body):
    """A find sits in the chip's corner, so that the chip's own sign still shows."""
    return group(body, x=9, y=9)


def bomb():
    return [
        pipe("M6-8q3-8 9-6", "#E8C38A", 2),
        group(inked(box(-4, -15, 8, 7, 1.5), STEEL, 2), turn=38, y=1),
        solid(circle(12, -1, 2), SLATE, flat(box(-14, 1, 28, 4), CORAL), light="ball", width=2.5),
        line(arc(8, 285, 340, -1, 2), "#FFFFFF", 2, opacity=0.85),
        inked(star(6, 6.5, 3, x=15, y=-14), YELLOW, 1.5),
    ]


def lightning(turn):
    arrow = inked(polygon((22, 0), (13, -8), (13, 8)), WHITE, 2)
    return [group(mirrored(arrow), turn=turn), inked(circle(12.5), "#1B2F78", 2.5), inked(BOLT, YELLOW, 1.5)]


def ice():
    slab = chamfer(-23, -23, 46, 46, 6)
    flake = [group(line("M0 0V-10M-3-9l3 3 3-3", "#FFFFFF", 1.8), turn=60 * i) for i in range(6)]
    return [
        faded(slab, "#FFFFFFC0", ICE + "60", "#8FD8FFB0"),
        clipped(slab, line("M-26 2L2-26M-26 12L12-26", "#FFFFFF", 4, opacity=0.55)),
        line(slab, INK, 2.5),
        line(chamfer(-20.5, -20.5, 41, 41, 5), "#FFFFFF", 2),
        group(line(circle(6), BLUE, 12, opacity=0.75), flake, x=9, y=9, scale=0.9),
    ]


def stopwatch():
    return [
        inked(box(-3.5, -16, 7, 6, 1.5), AMBER, 2),
        solid(circle(12), AMBER, light="ball", width=2.5),
        inked(circle(8.5), WHITE, 1.5),
        line("M0-5V0l4 3", INK, 2),
    ]


def cheese():
    holes = [flat(circle(r, x, y), "#D98A14") for r, x, y in ((2.6, -6, 4), (2, 2, 7), (2.8, 7, 1))]
    return [
        solid(polygon((-13, -1), (13, -4), (13, 9), (-13, 12)), "#FFC93C", holes, light="gloss", width=2),
        inked(polygon((-13, -1), (4, -12), (13, -4)), "#FFF0A0", 2),
    ]


TOPPERS = {
    "time": badge(stopwatch()),
    "bomb": bomb(),
    "chee": badge(cheese()),
    "froz": ice(),
    "molh": lightning(0),
    "molv": lightning(90),
    "monet": badge(use("coin", scale=0.42)),
    "exp": badge(solid(star(5, 14, 7.5), CYAN, depth=2, width=2.5), use("sparkle", -2, -2, scale=0.35)),
}


def pictures():
    for number, (colour, sign) in enumerate(CHIPS, 1):
        yield picture(f"cells{number}", 50, chip(colour, sign), to=ATLAS)
    for number, (colour, corners) in enumerate(CRYSTALS, 1):
        gem = crystal(colour, corners)
        yield picture(f"cells{number}_xx", 64, glow("white", 32, opacity=0.7), group(gem, scale=0.95), to=ATLAS)
        yield picture(f"cells{number}_xm", 60, halo(), group(gem, scale=0.55), to=ATLAS)
    for name, body in TOPPERS.items():
        yield picture(f"cellt_{name}", 50, body, to=ATLAS)
    yield picture("minig2_virus", 50, virus(), scale=0.86, to=ATLAS)
    yield picture("minig2_protect", 50, protection(), scale=0.86, to=ATLAS)
