"""The battle screen's panel, bars, badges and buttons, and the emblems of its results."""

from kit import *

BAR = (58, 12)
BAR_COLOURS = (LIME, AMBER, CYAN, CORAL, VIOLET, MAGENTA)
METALS = ("#E08A4E", "#C9DAFA", AMBER)


def turn_panel():
    """The screen shows it from x = 40 on, with the players along the plate and the countdown in the dial. The
    dial stands clear of the battle's messages, which run 400 px from x = 50 just below the plate."""
    plate, face = chamfer(0, -30, 500, 130, 18), chamfer(4, -26, 492, 122, 16)
    dial = [inked(circle(47), "steel"), inked(circle(40), "#101A40"), line(circle(33), "#2B3470", 7)]
    return [
        tag("g", inked(plate, RIM), flat(face, PANEL), opacity=0.88),
        line("M46 96H92", CYAN, 3),
        line("M496 8V34", CYAN, 3),
        group(dial, x=522, y=83),
    ]


def bar(colour):
    body = box(-27, -4, 54, 8, 4)
    return flat(body, colour), flat(body, "gloss")


def badge(rank):
    shield = "M0-21L18-14V3Q18 16 0 23Q-18 16-18 3V-14z"
    top = -3 - 4 * (rank - 1)
    stripes = [line(f"M-9 {top + 8 * i}l9 6 9-6", SHADOW, 4) for i in range(rank)]
    # The game centres it over the player's picture; the badge itself sits at that picture's corner.
    return group(solid(shield, METALS[rank - 1], stripes, depth=3, width=2.5), x=34, y=12, scale=0.85)


def wings(feathers, colour):
    def feather(index):
        return group(solid("M0 0Q40-20 84-6Q50 16 0 10z", colour, depth=3, width=2.5), x=26, y=8, turn=14 - 17 * index, scale=0.8 + 0.09 * index)

    return mirrored([feather(index) for index in range(feathers)])


def victory(rank):
    cup = "M-36-50H36V-22Q36 10 8 18V34H-8V18Q-36 10-36-22z"
    stars = [solid(star(5, 15, 7, x=34 * (i - (rank - 1) / 2), y=-70), "#FFE066", depth=2, width=2.5) for i in range(rank)]
    return [
        glow("amber", 92, opacity=0.75),
        wings(rank + 1, WHITE),
        mirrored(pipe("M34-40H52Q56-6 28 0", AMBER, 6)),
        solid(cup, AMBER, flat(star(5, 15, 7, y=-20), "#FFF2A8"), depth=6),
        solid(chamfer(-30, 32, 60, 24, 6), VIOLET, flat(box(-16, 40, 32, 7, 2), "#FFE066"), depth=3),
        stars,
        use("sparkle", -26, -42, scale=0.8),
    ]


def defeat():
    puffs = ((-12, -56, 17), (10, -66, 13), (28, -76, 9))
    return [
        glow("violet", 90, opacity=0.7),
        [solid(circle(r, x, y), "#7A6FB0", depth=3, width=2) for x, y, r in puffs],
        group(solid("M-30-34L-66-54-50-4z", BLUE, depth=3), pipe("M-22 38L-46 50-62 42M26 38L48 54", SLATE, 7),
              solid(circle(48), "#B8C4EA", flat(box(-48, 26, 96, 10), CORAL), depth=6),
              solid(circle(27, 6, -4), SLATE, line("M-10-13l10 10m0-10l-10 10M12-13l10 10m0-10l-10 10M-2 12q8-7 16 0", CYAN, 3), light="gloss"),
              group(inked(box(-15, -6, 30, 12, 4), "#F5BBA8", 2), x=-27, y=-27, turn=-45), y=8, turn=12),  # fmt: skip
    ]


def scroll_pad():
    arrows = [group(solid("M-15-42L0-62 15-42z", CYAN, depth=2, width=2), turn=turn) for turn in range(0, 360, 90)]
    return inked(circle(76), PANEL, fill_opacity=0.7), line(circle(71), FRAME, 3), arrows, round_button(BLUE, "eye")


def pictures():
    yield picture("turn_bgg", (580, 166), turn_panel(), origin="corner")
    yield picture("turn_eff", 92, line(arc(33, 0, 250), AMBER, 7), glow("white", 13, *polar(33, 250)))
    yield picture("turn_action", 56, solid("M5-19L-13 3H-2L-6 19 13-5H2z", "#FFE066", depth=2, width=2))
    # Stretched from the capsule to the screen's edge, it shows only near the capsule, where it helps to aim.
    yield picture("turn_axis", (64, 4), faded(box(-32, -2, 64, 4), "#35E0F566", *7 * ["#35E0F500"], across=True))
    yield picture("turn_scrollview", 160, scroll_pad())
    yield picture("turn_healthbar_bg", BAR, inked(box(-28, -5, 56, 10, 5), WELL, 2))
    for number, colour in enumerate(BAR_COLOURS, 1):
        yield picture(f"turn_healthbar{number}", BAR, bar(colour))
    for rank in (1, 2, 3):
        yield picture(f"badge_killer{rank}", (104, 68), badge(rank))
        yield picture(f"btend_win{rank}", (250, 190), victory(rank))
    yield picture("btend_loose", (250, 190), defeat())
    yield picture("defbt_exit3", 53, round_button(CORAL, "close"))
    yield picture("defbt_exit0", 53, round_button(CORAL, "skip"))
