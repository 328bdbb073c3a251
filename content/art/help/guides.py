"""The portraits that stand at the edges of tutorial pages."""

from kit import *

SIZE = 160
GUIDES = {"kira": ("kira-happy", "#1A55B4", AMBER), "miron": ("miron-calm", "#5A35B0", CYAN)}


def pictures():
    window = circle(66)
    for name, (face, backdrop, accent) in GUIDES.items():
        bust = group(use(f"body-{name}"), use(face, turn=-4), y=-6, scale=0.5)
        yield picture(
            f"/help/{name}_ww{SIZE}_hh{SIZE}.png",
            SIZE,
            inked(circle(76), "steel"),
            flat(window, backdrop),
            clipped(window, glow("cyan", 90, opacity=0.6), bust),
            line(window, INK, 3),
            line(arc(71, 200, 250) + arc(71, 20, 70), accent, 4),
            scale=0.9,
        )
