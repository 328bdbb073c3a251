"""What grows and lies about on battlefields. Each stands on the origin, which goes near its picture's bottom."""

from kit import *

TEAL = "#1FC7A8"


def crystals():
    def shard(x, turn, height):
        body = polygon((-8, 4), (-11, -height + 14), (0, -height), (11, -height + 14), (8, 4))
        facet = flat(polygon((0, -height), (11, -height + 14), (8, 4), (1, 4)), "#1460C8", opacity=0.6)
        return group(solid(body, CYAN, facet, light="gloss", width=2.5), x=x, turn=turn)

    return glow("cyan", 62, y=-40, opacity=0.6), shard(-12, -32, 58), shard(14, 28, 66), shard(0, -3, 96)


def mushroom(x, height, radius, colour):
    cap = f"M{-radius} 0A{radius} {radius * 0.85} 0 0 1 {radius} 0Q0 {radius * 0.35} {-radius} 0z"
    spots = [flat(circle(radius * r, radius * dx, -radius * dy), "#FFF2D8") for dx, dy, r in ((-0.45, 0.35, 0.16), (0.1, 0.6, 0.13), (0.5, 0.25, 0.14))]
    stem = solid(f"M-6 4Q-2 {-height / 2} -5 {-height}H5Q6 {-height / 2} 8 4z", "#F3DDF5", depth=2, width=2.5)
    return group(stem, group(solid(cap, colour, spots, width=2.5), y=-height), x=x, turn=x / 3)


def fern():
    def frond(x, turn, size, colour):
        curl = "M0 4Q-10-44 2-72Q12-94 30-84Q42-74 32-62Q24-56 19-64Q17-70 23-72"
        return group(pipe(curl, colour, 7), line(curl, lighter(colour), 1.5), x=x, turn=turn, scale=size)

    tuft = [solid(ellipse(20, 15, x, -6), darker(TEAL, 0.2), depth=3, width=2.5) for x in (-22, 22, 0)]
    return frond(-12, -14, (-0.8, 0.8), TEAL), frond(14, 20, 0.66, TEAL), frond(0, -2, 1.1, LIME), tuft


def antenna():
    return [
        pipe("M-22 2L0-96 22 2M-15-26H15M-9-56H9M-15-26L9-56M15-26L-22 2", STEEL, 3),
        pipe("M0-96V-112M-16-84H16", WHITE, 3),
        glow("coral", 22, y=-116),
        solid(circle(6, 0, -116), CORAL, light="ball", width=2),
    ]


def signpost():
    board = "M-36-14H24L42 0 24 14H-36z"
    chevrons = line("M-22-6l7 6-7 6M-6-6l7 6-7 6M10-6l7 6-7 6", INK, 3)
    return [
        solid(box(-5, -98, 10, 102, 3), STEEL, light="tube", width=2.5),
        group(solid(board, AMBER, chevrons, width=2.5), y=-78, turn=-7),
        group(solid(board, BLUE, chevrons, width=2.5), y=-44, turn=5, scale=(-0.8, 0.8)),
    ]


def bones():
    ribs = [pipe(f"M{x} 4Q{x - 16} {-h * 0.7} {x + 12} {-h}", "#F3E6D8", 6) for x, h in ((-4, 74), (18, 64), (38, 50), (55, 32))]
    sockets = [flat(circle(6, x, -20), SHADOW) for x in (-52, -35)], line("M-50-6v8M-43-6v8M-36-6v8", SHADOW, 2)
    horn = solid("M-58-34Q-74-44-68-62Q-62-46-48-40z", "#D9BFD0", depth=2, width=2.5)
    return ribs, horn, solid("M-66-20Q-66-42-43-42T-20-20Q-20-10-30-8V4H-56V-8Q-66-10-66-20z", "#F3E6D8", sockets, width=2.5)


def wreck():
    port = solid(circle(21, 6, -4), SLATE, line("M-4-18L5-5-1 4M5-5L20-9M5-5L12 10", CYAN, 1.6), light="gloss", width=2.5)
    hull = solid(circle(42), "#8E9CC8", flat(box(-42, 18, 84, 10), CORAL), flat(circle(9, -25, -18), "#B5673A", opacity=0.7))
    fin = solid("M-24-30L-54-52-42-6z", BLUE, depth=2, width=2.5)
    leg = pipe("M30 20L54 6 62 26", SLATE, 6)
    return clipped(box(-80, -140, 160, 146), group(fin, leg, hull, port, y=-28, turn=18))


def flag():
    cloth = "M2-122Q20-132 36-120T68-122L60-102 68-82Q52-72 36-82T2-80z"
    return [
        solid(cloth, CORAL, flat(star(5, 12, 5, x=30, y=-102), WHITE), width=2.5),
        pipe("M0 2V-124", WHITE, 4),
        solid(circle(6, 0, -128), AMBER, light="ball", width=2),
        use("rock", -6, -2, scale=0.45),
    ]


def cactus():
    arms = pipe("M-6-40H-22Q-32-40-32-52V-70", TEAL, 15), pipe("M6-28H24Q34-28 34-40V-54", TEAL, 15)
    ribs = line("M-5-88V0M5-88V0", darker(TEAL), 1.5)
    return arms, solid(box(-14, -102, 28, 108, 14), TEAL, ribs, width=2.5), solid(star(6, 13, 6, y=-104), MAGENTA, depth=2, width=2)


def tree():
    def crown(x, y, radius):
        berries = [flat(circle(4, *polar(radius * 0.55, turn, x, y)), "#FFE066") for turn in (40, 170, 280)]
        return solid(ellipse(radius, radius * 0.72, x, y), "#D0559E", berries, depth=7, width=2)

    trunk = "M-24 6Q-4-60-14-110Q-40-130-66-160L-56-168Q-30-144-8-136L-4-200H10L10-128Q40-136 62-168L72-158Q46-116 14-100Q8-50 30 6z"
    return solid(trunk, "#6B4AA8", depth=5, width=2), crown(-76, -176, 54), crown(78, -180, 56), crown(0, -228, 70)


def spire():
    strata = [line(f"M-70 {y}q60 14 140-4", "#5C3488", 3, opacity=0.5) for y in (-40, -90, -140, -190)]
    return [
        solid("M30 6L44-70 62-128 82-122 90-60 112 6z", "#7E4A9E", depth=6, width=2),
        solid("M-76 6L-46-70-36-150-24-206-46-222-38-256 26-264 44-232 20-208 30-130 44-60 72 6z", "#9A56A6", strata, depth=10, width=2),
    ]


def dome():
    glass = "M-96-40A96 96 0 0 1 96-40z"
    windows = [inked(box(x, -27, 18, 13, 3), "#FFE066", 1.5) for x in (-90, -60, 42, 72)]
    return [
        pipe("M70-100V-170", STEEL, 3),
        solid(circle(6, 70, -174), CORAL, light="ball", width=2),
        flat(glass, "#2E4FA8", opacity=0.8),
        group(fern(), x=-34, y=-40, scale=0.66),
        group(mushroom(0, 40, 24, ORANGE), x=38, y=-42),
        flat(glass, "glass"),
        line("M0-136Q-56-110-52-40M0-136Q56-110 52-40M-82-88H82", CYAN, 1.5, opacity=0.6),
        line(glass, INK, 2),
        solid(chamfer(-110, -42, 220, 48, 10), STEEL, windows, inked(box(-17, -32, 34, 42, 8), PANEL, 2), width=2),
    ]


def floating_rocks():
    rocks = ((0, -150, 2.4, 0), (-96, -96, 1.1, 70), (92, -210, 0.9, 160), (70, -64, 0.6, 20))
    # Without the heavy outline, which would pass them off as blocks.
    lump = solid("M-24-8L-10-22 12-20 25-4 19 17-2 24-21 14z", "#8A4FA6", flat(ellipse(4, 5, 8, -2), SHADOW, opacity=0.3), depth=3, width=0.5)
    return [group(lump, x=x, y=y, scale=scale, turn=turn) for x, y, scale, turn in rocks]


NEAR = {
    4: [use("lampweed", -18, scale=1.7), use("lampweed", 30, 2, scale=(-1.1, 1.1))],
    6: use("shards", scale=1.5, y=-6),
    7: crystals(),
    8: [mushroom(-34, 30, 22, VIOLET), mushroom(2, 62, 36, CORAL), mushroom(38, 24, 18, AMBER)],
    9: fern(),
    10: antenna(),
    12: signpost(),
    20: [use("crate", -30, -26), use("crate", 32, -24, scale=0.9), use("crate", -2, -66, scale=0.85)],
    21: bones(),
    22: wreck(),
    23: flag(),
    24: cactus(),
}
MIDDLE = {1: tree(), 2: spire(), 3: dome(), 5: floating_rocks(), 11: use("dish", scale=2.3)}


def pictures():
    for side, opacity, things in ((160, 1, NEAR), (320, 0.88, MIDDLE)):
        for number, thing in things.items():
            yield picture(f"/battle/decor/dc_decor{number}.png", side, group(thing, y=side / 2 - 12, opacity=opacity))
