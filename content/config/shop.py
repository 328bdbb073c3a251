"""The shop's own offers, which are bundles of other goods, and the duel of a shop hack."""

from catalogue import *


def bundle(number, title, description, picture, contents, prices, **fields):
    profiles = {name: {**price, "batch": contents} for name, price in prices.items()}
    return entry(number, title, description, picture, profiles, flags="cl_specials", **fields)


CONFIG = {
    "_artikuls": [
        bundle(410, "Посылка", "Два «Стрижа» и запчасть почти даром. Новую привозят раз в восемь часов.",
               "offer-parcel", ["2x200|loot", "110|loot"], {"buy": {"mgame": 50}, "unblock": {"mreal": 2}},
               cl_hlock=8),
        bundle(411, "Ремнабор", "Три запчасти: ровно на ступень мастерства. Поначалу отдаём со скидкой.",
               "offer-toolbox", ["3x110|loot"],
               {"buy_skidka": {"mgame": 180}, "buy": {"mgame": 320}, "buy_hacked": {"mgame": 100}},
               cl_plock=[["buy_skidka", 0], ["buy", 2]]),
        bundle(412, "Звено «Комет»", "Пять «Комет» по цене четырёх. Только для тех, у кого она уже в ангаре.",
               "offer-squadron", ["5x204|loot"], {"buy": {"mgame": 360}}, cl_access_req=[[204, 1]]),
        bundle(413, "Арсенал", "Боезапас, магнит и дальномер в одном кейсе.", "offer-arsenal",
               ["52|buy", "53|buy", "54|buy"], {"buy": {"mgame": 600}, "buy_hacked": {"mgame": 300}}, cl_lvlmin=6),
    ],
    "mhacking_hardness": {"ww": 12, "hh": 9, "colors": 5, "winrate": 50, "blokerate": 4, "init_p1": 2, "init_p2": 2,
                          "dumpness": 35, "hacked_items": 4},
}  # fmt: skip
