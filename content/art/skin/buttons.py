"""Buttons. Those that carry a caption are dark, since the skin writes captions in cyan."""

from kit import *

HEIGHT = 44
NORMAL = {}
ACTIVE = {"top": "#6A3AD6", "bottom": "#38197F", "edge": AMBER, "lip": "#B4500F"}
OFF = {"top": "#38446F", "bottom": "#2A3460", "edge": "#56649A", "lip": "#1B2348"}

# Story choices stand 225 px apart, which sets the plain width.
PLATES = {
    "btdef_norm_cl30_ct3": (210, HEIGHT, NORMAL),
    "btdef_norm_cl30_ct3#150": (150, HEIGHT, NORMAL),
    "btdef_norm_cl30_ct3#200": (280, HEIGHT, NORMAL),
    "btdef_active_cl30_ct3": (210, HEIGHT, ACTIVE),
    "btdef_active_cl30_ct3#300": (300, HEIGHT, ACTIVE),
    "btdef_off_cl30_ct3": (210, HEIGHT, OFF),
    "artkslot_btn": (116, 36, NORMAL),
    "deftab_200": (200, 34, NORMAL),
}
ROUND = {
    "btmini_exit": (CORAL, "close", 0.88),
    "btmini_help": (BLUE, "help", 0.88),
    "btmini_plus": (GREEN, "plus", 0.88),
    "btmini_rewind": (BLUE, "log", 0.88),
    "btmini_opts": (BLUE, "gear", 1),
    "btmini_fscr_base": (BLUE, None, 0.88),
    "page_prev": (BLUE, "left", 0.84),
    "page_next": (BLUE, "right", 0.84),
    "page_prev_fast": (VIOLET, "chevron-double-left", 0.84),
    "page_next_fast": (VIOLET, "chevron-double-right", 0.84),
    "sbt_open": (BLUE, "chevron-up", 0.88),
    "sbt_close": (BLUE, "chevron-down", 0.88),
    "sbt_fire": (ORANGE, "fire", 0.88),
}
# A level switch is a round button with three bars beside it; the state pictures light the bars.
SWITCH = (92, 48)
SWITCH_SIGNS = {"btmini_snd_base": "sound", "btmini_gra_base": "monitor"}
SWITCH_LEVELS = {"btmini_snd_40": (1, AMBER), "btmini_snd_70": (2, CYAN), "btmini_snd_full": (3, LIME)}


def level_bar(index):
    height = 9 + 6 * index
    return box(5 + 10 * index, 10 - height, 7, height, 2)


def switches():
    for name, sign in SWITCH_SIGNS.items():
        yield picture(
            name,
            SWITCH,
            inked(box(-24, -18, 68, 35, 12), RIM),
            inked(box(-21, -15, 62, 29, 9), WELL, 1),
            [flat(level_bar(index), SLATE) for index in range(3)],
            group(round_button(BLUE, sign, 0.88), x=-22),
        )
    for name, (level, colour) in SWITCH_LEVELS.items():
        yield picture(
            name, SWITCH, [flat(level_bar(i), colour) + flat(level_bar(i), "gloss") for i in range(level)]
        )
    yield picture(
        "btmini_snd_none", SWITCH, flat(circle(16, -22, -1), INK, opacity=0.45), pipe("M-33 10l22-22", CORAL)
    )
    yield picture("btmini_fscr_off", 46, glyph("fullscreen", y=-1))
    yield picture("btmini_fscr_on", 46, glyph("fullscreen-exit", y=-1))


def pictures():
    for name, (width, height, colours) in PLATES.items():
        # The rivets sit inside the 30 px that a caption leaves free at each end of a full-height button.
        rivets = height == HEIGHT and line(
            f"M12 17v6M{width - 12} 17v6", colours.get("edge", CYAN), 2.5, opacity=0.8
        )
        yield picture(
            name,
            (width, height),
            plate_button(width, height, **colours),
            rivets,
            origin="corner",
            to="ui_parts" if "#" in name else "",
        )
    for name, (colour, sign, scale) in ROUND.items():
        yield picture(name, round(52 * scale + 1), round_button(colour, sign, scale))
    yield from switches()

    tab = "M2 2H110V25L101 34H11L2 25z"
    yield picture(
        "artkslot_tab",
        (112, 36),
        faded(tab, "#123A8C", "#1B4FA8"),
        line("M14 30H98", CYAN, 2),
        line(tab, INK, 3),
        origin="corner",
    )
    yield picture(
        "defbt_reserch",
        (200, 54),
        group(plate_button(180, HEIGHT), x=20, y=6),
        group(round_button(ORANGE, "chevron-double-up"), x=27, y=27),
        origin="corner",
    )
    yield picture("defbt_edit", 53, round_button(GREEN), glyph("send", 2, -1))
    sheen = faded(box(-13, -17, 26, 34), "#FFFFFF00", "#FFFFFFB0", "#FFFFFF00", across=True)
    yield picture("btdef_spark", (44, 40), tag("g", sheen, transform="skewX(-22)"))
    yield picture(
        "scroll_position",
        (16, 48),
        solid(box(-6, -22, 12, 44, 6), CYAN, light="tube", width=2.5),
        line("M-2-5h4M-2 0h4M-2 5h4", INK, 1.5),
    )
