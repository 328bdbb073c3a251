"""Camouflages: what each lays over a capsule or puts in its place, drawn around a hull of radius 31."""

from kit import *

ROCK = "#A8788E"
# The hull without the cockpit's window.
PLATING = circle(32) + "M-18.3-4.3a22 22 0 1 1 44 0a22 22 0 1 1-44 0z"


def leaves():
    leaf = [solid("M0-26Q-13-38 0-52Q13-38 0-26z", GREEN, depth=2, width=2), line("M0-28V-45", darker(GREEN), 1.5)]
    fronds = [group(leaf, turn=turn, scale=size) for turn, size in ((-130, 0.9), (-95, 1), (-60, 0.95), (-25, 1.05), (10, 0.95), (42, 0.85), (150, 0.8), (-170, 0.8))]
    return [fronds, solid(circle(4.5, -19, -25), MAGENTA, light="ball", width=1.5)]


def armour():
    studs = [flat(circle(1.6, *polar(28, turn)), INK) for turn in range(150, 340, 30)]
    crest = solid("M-16-27Q-12-50 12-46Q4-40 10-29Q-2-33-16-27z", CORAL, depth=2, width=2)
    return [crest, flat(PLATING, "gold"), clipped(PLATING, flat(circle(32), "ball")), line(PLATING, INK, 2.2), studs]


def scope():
    return [
        pipe("M0-30V-38", STEEL, 4),
        solid("M-22-44H10L24-48V-32L10-36H-22z", SLATE, light="gloss", width=2),
        inked(ellipse(3, 8, 24, -40), "energy", 2),
        line(circle(13, 4, -4) + "M4-22v9M4 14v-9M-14-4h9M22-4h-9", CORAL, 1.5, opacity=0.8),
    ]


def crystals():
    spike = "M-6-27L-7-40 0-52 7-40 6-27z"
    return [group(solid(spike, colour, depth=2, width=2), turn=turn, scale=size)
            for turn, size, colour in ((-140, 0.85, VIOLET), (-105, 1, MAGENTA), (-70, 0.9, VIOLET), (-35, 1.1, MAGENTA),
                                       (0, 0.95, VIOLET), (35, 0.9, MAGENTA), (160, 0.8, MAGENTA))]  # fmt: skip


def storm():
    cloud = "M-30-26Q-42-28-38-39Q-34-46-25-44Q-22-56-8-53Q2-60 12-50Q28-52 28-39Q34-28 22-26z"
    bolts = [group(inked("M2-10L-6 2H-1L-3 12 6-2H1z", "#FFE066", 1.5), x=x, y=y, turn=turn) for x, y, turn in ((-33, -14, 15), (29, -16, -15))]
    return [bolts, solid(cloud, "#6C78C8", depth=3, width=2)]


def eyes(y):
    return mirrored(inked(ellipse(7, 8.5, 11, y), "#FFFFFF", 2)), [flat(circle(3.6, x, y + 1), INK) for x in (-9, 13)]


def boulder():
    craters = flat(circle(6, -19, 15) + circle(4, 20, 17) + circle(4.5, 2, -24), darker(ROCK))
    return [solid("M-8-37L20-32 37-8 32 22 8 35-24 30-37 4-29-24z", ROCK, craters), eyes(-4), line("M-6 13Q1 18 8 13")]


def ghost():
    sheet = "M-32 30V-4C-32-48 32-48 32-4V30L21 22 11 32 0 22-11 32-21 22z"
    return [glow("violet", 52), solid(sheet, "#E4DCFF", width=2.5), eyes(-10), inked(ellipse(4, 6, 1, 8), "#6E1733", 2)]


SKINS = {"leaves": leaves(), "armour": armour(), "scope": scope(), "crystals": crystals(), "storm": storm()}
DISGUISES = {
    "boulder": (boulder(), solid("M-12 6L-9-7 2-11 12-3 11 6z", ROCK, depth=2, width=2), solid(regular(6, 9, 12), ROCK, depth=2, width=2)),
    "ghost": (ghost(), [glow("violet", 16), flat(star(4, 8, 3), "#E4DCFF")], [glow("violet", 18), inked(star(5, 11, 5), "#E4DCFF", 2)]),
}  # fmt: skip


def pictures():
    dummy = group(use("hull", color=STEEL), use("hull-light"), use("cockpit"), use("canopy"), scale=0.62)
    for name, skin in SKINS.items():
        yield picture(f"/camouflage/{name}.png", 100, group(dummy, skin, x=3, y=5, scale=0.92))
        yield picture(f"/camouflage/{name}-body.png", 120, skin)
    for name, (body, foot, bullet) in DISGUISES.items():
        yield picture(f"/camouflage/{name}.png", 100, body)
        yield picture(f"/camouflage/{name}-body.png", 120, body)
        yield picture(f"/camouflage/{name}-leg.png", 100, foot)
        yield picture(f"/camouflage/{name}-bullet.png", 44, bullet)
