"""Money as catalogue entries, and what the game pays for levels, visits and battles."""

from catalogue import *

# A day's bonus, and what it grows to when it is put aside for later.
DAILY = [({"mgame": -100}, {"mgame": -150}), ({"mgame": -200}, {"mgame": -300}), ({"mreal": -2}, {"mreal": -3}),
         ({"mgame": -400}, {"mgame": -600}), ({"mreal": -6}, {"mreal": -6})]  # fmt: skip
FIRST_DAILY = 10
LEVEL_PRIZE = ["1|apply_level", "2|apply_level", "110|loot"]


def daily(day, at_once, put_aside):
    profiles = {"apply_db": {**at_once, "primary": 1}, "apply_db2": put_aside}
    icon = "crystals" if "mreal" in at_once else "coins"
    return entry(FIRST_DAILY + day, f"Бонус за {day + 1}-й день", "Заходи каждый день!", icon, profiles)


def currency(key, for_level):
    """A bundle's contents are shown as icons with counts, so the level's sum is a count as well."""
    return {"apply": {key: -1}, "apply_level": {key: -for_level, "cnt": for_level}}


CONFIG = {
    "_artikuls": [
        entry(1, "Монеты", "На них покупают капсулы и услуги.", "coins", currency("mgame", for_level=200)),
        entry(2, "Кристаллы", "Самая твёрдая валюта на орбите.", "crystals", currency("mreal", for_level=3)),
        entry(3, "Опыт", "С опытом растёт уровень.", "experience", {"apply": {"mexp": 1}}),
        entry(4, "Плата", "Плата монетами.", "coins", {"apply": {"mgame": 1}}),
        entry(5, "Плата", "Плата кристаллами.", "crystals", {"apply": {"mreal": 1}}),
        entry(6, "Искра опыта", "Остаётся от сбитой капсулы.", "spark", {"apply": {"mexp": 1}},
              flags="cl_hidden preload_icon"),
        entry(7, "Монетка", "Остаётся от сбитой капсулы.", "coin", {"apply": {"mgame": -3}},
              flags="cl_hidden preload_icon"),
        entry(8, "Премия за уровень", "Станция ценит опытных пилотов.", "gift", {"apply": {"batch": LEVEL_PRIZE}}),
        # By the third level a newcomer has seen loot and victories count for the corporation that the game
        # gave them: now they choose one for themselves.
        entry(9, "Премия и документы", "Пилоту с опытом положены свои документы: выбери позывной и корпорацию.",
              "passport", {"apply": {"batch": LEVEL_PRIZE, "cl_action": "reset_nick"}}),
        *(daily(day, *amounts) for day, amounts in enumerate(DAILY)),
    ],
    "artk_newlevel": "8|apply",
    "artk_newlevel:dsq": [{"level.eq": 3, "value": "9|apply"}],
    "everyday_bonus": [str(FIRST_DAILY + day) for day in range(len(DAILY))],
    "sharing_bonus": [coins(50), coins(30), coins(20)],

    "wins_in_row_awards": [coins(10), coins(25), coins(50), crystals(1)],
    "wins_in_row_hhbonus": ["", coins(20), coins(40), coins(80), coins(60), crystals(1)],
    "loose_strh_awards": [coins(20)],
    "bonus_items_gbns_kill": ["6|apply", "7|apply"],
    "bonus_items_gbns_lim_kill": [0, 5],
    "expb3_bonus": "3|apply",
    "zolb3_bonus": "1|apply",

    # The tournament location's "win_mreal" is the multiplier.
    "srv_tournament_prize": {"idd": "2|apply", "msg": "Победа в турнире! Приз уже на твоём счету."},
    "srv_ladder_prizes": [crystals(5), crystals(3), crystals(1)],
}  # fmt: skip
