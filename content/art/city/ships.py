"""The ships that cross the city's sky. They head left."""

from kit import *


def exhaust(x, y, length, colour=CYAN):
    return faded(f"M{x} {y - 4}L{x + length} {y}L{x} {y + 4}z", "#FFFFFF", colour, colour + "00", across=True)


def part(shape, colour, *details):
    return solid(shape, colour, *details, depth=2.5, width=2.2)


def portholes(y, *xs):
    return [inked(circle(2.6, x, y), AMBER, 1.5) for x in xs]


def courier():
    return [
        exhaust(28, 0, 21),
        part("M8-8L24-26H33L27-7z", CORAL),
        part("M-44 4Q-30-11-6-11H24L30-6V7L22 11Q-16 14-44 4z", WHITE, flat(box(-50, 3, 90, 3), CORAL)),
        part("M-29-4Q-20-15-4-15L1-6z", CYAN),
        part("M0 5L24 26H34L22 5z", CORAL),
    ]


def freighter():
    cargo = [part(box(x, -19, 17, 19, 2), colour, line(f"M{x + 6} -19v19M{x + 11} -19v19", INK, 1, opacity=0.35)) for x, colour in ((-18, AMBER), (-1, CORAL), (16, LIME))]
    return [
        exhaust(36, 7, 13),
        cargo,
        part("M-24-1H38V12L30 17H-24z", STEEL),
        part("M-46 8L-39-11H-20V19H-40z", WHITE),
        part("M-42 0L-38-8H-27V0z", CYAN),
        portholes(8, -8, 4, 16),
    ]


def liner():
    return [
        exhaust(36, 2, 13, MAGENTA),
        part("M18-8L33-24H40L35-3zM18 11L33 25H40L35 6z", VIOLET),
        part("M-20-11a17 14 0 0 1 34 0z", CYAN),
        part(ellipse(42, 15, -4, 2), WHITE, flat(box(-50, 8, 100, 12), VIOLET)),
        portholes(1, -30, -19, -8, 3, 14),
    ]


def tug():
    return [
        exhaust(24, 4, 24, AMBER),
        pipe("M-12 10L-28 18-40 10M-28 18L-39 25", STEEL, 3),
        pipe("M6-16V-28", STEEL, 1.5),
        inked(circle(3, 6, -29), CORAL, 1.5),
        part(box(12, -5, 16, 18, 3), SLATE),
        part(ellipse(23, 19, -4, 0), AMBER, line("M2 20l8-10M11 18l8-10", INK, 4)),
        part(ellipse(10, 9, -13, -4), CYAN),
    ]


def pictures():
    for ship in (courier, freighter, liner, tug):
        yield picture(f"/city/ship_{ship.__name__}.png", 100, ship())
