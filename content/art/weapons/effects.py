"""What a battle lays over its capsules: aiming marks, beams, blasts, and the badges of effects."""

import random

from kit import *

SAND = "#FFE066"
STRIP_FRAMES, STRIP_SIZE = 5, 120


def around(count, *body, turn=0):
    return [group(body, turn=turn + 360 * i / count) for i in range(count)]


def crosshair(colour, radius):
    return [pipe(circle(radius), colour, 2), around(4, pipe(f"M0 {-radius - 5}v9", WHITE, 2)), inked(circle(2.5), WHITE, 1.5)]


def puffs(seed, count, distance, radius):
    chance = random.Random(seed)
    return [
        (radius * chance.uniform(0.75, 1.15), *polar(distance * chance.uniform(0.85, 1.1), 360 * i / count + chance.uniform(-9, 9)))
        for i in range(count)
    ]  # fmt: skip


def cloud(balls, colour, edge):
    """All outlines first, so that the balls merge."""
    return [
        [flat(circle(r + 2.5, x, y), edge) for r, x, y in balls],
        [[flat(circle(r, x, y), colour), flat(circle(r * 0.62, x - r * 0.2, y - r * 0.24), lighter(colour, 0.3))] for r, x, y in balls],
    ]


def blast():
    return [
        glow("amber", 110),
        flat(star(13, 108, 44, 7), "#FFE9A8", opacity=0.85),
        cloud(puffs(1, 9, 62, 22), "#4A2466", "#2A1248"),
        cloud([(46, 0, 0), *puffs(2, 10, 48, 23)], ORANGE, "#A3283E"),
        cloud([(26, 0, 0), *puffs(3, 7, 26, 17)], SAND, AMBER),
        flat(star(8, 40, 13, 10), "#FFFFFF"),
    ]


def bolt(colour):
    return pipe("M-4-62L8-46-6-40 5-24", colour, 4)


def beam():
    core = faded(box(-52, -60, 104, 120), "#35E0F500", "#35E0F588", "#FFFFFFE6", "#35E0F588", "#35E0F500", across=True)
    fade = tag("mask", faded(box(-60, -60, 120, 120), "#000000", "#FFFFFF", "#FFFFFF", "#FFFFFF", "#000000"), id="beam-ends")
    return [fade, tag("g", core, mask="url(#beam-ends)")]


# Effect: its colour, its glow and its sign.
BADGES = {
    "cb_shield": (CYAN, "cyan", "shield"),
    "cb_power": (CORAL, "coral", "sword"),
    "cb_repair": (LIME, "cyan", "wrench"),
    "cb_perez": (AMBER, "amber", "flash"),
    "camouf_ghost": (VIOLET, "violet", "ghost"),
    "camouf_spikes": (MAGENTA, "magenta", "star"),
    "camouf_storm": (BLUE, "blue", "weather-lightning"),
}


def badge(colour, halo, sign, index):
    """Each effect has its own place around the capsule, so that several can show at once."""
    x, y = polar(54, -100 + 40 * index)
    return [line(circle(45), colour, 2, opacity=0.55, stroke_dasharray="3 9"), glow(halo, 20, x, y),
            solid(circle(12, x, y), darker(colour, 0.2), light="ball", width=2), glyph(sign, x, y, 0.62)]  # fmt: skip


def surge(colour):
    """Rings that close in on the capsule."""
    frames = []
    for i in range(STRIP_FRAMES):
        progress = i / (STRIP_FRAMES - 1)
        radius = 52 - 18 * progress
        sparks = around(6, flat(star(4, 7 - 3 * progress, 2, 0, 0, -radius), "#FFFFFF"), turn=70 * progress)
        x = STRIP_SIZE * (i - (STRIP_FRAMES - 1) / 2)
        frames.append(group(line(circle(radius), colour, 3 + 6 * progress, opacity=0.7), sparks, x=x))
    return frames


def pictures():
    yield picture("dot_drag1", 48, crosshair(CYAN, 13))
    yield picture("dot_drag1_big", 120, crosshair(CYAN, 48))
    yield picture("dot_drag2", 64, glow("coral", 30), crosshair(CORAL, 17))
    yield picture("dot_drag3", 32, glow("cyan", 14), pipe(circle(6), WHITE, 1.5))
    yield picture("turn_target", 140, around(4, pipe(arc(54, 20, 70), CORAL, 4), inked("M-7-66H7L0-52z", WHITE, 2.5)))

    yield picture("bteff_ini", 120, beam())
    stops = [tag("stop", offset=i / 2, stop_color=colour) for i, colour in enumerate(["#FFFFFF", "#FFE066CC", "#FFE06600"])]
    fade = tag("radialGradient", stops, id="ray-fade", gradientUnits="userSpaceOnUse", cx=0, cy=0, r=68)
    rays = [fade, around(12, flat("M-11-68H11L0 0z", "ray-fade"))]
    yield picture("bteff_ini2", 140, glow("amber", 60), rays)

    yield picture("/effects/boom.png", 224, blast())
    yield picture("/effects/krit.png", 170, glow("amber", 80), inked(star(9, 78, 36, 5), ORANGE, 3), flat(star(9, 60, 27, 5), SAND), flat(star(9, 36, 16, 5), "#FFFFFF"))
    yield picture("/effects/fuzz.png", 190, glow("violet", 90, opacity=0.7), around(5, group(bolt(SAND), scale=1.4)))
    cracks = "M-34-22L-14-10-18 4 2 8 8 26M-14-10L4-20 12-36M2 8L22-2 36 6"
    smoke = cloud([(13, -24, -34), (17, 0, -46), (11, 23, -38), (7, 10, -66)], "#4A2466", "#2A1248")
    yield picture("/effects/dead.png", 150, glow("coral", 62), smoke, pipe(cracks, AMBER, 2.5))
    cells = [line(regular(6, 15, 30, *polar(distance, turn)), CYAN, 1.5, opacity=0.7) for distance, step in ((26, 60), (50, 30)) for turn in range(0, 360, step)]
    yield picture("/effects/shield.png", 140, flat(circle(58), CYAN, opacity=0.2), clipped(circle(58), cells), line(circle(58), CYAN, 9, opacity=0.35), line(circle(58), "#DFFBFF", 3))
    yield picture("/effects/glint.png", 120, line(arc(47, 58, 122), "#FFFFFF", 8, opacity=0.25), line(arc(48, 68, 112), "#FFFFFF", 3.5, opacity=0.8))

    for index, (name, (colour, halo, sign)) in enumerate(BADGES.items()):
        yield picture(f"/effects/{name}.png", 150, badge(colour, halo, sign, index))
        yield picture(f"/effects/{name}-surge_afr{STRIP_FRAMES}_atm500.png", (STRIP_SIZE * STRIP_FRAMES, STRIP_SIZE), surge(colour))

    # Bonus items float in a bubble.
    finds = {
        "coins": ("amber", [use("coin", -9, 6, scale=0.62), use("coin", 10, 8, scale=0.62), use("coin", 0, -7, scale=0.7)]),
        "experience": ("cyan", solid(star(5, 24, 12), CYAN, depth=3)),
        "part": ("violet", use("crate", scale=0.68)),
    }
    for name, (halo, find) in finds.items():
        bubble = [flat(circle(33), "#BFF4FF", opacity=0.14), line(circle(33), "#BFF4FF", 2, opacity=0.8), line(arc(28, 290, 335), "#FFFFFF", 3)]
        yield picture(f"/items/find-{name}.png", 100, glow(halo, 49, opacity=0.8), find, bubble)
