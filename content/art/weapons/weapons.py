"""The fifteen weapons: an icon, the gun on a capsule, a bullet and a hit for each, and the panel's slots."""

from kit import *

PINK, SAND, ICE = "#FF8FB8", "#FFE066", "#BFF4FF"


def ball(radius, colour, *details, x=0, y=0, width=2.5):
    return solid(circle(radius, x, y), colour, *details, light="ball", width=width)


def tube(left, top, width, height, colour, radius=3):
    return solid(box(left, top, width, height, radius), colour, light="gloss", width=2.5)


def grip(x):
    return inked(f"M{x} 6h14l-5 22h-14z", "gunmetal")


def cell(left, top, width, height):
    return inked(box(left, top, width, height, height / 2), "energy", 2)


def shard(colour, **place):
    return group(solid("M0-11L6 0 0 11-6 0z", colour, depth=2, width=2), **place)


def mesh(radius):
    strands = "".join(f"M{at} -40V40M-40 {at}H40" for at in range(-30, 31, 10))
    return group(clipped(circle(radius), line(strands, INK, 4), line(strands, ICE, 1.8)), turn=45)


# Each fills an 80 px box and points right.
GUNS = {
    "jumper": use("jetpack"),
    "pistol": use("blaster"),
    "bumper": use("mortar"),
    "shotgun": [
        solid("M-38-4L-14-9V9L-22 10-34 22-40 18z", "#C9743A", depth=3),
        tube(-8, -14, 44, 10, STEEL), tube(-8, -4, 44, 10, STEEL), tube(32, -17, 8, 26, AMBER),
        tube(4, 5, 22, 9, "#C9743A", 4), solid(chamfer(-20, -16, 22, 27, 5), ORANGE, depth=3), ball(4, SAND, x=-9, y=-3, width=2),
    ],
    "granat": use("grenade"),
    "bumperb": [
        [group(tube(0, -6, 38, 12, STEEL), tube(31, -8, 9, 16, MAGENTA), x=-6, turn=turn) for turn in (-26, 26, 0)],
        ball(20, "#6A48E0", line(circle(13, -16), MAGENTA, 3), x=-16, width=3), ball(7, PINK, x=-16, width=2),
    ],
    "shrapnel": [
        grip(-28),
        solid("M-14-9Q10-8 24-23V21Q10 7-14 8z", AMBER, line("M4-12V12", darker(AMBER), 3), light="gloss"),
        tube(-36, -13, 26, 24, SLATE, 7), cell(-31, -5, 16, 8), inked(ellipse(6, 22, 24, -1), "#5A2A18", 2.5),
        [shard(ICE, x=x, y=y, turn=turn, scale=0.75) for x, y, turn in ((35, -14, 60), (36, -1, 90), (35, 13, 120))],
    ],
    "granatb": [
        line("M0-20Q4-34 16-32", INK, 3), use("sparkle", 18, -32, scale=0.9),
        ball(15, ORANGE, x=-18, y=14), ball(15, ORANGE, x=18, y=14), ball(21, CORAL, flat(box(-22, -4, 44, 9), SLATE), y=-2, width=3),
        ball(13, ORANGE, y=22), [flat(circle(2, x, 0.5), SAND) for x in (-11, 0, 11)],
    ],
    "fractdn": [
        [shard(CYAN, x=x, y=y) for x, y in ((-20, 24), (0, 28), (20, 24))],
        group(use("rocket"), y=-12, scale=0.86, turn=12),
    ],
    "zemledir": use("drill"),
    "fractup": [
        faded("M-9 4Q-10-12-26-18Q-14-24-7-17Q-8-32 0-38Q8-32 7-17Q14-24 26-18Q10-12 9 4z", SAND, ORANGE, CORAL),
        line("M-9 4Q-10-12-26-18Q-14-24-7-17Q-8-32 0-38Q8-32 7-17Q14-24 26-18Q10-12 9 4", INK, 2.5),
        solid("M-13 0H13L28 26H-28z", "#8A4AC8", flat("M-13 0H13L17 9 8 14 2 8-6 16-17 9z", ORANGE)),
        tube(-33, 24, 66, 10, STEEL, 4),
    ],
    "setka": [
        grip(-30), group(mesh(24), line(circle(24), INK, 6), line(circle(24), LIME, 3), x=22, scale=(0.7, 1)),
        solid("M-38-12H-6L8-18V16L-6 10H-38Q-42-1-38-12z", "#14996B", light="gloss"), cell(-32, -6, 22, 9),
    ],
    "pulemt": use("gatling"),
    "bouncer": [
        pipe("M-12 12L12 17-12 23 12 28-12 33", STEEL, 3), tube(-18, 32, 36, 6, SLATE),
        ball(23, MAGENTA, flat("M-24-16Q0-4 24-16V-6Q0 6-24-6z", WHITE), y=-11, width=3),
        solid(star(4, 8, 3.5, 0, 0, -6), SAND, depth=1, width=1.5),
    ],
    "fortify": use("shield"),
}  # fmt: skip


def launcher(colour, shell):
    """A thrown weapon sits in the mouth of a short barrel."""
    return [group(shell, x=22, scale=0.55), tube(-32, -13, 42, 26, colour, 6), tube(4, -17, 10, 34, STEEL), cell(-25, -4, 20, 8)]


# What a capsule holds, where that is not the icon itself.
MOUNTS = {
    "jumper": use("jetpack", turn=90, scale=0.85),
    "granat": launcher(GREEN, GUNS["granat"]),
    "granatb": launcher(CORAL, GUNS["granatb"]),
    "fractdn": use("rocket"),
    "fractup": group(GUNS["fractup"], turn=90, scale=0.85),
    "bouncer": group(GUNS["bouncer"], turn=90),
}


def plasma(halo, colour, radius):
    return [glow(halo, radius * 2.6), inked(circle(radius), colour, 1.5), flat(circle(radius * 0.6, -0.5, -0.5), "#FFFFFF")]


def orb(halo, colour, radius, *details):
    return [glow(halo, radius * 2.2), ball(radius, colour, *details, width=2)]


# Bullets do not turn as they fly, so none has a nose. The colour is that of the hit; fragments hit as their weapon does.
BULLETS = {
    "pistol": (CYAN, plasma("cyan", CYAN, 6.5)),
    "bumper": (VIOLET, orb("violet", VIOLET, 8, line(circle(4), CYAN, 2))),
    "shotgun": (AMBER, plasma("amber", AMBER, 5)),
    "granat": (LIME, [glow("amber", 18), use("grenade", y=-1, scale=0.42)]),
    "bumperb": (MAGENTA, orb("magenta", "#6A48E0", 9, line("M0 0V-9M0 0L8 5M0 0L-8 5", PINK, 2))),
    "bumperb_2": (None, orb("magenta", MAGENTA, 6.5)),
    "bumperb_3": (None, plasma("magenta", MAGENTA, 4.5)),
    "shrapnel": (ICE, [glow("white", 12, opacity=0.6), solid(star(3, 9, 3.5, 20), ICE, depth=1, width=1.5)]),
    "granatb": (CORAL, [glow("coral", 19), group(GUNS["granatb"], scale=0.42)]),
    "granatb_2": (None, orb("amber", ORANGE, 6.5)),
    "fractdn": (CYAN, [glow("cyan", 17), shard(CYAN)]),
    "zemledir": (SAND, [glow("amber", 16), solid(gear(8, 11, 7.5), STEEL, depth=2, width=2), ball(4, AMBER, width=1.5)]),
    "fractup": (ORANGE, orb("coral", ORANGE, 8, line("M-7-2L-1 0 2-7M-1 0L3 7", SAND, 2))),
    "setka": (LIME, [glow("cyan", 19), group(mesh(24), line(circle(24), INK, 8), line(circle(24), LIME, 4), scale=0.52)]),
    "pulemt": (CORAL, plasma("coral", CORAL, 4)),
    "bouncer": (MAGENTA, orb("magenta", MAGENTA, 9, flat(box(-10, -2.5, 20, 5), WHITE))),
    "jumper": (None, plasma("amber", ORANGE, 5)),
    "fortify": (None, [glow("violet", 16), use("shield", scale=0.3)]),
}

HIT_FRAMES, HIT_SIZE = 6, 84


def hit_frame(colour, progress):
    reach, body = 16 + 24 * progress, 1 - progress
    sparks = [flat(star(4, 2 + 5 * body, 1.5, 0, *polar(reach - 3, 45 * i + 10)), lighter(colour)) for i in range(8)]
    flash = [inked(star(7, reach * 1.05, reach * 0.45 * body + 2, 12), colour, 2), flat(star(7, reach * 0.7, reach * 0.3 * body + 1, 12), "#FFFFFF")]
    return [line(circle(reach * 0.8), lighter(colour), 1 + 6 * body, opacity=0.8), flash if progress < 0.55 else None, sparks]


def hit_strip(colour):
    first = -HIT_SIZE * (HIT_FRAMES - 1) / 2
    return [group(hit_frame(colour, i / (HIT_FRAMES - 1)), x=first + HIT_SIZE * i) for i in range(HIT_FRAMES)]


def slot():
    outline, well = regular(8, 50, 22.5), regular(8, 44, 22.5)
    return [
        flat(regular(8, 52, 22.5, y=3), INK, opacity=0.45),
        inked(outline, "steel"),
        faded(well, "#24387A", WELL),
        clipped(well, glow("blue", 44, 0, 14, 0.55), flat("M-50-50H50V-24Q0-6-50-14z", "#FFFFFF", opacity=0.07)),
        line(well, INK, 2),
    ]


def reload_mark(turns):
    """A dial with one lit quarter for each turn of waiting."""
    lit = [pipe(arc(39, 90 * i + 8, 90 * i + 82), CORAL, 4) for i in range(turns)]
    return [flat(regular(8, 44, 22.5), INK, opacity=0.45), lit, group(solid(circle(14), CORAL, light="ball", width=2.5), glyph("timer-sand", scale=0.75), x=28, y=30)]


def pictures():
    for name, gun in GUNS.items():
        upright = name in ("jumper", "granat", "granatb", "fractdn", "fractup", "bouncer", "fortify")
        # The skill row shows it at 0.4 in a 24 px box, so it keeps within the middle 60 px.
        yield picture(f"/weapons/{name}.png", 100, group(gun, turn=0 if upright else -20, scale=0.64))
        # It turns about the capsule's centre, outside the cockpit.
        yield picture(f"/weapons/{name}-mount.png", 140, group(MOUNTS.get(name, gun), x=45, scale=0.56))
    for name, (colour, bullet) in BULLETS.items():
        yield picture(f"/weapons/{name}-bullet.png", 44, bullet)
        if colour:
            yield picture(f"/weapons/{name}-hit_afr{HIT_FRAMES}_atm360.png", (HIT_SIZE * HIT_FRAMES, HIT_SIZE), hit_strip(colour))

    for level in range(1, 6):
        colour = mix(CYAN, AMBER, (level - 1) / 4)
        studs = [inked(regular(4, 4.5, 0, *polar(17, 360 * i / level)), colour, 1.5) for i in range(level)]
        yield picture(f"/weapons/fortify-{level}.png", 48, line(circle(17), INK, 3.5, opacity=0.6), line(circle(17), colour, 1.5), studs)

    yield picture("ugbt_slot", 110, slot())
    frame = regular(8, 47, 22.5)
    yield picture("ugbt_slot_hl", 110, clipped(regular(8, 44, 22.5), glow("amber", 60, opacity=0.6)), line(frame, AMBER, 12, opacity=0.3), line(frame, "gold", 5))
    yield picture("turn_reloading1", 110, reload_mark(1))
    yield picture("turn_reloading2", 110, reload_mark(2))
    lock = group(solid(circle(14), SLATE, light="ball", width=2.5), glyph("lock", scale=0.75), x=28, y=30)
    yield picture("turn_reloadinglk", 110, flat(regular(8, 44, 22.5), INK, opacity=0.45), lock)
