"""The shop's counter, the frame of the rooms, and the pictures of the shop's own offers."""

from kit import *

SHOP = (860, 560)
ROOM = (900, 440)


def grid(left, top, width, height, step=28):
    across = "".join(f"M{left} {y}h{width}" for y in range(top + step // 2, top + height, step))
    down = "".join(f"M{x} {top}v{height}" for x in range(left + step // 2, left + width, step))
    return line(across + down, CYAN, 1, opacity=0.06)


def well(left, top, width, height, *details):
    shape = chamfer(left, top, width, height, 14)
    inside = clipped(shape, grid(left, top, width, height), details)
    return [faded(shape, WELL, "#16286A"), inside, line(shape, RIM, 2)]


def counter(width, height):
    """A lit showcase, with a coin's orbit as its watermark."""
    light = group(glow("blue", 100, opacity=0.6), scale=(4.6, 2.7))
    orbits = [line(ellipse(radius, radius * 0.42), CYAN, 2, opacity=0.12) for radius in (230, 310, 390)]
    sparkles = [use("sparkle", x, y, scale=0.5, opacity=0.35) for x, y in ((-300, 34), (232, -88), (372, 48), (-150, -150))]
    scene = group(light, group(orbits, sparkles, turn=-14), use("coin", scale=4, opacity=0.05), x=width / 2, y=height / 2)
    return [dialog_panel(width, height), well(30, 54, width - 60, height - 88, scene)]


def room_frame(width, height):
    """A narrow bay on the left, and the room's own business on the right."""
    light = group(glow("blue", 100, opacity=0.45), x=550, y=height / 2, scale=(3.4, 2.2))
    return [dialog_panel(width, height), well(30, 30, 198, height - 60), well(238, 30, width - 268, height - 60, light)]


def toolbox():
    return [
        pipe("M-16-14V-28H16V-14", STEEL, 5),
        solid(box(-40, -16, 80, 52, 6), CORAL, flat(box(-40, 0, 80, 4), INK, opacity=0.6)),
        solid(gear(8, 17, 12, 0, 10), AMBER, width=2.5),
        inked(circle(5, 0, 10), WELL, 2),
    ]


def squadron():
    return [use("capsule-swift", x, y, scale=0.3) for x, y in ((0, -22), (-24, 14), (24, 14))]


def arsenal():
    return [
        use("rocket", -16, -16, turn=-60, scale=0.6),
        use("grenade", 19, -16, turn=12, scale=0.55),
        solid(box(-41, -2, 82, 42, 6), GREEN, flat(box(-30, -2, 8, 42), SLATE), flat(box(22, -2, 8, 42), SLATE)),
        solid(star(5, 12, 6, y=20), AMBER, width=2, depth=2),
    ]


def cracked_till():
    """The hacker's colours eat their way toward the shop's money."""
    frame = chamfer(-197, -72, 394, 144, 12)
    colours = [MAGENTA, LIME, CYAN, AMBER, VIOLET]
    cells = [
        solid(chamfer(-204 + 30 * column, -75 + 30 * row, 27, 27, 5), colours[(column * column + 3 * row) % 5], width=2, depth=2)
        for row in range(5)
        for column in range(6 - abs(row - 2))
    ]
    loot = [glow("amber", 95, 105), use("crate", 105, 0, scale=1.25), use("coin", 42, 36, scale=0.7),
            use("coin", 165, -36, scale=0.6), use("crystal", 163, 32, turn=18, scale=0.7)]  # fmt: skip
    scene = [faded(frame, SPACE, "#2B1C78"), grid(-197, -72, 394, 144), cells, loot, group(round_button(MAGENTA, "bug", 1.5), x=-18)]
    return [clipped(frame, scene), line(frame, INK, 6), line(frame, FRAME, 2.5)]


def pictures():
    yield picture("/shop/hack_ww400_hh150.png", (400, 150), cracked_till())
    yield picture("magaz_fg", SHOP, counter(*SHOP), origin="corner")
    yield picture("zmod_fg", ROOM, room_frame(*ROOM), origin="corner")
    yield picture(
        "defbt_bugaction",
        (200, 54),
        group(plate_button(180, 44, "#4B1C8C", "#2A1060", MAGENTA, "#8A2FB8"), x=20, y=6),
        group(round_button(MAGENTA, "bug"), x=27, y=27),
        origin="corner",
    )
    yield picture("cellt_blok", 50, solid(chamfer(-22, -22, 44, 44, 6), FRAME, inked(chamfer(-16, -16, 32, 32, 4), "#1B2F78", 2)))
    offers = {"parcel": use("crate"), "toolbox": toolbox(), "squadron": squadron(), "arsenal": arsenal()}
    for name, drawing in offers.items():
        yield picture(f"/items/offer-{name}.png", 100, drawing)
