"""The two sides of a hacker's duel, for its board and for the pages about it."""

from kit import *


def virus():
    spikes = [group(pipe("M0-12V-18", LIME, 2.5), inked(circle(3, 0, -19), LIME, 2), turn=45 * i + 22) for i in range(8)]
    eye = [inked("M2-3L11-7Q11 2 6 2Q2 2 2-3z", "#FFFFFF", 1.5), flat(circle(1.9, 6, -1.5), INK)]
    return [
        spikes,
        solid(circle(15), LIME, depth=3, width=2.5),
        mirrored(eye),
        inked("M-7 5Q0 8 7 5Q5 12 0 12T-7 5z", "#5B1240", 1.5),
        mirrored(flat(polygon((1.5, 6.8), (5, 6), (3.5, 9.5)), "#FFFFFF")),
    ]


def protection():
    shield = "M0-21Q9-15 18-15V0Q18 14 0 22Q-18 14-18 0V-15Q-9-15 0-21z"
    return [
        solid(shield, WHITE, light="tube", width=2.5),
        group(solid(shield, "#1F4FC0", depth=4, width=2.5), scale=0.74),
        inked("M-10-2Q0-11 10-2Q0 7-10-2z", "#FFFFFF", 1.5),
        inked(circle(4, 1.5, -2), CORAL, 1.5),
        flat(circle(1.5, 1.5, -2), INK),
    ]
