"""The parts of pilots' faces: content/art/pilots draws them and the mood-set file lists them."""

from products import Product

# A part's name carries its size and its offset from the face's reference point, which lies this far below the head.
HEAD_RISE = 130
PART_SIZE = 72

SKINS = ["#FFD2B0", "#FFDCC2", "#D9966B", "#B9764F", "#8A5A3C"]
IRISES = ["#1FC79A", "#3F9BF0", "#FFB52E", "#9A6BFF"]
HAIR = ["#FFD04A", "#22C9C0", "#FF5FD2"]
BROW = "#5A2A48"

# Every mechanic's capsule draws its pilot from this one set, so that each pilot has a face of their own, which
# their id chooses.
FACE_SET = "vesk_faceset"

# Slot to the (symbol, colour) pairs that a pilot is born with; None is no part.
BASE = {
    "facebase": [(shape, skin) for shape in ("face-soft", "face-square") for skin in SKINS],
    "nose": [("nose", None), ("nose-button", None), ("nose-long", None)],
    "mouth": [("mouth-smile", None), ("mouth-smirk", None), ("mouth-grin", None)],
    "eye": [(shape, iris) for shape in ("eyes-open", "eyes-steady") for iris in IRISES],
    "eyebrow": [("brows-calm", BROW), ("brows-heavy", BROW), ("brows-high", BROW)],
    "facefeat": [None] * 5 + [(name, None) for name in ("freckles", "moustache", "beard", "plaster", "war-paint")],
    "hair": [("bob", None), ("quiff", None), ("spikes", None)]
    + [(shape, colour) for shape in ("buns", "crop") for colour in HAIR],
    "hairfeat": [None] * 4 + [("goggles", None), ("headset", None), ("hair-star", None)],
}

# A mood's None keeps the pilot's own part.
MOODS = {
    "vesk_emo_blink": {"eye": [("eyes-shut", None)]},
    "vesk_emo_dead": {"eye": [("eyes-out", None)], "mouth": [("mouth-out", None)], "eyebrow": [("brows-sad", BROW)]},
    "vesk_emo_angry": {"eye": [("eyes-angry", "#FF5468")], "mouth": [("mouth-snarl", None)], "eyebrow": [("brows-angry", BROW)]},
    "vesk_emo_sad": {"eye": [("eyes-sad", "#3F9BF0"), None], "mouth": [("mouth-sad", None)], "eyebrow": [("brows-sad", BROW)]},
    "vesk_emo_sur": {"eye": [("eyes-wide", "#38446F")], "mouth": [("mouth-oh", None)], "eyebrow": [("brows-high", BROW)]},
    "vesk_emo_happy": {"eye": [("eyes-joy", None), None], "mouth": [("mouth-laugh", None)], "eyebrow": [("brows-high", BROW)]},
}  # fmt: skip


def part_id(part):
    return "-".join(filter(None, part)).replace("#", "").lower() if part else ""


def part_path(part):
    return f"/pilots/{part_id(part)}_ox0_oy-{HEAD_RISE}_ww{PART_SIZE}_hh{PART_SIZE}.png"


def all_parts():
    lists = [parts for slots in (BASE, *MOODS.values()) for parts in slots.values()]
    return list(dict.fromkeys(part for parts in lists for part in parts if part))


def mood_sets():
    def ids(slots):
        return {slot: [part_id(part) for part in parts] for slot, parts in slots.items()}

    moods = {mood: ids(slots) for mood, slots in MOODS.items()}
    return {FACE_SET: ids(BASE), **moods, "refs_vesk": {part_id(p): part_path(p) for p in all_parts()}}


def products():
    return [Product.of_json("remote/pilots/moodsets.json", "the pilots' mood sets", mood_sets())]
