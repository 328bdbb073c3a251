"""Backgrounds of dialogs, hints and cards, and the frames of items and portraits."""

from kit import *

# The skin grows these by whole tiles of their centres, so each centre divides what it must be grown to.
NINE_SLICES = {
    "dialog_bg_cs55_t55": ((236, 208), dialog_panel),
    "popup_bg_cs30_t30": ((70, 70), popup_panel),
    "bg_mehan_cs30_t30": ((150, 170), lambda w, h: bay(w, h, CYAN)),
    "bg_mehan2_cs30_t30": ((145, 130), lambda w, h: bay(w, h, AMBER)),
    "defhint_cs20_t65": ((240, 150), lambda w, h: hint(w, h)),
}
SLOT_COLOURS = {"artkslot_base": FRAME, "artkslot_base_green": GREEN, "artkslot_base_hacked": MAGENTA}
SLOT = (124, 148)
PORTRAIT_INSET = 13


def in_corners(width, height, *ornament):
    flips = ((0, 0, 1, 1), (width, 0, -1, 1), (0, height, 1, -1), (width, height, -1, -1))
    return [group(ornament, x=x, y=y, scale=(sx, sy)) for x, y, sx, sy in flips]


def bay(width, height, accent):
    """A recess in which one thing is put on show."""
    clamp = inked("M2 28V14L14 2H28L25 9H17L9 17V25z", "#C4D4F7", 2.5), line("M9 13l4-4", accent, 2.5)
    return [
        inked(chamfer(3, 3, width - 6, height - 6, 13), RIM),
        inked(chamfer(8, 8, width - 16, height - 16, 10), "#13235A", 2),
        line(chamfer(13, 13, width - 26, height - 26, 8), accent, 1, opacity=0.35),
        in_corners(width, height, clamp),
    ]


def hint(width, height):
    shape = chamfer(3, 3, width - 6, height - 6, 12)
    return [
        line(shape, INK, 6),
        flat(shape, WELL),
        line(shape, CYAN, 2),
        line(f"M8 34V17l9-9H44M{width - 8} {height - 34}v17l-9 9h-27", CYAN, 1.5, opacity=0.45),
    ]


def wide_panel(width, height):
    """The frame of tutorial pages and the chat bar: slimmer than a dialog's, with a grip at each end."""
    grip = inked("M2-44L13-34V34L2 44z", "steel", 2.5), line("M7.5-22V22", AMBER, 3.5)
    face = chamfer(14, 10, width - 28, height - 20, 17)
    return [
        inked(chamfer(6, 2, width - 12, height - 4, 22), FRAME),
        line(f"M9 {height - 28}V25L29 5H{width - 30}", "#FFFFFF", opacity=0.6),
        faded(face, "#1B2E66", PANEL, "#121D45"),
        line(face, INK, 3),
        line(chamfer(19, 15, width - 38, height - 30, 15), CYAN, 1.5, opacity=0.35),
        group(mirrored(group(grip, x=-width / 2)), x=width / 2, y=height / 2),
    ]


def result_panel(width, height):
    rays = [
        flat(polygon((0, 0), polar(520, turn - 5), polar(520, turn + 5)), CYAN, opacity=0.035)
        for turn in range(0, 360, 20)
    ]
    light = group(rays, glow("blue", 300, opacity=0.45), x=width / 2, y=130)
    return [dialog_panel(width, height), clipped(chamfer(25, 25, width - 50, height - 50, 16), light)]


def well(width, height, colour, cut):
    hollow = chamfer(6, 6, width - 12, height - 12, cut - 2)
    streak = flat(
        polygon((0, height * 0.7), (width * 0.8, 0), (width, 0), (0, height * 0.88)), "#FFFFFF", opacity=0.05
    )
    return [
        solid(chamfer(1.5, 1.5, width - 3, height - 3, cut), colour, light="gloss"),
        flat(hollow, "slot-well"),
        clipped(hollow, streak),
        line(hollow, INK, 2),
    ]


def item_slot(colour):
    width, height = SLOT
    title_band = flat(box(0, 0, width, 42), INK, opacity=0.45), line(
        f"M0 42H{width}", colour, 1.5, opacity=0.7
    )
    return [
        well(width, height, colour, 13),
        clipped(chamfer(7, 7, width - 14, height - 14, 10.5), title_band),
        flat(ellipse(40, 8, width / 2, 126), "glow-ink"),
    ]


def padlock():
    return [
        pipe("M-10-4V-13a10 10 0 0 1 20 0V-4", STEEL, 5),
        solid(box(-17, -6, 34, 28, 6), AMBER, depth=3),
        flat(circle(4, 0, 5) + "M-2 6h4l1 9h-6z", INK),
    ]


def portrait_frame(picture_side):
    """A frame with a hole: the portrait is drawn beneath it."""
    side, inset = picture_side + 2 * PORTRAIT_INSET, PORTRAIT_INSET
    hole = box(inset + 1, inset + 1, picture_side - 2, picture_side - 2, 5)
    ring = chamfer(inset - 6, inset - 6, picture_side + 12, picture_side + 12, 7) + hole
    return [
        inked(ring, "steel", 2.5, fill_rule="evenodd"),
        line(f"M{side / 2 - 8} {side - inset + 2.5}h16", CYAN, 2),
    ]


def pictures():
    def corner(name, size, *body, **options):
        return picture(name, size, body, origin="corner", **options)

    for name, (size, draw) in NINE_SLICES.items():
        yield corner(name, size, draw(*size))
    # No whole number of the base's tiles makes this size; the skin keeps a copy that is already there.
    yield corner("bg_mehan_cs30_t30#200.200", 200, bay(200, 200, CYAN), to="ui_parts")

    yield corner("twide_bg2_cs20", (740, 230), wide_panel(740, 230))
    yield corner("winbg_cs40", (740, 580), result_panel(740, 580))
    yield corner(
        "bg_elem_inputfield",
        (350, 44),
        inked(chamfer(2, 2, 346, 40, 8), RIM),
        faded(chamfer(5, 5, 340, 34, 6.5), INK, "#14215A"),
        line("M13 39H337", CYAN, 1.5, opacity=0.6),
    )
    yield corner(
        "text_black_grad_cl5_cr5",
        (42, 90),
        faded(box(0, 0, 42, 90), INK + "00", INK + "C0", INK + "C0", INK + "00"),
    )
    yield corner(
        "text_hr",
        (128, 9),
        flat(box(0, 0, 128, 9), INK),
        flat(box(0, 2, 128, 5), FRAME),
        flat(box(0, 2, 128, 2), TEXT),
    )

    for name, colour in SLOT_COLOURS.items():
        yield corner(name, SLOT, item_slot(colour))
    yield corner(
        "artkslot_zamok",
        SLOT,
        flat(chamfer(7, 43, SLOT[0] - 14, SLOT[1] - 50, 8), INK, opacity=0.5),
        group(padlock(), x=SLOT[0] / 2, y=86),
    )
    yield corner("infoslot", 72, well(72, 72, FRAME, 10))
    yield corner("infoslot3", 124, well(124, 124, BLUE, 15))
    yield corner("friend_picbg", 76, portrait_frame(50))
    yield corner("friend_picbg2", 126, portrait_frame(100))

    screen = chamfer(6, 6, 388, 138, 11)
    grid = "".join(f"M{x} 0V150" for x in range(20, 400, 20)) + "".join(
        f"M0 {y}H400" for y in range(15, 150, 20)
    )
    yield corner(
        "defevent_btm",
        (400, 150),
        flat(screen, WELL),
        clipped(screen, glow("blue", 240, 200, 120, 0.5), line(grid, CYAN, 1, opacity=0.08)),
    )
    yield corner(
        "defevent_top",
        (400, 150),
        flat("M60 142L170 8h50L110 142z", "#FFFFFF", opacity=0.04),
        inked(chamfer(1.5, 1.5, 397, 147, 14) + chamfer(9, 9, 382, 132, 10), RIM, 2.5, fill_rule="evenodd"),
        line("M5.5 34V17L17 5.5H34M394.5 116v17L383 144.5H366", CYAN, 3),
    )
