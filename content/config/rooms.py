"""The building site, the clans' emblems, the virus's duel and the workshop's collections.

A building has `_id`, `title`, `description`, `position` on the strip and its picture `position_url`, and may have:

    position_type   min_level (no buttons below it), scroll_level (a barrier that ends the strip below it),
                    special ("masterskaya" takes the workshop's button)
    paralax_layer   1 to 5, for scenery
    innerview_url   the picture of its dialog, 400 x 150
    actions         the ids of what can be done there; nears_bld, the buildings that "..._nears" actions change
    prizes          references, one for each period, which make it contested; prize_price, the fee for taking one
    ts_period       periods_h and offset_h; a negative periods_h switches the building off

An action's `effects` are [kind, least, most], the kind being add_own or add_others, with or without "_nears".
"""

from catalogue import *

WORKBENCH, LAB = 500, 501


def scenery(name, x, y, **fields):
    return {"_id": name, "position": [x, y], "position_url": f"/site/{name}_ww260_hh280.png", **fields}


def building(name, x, y, title, description, actions, **fields):
    return scenery(name, x, y, title=title, description=description, actions=actions,
                   innerview_url=f"/site/{name}_view.png", **fields)  # fmt: skip


def action(name, title, price, kind, least, most, **fields):
    return {"_id": name, "title": title, "price": price, "icon_url": f"/site/actions/{name}.png",
            "effects": [kind, least, most], **fields}  # fmt: skip


CONTEST = ["shift", "sabotage", "crew"]

BUILDINGS = [
    scenery("rocks_far", -40, 40, paralax_layer=4),
    scenery("rocks_near", 980, 10, paralax_layer=1),
    scenery("workshop", -395, 300, position_type={"special": "masterskaya"}),
    building("mine", 685, 320, "Шахта", "Бур день и ночь грызёт астероид и выносит наверх сырые кристаллы.", CONTEST,
             prizes=["2x100|loot", "101|loot", "3x100|loot"], ts_period={"periods_h": 6}),
    building("garden", 415, 290, "Оранжерея", "Единственные свежие яблоки на всей орбите. За ними всегда очередь.",
             CONTEST, prizes=[coins(150), experience(30)], ts_period={"periods_h": 8, "offset_h": 2}),
    building("relay", 145, 325, "Ретранслятор",
             "Призов здесь нет, зато сигнал слышен далеко: всё, что ты сделаешь, отзовётся в оранжерее и на верфи.",
             ["rally", "jamming"], nears_bld=["garden", "yard"], position_type={"min_level": 3}),
    building("yard", -125, 300, "Верфь", "С этих стапелей сходят новые капсулы. Хозяевам они достаются почти даром.",
             CONTEST, prizes=["2x201|loot", "2x202|loot", "204|loot"], prize_price=coin_price(40),
             ts_period={"periods_h": 12}),
    building("reactor", 1110, 310, "Реактор", "Питает всю станцию, а в его ядре растут чистые кристаллы.", CONTEST,
             prizes=[crystals(2), "102|loot"], prize_price=coin_price(100), ts_period={"periods_h": 24, "offset_h": 3},
             position_type={"min_level": 7}),
    {"_id": "barrier", "position": [1000, 234], "position_url": "/site/barrier_ww440_hh768.png",
     "position_type": {"scroll_level": 7}},
]  # fmt: skip

ACTIONS = [
    action("shift", "Ударная смена", coin_price(50), "add_own", 3, 6),
    action("sabotage", "Песок в шестерни", coin_price(80), "add_others", -5, -2),
    action("crew", "Нанять бригаду", crystal_price(2), "add_own", 10, 16, min_level=4),
    action("rally", "Общий сбор", coin_price(90), "add_own_nears", 2, 5),
    action("jamming", "Помехи в эфире", coin_price(120), "add_others_nears", -4, -2, min_level=5),
]

# Nothing gives these two, so no collection is ever marked as ready on the button of a workshop that is shut.
EQUIPMENT = [
    entry(WORKBENCH, "Верстак", "На нём собирают капсулы.", "/site/workbench.png", {"loot": {}}),
    entry(LAB, "Автоклав", "В нём сплавляют кристаллы.", "/site/autoclave.png", {"loot": {}}),
]

COLLECTIONS = [
    {"title": "Капсулы", "prize": ["205|loot"], "required_parts": [[110, 3], [200, 2], [WORKBENCH, -1]]},
    {"title": "Капсулы", "prize": ["206|loot"], "required_parts": [[110, 5], [201, 2], [101, 1], [WORKBENCH, -1]]},
    {"title": "Кристаллы", "prize": ["102|loot"], "required_parts": [[100, 2], [101, 1], [LAB, -1]]},
]

CONFIG = {
    "_artikuls": EQUIPMENT,
    "_collections": COLLECTIONS,
    "_sworld_actions": ACTIONS,
    "_sworld_actions_mindelay_h": 1,
    # From this gap between the best and the worst score on, those who are behind get this multiplier.
    "_sworld_actions_pumps": {"pump1": [10, 1.5], "pump2": [30, 2], "pump3": [80, 3], "pump4": [200, 5],
                              "looser_pump_add": 0.5},
    "_sworld_buildings_h": BUILDINGS,
    "artel_logo": "/clans/logo%(id).png",
    # The three that are offered lie ten apart, so their number must not divide twenty.
    "artel_logo_ids": [1, 12],
    "virus_hardness": {"ww": 12, "hh": 9, "colors": 5, "winrate": 50, "blokerate": 4, "init_p1": 2, "init_p2": 2,
                       "dumpness": 35},
}  # fmt: skip
