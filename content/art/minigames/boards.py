"""The boards of the mini-games, and the lights, marks and blasts that play on them."""

import random

from kit import *

ATLAS = "bo1_parts"
CELL, CELLS = 48, 13
GRID = CELL * CELLS
BORDER = 30


def field():
    side = GRID + 2 * BORDER
    wells = [
        flat(box(BORDER + CELL * x + 1, BORDER + CELL * y + 1, CELL - 2, CELL - 2, 8), PANEL if (x + y) % 2 else "#1C2D63")
        for x in range(CELLS)
        for y in range(CELLS)
    ]
    lamps = [
        group(inked(chamfer(-46, -7, 92, 14, 5), SLATE, 2), [flat(box(x, -3, 16, 6, 3), CYAN) for x in (-38, -18, 2, 22)], x=x, y=y, turn=turn)
        for x, y, turn in ((11, side / 2, 90), (side - 11, side / 2, 90), (side / 2, side - 11, 0))
    ]
    return [dialog_panel(side, side), flat(box(BORDER - 2, BORDER - 2, GRID + 4, GRID + 4, 8), WELL), wells, lamps]


def goal_tile():
    return [
        popup_panel(120, 120, accent=MAGENTA),
        glow("violet", 46, 60, 46),
        line(circle(33, 60, 45), CYAN, 1.5, opacity=0.4),
        inked(chamfer(16, 82, 88, 28, 7), WELL, 2),
    ]


def plus_mark():
    """Its rays reach out from under the chip that stands on it."""
    return [
        glow("magenta", 30),
        flat(star(8, 29, 13), "#FFB8EE", opacity=0.9),
        flat(star(4, 30, 11), "#FFFFFF"),
    ]


def explosion(frame):
    turn = 13 * frame
    return [
        glow("amber", 96),
        flat(star(11, 90 - 6 * frame, 52, turn), CORAL, opacity=0.85),
        flat(star(9, 70, 40, -turn), ORANGE),
        flat(star(7, 48, 26, 2 * turn), "#FFE14A"),
        glow("white", 40),
    ]


def discharge(frame):
    """Shown at 1.3 of its size, when it spans the grid."""
    draw = random.Random(frame)

    def bolt(spread):
        steps = range(-232, 233, 16)
        return "M" + "L".join(f"{x} {draw.uniform(-spread, spread) * (abs(x) < 232):.1f}" for x in steps)

    main = bolt(13)
    return [
        faded(box(-238, -24, 476, 48, 20), CYAN + "00", CYAN + "90", CYAN + "00"),
        line(bolt(19), VIOLET, 2.5),
        line(main, CYAN, 8, opacity=0.8),
        line(main, "#FFFFFF", 3),
    ]


def pictures():
    yield picture("m3field", GRID + 2 * BORDER, field(), origin="corner")
    band = faded(box(-28, -GRID / 2, 56, GRID, 8), CYAN + "00", CYAN + "E0", CYAN + "70", CYAN + "E0", CYAN + "00", across=True)
    yield picture("m3field_bg_light", (56, GRID), band)
    yield picture("m3_qre", 120, goal_tile(), origin="corner", to=ATLAS)
    yield picture("bg_prep", 60, plus_mark(), to=ATLAS)
    arrow = polygon((22, 0), (0, -20), (0, -9), (-18, -9), (-18, 9), (0, 9), (0, 20))
    yield picture("dir_arrow", 52, solid(arrow, WHITE, depth=3, width=5), to=ATLAS)
    for frame in (1, 2, 3):
        yield picture(f"cell_bombbg{frame}", 192, explosion(frame), to=ATLAS)
        yield picture(f"cell_lightbg{frame}", (480, 48), discharge(frame), to=ATLAS)
