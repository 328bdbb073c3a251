"""Capsules, of which a battle uses one up, and the mechanics who fly them."""

from catalogue import *
from pilot_faces import FACE_SET

UNLIMITED = -1

# A capsule has five weapon slots. The pistol and the jumper take two; in the second class, the extra weapon
# and the camouflage take two more.
CAPSULES = [
    # id, picture, class, level, price, title, description, abilities
    (200, "swift", 1, 1, {"mgame": 30}, "Стриж", "Лёгкая капсула новичка. Её рикошет достаёт и за укрытием.",
     {"health": 100, "krit": 5, "uvor": 10, "bumper": 3, "fortify": UNLIMITED}),
    (201, "ram", 1, 2, {"mgame": 50}, "Таран", "Толстая броня и дробовик: подойди поближе и стреляй в упор.",
     {"health": 130, "krit": 10, "uvor": 0, "shotgun": 3, "fortify": UNLIMITED}),
    (202, "beetle", 1, 2, {"mgame": 65}, "Жук", "Гранаты и бур. От него не спрятаться даже под землёй.",
     {"health": 110, "krit": 8, "uvor": 8, "granat": 3, "zemledir": 2, "fortify": UNLIMITED}),
    (204, "comet", 2, 3, {"mgame": 90}, "Комета", "Второй класс: пулемёт и место для оружия и камуфляжа.",
     {"health": 130, "krit": 12, "uvor": 10, "pulemt": 3}),
    (205, "manta", 2, 5, {"mgame": 130}, "Скат", "Второй класс. Уходит от выстрелов и накрывает врага сверху.",
     {"health": 135, "krit": 8, "uvor": 22, "fractdn": 3}),
    (206, "bastion", 1, 7, {"mgame": 170}, "Бастион", "Шагающая крепость с кассетными гранатами.",
     {"health": 180, "krit": 10, "uvor": 0, "granatb": 2, "bumperb": 2, "fortify": UNLIMITED}),
    (207, "phantom", 2, 9, {"mreal": 2}, "Фантом", "Второй класс. Лучшее, что сходило со стапелей станции.",
     {"health": 170, "krit": 20, "uvor": 18, "setka": 3}),
]

MECHANICS = [
    # id, picture, hire, title, description, battle help, critical hit and evasion by level
    (250, "tim", coin_price(150), "Тим", "Стажёр из доков. Работает за опыт.", "repair", [0, 1, 2, 3], [0, 1, 2, 3]),
    (251, "lada", coin_price(400), "Лада", "Ставит щиты быстрее, чем враг целится.", "shield",
     [1, 2, 3, 4, 5], [3, 5, 7, 9, 12]),
    (252, "oleg", coin_price(900), "Олег", "Старый оружейник: знает, куда бить.", "power",
     [3, 5, 7, 9, 12], [1, 2, 3, 4, 5]),
    (253, "nika", crystal_price(25), "Ника", "Гений перезарядки, лучший механик на орбите.", "reload",
     [4, 6, 9, 12, 15], [4, 6, 9, 12, 15]),
]
MECHANIC_LEVELS = {252: 3, 253: 6}
# Serves every capsule whose owner has hired nobody.
DEFAULT_MECHANIC = 250


def capsule_entry(number, picture, title, description, abilities, profiles, flags, **fields):
    return entry(
        number, title, description, f"/capsules/{picture}.png", profiles, CAPSULE, flags,
        ability={"pistol": UNLIMITED, "jumper": UNLIMITED, **abilities},
        cl_urls={"body": f"/capsules/{picture}-body.png", "legs": f"/capsules/{picture}-leg.png",
                 "meh_skaf": f"/capsules/{picture}-suit.png"},
        **fields,
    )  # fmt: skip


def capsule(number, picture, rank, level, price, title, description, abilities):
    in_coins = price.get("mgame", 120 * price.get("mreal", 0))
    profiles = {
        "buy": price,
        "buy_hacked": {"mgame": in_coins // 2},
        "buy_penalty": {currency: 2 * amount for currency, amount in price.items()},
        "loot": {},
        "sell": {"mgame": -(in_coins // 3)},
    }
    if level > 1:
        profiles["unblock"] = {"mreal": 1 + level // 2}
    flags = f"stackable cl_massbuy cl_allper2 cl_capcla{rank}"
    return capsule_entry(number, picture, title, description, abilities, profiles, flags, cl_lvlmin=level)


def mechanic(number, picture, hire, title, description, battle_help, critical, evasion):
    return entry(
        number, title, description, f"/mechanics/{picture}.png", {"loot_zp": {"primary": 1}}, MECHANIC,
        "cl_default_mehan" if number == DEFAULT_MECHANIC else "", uniqness="mehan", max_count=1, cl_upgrade_idd=hire,
        cl_lvlmin=MECHANIC_LEVELS.get(number, 0),
        ability={"btlhelp": battle_help, "krit_levels": critical, "uvor_levels": evasion},
        cl_urls={"body": f"/mechanics/{picture}-driver.png", "vesk_faceset": FACE_SET},
    )  # fmt: skip


# What a newcomer's first opponents fly.
TRAINER = capsule_entry(
    203, "trainer", "Мишень", "Учебная капсула. Латаная-перелатаная.", {"health": 50, "krit": 0, "uvor": 0},
    {"buy": {"mgame": 15}, "sell": {"mgame": -5}}, "stackable cl_hidden cl_capcla1",
)  # fmt: skip

CONFIG = {
    "_artikuls": [*(capsule(*row) for row in CAPSULES), TRAINER, *(mechanic(*row) for row in MECHANICS)],
    "_artikuls_order": [[row[0] for row in CAPSULES]],
    "_artikuls_mehanic_levelup": "3x110|del",
    "corp_free_bonus": [["200|loot", "201|loot"], ["200|loot", "202|loot"]],
    "penalize_prices": {f"{row[0]}|buy": f"{row[0]}|buy_penalty" for row in CAPSULES},
}
