"""The player's card, the friends bar and the chat's message area, with their buttons and marks."""

from kit import *

BAR = (850, 250)
BUTTON_SCALE = 1.12
SIDE_BUTTONS = {
    "defbt_chat": (BLUE, "chat"),
    "defbt_info": (BLUE, "help"),
    "uinfo_pochta": (BLUE, "mail"),
    "uinfo_btbank": (VIOLET, "bank"),
    "uinfo_stata": (BLUE, "stats"),
    "friend_switch_off": (RIM, None),
}
VIEW_SIGNS = ("friends", "trophy", "fire")
HINT_BUTTONS = {
    "defbt_visit": (GREEN, "home"),
    "defbt_duel": (CORAL, "sword"),
    "defbt_spy": (VIOLET, "eye"),
    "defbt_unspy": (SLATE, "eye-off"),
}


def track(left, top, width, height):
    shape = box(left, top, width, height, height / 2)
    return [flat(shape, "#0A1030"), line(shape, RIM, 1.5)]


def card():
    return [
        popup_panel(218, 122),
        faded(chamfer(7, 7, 204, 46, 10), "#2A4A9C66", "#2A4A9C00"),
        glow("blue", 52, 47, 48, 0.7),
        track(96, 17, 112, 26),
        track(96, 52, 112, 26),
        track(36, 90, 172, 18),
    ]


def console():
    """A rail that carries the round buttons, above the drawer that holds the list."""
    width, height = BAR
    body = f"M-4 40H14L44 6H806L{width - 3} 50V{height + 4}H-4z"
    face = f"M-4 49H18L48 15H802L{width - 12} 54V{height + 4}H-4z"
    return [
        inked(body, FRAME),
        line("M0 43H15L45 9H805", "#FFFFFF", 2, opacity=0.7),
        faded(face, "#1E3473", PANEL, PANEL, "#121D45"),
        line(face, INK, 3),
        line("M21 38L38 19M815 22l19 20", AMBER, 4),
        line(f"M0 92H{width - 13}", INK, 3),
        line(f"M0 95H{width - 14}", RIM, 1.5),
        inked(chamfer(795, 104, 36, 136, 8), WELL, 2),
    ]


def tile():
    shape = chamfer(1.5, 1.5, 79, 117, 9)
    return [faded(shape, "#22408C", WELL), line(shape, RIM, 2)]


def message_area():
    return [
        popup_panel(680, 548, face=WELL),
        flat(chamfer(522, 10, 148, 528, 8), PANEL),
        line(chamfer(522, 10, 148, 528, 8), RIM, 1.5),
    ]


def alert(colour, sign):
    return [solid(circle(10, 19, -19), colour, light="ball", width=2.5), glyph(sign, 19, -19, 0.55)]


def cup():
    handle = pipe("M-12-14h-7q0 13 10 14", AMBER, 3)
    return [
        mirrored(handle),
        solid("M-13-20H13V-8Q13 4 3 6V12H-3V6Q-13 4-13-8z", AMBER, light="tube"),
        flat(star(5, 6.5, 3, y=-9), "#FFF6D0"),
        inked(chamfer(-18, 6, 36, 20, 5), "#8A1F45", 2.5),
    ]


def pictures():
    yield picture("uinfo_bg", (218, 122), card(), origin="corner")
    bar = box(0, 0, 155, 12, 6)
    yield picture("uinfo_exp_hbar", (155, 12), faded(bar, BLUE, CYAN, across=True), flat(bar, "gloss"), origin="corner")
    yield picture("uinfo_lbl_bg", 40, inked(regular(6, 18, 30), "gold"), inked(regular(6, 14, 30), "#14255E", 1.5))
    yield picture("icon_arena", (48, 56), cup())

    yield picture("friend_panel", BAR, console(), origin="corner")
    yield picture("friend_defbg", (82, 120), tile(), origin="corner")
    yield picture("friend_online", 20, solid(circle(7.5), LIME, light="ball", width=2.5))
    yield picture("chatbg", (680, 548), message_area(), origin="corner")

    for name, (colour, sign) in SIDE_BUTTONS.items():
        yield picture(name, 62, round_button(colour, sign, BUTTON_SCALE))
    yield picture("uinfo_pochta2", 62, round_button(ORANGE, "mail", BUTTON_SCALE), alert(CORAL, "exclamation"))
    yield picture("uinfo_btbank2", 62, round_button(MAGENTA, "bank", BUTTON_SCALE), alert(AMBER, "percent"))
    # It lies over the switch and its sign, so it is only a ring.
    ring = circle(25, 0, -1)
    yield picture("defbt_active", 62,  line(ring, INK, 8), line(ring, AMBER, 4.5))
    for view, sign in enumerate(VIEW_SIGNS, 1):
        yield picture(f"friend_icon{view}", 34, glyph(sign, y=-1, scale=BUTTON_SCALE))

    # The hint under a tile offers them without captions, so each says by its sign what it does.
    for name, (colour, sign) in HINT_BUTTONS.items():
        yield picture(name, 50, round_button(colour, sign, 0.94))
    emblem = group(round_button(ORANGE, "trophy"), x=27, y=27)
    yield picture("defbt_corpor", (210, 54), group(plate_button(190, 44), x=20, y=5), emblem, origin="corner")
    yield picture("defbt_edit2", 46, round_button(VIOLET, "pencil", 0.86))
    yield picture("rating_rule", (500, 4), faded(box(-250, -1, 500, 2), CYAN + "00", CYAN, CYAN + "00", across=True))
