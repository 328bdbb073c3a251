"""The upper door of the shutters. The lower door is the same picture turned over, so the two edges interlock."""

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


def armour():
    """The plates of the right half, about the middle of the top edge."""
    plate = "M150 30H470L520 80V230L480 270H230L150 190z"
    vents = [inked(box(568, y, 84, 10, 5), WELL, 2) for y in range(60, 240, 26)]
    rivets = line("M170 50h.1M460 50h.1M498 222h.1M240 250h.1", STEEL, 7)
    return [
        solid(plate, "#2B3F86", depth=3),
        rivets,
        inked(chamfer(548, 30, 124, 230, 14), "#1B2A62"),
        vents,
        line("M215 92H420L458 130V200", CYAN, 3, opacity=0.5),
        flat(circle(6, 215, 92), CYAN),
        glow("cyan", 22, 215, 92),
    ]


def pictures():
    door = polygon((-10, -10), *edge(), (WIDTH + 10, -10))
    stripes = [
        flat(polygon((x, 440), (x + 26, 440), (x + 166, 300), (x + 140, 300)), "#1F2758")
        for x in range(-160, WIDTH, 52)
    ]
    ram = [
        solid(box(-34, -10, 68, 300), STEEL, light="tube"),
        solid(chamfer(-84, -20, 168, 130, 22), FRAME),
        inked(box(-50, 56, 100, 18, 9), "energy"),
        glow("cyan", 70, 0, 65, 0.5),
    ]
    yield picture(
        "intro_stvor",
        (WIDTH, SEAM + STEP + 2),
        faded(door, "#141C4E", "#22336E"),
        group(mirrored(armour()), ram, x=HALF),
        inked(band(0, 44), "steel"),
        flat(band(10, 34), AMBER),
        clipped(band(10, 34), stripes),
        line(band(10, 34), INK, 2),
        origin="corner",
    )
