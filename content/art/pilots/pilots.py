"""The pilots who float beside their capsules: face parts, and a spacesuit to go with each capsule."""

from kit import *
from pilot_faces import HEAD_RISE, PART_SIZE, all_parts, part_path

FACE_SCALE = 0.27
HELMET = 36

# Capsule: the suit's colour, its trim, and what the helmet wears.
SUITS = {
    "swift": (WHITE, BLUE, [pipe("M-16-33L-22-50", STEEL, 1), solid(circle(4, -23, -52), AMBER, light="ball", width=2)]),
    "ram": (CORAL, AMBER, mirrored(solid("M23-28Q40-32 38-50Q30-40 15-34z", AMBER, depth=2, width=2))),
    "beetle": (GREEN, "#FFE066", mirrored(line("M10-35Q12-48 22-50"), solid(circle(4, 24, -50), MAGENTA, light="ball", width=2))),
    "trainer": ("#B9A98C", CORAL, [line("M0-36V-56"), solid("M0-56L17-51 0-45z", CORAL, depth=1, width=2)]),
    "comet": (AMBER, "#E8502B", solid("M10-35Q-4-56-30-52L-22-44-42-38-28-24Q-12-40 10-35z", ORANGE, depth=2, width=2)),
    "manta": ("#2A5BD7", CYAN, solid("M-10-35Q-8-52 6-56Q5-44 13-34z", CYAN, depth=2, width=2)),
    "bastion": ("#66759E", AMBER, solid("M-17-32V-47H-9V-42H-4V-48H4V-42H9V-47H17V-32Q0-40-17-32z", STEEL, depth=2, width=2)),
    "phantom": ("#5A3CC0", MAGENTA, mirrored(solid("M12-34L31-52 29-22z", VIOLET, depth=2, width=2))),
}  # fmt: skip


def spacesuit(colour, trim, crest):
    """The origin is the middle of the head, which shows through the glass."""

    def limb(path, end):
        return [pipe(path, colour, 8), solid(end, trim, light="ball", width=2)]

    jetpack = [
        glow("cyan", 16, -24, 72),
        faded("M-30 62Q-31 76-24 88Q-17 76-18 62z", "#FFFFFF", CYAN),
        solid(box(-32, 34, 16, 29, 6), STEEL, flat(box(-32, 44, 16, 5), trim), light="tube", width=2),
    ]
    body = [
        limb("M8 60Q14 68 6 76", ellipse(7, 5.5, 7, 80)),
        limb("M-5 62Q-4 72-11 77", ellipse(7, 5.5, -11, 81)),
        limb("M12 44Q24 52 31 44", circle(6, 33, 42)),
        solid(box(-17, 34, 34, 32, 11), colour, flat(box(-18, 56, 36, 5), trim), depth=3, width=2.5),
        inked(box(-2, 44, 13, 9, 2), "energy", 1.5),
        limb("M-12 45Q-19 53-13 57", circle(5.5, -10, 57)),
    ]
    helmet = [
        flat(circle(HELMET), CYAN, opacity=0.1),
        line(circle(HELMET), INK, 5),
        line(circle(HELMET), "#BFF4FF", 2),
        line(arc(30, 290, 335), "#FFFFFF", 3.5, opacity=0.85),
        line(arc(31, 100, 135), CYAN, 2, opacity=0.8),
        solid("M-22 27Q0 38 22 27L20 37Q0 46-20 37z", trim, depth=2, width=2.5),
    ]
    return [jetpack, body, crest, helmet]


def pictures():
    for part in all_parts():
        symbol, colour = part
        yield picture(part_path(part), PART_SIZE, use(symbol, 0, 4, scale=FACE_SCALE, color=colour))
    for name, suit in SUITS.items():
        # Centred on the face's reference point, so its lower half is empty.
        yield picture(f"/capsules/{name}-suit.png", (96, 384), group(spacesuit(*suit), y=-HEAD_RISE))

    robot = [
        pipe("M0-12V-20", STEEL, 1),
        solid(circle(3, 0, -20), CORAL, light="ball", width=1.5),
        mirrored(solid(box(15, -3, 6, 14, 2), AMBER, depth=1, width=2)),
        solid(box(-17, -13, 34, 32, 9), STEEL, depth=3, width=2),
        inked(box(-13, -6, 26, 12, 6), WELL, 1.5),
        mirrored(glow("cyan", 7, 6), flat(ellipse(2.6, 3.4, 6), CYAN)),
        line("M-6 12H6M-3 10v4M3 10v4", INK, 1.5),
    ]
    yield picture("/battle/bot.png", 50, faded(box(-25, -25, 50, 50), "#5A3CC0", SPACE), group(robot, y=2))

    blob = "M0-20Q12-24 16-12Q26-6 20 6Q22 20 8 18Q-2 26-10 17Q-24 16-19 3Q-26-10-13-14Q-10-22 0-20z"
    yield picture("fauna_amoeba_bg", 56, solid(blob, LIME, flat(circle(3, -11, 9) + circle(2, 12, 10), GREEN), light="ball", width=2.5))
    yield picture("fauna_eye_bg", 24, inked(circle(9), "#FFFFFF", 2))
    yield picture("fauna_eye_fg", 12, flat(circle(4.5), INK), flat(circle(1.5, -1.5, -1.5), "#FFFFFF"))
    yield picture("fauna_rye_bg", 24, inked(circle(9), GREEN, 2), line("M-8 1Q0 7 8 1"))
