"""The upper door of the shutters. The lower door is the same picture turned over, so the two edges interlock."""

import random

from kit import *

WIDTH, SEAM, STEP = 1366, 384, 26
HALF = WIDTH // 2


def edge(rise=0):
    """The closing edge, `rise` above its place: symmetric about the middle of the screen."""
    heights = (
        (-10, STEP),
        (150, STEP),
        (150 + STEP, 0),
        (WIDTH - 150 - STEP, 0),
        (WIDTH - 150, -STEP),
        (WIDTH + 10, -STEP),
    )
    return [(x, SEAM + dy - rise) for x, dy in heights]


def band(lower, upper):
    return polygon(*edge(lower), *reversed(edge(upper)))


def bolt(x, y):
    return inked(circle(5, x, y), "steel", 2) + line(f"M{x - 2} {y + 2}l4-4", INK, 1.5)


def porthole(colour):
    """It has no top or bottom, since the lower door shows it upside down."""
    dice = random.Random(colour)
    stars = [flat(circle(dice.uniform(0.7, 1.8), dice.uniform(-130, 130), dice.uniform(-60, 60)), WHITE, opacity=0.8) for _ in range(46)]
    sky = [glow("violet", 150, 50, 20), glow(colour, 120, -50, -10), stars, use("sparkle", 62, -20), use("sparkle", -80, 22, scale=0.6)]
    glint = flat("M-70 60L10-60h34L-36 60zM-24 60L56-60h10L-14 60z", "#FFFFFF", opacity=0.09)
    pane = box(-126, -56, 252, 112, 56)
    return [
        inked(box(-140, -70, 280, 140, 70), "steel"),
        flat(pane, SPACE),
        clipped(pane, sky, glint),
        line(pane, INK, 3),
        line(box(-121, -51, 242, 102, 51), CYAN, 1.5, opacity=0.5),
    ]


def armour(sky):
    """The plates of the right half, about the middle of the top edge."""
    plate = "M150 30H470L520 80V230L480 270H230L150 190z"
    vents = [inked(box(568, y, 84, 10, 5), WELL, 2) + line(f"M574 {y + 13}h72", STEEL, 1.5, opacity=0.5) for y in range(90, 240, 24)]
    lamps = [glow("amber", 20, x, 58) + inked(circle(6, x, 58), AMBER, 2) for x in (582, 610, 638)]
    return [
        pipe("M84 34H104L118 48V236L190 308H700", FRAME, 9),
        line("M82 31H105L121 47V235L191 305H700", TEXT, 2, opacity=0.6),
        [inked(box(x, 298, 14, 20, 3), "steel", 2) for x in (260, 420, 580)],
        group(flat(plate, INK, opacity=0.35), y=7),
        solid(plate, "#3450A6", faded(plate, "#FFFFFF1C", SHADOW + "70"), flat("M150 168l102 102h-22l-80-80z", AMBER), depth=5),
        [bolt(x, y) for x, y in ((172, 52), (462, 52), (498, 222), (268, 250))],
        group(porthole(sky), x=342, y=146),
        solid(chamfer(548, 30, 124, 230, 14), "#263A85", depth=4),
        vents,
        lamps,
    ]


def pictures():
    door = polygon((-10, -10), *edge(), (WIDTH + 10, -10))
    stripes = [
        flat(polygon((x, 440), (x + 26, 440), (x + 166, 300), (x + 140, 300)), "#1F2758")
        for x in range(-160, WIDTH, 52)
    ]
    ram = [
        solid(box(-34, -10, 68, 300), STEEL, light="tube"),
        [inked(box(-42, y, 84, 14, 4), "gunmetal") for y in (128, 152)],
        solid(chamfer(-84, -20, 168, 130, 22), "#263A85"),
        [bolt(x, 88) for x in (-62, 62)],
        inked(box(-50, 56, 100, 18, 9), "energy"),
        glow("cyan", 70, 0, 65, 0.5),
    ]
    yield picture(
        "intro_stvor",
        (WIDTH, SEAM + STEP + 2),
        faded(door, "#141C4E", "#22336E"),
        group(armour("cyan"), group(armour("magenta"), scale=(-1, 1)), ram, x=HALF),
        inked(band(0, 44), "steel"),
        flat(band(10, 34), AMBER),
        clipped(band(10, 34), stripes),
        line(band(10, 34), INK, 2),
        origin="corner",
    )
