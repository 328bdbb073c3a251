"""Services, timed boosts, raw crystals and parts."""

from catalogue import *

BOOSTS = [
    # id, picture, effect, hours, price, title, description
    (50, "boost-experience", "expbns3", 1, {"mreal": 3}, "Нейрокурс", "Целый час бои приносят втрое больше опыта."),
    (51, "boost-coins", "zolbns3", 1, {"mreal": 3}, "Контракт", "Целый час бои приносят втрое больше монет."),
    (52, "boost-ammo", "bulbns3", 2, {"mgame": 250}, "Боезапас", "Два часа у дополнительного оружия на пять выстрелов больше."),
    (53, "boost-magnet", "bonsmag", 2, {"mgame": 150}, "Магнит", "Два часа трофеи сами летят к твоей капсуле."),
    (54, "boost-scope", "sniprx", 1, {"mreal": 4}, "Дальномер", "Целый час прицел показывает весь путь снаряда."),
    (55, "boost-licence", "sell_corp_m", 24, {"mreal": 8}, "Лицензия", "Сутки корпорация платит за сырьё больше."),
]

RAW_CRYSTALS = [
    # id, picture, crystals without and with a licence, title, description
    (100, "ore-shard", 1, 2, "Осколок", "Сырой кристалл с поля боя. Корпорация купит его после очистки."),
    (101, "ore-cluster", 2, 3, "Друза", "Целая гроздь сырых кристаллов."),
    (102, "ore-core", 5, 7, "Сердце астероида", "Редчайший самородок. Светится даже в трюме."),
]

STAKES = [(30, "stake-bronze", "Малая ставка", 50), (31, "stake-silver", "Крупная ставка", 200),
          (32, "stake-gold", "Ва-банк", 600)]  # fmt: skip
STAKE_ODDS = 3


def boost(number, picture, effect, hours, price, title, description):
    profiles = {
        "buy": price,
        "buy_hacked": {"mgame": price.get("mgame", 300) // 2},
        "use": {"effect": effect, "hours": hours},
    }
    return entry(number, title, description, picture, profiles, CONSUMABLE, "stackable cl_specials cl_cityonly")


def raw_crystal(number, picture, price, licensed, title, description):
    profiles = {
        "loot": {"primary": 1},
        "sell": {"mgame": -min(20 * price, 95)},  # the button has room for two digits
        "sell_corp": {"mreal": -price},
        "sell_corp_m": {"mreal": -licensed},
    }
    return entry(number, title, description, picture, profiles, RAW_CRYSTAL, "stackable cl_massbuy cl_sirje")


def stake(number, picture, title, price):
    profiles = {"apply_viewer": {"mgame": price, "primary": 1}, "apply_win": {"mgame": -STAKE_ODDS * price}}
    return entry(number, title, "Если твой пилот победит, ставка вернётся втройне.", picture, profiles)


SERVICES = [
    entry(20, "Регистратура артелей", "Пошлины за дела артели.", "charter", {
        "apply_createclan": {"mgame": 800}, "apply_adduser": {"mgame": 200}, "apply_leaveuser": {"mgame": 50},
        "apply_remuser": {"mgame": 100}, "apply_updclan": {"mgame": 150},
    }),
    entry(21, "Хакер", "Взламывает и лечит всё, что подключено к сети.", "virus", {
        "apply_virus": {"mgame": 120}, "apply_cure": {"mgame": 60}, "apply_magazine": {"mgame": 80},
        "apply_bugwin_hacker": {"mgame": -200}, "apply_bugwin_target": {"mgame": -150},
    }),
    entry(24, "Билет на турнир", "Место в ближайшем турнире.", "ticket", {"apply": {"mreal": 2}}),
    entry(25, "Новые документы", "Позволяют сменить позывной и корпорацию.", "passport",
          {"buy": {"mreal": 5}, "use": {"cl_action": "reset_nick"}}, CONSUMABLE, "cl_specials cl_cityonly cl_resetuinf"),
    entry(29, "Пусто", "Сюда можно что-нибудь установить.", "socket", {"apply": {}}),
]  # fmt: skip

SPARE_PART = entry(
    110, "Запчасть", "За три запчасти механик освоит новую ступень мастерства.", "part",
    {"buy": {"mgame": 120}, "loot": {}, "sell": {"mgame": -30}, "del": {}}, PART,
    "stackable cl_massbuy cl_specials cl_zapchast",
)  # fmt: skip

CONFIG = {
    "_artikuls": [
        *SERVICES,
        *(stake(*row) for row in STAKES),
        *(boost(*row) for row in BOOSTS),
        *(raw_crystal(*row) for row in RAW_CRYSTALS),
        SPARE_PART,
    ],
    "artel_fin_artk_id": 20,
    "hacker_artk_id": 21,
    "hacker_frn_virus_add": "21|apply_virus",
    "hacker_frn_virus_cure": "21|apply_cure",
    "hacker_artk_magazine": "21|apply_magazine",
    # The lowest level that can be attacked, the chance of a cure's prize, unused, a virus's life in hours.
    "hacker_target_probs": [3, 0.5, 0, 24],
    "penalize_prod_omb": 2000,
    "zmodule_zero_id": 29,
}
