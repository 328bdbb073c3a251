"""What a capsule takes into battle and finds there, and the pictures of weapons and effects."""

from catalogue import *

WEAPONS = ["jumper", "pistol", "bumper", "shotgun", "granat", "bumperb", "shrapnel", "granatb", "fractdn",
           "zemledir", "fractup", "setka", "pulemt", "bouncer", "fortify"]  # fmt: skip
FRAGMENTS = ["granatb_2", "bumperb_2", "bumperb_3"]
EFFECTS = ["cb_shield", "cb_power", "cb_repair", "cb_perez", "camouf_ghost", "camouf_spikes", "camouf_storm"]
RENT_HOURS = 24

EXTRA_WEAPONS = [
    # id, weapon, shots, price, title, description
    (300, "shrapnel", 3, {"mgame": 200}, "Картечница", "Пять осколков веером: трудно промахнуться."),
    (301, "bouncer", 3, {"mgame": 260}, "Попрыгун", "Бомба, которая доскачет до любого укрытия."),
    (302, "fractup", 3, {"mgame": 320}, "Гейзер", "Бьёт фонтаном из-под ног."),
    (303, "zemledir", 3, {"mgame": 380}, "Бур", "Проходит сквозь грунт и камень."),
    (304, "bumperb", 4, {"mreal": 3}, "Делитель", "Рикошет, который делится на лету."),
    (305, "granatb", 3, {"mreal": 5}, "Кассета", "Одна граната — целая россыпь взрывов."),
]

CAMOUFLAGES = [
    # id, picture, shop tab, price, health, effect and its turns, title, description
    (400, "leaves", "misc", {"mgame": 120}, 10, ["cb_perez", 1], "Заросли",
     "Прибавляет 10 прочности. В бою мгновенно перезаряжает всё оружие."),
    (401, "scope", "misc", {"mgame": 180}, 5, ["cb_snip3t", 5], "Снайпер",
     "Прибавляет 5 прочности. В бою на пять ходов удлиняет прицел."),
    (402, "armour", "bl", {"mgame": 300}, 25, ["cb_shield", 3], "Латы",
     "Прибавляют 25 прочности. В бою поднимают щит на три хода."),
    (403, "boulder", "bl", {"mgame": 380}, 30, ["cb_power", 3], "Валун",
     "Прибавляет 30 прочности. В бою на три хода усиливает выстрелы."),
    (404, "crystals", "omb", {"mreal": 3}, 20, ["camouf_spikes", 3], "Шипы",
     "Прибавляют 20 прочности. В бою бьют осколками всех, кто рядом."),
    (405, "ghost", "omb", {"mreal": 5}, 15, ["camouf_ghost", 3], "Призрак",
     "Прибавляет 15 прочности. В бою три хода пропускает половину выстрелов сквозь себя."),
    (406, "storm", "misc", {"mgame": 360}, 10, ["camouf_storm", 5], "Гроза",
     "Прибавляет 10 прочности. В бою пять ходов бьёт молниями всех, кто рядом."),
]
# These take the place of the capsule, with their own feet and bullets.
DISGUISES = {"boulder": "nocapb", "ghost": "nocapb norot"}


def extra_weapon(number, weapon, shots, price, title, description):
    return entry(
        number, title, f"{description} Служит сутки на капсуле второго класса.", f"/weapons/{weapon}.png",
        {"buy": {**price, "effect": "dopweap", "hours": RENT_HOURS}}, WEAPON, "", uniqness="weap",
        ability={weapon: shots},
    )  # fmt: skip


def camouflage(number, picture, tab, price, health, effect, title, description):
    path = f"/camouflage/{picture}"
    pictures = {"body": f"{path}-body.png"}
    if picture in DISGUISES:
        pictures |= {"legs": f"{path}-leg.png", "pistol": f"{path}-bullet.png", "flags": DISGUISES[picture]}
    profiles = {"buy": price, "apply_rt": {"rt_effect": effect}, "del": {}, "sell": {"mgame": -price.get("mgame", 300) // 4}}
    return entry(number, title, description, f"{path}.png", profiles, CAMOUFLAGE, f"cl_kamu cl_kamu_{tab}",
                 ability={"health": health}, cl_urls=pictures, cl_quest_weap="camouflage")  # fmt: skip


def find(number, picture, title, description, reward):
    return entry(number, title, description, f"find-{picture}", {"apply": reward}, flags="cl_hidden preload_icon")


def battle_pictures():
    pictures = {"vesk_moodsets": "/pilots/moodsets.json", "effect_bliks": "/effects/glint.png"}
    for name in ("boom", "krit", "fuzz", "dead", "shield"):
        pictures[f"effect_{name}"] = f"/effects/{name}.png"
    for name in WEAPONS:
        pictures[f"{name}:weap_icon_url"] = f"/weapons/{name}.png"
        pictures[f"{name}:body_url"] = f"/weapons/{name}-mount.png"
    for name in WEAPONS + FRAGMENTS:
        pictures[f"{name}:bullet_icon"] = f"/weapons/{name}-bullet.png"
        if name not in ("jumper", "fortify"):
            pictures[f"{name}:hit_anim"] = f"/weapons/{name.split('_')[0]}-hit_afr6_atm360.png"
    for level in range(1, 6):
        pictures[f"fortify:bfrtlvl_{level}"] = f"/weapons/fortify-{level}.png"
    for name in EFFECTS:
        pictures[f"{name}:cap_icon"] = f"/effects/{name}.png"
        pictures[f"{name}:cap_icon2"] = f"/effects/{name}-surge_afr5_atm500.png"
    return pictures


CONFIG = {
    "_artikuls": [
        *(extra_weapon(*row) for row in EXTRA_WEAPONS),
        *(camouflage(*row) for row in CAMOUFLAGES),
        find(800, "coins", "Горсть монет", "Коснись капсулой, чтобы забрать.", {"mgame": -15}),
        find(801, "experience", "Бортовой журнал", "Чужой опыт тоже учит. Коснись капсулой, чтобы забрать.", {"mexp": 5}),
        find(802, "part", "Ящик с деталью", "Пригодится механику. Коснись капсулой, чтобы забрать.", {"batch": ["110|loot"]}),
    ],
    "battle_effects_ui": battle_pictures(),
}
