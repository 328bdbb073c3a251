"""The tournament's dialogs."""

import random

from kit import *

PALE_GOLD = "#FFF2A8"


def rays(x, y, radius, colour, count=12, opacity=0.16):
    step = 360 / count
    beams = (polygon((x, y), polar(radius, i * step, x, y), polar(radius, (i + 0.5) * step, x, y)) for i in range(count))
    return [flat(beam, colour, opacity=opacity) for beam in beams]


def trophy():
    bowl = "M-30-44H30V-20Q30 8 7 14V28H-7V14Q-30 8-30-20z"
    return [
        mirrored(pipe("M28-34H46Q48-6 22-2", AMBER, 5)),
        solid(bowl, AMBER, flat(star(5, 13, 6, y=-18), PALE_GOLD), depth=5),
        solid(chamfer(-24, 27, 48, 17, 4), SLATE, flat(box(-12, 33, 24, 5, 2), AMBER), depth=2),
    ]


def stadium(width, height):
    """Searchlights over stands full of spectators, with the arena's floor at the bottom."""
    rng = random.Random(12)
    half, floor = width / 2, height / 2 - 22
    crowd = [
        flat(circle(3.4, x + rng.uniform(-2, 2), floor - 6 - 11 * row - (x / half) ** 2 * 34),
             rng.choice((CYAN, CORAL, LIME, AMBER, VIOLET)), opacity=0.6)
        for row in range(3)
        for x in range(-int(half), int(half), 11)
    ]  # fmt: skip
    beams = [faded(polygon((x, floor - 30), (x * 0.2 - 40, -height / 2), (x * 0.2 + 40, -height / 2)), "#35E0F500", "#35E0F555")
             for x in (-half * 0.9, half * 0.9)]  # fmt: skip
    return [
        faded(box(-half, -height / 2, width, height), SPACE, "#3B2590"),
        beams,
        flat(f"M{-half} {floor - 70}Q0 {floor - 2} {half} {floor - 70}V{height}H{-half}z", "#1C1560"),
        crowd,
        solid(ellipse(half * 1.15, 44, 0, floor + 36), "#6A4BC4", line(ellipse(half * 0.5, 14, 0, floor + 16), CYAN, 2)),
    ]


def framed(width, height, *body):
    shape = chamfer(2 - width / 2, 2 - height / 2, width - 4, height - 4, 12)
    return [clipped(shape, *body), line(shape, INK, 4), line(shape, FRAME, 2)]


def ticket():
    shape = "M-120-58H120V-14a14 14 0 0 0 0 28V58H-120V14a14 14 0 0 0 0-28z"
    stub = [line("M58-52V52", darker(AMBER), 3, stroke_dasharray="4 9")]
    stub += [flat(star(5, 10, 4.5, x=84, y=y), darker(AMBER)) for y in (-30, 0, 30)]
    face = [flat(chamfer(-94, -45, 138, 90, 9), PANEL), glow("amber", 56, -25, 0, 0.5), group(trophy(), x=-25, scale=0.85)]
    return framed(400, 200, stadium(400, 200), rays(0, 0, 260, AMBER, opacity=0.1),
                  group(solid(shape, AMBER, stub, face, depth=5), y=-6, turn=-8))  # fmt: skip


def rule():
    return [faded(box(-300, -1, 600, 2), "#35E0F500", CYAN, "#35E0F500", across=True), inked(regular(4, 6), CYAN, 2)]


def pictures():
    yield picture("tournament_rule", (600, 16), rule())
    yield picture("/tournament/ticket_ww400_hh200.png", (400, 200), ticket())
