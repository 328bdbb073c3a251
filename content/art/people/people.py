"""Portraits of the simulated players, and the emblems of their clans."""

import random

from kit import *

PLAYERS = 35
FACES = 16  # for the avatar generator
SKINS = ["#FFD2B0", "#FFDCC2", "#E8B088", "#D9966B", "#C98558", "#B9764F"]
HAIR = ["#FFD04A", "#22C9C0", MAGENTA, "#8A4B2B", CORAL, BLUE, WHITE, LIME]
BACKS = [BLUE, AMBER, GREEN, VIOLET, CORAL, CYAN, MAGENTA]
MOODS = [("eyes-open", "mouth-smile", "brows-calm"), ("eyes-joy", "mouth-laugh", "brows-high"),
         ("eyes-steady", "mouth-smile", "brows-heavy"), ("eyes-open", "mouth-laugh", "brows-high"),
         ("eyes-angry", "mouth-smile", "brows-angry")]  # fmt: skip


def bust(index):
    """The names alternate, a woman's first."""
    chance = random.Random(index)
    woman = index % 2 == 0
    hair = chance.choice(["buns", "buns", "buns", "bob"] if woman else ["quiff", "spikes"])
    colour = chance.choice(HAIR)
    eyes, mouth, brows = chance.choice(MOODS)
    features = [use("nose"), use(mouth), use(eyes, color=chance.choice(BACKS)), use(brows, color=darker(colour, 0.6))]
    head = [
        [use("bob-back")] if hair == "bob" else [],
        use("face-soft" if woman or hair == "spikes" else "face-square", color=chance.choice(SKINS)),
        [use("beard")] if hair == "quiff" and chance.random() < 0.4 else [],
        group(features, x=4),
        use(hair, color=colour),
        [use(extra) for extra in ("goggles", "headset") if chance.random() < 0.3],
    ]
    return [
        solid(ellipse(42, 22, 0, 56), chance.choice([WHITE, SLATE, STEEL])),
        group(head, y=4, scale=0.42),
    ]


def portrait(index):
    back = BACKS[index % len(BACKS)]
    return [faded(box(-50, -50, 100, 100), lighter(back, 0.2), darker(back, 0.5)), bust(index)]


def emblem(colour, sign):
    return [solid("M0-44L38-32V4Q38 32 0 46Q-38 32-38 4V-32z", colour), glyph(sign, 0, -1, 2)]


def pictures():
    for index in range(PLAYERS):
        yield picture(f"/people/pilot{index + 1:02}.jpg", 100, portrait(index))
    for index in range(FACES):
        yield picture(f"/people/face{index}.png", 100, bust(PLAYERS + index))
    for number, look in enumerate([(BLUE, "earth"), (VIOLET, "weather-night"), (ORANGE, "bug")], 1):
        yield picture(f"/people/clan{number}.png", 100, emblem(*look))
