"""The backgrounds of a talk's phrases. Bubbles stack without a gap, so each keeps a clear margin of its own."""

from kit import *

SIZE = (72, 64)


def pictures():
    # The speaker's portrait covers the left end, where a tail would be; the player mirrors it for the right.
    bubble = box(14, 4, 54, 53, 16)
    yield picture(
        "talk_bubble_cl34_ct30",
        SIZE,
        group(flat(bubble, INK, opacity=0.35), x=1, y=5),
        clipped(bubble, flat(box(0, 0, *SIZE), "#CFDDFA"), group(flat(bubble, "#F8FAFF"), y=-6)),
        line(bubble, INK, 3),
        origin="corner",
    )
    plate = chamfer(10, 4, 52, 54, 12)
    yield picture(
        "talk_plate_cl34_ct30",
        SIZE,
        inked(plate, PANEL, opacity=0.95),
        line(chamfer(13, 7, 46, 48, 10.5), FRAME, 2),
        line("M13 25V17.5L23.5 7H31M59 37V44.5L48.5 55H41", CYAN, 2),
        origin="corner",
    )
    yield picture("tutorial_taph", 24, solid(polygon((-9, -6), (9, -6), (0, 8)), CYAN, depth=3, width=2))
