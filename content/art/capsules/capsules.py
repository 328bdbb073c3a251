"""Capsules and mechanics: a catalogue picture of each, and the parts from which the game assembles them."""

from kit import *

# A hull is drawn with a radius of 50 and shown with one of 31.
HULL = 0.62


def hull(colour, *paint):
    return [use("hull", color=colour), clipped(circle(48.5), paint), use("hull-light")]


def trainer():
    rings = [flat(circle(radius, -34, 14), colour) for radius, colour in ((24, CORAL), (16, WHITE), (8, CORAL))]
    stripes = [flat(f"M{x} 30h12l-14 24h-12z", INK) for x in range(-30, 60, 22)]
    return [
        line("M8-46V-76", INK, 3),
        solid("M8-76L36-67 8-58z", CORAL, width=2.5),
        hull("#B9A98C", rings, flat(box(-50, 30, 100, 24), AMBER), stripes),
        group(inked(box(-11, -7, 22, 14, 2), "steel", 2), flat(circle(1.5, -6) + circle(1.5, 6), INK), x=-30, y=-32, turn=-40),
    ]


def comet():
    return [
        solid("M-20-46Q-50-66-76-58Q-62-46-60-36Q-72-34-78-22Q-64-20-60-10Q-70-2-72 12Q-56 10-40 24z", ORANGE),
        flat("M-28-38Q-46-50-60-50Q-50-38-50-28Q-58-26-62-24Q-50-16-50-4L-40 8z", "#FFE066"),
        hull(AMBER, inked("M-52 16L-30 32-14 22 4 38 22 24 38 34 52 14V60H-52z", "#E8502B", 2)),
    ]


def manta():
    return [
        mirrored(solid("M30-34Q62-46 78-20Q62-20 56-6Q58 10 44 20z", BLUE), line("M52-30Q62-30 68-25", CYAN, 3)),
        solid("M-16-46Q-12-68 6-74Q4-58 18-46z", CYAN),
        hull("#2A5BD7", inked("M-50 18Q0 46 50 18V60H-50z", "#BFF4FF", 2), line("M-14 37v8M0 38v10M14 37v8", BLUE, 3)),
    ]


def bastion():
    merlons = "M-32-34V-64H-18V-55H-7V-66H7V-55H18V-64H32V-34z"
    pauldron = solid(chamfer(40, -20, 24, 44, 7), AMBER, line("M46-8h12M46 2h12M46 12h12", darker(AMBER), 2.5))
    return [
        solid(merlons, STEEL),
        hull("#66759E", inked(box(-52, 28, 104, 30), SLATE, 2), [flat(circle(3, x, 37), AMBER) for x in (-21, -7, 7, 21)]),
        mirrored(pauldron),
    ]


def phantom():
    return [
        mirrored(solid("M16-46L46-76 44-24z", VIOLET), solid("M44-8L74-22 62 6 70 24 42 20z", MAGENTA)),
        glow("magenta", 16, 0, -60),
        solid("M0-74L9-58 0-44-9-58z", MAGENTA, width=2.5),
        hull("#3B2487", line("M-44 20L-18 34 0 28 18 34 44 20M-20 44L0 38 20 44", MAGENTA, 3.5)),
    ]


def leg(colour, foot):
    """Seen from the front, since the game does not mirror it. The origin is the hip."""
    # In battle a leg roams free of the hull, so its hip is a magnet.
    hip = [glow("cyan", 24), solid(circle(8), CYAN, light="ball")]
    return [pipe("M0 0V40", STEEL, 8), hip, solid(circle(9, 0, 23), colour, light="ball"), solid(foot, colour)]


SHOE = "M-19 56Q-18 38 0 38T19 56z"
STOMPER = "M-22 56L-15 38H15L22 56z"
CLAW = "M-20 57Q-18 36 0 36T20 57L9 48 0 58-9 48z"

CAPSULES = {
    "swift": (use("body-swift"), leg(BLUE, SHOE), "mortar"),
    "ram": (use("body-ram"), leg(CORAL, STOMPER), "gatling"),
    "beetle": (use("body-beetle"), leg(GREEN, CLAW), "rocket"),
    "trainer": (trainer(), leg("#B9A98C", STOMPER), "blaster"),
    "comet": (comet(), leg(ORANGE, SHOE), "gatling"),
    "manta": (manta(), leg(CYAN, SHOE), "mortar"),
    "bastion": (bastion(), leg(STEEL, STOMPER), "mortar"),
    "phantom": (phantom(), leg(VIOLET, CLAW), "blaster"),
}

MECHANICS = {"tim": ("tim-happy", GREEN), "lada": ("lada-calm", BLUE), "oleg": ("oleg-calm", CORAL),
             "nika": ("nika-happy", AMBER)}  # fmt: skip


def pilot(face):
    return clipped(circle(31, 6, -7), use(face, 5, -5, scale=0.3))


def pictures():
    for name, (body, limb, weapon) in CAPSULES.items():
        cabin = [body, use("cockpit"), use("canopy")]
        whole = [mirrored(group(limb, x=24, y=28)), use(weapon, 56, 18, turn=-16, scale=0.7), cabin]
        yield picture(f"/capsules/{name}.png", 100, group(whole, x=-2, y=-3, scale=0.57))
        yield picture(f"/capsules/{name}-body.png", 100, group(cabin, scale=HULL))
        yield picture(f"/capsules/{name}-leg.png", 100, group(limb, y=-22, scale=HULL))

    for name, (face, colour) in MECHANICS.items():
        portrait = solid(circle(45), colour, use(face, 0, 6, scale=0.4), light="ball")
        yield picture(f"/mechanics/{name}.png", 100, portrait)
        yield picture(f"/mechanics/{name}-driver.png", 100, group(pilot(face), use("canopy"), scale=HULL))
