"""The sector map: the orbits around the sun, and the place that each location is."""

import random

from kit import *

# The sun's centre, in the chart's own space.
SUN = (0, 314)
ORBITS = (490, 540, 770, 815, 1060)
SCENE = 170


def chart():
    dice = random.Random(7)
    rings = [line(circle(radius, *SUN), CYAN, 1.5, opacity=0.3, stroke_dasharray="2 9" if i % 2 else None) for i, radius in enumerate(ORBITS)]
    rays = [line("M{:.0f} {:.0f}L{:.0f} {:.0f}".format(*polar(470, angle, *SUN), *polar(1080, angle, *SUN)), CYAN, 1, opacity=0.1) for angle in range(60, 130, 10)]
    belt = [
        use("asteroid", *polar(dice.gauss(375, 22), dice.uniform(10, 170), *SUN), turn=dice.uniform(-40, 40), scale=dice.uniform(0.08, 0.3), opacity=0.75)
        for _ in range(90)
    ]
    return [rays, rings, belt]


def globe(radius, colour, *details):
    return solid(circle(radius), colour, *details, light="ball")


def crater(radius, x, y):
    return flat(circle(radius, x, y), SHADOW, opacity=0.25) + line(arc(radius, 70, 230, x, y), "#FFFFFF", 1.5, opacity=0.5)


def rubble():
    rocks = ((-4, 0, 0, 1.9), (-56, -36, 40, 0.7), (36, -52, -30, 0.55), (-48, 46, 80, 0.5), (-70, 8, 10, 0.3))
    veins = [use("crystal", -26, -36, turn=-28, scale=0.5), use("crystal", -8, -46, turn=6, scale=0.62)]
    return [glow("magenta", 84, opacity=0.7), veins, [use("asteroid", x, y, turn=turn, scale=size) for x, y, turn, size in rocks]]


def ice_moon():
    spikes = [group(solid("M-8 0L-3-26 4-30 9 0z", "#C8FCFF", depth=2, width=2.2), x=x, y=y, turn=angle) for angle in (-64, -36, -10) for x, y in [polar(42, angle)]]
    cracks = line("M-50-6l20 6 10-12 18 8M-30 0l-4 18 14 14", "#FFFFFF", 2, opacity=0.8)
    return [glow("cyan", 84, opacity=0.7), spikes, globe(50, "#8FD8FF", cracks, crater(9, -14, -28), crater(6, -34, 24), crater(7, 14, 30))]


def magma_world():
    rivers = "M-54-12l18 4 10-16 20 6 12-22M-36-8l2 22 18 8-4 28M-16 22l26-6 16 18M-6-18l8 16"
    lava = [line(rivers, CORAL, 8, opacity=0.8), line(rivers, "#FFD76A", 3)]
    volcano = group(glow("amber", 24, 0, -22), solid("M-18 4L-7-18H7L18 4z", "#6B3060", line("M-7-17H7M-2-17l-3 12", AMBER, 4), depth=2), x=-24, y=-42, turn=-30)
    return [glow("coral", 84, opacity=0.8), volcano, globe(52, "#6B3060", lava)]


def ringed_giant():
    def ring(sweep):
        half = f"M-76 0A76 20 0 0 {sweep} 76 0"
        return group(line(half, INK, 13), line(half, "#FFD9A0", 8), line(half, ORANGE, 2), turn=22)

    bands = group([flat(box(-60, y, 120, height), colour, opacity=0.7) for y, height, colour in ((-36, 9, WHITE), (-18, 12, "#1B8F7A"), (16, 8, WHITE), (30, 10, "#1B8F7A"))], turn=22)
    return [glow("cyan", 84, opacity=0.4), ring(1), globe(48, "#5FD98A", bands), ring(0)]


def stronghold(roof):
    def tower(x, width, height):
        return [
            solid(box(x - width / 2, 8 - height, width, height, 2), TEXT, flat(box(x - 3, 16 - height, 6, 10, 3), AMBER), depth=3, width=2.2),
            solid(polygon((x - width / 2 - 4, 8 - height), (x, -10 - height), (x + width / 2 + 4, 8 - height)), roof, depth=2, width=2.2),
        ]

    rock = solid("M-62 8H44L30 34 6 44-8 66-26 42-50 32z", "#6B55A8")
    return [glow("violet", 84), tower(-44, 18, 34), tower(14, 18, 40), tower(-16, 26, 58), rock, inked(box(-64, 2, 110, 10, 4), "steel", 2.2)]


def pictures():
    yield picture("sector_chart", (1090, 768), chart(), origin="corner")
    scenes = (rubble(), ice_moon(), magma_world(), ringed_giant(), *map(stronghold, (CYAN, CORAL, AMBER)))
    for number, scene in enumerate(scenes, 1):
        yield picture(f"sector_scene{number}", SCENE, scene)

    caption = "M0 0H244L254 10V66L244 76H0z"
    yield picture("sector_caption", (256, 78), group(faded(caption, "#1B2E66", WELL), line(caption, FRAME, 1.5), x=1, y=1), origin="corner")
    yield picture("sector_caption_wide", (230, 62), popup_panel(230, 62, accent=CORAL, face=WELL), origin="corner")
    yield picture("capsule_stand", (160, 190), use("stand", y=50, scale=0.6))
