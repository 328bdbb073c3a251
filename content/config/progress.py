"""Levels, and what a player starts with."""

TOP_LEVEL = 40


def experience_for(level):
    """The second level comes with the second battle or so; each later one takes a little longer."""
    steps = level - 1
    return 5 * round((24 * steps + 14 * steps ** 2 + steps ** 3) / 5)


CONFIG = {
    "_progress": [{"_level": level, "_exp": experience_for(level)} for level in range(1, TOP_LEVEL + 1)],
    "srv_start": {"mgame": 500, "mreal": 15, "items": ["2x200"]},
    "warn_maturedays1": 3,
    "warn_maturedays2": 6,
    "penalize_limits": [5000, 200000],
}
