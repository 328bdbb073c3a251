"""The bank's offers, three sizes of each currency."""

from kit import *

SIDE = 140


def coin_stack(x, y, count):
    def coin(top):
        edge = f"M{x - 22} {top}v7a22 8 0 0 0 44 0v-7z"
        return solid(edge, "#F59A1B", light="tube", width=2.5) + inked(ellipse(22, 8, x, top), "#FFE066", 2.5)

    return [coin(y - 7 * level) for level in range(count)] + [
        line(ellipse(13, 4, x, y - 7 * (count - 1)), "#F59A1B")
    ]


def scattered(symbol, *places):
    return [use(symbol, x, y, turn=turn, scale=scale) for x, y, turn, scale in places]


def chest(colour, contents):
    return [
        inked("M-44 6L-52-40H52L44 6z", darker(colour, 0.55)),
        inked(box(-55, -47, 110, 12, 4), "steel"),
        contents,
        solid(chamfer(-52, 4, 104, 46, 7), colour),
        inked(box(-56, 0, 112, 12, 4), "steel"),
        mirrored(inked(box(30, 12, 11, 38), "steel", 2)),
        inked(regular(6, 12, y=20), "gold"),
        flat(circle(4, 0, 20), INK),
    ]


def pictures():
    heap = [
        (-28, -8, -20, 0.62),
        (28, -8, 18, 0.62),
        (-10, -22, -8, 0.7),
        (14, -20, 10, 0.66),
        (0, -2, 0, 0.66),
    ]
    offers = {
        "coins": (
            "amber",
            [
                [coin_stack(-16, 24, 4), use("coin", 20, 14, scale=0.85)],
                [
                    coin_stack(2, 12, 8),
                    coin_stack(-34, 28, 5),
                    coin_stack(36, 26, 4),
                    use("coin", 2, 28, scale=0.78),
                ],
                chest(BLUE, scattered("coin", *heap)),
            ],
        ),
        "crystals": (
            "magenta",
            [
                scattered("crystal", (-20, 18, -22, 0.7), (10, 4, 8, 1.1)),
                scattered(
                    "crystal",
                    (-32, 8, -28, 0.9),
                    (32, 8, 26, 0.9),
                    (0, -6, 0, 1.4),
                    (-17, 34, -50, 0.5),
                    (20, 35, 55, 0.5),
                ),
                chest(
                    VIOLET, scattered("crystal", *((x, y, turn, scale * 1.25) for x, y, turn, scale in heap))
                ),
            ],
        ),
    }
    for currency, (light, drawings) in offers.items():
        for number, drawing in enumerate(drawings, 1):
            yield picture(
                f"store_{currency}_{number}",
                SIDE,
                glow(light, SIDE / 2, opacity=0.4 + 0.2 * number),
                drawing,
                use("sparkle", 14 * number, -14 * number - 6, scale=0.8),
            )
