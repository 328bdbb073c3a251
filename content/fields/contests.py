"""Duels and the tournament. Both are symmetric, so that no place is the better one."""

from landscape import *


def towers():
    field = Landscape(10)
    field.ground([(-90, 140), (60, 190), (170, 190), (290, 80), (514, 80), (634, 190), (744, 190), (900, 140)], "trava4")
    field.sky(planet=(402, 370))
    field.decor((3, 402, 1), (23, 55), (23, 750), (9, 250, 0.7), (8, 560, 0.7), (21, 335, 0.6), (1, 0, 0.8), (1, 805, 0.8))
    field.capsules(115, 330, 474, 689)
    field.stack(["metal1", "metal1", "ice2", "ice2", "stekl2"], 402, 17)
    field.items()
    return field


def stadium():
    field = Landscape(11)
    field.ground([(-90, 230), (20, 190), (100, 190), (170, 135), (245, 135), (310, 85), (494, 85), (559, 135),
                  (634, 135), (704, 190), (784, 190), (900, 230)], "trava5")  # fmt: skip
    field.sky(planet=(330, 385))
    field.decor((1, 120, 0.9), (3, 402, 1.1), (1, 685, 0.9), (23, 15, 0.7), (23, 790, 0.7), (4, 275, 0.6), (4, 530, 0.6))
    field.capsules(60, 205, 335, 469, 599, 744)
    field.block("puffy", 402, 92, 22)
    field.row("metal1", 372, 432, 270, 15)
    field.decor((23, 402, 0.6))
    field.items()
    return field


FIELDS = [towers, stadium]
