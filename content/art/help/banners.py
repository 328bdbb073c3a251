"""The pictures at the top of the help pages."""

import random

from hacking import protection, virus
from kit import *

WIDTH, HEIGHT = 400, 150


def sky(seed, light):
    rng = random.Random(seed)
    stars = [
        flat(circle(rng.uniform(0.5, 1.3), rng.uniform(-200, 200), rng.uniform(-75, 75)), "#FFFFFF", opacity=0.7)
        for _ in range(45)
    ]
    return [
        faded(box(-200, -75, WIDTH, HEIGHT), "#17154F", "#3B2590"),
        flat(ellipse(210, 100, 0, 20), "glow-" + light, opacity=0.55),
        stars,
    ]


def hills():
    ridge = "M-205 60Q-120 44-50 60T90 58T205 54V80H-205z"
    return [flat("M-200 50l50-28 40 20 60-34 70 40 60-26 50 22 70-18V80H-200z", "#2C1F78"), solid(ridge, "#6A4BC4")]


def shot(path):
    return line(path, "#FFFFFF", 4, stroke_dasharray="0.1 11", stroke_linecap="round")


def row(*symbols, scale=1.2, step=78):
    left = -step * (len(symbols) - 1) / 2
    return [use(name, left + step * i, 10 if i % 2 else -8, scale=scale) for i, name in enumerate(symbols)]


def corporation(logo, capsule):
    return [
        hills(),
        use(capsule, -130, 4, scale=0.7),
        group(use(capsule, scale=0.7), x=130, y=4, scale=(-1, 1)),
        use(logo, 0, -4, scale=1.45),
    ]


def flood():
    rng = random.Random(4)
    cells = [
        solid(
            box(x * 34 - 202, y * 34 - 83, 30, 30, 6),
            darker(LIME if x + abs(y - 2) < 6 else rng.choice([BLUE, VIOLET, CORAL]), 0.45),
            depth=3,
            width=2,
        )
        for x in range(12)
        for y in range(5)
    ]
    bolt = solid(polygon((12, -44), (-24, 8), (-3, 8), (-12, 44), (24, -10), (3, -10)), AMBER)
    sides = [glow("ink", 95, x) + group(side, x=x, scale=2.5) for x, side in ((-105, virus()), (105, protection()))]
    return [cells, sides, glow("amber", 60), bolt]


def sectors():
    logos = {1: ("piron", CORAL), 3: ("azimut", CYAN), 5: ("verda", LIME)}
    for index in range(7):
        x, y = index * 52 - 156, 26 if index % 2 == 0 else -26
        logo, colour = logos.get(index, (None, FRAME))
        yield solid(regular(6, 35, 30, x, y), darker(colour))
        yield use(f"logo-{logo}", x, y, scale=0.6) if logo else use("shards" if index % 4 else "moon", x, y, scale=0.8)


def cogs():
    return [
        solid(gear(10, radius, radius * 0.8, x, y), colour, inked(circle(radius * 0.3, x, y), PANEL))
        for radius, x, y, colour in ((52, -8, 6, STEEL), (30, 62, -34, AMBER), (24, -72, -36, CYAN))
    ]


def pictures():
    scenes = {
        "station": ("blue", use("moon", -155, -35), use("station", 0, 4, scale=0.27), use("shuttle", 160, -30)),
        "battle": (
            "blue",
            hills(),
            use("shards", 10, 46),
            use("capsule-swift", -135, 0, scale=0.75),
            group(use("capsule-ram", scale=0.75), x=135, y=0, scale=(-1, 1)),
            shot("M-78-32Q-20-72 30-52"),
            use("rocket", 52, -40, turn=25, scale=0.7),
        ),
        "aim": (
            "blue",
            hills(),
            [use("metal", 20, 42 - 34 * floor, scale=0.8) for floor in range(2)],
            use("capsule-swift", -135, 0, scale=0.75),
            shot("M-78-32Q40-112 132 18"),
            line(circle(20, 142, 34) + "M142 4v18M142 46v18M112 34h18M154 34h18", CORAL, 4),
        ),
        "sectors": ("blue", list(sectors())),
        "capsules": (
            "blue",
            hills(),
            [use(f"capsule-{name}", x, 0, scale=0.74) for name, x in (("swift", -130), ("ram", -4), ("beetle", 124))],
        ),
        "crew": ("blue", row("tim-happy", "lada-calm", "oleg-calm", "nika-happy", scale=0.48, step=94)),
        "prizes": ("amber", row("coin", "blaster", "crystal", "shield", "coin")),
        "mail": ("amber", use("shuttle", -108, -20, scale=1.7), use("crate", 10, 0, scale=1.7), use("crystal", 105, 22), use("coin", 150, -26)),
        "virus": ("blue", flood()),
        "workshop": ("amber", cogs(), use("drill", -140, 18, scale=1.3), use("jetpack", 140, 10, scale=1.3)),
        "piron": ("amber", corporation("logo-piron", "capsule-ram")),
        "azimut": ("blue", corporation("logo-azimut", "capsule-swift")),
        "verda": ("blue", corporation("logo-verda", "capsule-beetle")),
    }
    frame = chamfer(3 - WIDTH / 2, 3 - HEIGHT / 2, WIDTH - 6, HEIGHT - 6, 12)
    for name, (light, *scene) in scenes.items():
        framed = clipped(frame, sky(name, light), scene), line(frame, INK, 6), line(frame, FRAME, 2.5)
        yield picture(f"/help/{name}.png", (WIDTH, HEIGHT), framed)
