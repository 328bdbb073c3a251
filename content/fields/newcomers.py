"""The two lessons. Neither has a pit, and in both the player takes the leftmost place and the bot the next."""

from landscape import *


def firing_range():
    """The lesson fixes the force at 1, and the ground between the two is low enough for a flat shot."""
    field = Landscape(1)
    field.ground([(-90, 170), (40, 140), (190, 140), (330, 85), (440, 85), (540, 120), (680, 120), (900, 190)])
    field.sky(planet=(350, 360))
    field.decor((1, 30, 1), (3, 400, 0.9), (11, 760, 0.8), (12, 205), (9, 310), (8, 470, 0.7), (20, 660), (4, 70))
    field.capsules(140, 585, 700, 770)
    field.items()
    return field


def ridge():
    """A hill hides the bot, so the first move has to be a jump; on the way it gathers something."""
    field = Landscape(2)
    field.ground([(-90, 150), (60, 100), (200, 100), (310, 185), (400, 185), (520, 105), (700, 105), (900, 170)], "trava4")
    field.sky(planet=(380, 375))
    field.decor((2, 20, 1), (1, 480, 0.9), (3, 740, 0.8), (23, 375), (4, 70, 0.7), (9, 215, 0.7), (22, 700), (8, 540, 0.6))
    field.capsules(140, 620, 700, 770)
    field.items(
        crystals=[(45, 215), (335, 255), (720, 210), (770, 280), (730, 320)],
        bonuses=[(235, 225), *((x, y) for x in (450, 520, 590) for y in (240, 290, 340))],
    )
    return field


FIELDS = [firing_range, ridge]
