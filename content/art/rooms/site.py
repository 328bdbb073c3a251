"""The building site: buildings on their islets, the barrier, and the icons of the actions."""

from kit import *

ROCK, HULL = "#7A5FB8", "#DDE7FB"


def islet(accent):
    """A deck on a lump of rock. Its surface is the ellipse around (0, 52)."""
    cracks = line("M-52 78l12 16 2 18M8 84l-6 20 8 14M58 76l-12 20", darker(ROCK, 0.6), 2.5)
    lamps = [flat(ellipse(5, 2.6, x, 66 + 20 * math.sqrt(1 - (x / 114) ** 2) - 2), accent) for x in range(-90, 91, 30)]
    return [
        glow("violet", 70, 0, 68, 0.6),
        solid("M-100 66L-78 100L-52 106L-34 124L4 131L30 116L60 112L78 92L102 66z", ROCK, cracks, depth=7),
        solid("M-112 52v14a112 25 0 0 0 224 0v-14z", FRAME, light="tube"),
        lamps,
        inked(ellipse(112, 25, 0, 52), STEEL),
        flat(ellipse(100, 19, 0, 51), lighter(STEEL, 0.3)),
        line(ellipse(92, 16, 0, 51), accent, 2, stroke_dasharray="12 9"),
    ]


def panes(left, top, count, colour=CYAN, step=18, size=(12, 14)):
    return [solid(box(left + step * i, top, *size, 3), colour, light="gloss", width=2) for i in range(count)]


def hazard(left, top, width, height):
    bars = [flat(f"M{x} {top + height}l{height} {-height}h8l{-height} {height}z", INK) for x in range(left - height, left + width, 18)]
    return solid(box(left, top, width, height, 2), AMBER, bars, light="gloss", width=2.2)


def beacon(x, y, colour=CORAL, halo="coral"):
    return [glow(halo, 16, x, y), solid(circle(5.5, x, y), colour, light="ball", width=2)]


def tank(left, top, width, height, colour):
    stripe = flat(box(left, top + height * 0.35, width, 7), WHITE)
    return solid(box(left, top, width, height, width / 2.6), colour, stripe, light="tube")


def mine():
    braces = "M-34 20L22-12L-20-42L14-68M34 20L-22-12L20-42L-14-68M-34 20H34"
    return [
        islet(MAGENTA),
        solid(box(-92, 4, 56, 50, 6), HULL), solid("M-98 8L-88-12H-40L-30 8z", CORAL), panes(-82, 20, 2, AMBER, 22),
        pipe(braces, ORANGE, 3), mirrored(pipe("M-40 56L-12-84", AMBER, 7)),
        pipe("M0-80V8", STEEL, 6),
        flat(ellipse(24, 7, 0, 56), INK), glow("magenta", 38, 0, 48),
        solid("M-18 14H18L0 60z", STEEL, line("M-18 28L18 20M-14 42L14 33", INK, 2), light="tube"),
        solid(box(-22, 2, 44, 15, 4), CORAL, depth=2),
        solid(gear(10, 25, 20, 0, -94), STEEL), solid(circle(9, 0, -94), CORAL, light="ball"), hazard(-26, -78, 52, 11),
        use("crystal", 58, 12, scale=0.6, turn=-18), use("crystal", 80, 8, scale=0.75, turn=14),
        solid("M44 22H98L91 50H51z", BLUE), [solid(circle(7, x, 53), SLATE, light="ball", width=2.5) for x in (58, 84)],
    ]  # fmt: skip


def tree(x, y, size, colour):
    apples = [solid(circle(4.2, *at), CORAL, light="ball", width=1.6) for at in ((-14, -44), (9, -56), (16, -36))]
    crown = "M-20-24a17 17 0 0 1-6-30a21 21 0 0 1 38-13a17 17 0 0 1 17 22a14 14 0 0 1-11 21z"
    return group(pipe("M0 6V-30", "#A8653A", 7), solid(crown, colour), apples, x=x, y=y, scale=size)


def garden():
    dome = "M-88 30V14a88 104 0 0 1 176 0v16z"
    ribs = "M0-90C-44-66-48-10-46 30M0-90C44-66 48-10 46 30M-78-32Q0-14 78-32"
    return [
        islet(LIME),
        faded(dome, "#1C5FA8", "#2CC6C0"), glow("amber", 56, 0, -44, 0.8),
        tree(-50, 26, 0.85, GREEN), tree(52, 26, 0.8, GREEN), tree(0, 22, 1.3, LIME),
        flat(dome, "#BFF4FF", opacity=0.14), line(ribs, WHITE, 2, opacity=0.55), line(dome, INK, 3),
        line("M-72-14Q-62-58-30-74", "#FFFFFF", 5, opacity=0.8),
        solid("M-94 24q94 16 188 0v24q-94 24-188 0z", HULL, line("M-94 38q94 20 188 0", GREEN, 5), light="tube"),
        solid("M-17 62V36a17 17 0 0 1 34 0v26z", GREEN, depth=2), solid("M-9 61V38a9 9 0 0 1 18 0v23z", AMBER, light="gloss", width=2),
        solid(box(-16, -98, 32, 12, 4), HULL, depth=2), beacon(0, -105, LIME, "cyan"),
    ]  # fmt: skip


def relay():
    waves = [line(arc(radius, -35, 35, 0, -44), CYAN, 4, opacity=fade) for radius, fade in ((24, 0.95), (38, 0.65), (52, 0.35))]
    dish = [
        solid("M-62-14Q0 58 62-14z", HULL, light="ball"), inked(ellipse(62, 14, 0, -14), STEEL),
        line(ellipse(36, 7, 0, -13), WHITE, 2), pipe("M-30-12L0-44L30-12", WHITE, 2.5), beacon(0, -44), waves,
    ]  # fmt: skip
    return [
        islet(CYAN),
        pipe("M-76 30V-50M-88-30h24M-85-14h18", STEEL, 3.5), beacon(-76, -54, AMBER, "amber"), tank(56, 4, 32, 50, VIOLET),
        solid("M-26 20L-12-34H12L26 20z", HULL, flat(box(-30, -12, 60, 10), CORAL), light="tube"),
        group(dish, x=4, y=-48, turn=24),
        solid(box(-84, 18, 128, 40, 8), BLUE), panes(-72, 29, 4, AMBER, 20), solid(box(14, 28, 20, 30, 3), PANEL, depth=1, width=2),
    ]  # fmt: skip


def yard():
    hangar, gate = "M-94 52V-4a94 62 0 0 1 188 0v56z", "M-60 56V0a60 42 0 0 1 120 0v56z"
    return [
        islet(AMBER),
        pipe("M62-40V-112M62-112L-34-92M62-112L96-92", STEEL, 3), hazard(-44, -98, 146, 13),
        line("M-30-85v10", INK, 2), use("crate", -30, -72, scale=0.5), beacon(62, -116),
        solid(hangar, ORANGE, line("M-78 52V-2a78 52 0 0 1 156 0v54", WHITE, 6), depth=6),
        inked(gate, WELL), clipped(gate, glow("cyan", 70, 0, 16, 0.8)),
        use("capsule-swift", -3, 6, scale=0.56), use("sparkle", 34, -4, scale=1.2), use("sparkle", -40, 22, scale=0.8),
        hazard(-66, 52, 132, 10),
    ]  # fmt: skip


def reactor():
    def ring(turn):
        return group(pipe("M-66 0a66 16 0 0 0 132 0", AMBER, 4), y=-36, turn=turn)

    return [
        islet(CORAL),
        glow("cyan", 100, 0, -36),
        mirrored(solid("M-98 50Q-82 16-90-22H-56Q-62 16-48 54z", HULL, flat(box(-100, -10, 60, 9), CORAL), light="tube")),
        mirrored(pipe("M-26 16Q-70-30-40-92", SLATE, 9), beacon(-39, -95, CYAN, "cyan")),
        solid(circle(42, 0, -36), CYAN, glow("white", 34, 0, -36), use("crystal", 0, -36, scale=0.95), light="ball"),
        ring(16), ring(-16),
        solid("M-54 60L-38 12H38L54 60z", VIOLET), hazard(-40, 8, 80, 11), panes(-24, 32, 3),
    ]  # fmt: skip


def workshop():
    slats = line("".join(f"M-64 {y}h60" for y in range(16, 56, 8)), SLATE, 2)
    return [
        islet(ORANGE),
        [solid(circle(radius, x, y), TEXT, light="ball", width=2, ) for radius, x, y in ((9, 62, -96), (13, 78, -114))],
        solid(box(46, -82, 24, 60, 3), CORAL, flat(box(46, -70, 24, 8), WHITE), light="tube"),
        solid("M-84 56V-22L-30-56V-22L26-56V-22H84V56z", HULL, depth=6),
        pipe("M-88-20L-30-57M-28-22L26-57M28-22H88", BLUE, 7),
        solid(box(-64, 6, 60, 50, 3), STEEL, slats, depth=2), hazard(-70, -3, 72, 10), panes(14, 26, 3, AMBER, 21, (15, 17)),
        solid(gear(8, 25, 19, 42, -6), ORANGE, depth=3), inked(circle(8, 42, -6), PANEL),
        use("crate", -88, 44, scale=0.55),
    ]  # fmt: skip


BUILDINGS = [mine, garden, relay, yard, reactor]


def view(building):
    frame = chamfer(2, 2, 396, 146, 14)
    stars = [use("sparkle", x, y, scale=size) for x, y, size in ((40, 30, 0.7), (96, 104, 0.5), (330, 28, 0.6), (366, 70, 0.4))]
    scene = [
        faded(frame, "#17154F", "#4B2C9A"), glow("magenta", 130, 50, 130, 0.6), glow("blue", 140, 340, 30, 0.7), stars,
        use("moon", 66, 66, scale=0.7), use("asteroid", 336, 110, scale=0.7), group(building(), x=200, y=96, scale=0.76),
    ]  # fmt: skip
    return [clipped(frame, scene), line(frame, INK, 4), line(chamfer(5, 5, 390, 140, 12), FRAME, 2)]


def barrier():
    field = box(-130, -384, 350, 768)
    cells = [line(regular(6, 30, 0, x + 26 * (row % 2), row * 45), CORAL, 1.5, opacity=0.3)
             for row in range(-9, 10) for x in range(-130, 60, 52)]  # fmt: skip
    posts = [[solid(chamfer(-146, y - 26, 32, 52, 8), STEEL, depth=3), beacon(-130, y)] for y in (-230, 0, 230)]
    lock = [
        glow("amber", 60),
        pipe("M-15-4v-12a15 15 0 0 1 30 0v12", WHITE, 7),
        solid(box(-26, -6, 52, 40, 8), AMBER),
        flat(circle(6, 0, 10) + box(-2.5, 12, 5, 13), INK),
    ]
    return [
        faded(box(-220, -384, 90, 768), "#0B0F2A00", "#0B0F2AB0", across=True),
        faded(field, "#A0245EC8", "#23125EF0", "#23125EF8", across=True), clipped(field, cells),
        pipe("M-130-384V384", CORAL, 6), line("M-130-384V384", WHITE, 1.5), posts, group(lock, x=-58),
    ]  # fmt: skip


def helmet(colour):
    return [
        solid("M-28 10a28 30 0 0 1 56 0z", colour, light="ball"),
        solid(box(-6, -24, 12, 26, 4), lighter(colour, 0.3), depth=2, width=2.2),
        solid(box(-35, 8, 70, 10, 5), colour, depth=2),
    ]


def wrench():
    return solid("M-6 40V-14a17 17 0 0 1-3-28v15h18v-15a17 17 0 0 1-3 28v54a6 6 0 0 1-12 0z", STEEL, depth=2)


def bolt():
    return solid("M6-30L-16 4H-2L-8 30L17-8H3z", CORAL, depth=2)


ACTIONS = {
    "shift": lambda: [glow("amber", 48), group(wrench(), turn=42), group(wrench(), turn=-42), group(helmet(AMBER), y=10, scale=0.9)],
    "sabotage": lambda: [
        glow("coral", 48), solid(gear(8, 32, 25, -8, 8), STEEL, line("M-8-22l6 14-9 8 8 12-5 26", INK, 2.5)),
        inked(circle(8, -8, 8), PANEL), solid(gear(6, 18, 13, 27, -22), ORANGE, depth=2), inked(circle(4, 27, -22), PANEL, 2),
        [solid(circle(3.5, x, y), AMBER, depth=1, width=1.5) for x, y in ((4, -38), (-6, -32), (8, -28), (30, 8), (34, 20))],
    ],
    "crew": lambda: [
        glow("cyan", 48),
        [group(helmet(colour), x=x, y=y, scale=size) for colour, x, y, size in ((CORAL, -21, -14, 0.66), (LIME, 21, -14, 0.66), (CYAN, 0, 18, 0.9))],
    ],
    "rally": lambda: [
        glow("amber", 48), pipe("M-20 10l5 22", SLATE, 8), solid(box(-40, -12, 20, 24, 6), CORAL, depth=2),
        solid("M-22-11L14-30V30L-22 11z", WHITE), solid(ellipse(7, 30, 14), CORAL, depth=2),
        [line(arc(radius, 55, 125, 10), AMBER, 4) for radius in (22, 33)],
    ],
    "jamming": lambda: [
        glow("violet", 48), pipe("M-16-8L-28-38", STEEL, 3), beacon(-28, -38), solid(box(-36, -10, 62, 46, 8), VIOLET),
        inked(box(-28, -2, 46, 22, 4), WELL, 2), line("M-24 9l6-7 6 14 6-14 6 14 6-12 7 5", LIME, 2.5), group(bolt(), x=25, y=-14),
    ],
}  # fmt: skip


def pictures():
    for draw in (*BUILDINGS, workshop):
        yield picture(f"/site/{draw.__name__}_ww260_hh280.png", (260, 280), draw())
    for draw in BUILDINGS:
        yield picture(f"/site/{draw.__name__}_view.png", (400, 150), view(draw), origin="corner")
    for name, size in {"far": 0.55, "near": 0.9}.items():
        rocks = [use("asteroid", x, y, scale=scale * size, turn=x) for x, y, scale in ((0, 0, 1.6), (-70, 36, 0.8), (62, -30, 0.6), (84, 40, 1))]
        yield picture(f"/site/rocks_{name}_ww260_hh280.png", (260, 280), rocks)
    yield picture("/site/barrier_ww440_hh768.png", (440, 768), barrier())
    for name, draw in ACTIONS.items():
        yield picture(f"/site/actions/{name}.png", 100, draw())

    yield picture("bld_action_slot", (370, 110), popup_panel(370, 110, AMBER, WELL), origin="corner")
    yield picture("ugbt_emp_shaded", 66, inked(circle(30), "steel"), solid(circle(25), PANEL, light="ball", width=2),
                  glyph("flag", colour=STEEL))  # fmt: skip
    yield picture("/site/workbench.png", 100, mirrored(pipe("M-30 10V38", SLATE, 7)), solid(box(-22, 12, 44, 16, 3), CORAL, depth=2),
                  group(wrench(), x=-14, y=-20, turn=-25, scale=0.6), solid(gear(8, 17, 13, 20, -16), AMBER, depth=2),
                  inked(circle(5, 20, -16), PANEL, 2), solid(box(-42, 0, 84, 13, 4), BLUE, depth=2))  # fmt: skip
    yield picture("/site/autoclave.png", 100, pipe("M20-28h16v50", ORANGE, 5), solid(box(-30, -40, 56, 74, 20), HULL, light="tube"),
                  inked(circle(19, -2, -6), WELL), use("crystal", -2, -6, scale=0.5), hazard(-36, 28, 76, 12))  # fmt: skip
