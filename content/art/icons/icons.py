"""Small signs that many screens share: currencies, skills, states and emblems."""

from kit import *

CORPORATIONS = ("piron", "azimut", "verda")
HEART = "M0 24C-36 2-22-32 0-13C22-32 36 2 0 24z"
BOLT = "M7-28L-18 5H-3L-8 28 18-7H3z"


def hourglass():
    glass = "M-14-21H14Q14-6 4 0Q14 6 14 21H-14Q-14 6-4 0Q-14-6-14-21z"
    sand = flat("M-14-10H14L1.5 2V10L14 17V22H-14V17L-1.5 10V2z", AMBER)
    return [
        solid(glass, "#9BE6FF", sand, light="tube"),
        [inked(box(-19, y, 38, 8, 3), "steel") for y in (-27, 19)],
    ]


def skull():
    head = "M-22-2C-24-34 24-34 22-2Q22 9 13 12V24H-13V12Q-22 9-22-2z"
    return [
        solid(head, WHITE),
        flat(circle(6.5, -9, -2) + circle(6.5, 9, -2) + "M0 5l4 7h-8z", INK),
        line("M-4.5 17v7M4.5 17v7", INK, 3),
    ]


def recharge():
    turn = pipe(arc(19, 20, 150), CYAN, 7), inked("M-6 19L12 6 14 29z", CYAN)
    return [turn, group(turn, turn=180)]


def warning():
    return [
        solid("M-4-23Q0-29 4-23L26 16Q29 23 21 23H-21Q-29 23-26 16z", AMBER),
        line("M0-10V5M0 14v.1", INK, 6),
    ]


def token(colour, *sign):
    return [solid(circle(26), colour, light="ball"), sign]


# Each fills a 60 px box.
SKILLS = {
    "skill_exp": [solid(star(5, 28, 14, y=2), CYAN), use("sparkle", -6, -5, scale=0.6)],
    "skill_part": [solid(gear(8, 27, 20), STEEL), inked(circle(11), "gold"), flat(circle(4), INK)],
    "skill_wait": hourglass(),
    "skill_attention": warning(),
    "skill_upgr": [use("shield", scale=0.82)],
}
# A capsule's abilities, which its row of skills sets 24 px high.
ABILITIES = {
    "skill_heart": [solid(HEART, CORAL)],
    "skill_krit": [solid(star(8, 28, 17), CORAL), group(inked(BOLT, "#FFE066", 4), scale=0.66)],
    "skill_uvort": [
        line("M-26-10h10M-27 2h8M-24 14h10", WHITE, 4),
        solid("M-12 26Q-12-8 6-12V-26L28-4 6 17V3Q1 8 2 26z", LIME, depth=3),
    ],
    "skill_perez": recharge(),
    "skill_jumps": [use("jetpack", y=-2, scale=0.78)],
    "skill_count": [
        group(
            solid(
                "M-7 24V-8Q-7-21 0-26Q7-21 7-8V24z", AMBER, flat(box(-8, -27, 16, 19), CORAL), light="tube"
            ),
            line("M-7-8H7M-7 17H7"),
            x=x,
        )
        for x in (-17, 0, 17)
    ],
}
STATES = {
    "icon_gok": token(GREEN, pipe("M-12 1l8 9L13-10", "#FFFFFF", 6)),
    "icon_gwai": token(VIOLET, group(hourglass(), scale=0.68)),
    "icon_attention": warning(),
}
# The social networks get signs of our own, not theirs.
NETWORKS = {"share_vk": (BLUE, "forum"), "share_od": (ORANGE, "account-multiple")}


def pictures():
    yield picture("money_game", 32, use("coin", -1.5, -1.5), scale=0.52)
    yield picture("money_real", 32, use("crystal"), scale=0.43)
    for name, drawing in SKILLS.items():
        yield picture(name, 32, drawing, scale=32 / 60)
    for name, drawing in ABILITIES.items():
        # A pixel clear at each side, so that the label before it never touches it.
        yield picture(name, 24, drawing, scale=22 / 60)
    yield picture("skill_killer", 20, skull(), scale=20 / 56)
    for name, drawing in STATES.items():
        yield picture(name, 44, drawing, scale=44 / 60)
    for name, (colour, sign) in NETWORKS.items():
        yield picture(
            name,
            32,
            solid(box(-14, -14, 28, 28, 8), colour, light="gloss", width=2.5),
            glyph(sign, scale=0.76),
        )
    for number, corporation in enumerate(CORPORATIONS, 1):
        yield picture(f"corplogo{number}", 100, use(f"logo-{corporation}"))
        yield picture(f"corplogo{number}m", 30, use(f"logo-{corporation}"), scale=0.31)
    # For a player with neither a picture nor a corporation.
    yield picture("corplogo0", 100, solid(circle(44), SLATE), glyph("account", scale=2.6))
    yield picture("lvllim", 60, solid(star(5, 28, 14, y=2), SLATE), glyph("lock", y=2, colour=AMBER))
