"""Helpers for the catalogue entries of content/config/*.py; content/README.md describes the format."""

CAMOUFLAGE, CAPSULE, RAW_CRYSTAL, CONSUMABLE, WEAPON, PART, MECHANIC = 1, 2, 3, 4, 6, 7, 10


def entry(number, title, description, icon, profiles, kind=0, flags="cl_hidden", **fields):
    """`icon` is a picture's address, or its name in /items/."""
    return {
        "_id": number,
        "title": title,
        "title_desc": description,
        "url_icon": icon if icon.startswith("/") else f"/items/{icon}.png",
        "type": kind,
        "flags": flags,
        "profiles": profiles,
        **fields,
    }


def coins(amount):
    return f"1|apply|{amount}"


def crystals(amount):
    return f"2|apply|{amount}"


def experience(amount):
    return f"3|apply|{amount}"


def coin_price(amount):
    return f"4|apply|{amount}"


def crystal_price(amount):
    return f"5|apply|{amount}"
