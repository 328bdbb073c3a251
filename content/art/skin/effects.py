"""Particles, the cells of the animated headers, and the map through which screens dissolve."""

import random

from kit import *

SLIDE_COLOURS = (CYAN, LIME, VIOLET, AMBER, CORAL)
PATH_DOTS = {
    "plin_dot5": ("cyan", circle(3.5)),
    "plin_dot6": ("amber", regular(4, 5)),
    "plin_dot7": ("violet", regular(6, 4.5)),
}
MASK = (1366, 786)
MASK_CELL = 34


def dissolve_map():
    """Hexagons that brighten from left to right, and each from its centre outwards."""
    jitter, cells = random.Random(7), []
    step_x, step_y = MASK_CELL * math.sqrt(3), MASK_CELL * 1.5
    for row in range(int(MASK[1] / step_y) + 2):
        for column in range(int(MASK[0] / step_x) + 2):
            x, y = (column - row % 2 / 2) * step_x, row * step_y
            level = 0.06 + 0.66 * max(x, 0) / MASK[0] + jitter.uniform(0, 0.06)
            for ring in range(4):
                grey = mix("#000000", "#FFFFFF", level + 0.04 * (3 - ring))
                cells.append(flat(regular(6, (MASK_CELL + 1) * (1 - ring / 4), x=x, y=y), grey))
    return cells


def pictures():
    # Emitters tint these, so they are white.
    yield picture("plin_dot1", 32, glow("white", 16), flat(circle(3), "#FFFFFF"))
    yield picture("plin_dot3", 32, glow("white", 13, opacity=0.7), flat(star(4, 15, 4), "#FFFFFF"))
    yield picture(
        "plin_dot4",
        32,
        flat("M-12-4L-4-13 9-10 13 3 4 13-9 10z", "#FFFFFF"),
        flat("M13 3L4 13-9 10 3 4z", "#B8B8C8"),
    )
    yield picture("plin_eff4", 48, glow("white", 24), glow("white", 15))
    puffs = [circle(13, *polar(14, turn)) for turn in range(0, 360, 60)] + [circle(16)]
    yield picture(
        "plin_dots1",
        64,
        glow("white", 32),
        [group(flat(puff, "#D0D0DC"), x=1.5, y=2) for puff in puffs],
        [group(flat(puff, "#FFFFFF"), x=-1, y=-1, scale=0.92) for puff in puffs],
    )

    for name, (light, shape) in PATH_DOTS.items():
        yield picture(name, 32, glow(light, 16), glow(light, 16), group(flat(shape, "#FFFFFF"), scale=1.8))
    yield picture("dot_active", 32, glow("cyan", 16), flat(circle(6), CYAN), flat(circle(4), "#FFFFFF"))
    yield picture("dot_star", 36, glow("amber", 18), inked(star(5, 12, 5.5), "gold", 1.5))
    for number, colour in enumerate(SLIDE_COLOURS, 1):
        cell = box(-4.5, -4.5, 9, 9, 2)
        yield picture(f"bo_slide{number}", 10, flat(cell, colour), flat(cell, "gloss"))

    yield picture("gradmask_sc_ww1366_hh786", MASK, dissolve_map(), origin="corner")
