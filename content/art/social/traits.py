"""What opponents can vote a player to be: a picture for the vote, and a small one for the ratings."""

from kit import *


def mask():
    half = "M0-8Q-16-24-38-15Q-42 14-20 16Q-7 16 0 6z"
    return [
        pipe("M30-12Q44-24 36-40Q24-32 26-14", MAGENTA, 3),
        solid(half + "M0-8Q16-24 38-15Q42 14 20 16Q7 16 0 6z", VIOLET),
        mirrored(inked("M-30-5Q-18-11-9 1Q-23 8-30-5z", WELL, 2)),
        use("sparkle", -24, 27, scale=0.8),
        use("sparkle", 18, 29, scale=0.55),
    ]


def crown():
    return [
        solid("M-30 22L-35-16-16 0 0-27 16 0 35-16 30 22z", AMBER),
        [solid(circle(5, x, y), CORAL, light="ball", width=2) for x, y in ((-35, -18), (0, -29), (35, -18))],
        inked(box(-32, 18, 64, 12, 4), "gold"),
        solid(star(4, 9, 6, y=6), CYAN, light="gloss", width=2),
    ]


def fox():
    ear = solid("M-33-2L-32-36-7-18z", ORANGE, depth=2), flat("M-28-14V-28L-17-19z", INK)
    cheek = flat("M-42 6Q-14 2 0 30V40H-42z", WHITE)
    eye = line("M-22-2q8-2 13 6", INK, 4)
    return [
        mirrored(ear),
        solid("M-39 8Q-30-23 0-22Q30-23 39 8Q20 24 0 34Q-20 24-39 8z", ORANGE, mirrored(cheek)),
        mirrored(eye),
        flat(ellipse(6, 4.5, 0, 27), INK),
    ]


def bulb():
    rays = "".join("M{:.1f} {:.1f}L{:.1f} {:.1f}".format(*polar(31, a, 0, -8), *polar(37, a, 0, -8)) for a in (-80, -40, 0, 40, 80))
    return [
        glow("amber", 44, 0, -8),
        line(rays, "#FFE066", 4),
        inked(box(-10, 18, 20, 18, 6), "steel"),
        line("M-10 26h20"),
        solid("M-11 20Q-11 13-17 7A23 23 0 1 1 17 7Q11 13 11 20z", "#FFE066", light="ball"),
        line("M-4 19V4L-9-4M4 19V4L9-4M-9-4q4.5 5 9 0q4.5 5 9 0", ORANGE, 2.5),
    ]


def summit():
    snow = flat("M-20 4l9 6 8-8 8 8 10-6V-30H-20z", WHITE)
    return [
        solid("M6 32L22 0 40 32z", STEEL),
        solid("M-38 32L-3-16 28 32z", BLUE, snow),
        pipe("M-3-16V-39", STEEL, 2),
        solid("M-2-39L22-32-2-24z", CORAL, depth=2, width=2.5),
    ]


def shades():
    lens = inked("M-29-10H-3Q-3 9-16 9Q-29 9-29-10z", "#22305F", 3)
    return [
        solid(circle(34), "#FFD04A", light="ball"),
        mirrored(lens),
        line("M-33-10H33", INK, 4),
        line("M-22 1l6-7M10 1l6-7", CYAN, 2.5),
        line("M-10 20Q6 26 17 15", INK, 3.5),
    ]


TRAITS = {
    "es_zagadoch": (mask, "violet"),
    "es_egoist": (crown, "magenta"),
    "es_hitrost": (fox, "coral"),
    "es_razum": (bulb, "blue"),
    "es_uporn": (summit, "cyan"),
    "es_uveren": (shades, "amber"),
}


def pictures():
    frame = chamfer(-48, -48, 96, 96, 13)
    for name, (draw, light) in TRAITS.items():
        slot = flat(frame, "slot-well"), clipped(frame, glow(light, 60, opacity=0.55)), pipe(frame, FRAME, 1.5)
        yield picture(f"/traits/{name}.png", 102, slot, group(draw(), y=-1, scale=0.98))
        yield picture(f"trait_{name}", 32, draw(), scale=0.37)
