"""What pilots show each other in a battle."""

from kit import *


def open_mouth(shape):
    return inked(shape, "#7A1440", 2.5) + clipped(shape, flat(ellipse(12, 8, 0, 27), CORAL))


def wide_eye(radius):
    return [inked(ellipse(radius * 0.85, radius, 13, -7), "#FFFFFF", 2), flat(circle(radius * 0.5, 12, -6), INK), flat(circle(1.6, 11, -8), "#FFFFFF")]


def tear(x, y):
    return solid(f"M{x} {y}q9 12 0 15q-9-3 0-15z", CYAN, light="gloss", width=1.5)


BLUSH = mirrored(flat(ellipse(6, 4, 24, 7), CORAL, opacity=0.5))
FACES = {
    "happy": (AMBER, [mirrored(wide_eye(8)), BLUSH, line("M-15 11Q0 26 15 11", INK, 3.5)]),
    "laugh": (AMBER, [mirrored(line("M21-14L8-8 21-2", INK, 3.5), tear(31, -4)), open_mouth("M-19 6H19Q18 28 0 28T-19 6z")]),
    "angry": (CORAL, [mirrored(wide_eye(7), line("M3-10L23-20", INK, 5)), inked(box(-15, 12, 30, 11, 4), "#FFFFFF", 2.5),
                      line("M-7 12v11M0 12v11M7 12v11", INK, 1.5)]),
    "sad": ("#7FB8FF", [mirrored(wide_eye(8), line("M6-22L22-16", INK, 3)), line("M-11 21Q0 11 11 21", INK, 3.5), tear(22, 2)]),
    "wow": (LIME, [mirrored(wide_eye(10), line("M6-23Q14-28 22-22", INK, 3)), open_mouth(ellipse(8, 10, 0, 18))]),
}  # fmt: skip


def pictures():
    for name, (colour, features) in FACES.items():
        yield picture(f"/battle/smileys/{name}.png", 88, solid(circle(38), colour, depth=5), features)
