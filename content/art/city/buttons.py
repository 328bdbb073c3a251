"""The city's buttons, their plates and the places of the week rating."""

from kit import *

DISC = 76
SIDE_BUTTONS = {"arena": (CORAL, "trophy"), "quests": (GREEN, "clipboard-check"), "artel": (VIOLET, "friends")}
PLACES = {1: "#FFC94A", 2: "#C9DAFA", 3: "#E58A4E"}


def disc(colour, *sign, radius=35):
    """A bolted steel ring around a glossy face."""
    bolts = [flat(circle(1.5, *polar(radius - 4, angle)), INK, opacity=0.6) for angle in range(45, 360, 90)]
    return [
        inked(circle(radius), "steel"),
        bolts,
        solid(circle(radius - 8), colour, light="ball", width=2.5),
        sign,
        line(arc(radius - 12, 290, 345), "#FFFFFF", 2.5, opacity=0.7),
    ]


def padlock():
    return [
        pipe("M-8-2v-6a8 8 0 0 1 16 0v6", WHITE, 4),
        solid(box(-14, -3, 28, 21, 5), AMBER, depth=2.5, width=2.5),
        flat(circle(3, 0, 5) + box(-1.3, 6, 2.6, 7), INK),
    ]


def banner():
    return [
        pipe("M-10 17V-17", WHITE, 2.5),
        solid("M-8-16q7-4 12 0t13-1l-4 9 4 8q-8 5-13 1t-12 0z", AMBER, depth=2, width=2.2),
    ]


def light_plate(width, height, top, bottom, lip):
    """Pale enough for a dark caption."""
    face = chamfer(3, 3, width - 6, height - 9, 7)
    return [
        inked(chamfer(1.5, 1.5, width - 3, height - 3, 9), lip),
        faded(face, top, bottom),
        clipped(face, flat(box(0, 0, width, height * 0.42), "#FFFFFF", opacity=0.3)),
    ]


def place(colour, stars):
    awards = [solid(star(5, 7.5, 3.6, 0, 48 + 15 * (i - (stars - 1) / 2), 11), colour, depth=1, width=1.8) for i in range(stars)]
    return [
        group(popup_panel(96, 114, accent=colour), y=10),
        flat(chamfer(14, 94, 68, 20, 6), WELL),
        awards,
    ]


def pictures():
    play = solid("M-9-17L19 0-9 17z", "#FFFFFF", depth=2.5)
    yield picture("ugbt_play_big", 92, glow("amber", 46), disc(ORANGE, play, radius=40))
    yield picture("ugbt_base", DISC, disc(VIOLET, banner()))
    yield picture("ugbt_omb", DISC, disc(BLUE, use("crystal", scale=0.72)))
    yield picture("ugbt_stop", DISC, disc(SLATE, padlock()))

    yield picture("nbgbt_builds", 80, use("slot", scale=0.74, color=CYAN), use("drill", turn=-35, scale=0.66))
    crystals = [use("crystal", -11, 4, turn=-22, scale=0.46), use("crystal", 6, -3, turn=8, scale=0.7)]
    yield picture("nbgbt_kclear", 80, use("slot", scale=0.74, color=AMBER), crystals, use("coin", 15, 15, scale=0.36))
    yield picture("bg_elem3", (176, 36), light_plate(176, 36, "#8DF2FF", "#2BB8F0", "#1466B8"), origin="corner")

    beam = [faded(box(0, 5, 200, 4), CYAN + "00", CYAN, across=True), glow("cyan", 7, 201, 7), flat(circle(3, 201, 7), WHITE)]
    yield picture("bg_elem2", (208, 14), beam, origin="corner")

    for name, (colour, sign) in SIDE_BUTTONS.items():
        plate = group(plate_button(190, 44), x=20, y=5)
        yield picture(f"defbt_{name}", (210, 54), plate, group(round_button(colour, sign), x=27, y=27), origin="corner")
    wrench = group(round_button(ORANGE, "wrench"), x=143, y=27)
    yield picture("defbt_zmod", (170, 54), group(plate_button(150, 44), y=5), wrench, origin="corner")

    for rank, colour in PLACES.items():
        yield picture(f"corpwr_pl{rank}", (96, 124), place(colour, 4 - rank), origin="corner")
    frame = chamfer(-46, -50, 92, 110, 13)
    yield picture("corpwr_pl_me", (104, 132), glow("amber", 50), line(frame, AMBER, 7, opacity=0.25), line(frame, AMBER, 2.5))
