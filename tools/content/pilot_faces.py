"""The parts of pilots' faces: content/art/pilots draws them and the mood-set file lists them."""

from products import Product

# A part's name carries its size and its offset from the face's reference point, which lies this far below the head.
HEAD_RISE = 130
PART_SIZE = 72

SKINS = ["#FFD2B0", "#FFDCC2", "#D9966B", "#B9764F", "#8A5A3C"]
IRISES = ["#1FC79A", "#3F9BF0", "#FFB52E", "#9A6BFF"]
HAIR = ["#FFD04A", "#22C9C0", "#FF5FD2"]
BROW = "#5A2A48"

# Slot to the (symbol, colour) pairs that a pilot who is nobody in particular is born with; None is no part.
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

# The mechanics, each one person wherever they show: these are the parts of their portraits in art/parts/faces.svg.
PEOPLE = {
    "tim": {"facebase": ("face-soft", "#B9764F"), "eye": ("eyes-open", "#FFB52E"), "eyebrow": ("brows-calm", "#3B2188"),
            "hair": ("spikes", None)},
    "lada": {"facebase": ("face-soft", "#FFDCC2"), "eye": ("eyes-open", "#3F9BF0"), "eyebrow": ("brows-calm", "#C98A1E"),
             "hair": ("buns", "#FFD04A")},
    "oleg": {"facebase": ("face-square", "#FFD2B0"), "eye": ("eyes-steady", "#4CC43A"), "eyebrow": ("brows-heavy", "#B8264A"),
             "facefeat": ("freckles", None), "hair": ("quiff", None), "hairfeat": ("goggles", None)},
    "nika": {"facebase": ("face-soft", "#C98558"), "eye": ("eyes-open", "#9A6BFF"), "eyebrow": ("brows-calm", "#0E6E78"),
             "hair": ("buns", "#22C9C0"), "hairfeat": ("headset", None)},
}  # fmt: skip
FEATURES = {"nose": ("nose", None), "mouth": ("mouth-smile", None)}

# A mood's None keeps the pilot's own part.
MOODS = {
    "vesk_emo_blink": {"eye": [("eyes-shut", None)]},
    "vesk_emo_dead": {"eye": [("eyes-out", None)], "mouth": [("mouth-out", None)], "eyebrow": [("brows-sad", BROW)]},
    "vesk_emo_angry": {"eye": [("eyes-angry", "#FF5468")], "mouth": [("mouth-snarl", None)], "eyebrow": [("brows-angry", BROW)]},
    "vesk_emo_sad": {"eye": [("eyes-sad", "#3F9BF0"), None], "mouth": [("mouth-sad", None)], "eyebrow": [("brows-sad", BROW)]},
    "vesk_emo_sur": {"eye": [("eyes-wide", "#38446F")], "mouth": [("mouth-oh", None)], "eyebrow": [("brows-high", BROW)]},
    "vesk_emo_happy": {"eye": [("eyes-joy", None), None], "mouth": [("mouth-laugh", None)], "eyebrow": [("brows-high", BROW)]},
}  # fmt: skip


def face_set_name(person):
    return f"face_{person}"


def person(name):
    parts = {**FEATURES, **PEOPLE[name]}
    return {slot: [parts.get(slot)] for slot in BASE}


def part_id(part):
    return "-".join(filter(None, part)).replace("#", "").lower() if part else ""


def part_path(part):
    return f"/pilots/{part_id(part)}_ox0_oy-{HEAD_RISE}_ww{PART_SIZE}_hh{PART_SIZE}.png"


def all_parts():
    people = [person(name) for name in PEOPLE]
    lists = [parts for slots in (BASE, *people, *MOODS.values()) for parts in slots.values()]
    return list(dict.fromkeys(part for parts in lists for part in parts if part))


def mood_sets():
    def ids(slots):
        return {slot: [part_id(part) for part in parts] for slot, parts in slots.items()}

    moods = {mood: ids(slots) for mood, slots in MOODS.items()}
    people = {face_set_name(name): ids(person(name)) for name in PEOPLE}
    return {"vesk_faceset": ids(BASE), **people, **moods, "refs_vesk": {part_id(p): part_path(p) for p in all_parts()}}


def products():
    return [Product.of_json("remote/pilots/moodsets.json", "the pilots' mood sets", mood_sets())]
