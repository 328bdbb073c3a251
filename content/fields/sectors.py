"""The fields of the map's locations, from the gentlest to the wildest."""

from landscape import *


def meadow():
    """Open hills without a pit, and a little cover that breaks."""
    field = Landscape(3)
    field.ground([(-90, 190), (40, 150), (130, 150), (240, 90), (320, 90), (400, 120), (480, 90), (560, 90),
                  (670, 140), (760, 140), (900, 190)])  # fmt: skip
    field.sky(planet=(300, 385))
    field.decor((1, 170, 1), (3, 600, 0.85), (1, 800, 0.8), (9, 20), (8, 205, 0.7), (4, 340, 0.7), (7, 460, 0.6), (24, 640, 0.7))
    field.capsules(85, 280, 520, 715)
    field.stack(["stekl2"], 400, 16)
    field.island(400, 290, 130)
    field.decor((8, 410, 0.6))
    field.add("modif_shift", 400, 280, 95, frc=50)
    field.items()
    return field


def bridges():
    """Three hills, and ice over the gaps between them."""
    field = Landscape(4)
    field.ground([(-90, 200), (60, 160), (130, 160), (220, 120)], "trava4")
    field.ground([(285, 115), (350, 130), (455, 130), (520, 115)], "trava4")
    field.ground([(585, 120), (675, 160), (745, 160), (900, 200)], "trava4")
    field.sky(planet=(400, 370))
    field.decor((2, 10, 1), (1, 400, 1), (11, 780, 0.8), (9, 150, 0.7), (12, 625, 0.7), (4, 40, 0.7))
    field.capsules(95, 325, 480, 710)
    field.row("ice2", 224, 280, 96, 14)
    field.row("ice2", 524, 580, 96, 14)
    field.block("stone1", 402, 135, 30)
    field.block("stone1", 402, 170, 22)
    field.island(215, 300, 90, "trava4", 17)
    field.items()
    return field


def glacier():
    """Slippery, and most of it can be blown away."""
    field = Landscape(5)
    field.ground([(-90, 220), (50, 170), (130, 170), (250, 75), (555, 75), (675, 170), (755, 170), (900, 220)], "stone4", 32)
    field.sky(planet=(400, 375))
    field.decor((2, 170, 1), (2, 640, 0.8), (7, 25), (10, 785, 0.9), (21, 215, 0.7), (7, 600, 0.6))
    field.row("ice2", 276, 528, 88, 18)
    field.stack(["ice2", "ice2", "stekl2"], 402, 18, y=106)
    for x, y, radius in (250, 290, 20), (278, 300, 16), (226, 300, 13), (540, 280, 19), (566, 290, 14):
        field.block("ice1", x, y, radius)
    field.capsules(90, 312, 492, 715)
    field.items()
    return field


def canyon():
    """Ledges over a pit, with a wind that rises from it."""
    field = Landscape(6)
    field.ground([(-90, 260), (30, 225), (110, 225), (200, 120), (315, 115)], "stone1", 30)
    field.ground([(490, 115), (605, 120), (695, 215), (775, 215), (900, 260)], "stone1", 30)
    field.sky(planet=(370, 385))
    field.decor((2, 150, 1), (2, 660, 1.1), (24, 20), (24, 195, 0.6), (21, 520, 0.7), (22, 785, 0.8))
    field.capsules(72, 250, 560, 732)
    field.island(402, 215, 90, "stone1", 18)
    field.decor((23, 402, 0.7))
    field.block("wind", 402, 90, 70, 90, frc=80)
    field.block("wind", 250, 330, 55, 0, frc=50)
    field.block("wind", 555, 300, 55, 180, frc=50)
    field.add("modif_hide", 555, 300, 20, frc=40)
    field.items()
    return field


def anomaly():
    """Islands about a black hole. Shots bend, and the cushions throw back whoever falls on them."""
    field = Landscape(7)
    for x, y, width in (85, 230, 170), (265, 120, 190), (540, 120, 190), (720, 230, 170):
        field.island(x, y, width, "trava5", 22)
    field.sky(planet=(310, 400))
    field.decor((9, 30, 0.7), (24, 775, 0.7), (8, 205, 0.6), (4, 600, 0.6), (1, 330, 0.6))
    field.capsules(90, 265, 540, 715)
    for x, y in (382, 60), (422, 60), (30, 70), (70, 55), (112, 50), (692, 50), (734, 55), (774, 70):
        field.block("puffy", x, y, 22)
    field.add("dc_decor5", 590, 300, 0.4 * NATURAL)
    field.block("windbh", 402, 290, 42, frc=45)
    field.block("windwh", 402, 120, 26, frc=45)
    field.items()
    return field


def foundry():
    """Steel decks and glass, where ricochets tell."""
    field = Landscape(8)
    field.ground([(-90, 90), (200, 70), (600, 70), (900, 90)], "stone1", 32)
    field.sky(planet=(402, 385))
    field.decor((3, 250, 1), (11, 560, 1), (20, 190), (20, 620, 0.7), (10, 330))
    field.capsules(265, 540)
    for x in 40, 692:
        field.row("metal1", x, x + 72, 190, 18)
        field.stack(["metal2"] * 3, x + 36, 18, y=66)
    field.capsules(76, 728)
    field.decor((10, 35, 0.6), (23, 770, 0.6))
    field.stack(["metal3", "stekl2", "stekl2"], 402, 19)
    field.block("metal1", 300, 300, 20, 45)
    field.block("metal1", 504, 300, 20, 45)
    field.items()
    return field


def mine():
    """A hollow under a broken roof: cover from above, and riches inside."""
    field = Landscape(9)
    field.ground([(-90, 240), (30, 205), (120, 205), (240, 80), (565, 80), (685, 205), (775, 205), (900, 240)], "stone4", 32)
    field.sky(planet=(400, 380))
    field.decor((2, 400, 1.1), (11, 10, 0.7), (22, 250, 0.7), (20, 440, 0.6), (7, 570, 0.7), (20, 785, 0.7), (12, 135, 0.6))
    field.capsules(78, 300, 505, 726)
    field.island(310, 255, 110, "stone4", 18)
    field.island(495, 255, 110, "stone4", 18)
    field.row("stekl2", 378, 426, 238, 12)
    field.decor((10, 300, 0.6), (23, 505, 0.5))
    field.items(crystals=[(402, 170)])
    return field


FIELDS = [meadow, bridges, glacier, canyon, anomaly, foundry, mine]
