"""The catalogue's pictures of money, services, boosts and raw crystals."""

from kit import *

PAPER = "#F6EBD0"


def coins():
    return [use("coin", x, y, scale=0.8) for x, y in ((2, -17), (-19, 10), (19, 14))]


def crystals():
    return [use("crystal", -26, 12, turn=-22, scale=0.7), use("crystal", 27, 14, turn=24, scale=0.65), use("crystal", scale=1.1)]


def experience_star(radius):
    return [glow("cyan", radius * 1.3), solid(star(5, radius, radius / 2, y=2), CYAN), use("sparkle", -radius / 5, -radius / 6)]


def gift():
    return [
        solid(box(-29, -8, 58, 46, 4), VIOLET, flat(box(-7, -8, 14, 46), AMBER)),
        mirrored(solid("M0-20Q10-46 24-36Q30-22 0-20z", AMBER)),
        solid(box(-35, -22, 70, 18, 4), MAGENTA, flat(box(-7, -22, 14, 18), AMBER)),
    ]


def sheet(*details):
    return group(solid(box(-27, -36, 54, 72, 5), PAPER, line("M-16-22H16M-16-12H16M-16-2H4", "#B9A98C", 3)), details, turn=-8)


def seal(colour):
    return [solid("M6 22L0 44 12 38 22 45 22 22z", darker(colour, 0.15), width=2), solid(gear(12, 16, 13, 14, 18), colour, width=2.5)]


def virus():
    spikes = [group(pipe("M0-24V-36", GREEN, 4), solid(circle(5, 0, -38), MAGENTA, width=2), turn=turn) for turn in range(20, 380, 45)]
    eye = [inked(ellipse(7, 8, 11, -4), WHITE, 2), flat(circle(3.5, 9, -2), INK), line("M3-9L19-15", INK, 3.5)]
    return [spikes, solid(circle(28), LIME, light="ball"), mirrored(eye), inked("M-12 11Q0 24 12 11z", WHITE, 2)]


def ticket():
    shape = "M-40-23H40V-8A8 8 0 0 0 40 8V23H-40V8A8 8 0 0 0-40-8z"
    return group(solid(shape, AMBER, line("M19-19V19", darker(AMBER), 2.5, stroke_dasharray="3 6")), glyph("trophy", -8, 0, 1.3, "#8A4B10"), turn=-16)


def passport():
    photo = solid(box(-33, -15, 30, 34, 4), CYAN, use("tim-happy", -18, 4, scale=0.15), width=2)
    return group(solid(box(-41, -29, 82, 58, 7), WHITE, flat(box(-41, -29, 82, 10), BLUE)), photo, line("M6-8H31M6 2H31M6 12H20", STEEL, 4), turn=-8)


def socket():
    return [inked(regular(6, 34, 30), "gunmetal"), inked(circle(21), WELL, 2), line("M-10 0H10M0-10V10", CYAN, 5)]


def chips(colour, count):
    def chip(y):
        marks = line(f"M-22 {y + 11}v8M0 {y + 15}v8M22 {y + 11}v8", WHITE, 5)
        return [solid(f"M-33 {y}v10a33 15 0 0 0 66 0v-10z", darker(colour, 0.2), marks), solid(ellipse(33, 15, 0, y), colour),
                line(ellipse(19, 8, 0, y), WHITE, 2.5)]  # fmt: skip

    return [chip(6 * count - 12 - 12 * level) for level in range(count)]


def badge(colour, *sign):
    return [solid(regular(6, 43), colour), inked(regular(6, 33), WELL, 2), sign]


def ammunition():
    shell = [solid("M-6-8Q-6-20 0-23Q6-20 6-8z", CORAL, width=2), solid(box(-6, -8, 12, 28, 2), AMBER, light="tube", width=2)]
    return [group(shell, x=x, y=abs(x) / 5) for x in (-14, 14, 0)]


def magnet():
    shape = "M-21-20H-8V2A8 8 0 0 0 8 2V-20H21V2A21 21 0 0 1-21 2z"
    return group(solid(shape, CORAL, flat(box(-22, -21, 44, 11), WHITE), width=2.5), turn=30)


def scope():
    return [line(circle(18) + "M0-26V-10M0 26V10M-26 0H-10M26 0H10", LIME, 4), flat(circle(4), CORAL)]


def ore(colour, *spires):
    def spire(x, turn, size):
        facet = flat("M0-52L12-36V4H0z", darker(colour, 0.25)), line("M-6-34V-14", WHITE, 2.5)
        return group(solid("M-12 4V-36L0-52 12-36V4z", colour, facet), x=x, y=24, turn=turn, scale=size)

    return [glow("cyan" if colour == CYAN else "magenta", 48), [spire(*each) for each in spires], solid("M-33 38L-25 24-8 20 14 21 27 26 34 38z", "#7A5C8F")]


ITEMS = {
    "coin": use("coin", scale=0.6),
    "coins": coins(),
    "crystals": crystals(),
    "experience": experience_star(38),
    "spark": experience_star(19),
    "gift": gift(),
    "charter": sheet(seal(CORAL)),
    "virus": virus(),
    "ticket": ticket(),
    "passport": passport(),
    "socket": socket(),
    "part": [group(solid(gear(7, 19, 14), AMBER), inked(circle(6), WELL, 2), x=24, y=-22), solid(gear(8, 32, 24, -9, 9), STEEL),
             inked(circle(13, -9, 9), "gold"), flat(circle(5, -9, 9), INK)],
    "stake-bronze": chips(BLUE, 1),
    "stake-silver": chips(CORAL, 3),
    "stake-gold": chips(AMBER, 5),
    "boost-experience": badge(CYAN, experience_star(25)),
    "boost-coins": badge(AMBER, group(coins(), scale=0.62)),
    "boost-ammo": badge(ORANGE, ammunition()),
    "boost-magnet": badge(BLUE, magnet()),
    "boost-scope": badge(GREEN, scope()),
    "boost-licence": badge(MAGENTA, group(sheet(seal(VIOLET)), scale=0.62)),
    "ore-shard": ore(MAGENTA, (0, 8, 1)),
    "ore-cluster": ore(VIOLET, (-12, -30, 0.85), (13, 32, 0.8), (0, 0, 1.2)),
    "ore-core": ore(CYAN, (-16, -52, 0.7), (16, 54, 0.7), (-9, -24, 1.05), (9, 26, 1.05), (0, 0, 1.35)),
}  # fmt: skip


def pictures():
    for name, drawing in ITEMS.items():
        yield picture(f"/items/{name}.png", 100, drawing)
    yield picture("icon_virus", 44, group(ITEMS["virus"], scale=0.46))
