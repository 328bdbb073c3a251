"""Shapes a battlefield of the editor's blocks. One screen shows x from 0 to 803 and y from 18 to 470."""

import math
import random

LEFT, RIGHT, TOP = -40, 844, 440
CAPSULE_RADIUS = 17
SQUARE = ("metal", "ice2", "stekl2")
NOT_SOLID = ("dc_", "wind", "modif_", "bonus_", "capsule")
# How many units of a decor's picture stand above the ground, at its natural size.
NEAR_HEIGHT, MIDDLE_HEIGHT = 160 / 1.7, 320 / 1.7
NATURAL = 0.6
MIDDLE_DECOR = (1, 2, 3, 5, 11)
SAVE_GROUPS = {"wind": 1, "modif_": 1, "bonus_homb": 2, "bonus_tbns": 3, "capsule": 4}
# The editor refuses to save two blocks that are this near on both axes.
LEAST_DISTANCE = 5


def smooth(points, x):
    """The height at x of a curve that eases from each (x, y) to the next."""
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x <= x1:
            return y0 + (y1 - y0) * (1 - math.cos(math.pi * max(0, x - x0) / (x1 - x0))) / 2
    return points[-1][1]


def spaced(start, end, step):
    count = max(1, math.ceil((end - start) / step))
    return [start + (end - start) * index / count for index in range(count + 1)]


class Landscape:
    def __init__(self, seed):
        self.chance = random.Random(seed)
        self.blocks = []
        for x, y in (LEFT, 0), (RIGHT, 0), (402, TOP):
            self.add("dc_fieldend", x, y, 1)

    def add(self, material, x, y, radius, angle=0, **fields):
        x, y = round(x), round(y)
        while any(abs(x - b["x"]) < LEAST_DISTANCE and abs(y - b["y"]) < LEAST_DISTANCE for b in self.blocks):
            x += LEAST_DISTANCE
        block = {"id": str(len(self.blocks) + 1), "mat": material, "x": x, "y": y, "rad": round(radius, 3)}
        if material.startswith("dc_"):
            block["l"] = -1
        if angle:
            block["ang"] = round(math.radians(angle), 3)
        self.blocks.append({**block, **fields})

    def block(self, name, x, y, radius, angle=0, **fields):
        self.add(f"{name}_block", x, y, radius, angle, **fields)

    def ground(self, outline, top="trava1", radius=28):
        """Fills everything below an outline of (x, height)."""
        for x in spaced(outline[0][0] + radius, outline[-1][0] - radius, 0.62 * radius):
            self.block(top, x, smooth(outline, x) - radius, radius)
        deep = 1.35 * radius
        # A deep block that stuck out of a cliff would grow turf of its own.
        inset = 1.6 * deep
        for x in spaced(outline[0][0] + inset, outline[-1][0] - inset, deep):
            y = min(smooth(outline, x + shift) for shift in (-radius, 0, radius)) - 1.3 * deep
            while y > -0.4 * deep:
                self.block(top, x, y, deep)
                y -= 1.2 * deep

    def island(self, x, y, width, top="trava1", radius=20):
        """A floating rock whose flat top is at y."""
        half = width / 2 - radius
        while half >= 0:
            for each in spaced(x - half, x + half, 0.8 * radius) if half > 4 else [x]:
                self.block(top, each, y - radius, radius)
            half, y = half - 1.1 * radius, y - 0.8 * radius

    def row(self, name, x0, x1, y, radius):
        for index in range(round((x1 - x0) / (2 * radius)) + 1):
            self.block(name, x0 + 2 * radius * index, y, radius)

    def stack(self, names, x, radius, y=None):
        y = self.height(x) - 4 if y is None else y
        for index, name in enumerate(names):
            self.block(name, x, y + radius * (2 * index + 1), radius)

    def height(self, x, below=TOP):
        """Of the highest surface at x that is no higher than `below`."""
        tops = [0]
        for block in self.blocks:
            dx, radius = abs(x - block["x"]), block["rad"]
            if dx < radius and not block["mat"].startswith(NOT_SOLID):
                tops.append(block["y"] + (radius if block["mat"].startswith(SQUARE) else math.sqrt(radius**2 - dx**2)))
        return max(top for top in tops if top <= below)

    def sky(self, planet):
        """Between the two panels there is room for a planet at x from 300 to 410."""
        for x in -150, 400, 950:
            self.add("dc_decor50", x, 170, NATURAL)
        self.add("dc_decor51", *planet, 0.7 * NATURAL)

    def decor(self, *items, below=TOP):
        """Each (number, x) or (number, x, size), standing on the ground."""
        for number, x, size in ((*item, 0.8)[:3] for item in items):
            full = (MIDDLE_HEIGHT if number in MIDDLE_DECOR else NEAR_HEIGHT) * size
            # On a slope it sinks in rather than hang over the low side.
            foot = min(self.height(x + side * full / 5, below) or TOP for side in (-1, 0, 1))
            mirror = {"r_x": -1} if self.chance.random() < 0.5 else {}
            self.add(f"dc_decor{number}", x, foot + 0.36 * full, NATURAL * size, **mirror)

    def capsules(self, *places):
        """Each an x on the highest surface, or (x, below)."""
        for x, below in (each if isinstance(each, tuple) else (each, TOP) for each in places):
            self.add("capsule", x, self.height(x, below) + CAPSULE_RADIUS + 4, CAPSULE_RADIUS)

    def items(self, crystals=(), bonuses=()):
        """Adds the given places, and as many more in the open air as the editor asks for."""
        for material, radius, given, least in (
            ("bonus_homb_item", 22, crystals, 5),
            ("bonus_tbns_item", 17, bonuses, 10),
        ):
            for x, y in given:
                self.add(material, x, y, radius)
            for _ in range(least - len(given)):
                self.add(material, *self.free_place(), radius)

    def free_place(self):
        def clearance(x, y, block):
            room = {"capsule": 80, "bonus_homb_item": 42, "bonus_tbns_item": 42}.get(block["mat"])
            if room is None:
                room = 0 if block["mat"].startswith(NOT_SOLID) else 1.4 * block["rad"] + 22
            return math.hypot(x - block["x"], y - block["y"]) - room

        # The weapon panel and the players' panel cover the top of the screen.
        for _ in range(10_000):
            x = self.chance.uniform(40, 760)
            y = max(self.height(x, below=300), 90) + self.chance.uniform(30, 170)
            if y < (330 if x > 560 else 385) and all(clearance(x, y, block) > 0 for block in self.blocks):
                return x, y
        raise ValueError("no room for another item")

    def saved(self):
        """In the editor's order."""

        def key(block):
            group = next((number for prefix, number in SAVE_GROUPS.items() if block["mat"].startswith(prefix)), 0)
            return (group, block["x"] if group else block.get("l", 0))

        return sorted(self.blocks, key=key)
