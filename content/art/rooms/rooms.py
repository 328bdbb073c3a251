"""The clans' emblems, and the furniture of the clan room and the mail room."""

from kit import *

PAPER = "#FFF3DA"
SHIELD = "M0-44L38-32V4Q38 32 0 46Q-38 32-38 4V-32z"
FIELDS = [SHIELD, circle(43), regular(6, 46), "M-36-42H36V22L0 46L-36 22z"]
CHARGES = [("rocket", CORAL, -35), ("crystal", BLUE, 0), ("drill", GREEN, 35), ("blaster", VIOLET, -20),
           ("jetpack", BLUE, 0), ("grenade", ORANGE, 10), ("shield", MAGENTA, 0), ("coin", GREEN, 0),
           ("gatling", SLATE, -20), ("mortar", ORANGE, -35), ("medkit", VIOLET, 0), ("moon", SLATE, 0)]  # fmt: skip


def emblem(field, colour, *charge):
    rays = flat(star(12, 70, 16), "#FFFFFF", opacity=0.16)
    return [solid(field, AMBER, depth=2), group(solid(field, colour, rays, width=2.5), scale=0.84), charge]


def envelope():
    return [solid(box(-30, -20, 60, 40, 4), PAPER, depth=2), line("M-28-18L0 4L28-18"), solid(circle(6, 0, 4), CORAL, light="ball", width=2)]


def mailbox():
    return [
        glow("blue", 74),
        pipe("M0 30V72", STEEL, 12), solid(ellipse(34, 8, 0, 73), FRAME, depth=2),
        pipe("M50-6V-70", WHITE, 3), solid("M52-72h19v22h-19z", CORAL, depth=2),
        solid("M-52 40V-22a52 46 0 0 1 104 0v62z", BLUE, flat(box(-52, 18, 104, 9), AMBER), depth=6),
        inked(box(-36, -16, 72, 14, 6), WELL), clipped(box(-50, -70, 100, 64), group(envelope(), y=-22, turn=-9, scale=0.9)),
    ]  # fmt: skip


def carton(*inside):
    return [
        mirrored(solid("M-34-10L-50-26L-30-34L-14-16z", "#F0B56C", depth=2)), inked("M-34-10L-20-20H20L34-10z", "#6B3F2A"),
        inside, solid(box(-36, -10, 72, 50, 3), "#DE9A4E", flat(box(-7, -10, 14, 22), PAPER), flat(box(12, 22, 16, 10), WHITE)),
    ]  # fmt: skip


def pictures():
    for number, (symbol, colour, turn) in enumerate(CHARGES, 1):
        yield picture(f"/clans/logo{number}.png", 120, emblem(FIELDS[number % 4], colour, use(symbol, turn=turn, scale=0.85)), scale=1.2)
    yield picture("defbt_fire", 50, round_button(CORAL, "close", 0.94))
    yield picture("mail_box", (150, 170), mailbox())
    yield picture("mail_opened", 110, carton(group(envelope(), y=-22, turn=-8, scale=0.8)))
