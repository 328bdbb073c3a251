"""The quests. A player draws among those of their level that they have not had lately, so the levels order the
starter chain: first battles, then the shop and the fitting room, the station, the mail, the clan room, the building
sites and the tournament. The station and the clan room send no events, so the mail's two quests lead through them.
The two lessons bring the second level, so that is where the chain really starts."""

from catalogue import *

ANY = 999
PART = "110|loot"

QUESTS = [
    # levels, counter, goal, hours, prizes, title, task, what is counted
    ((1, 2), "winsany", 1, 0, [coins(150)], "Боевое крещение",
     "Выбери на карте Пояс обломков и выиграй там бой.", "Побед"),
    ((1, 2), "cmbfire_pistol", 5, 0, [coins(100)], "Пристрелка",
     "Сделай {goal} выстрелов из бластера: выбери его на панели в бою. Попадать не обязательно.", "Выстрелов"),
    ((3, 4), "cmblootany", 3, 0, [coins(120)], "Всё в трюм",
     "Подбери на поле боя {goal} трофея. Для этого подведи к ним капсулу.", "Трофеев"),
    ((3, 4), "cmbfire_jumper", 4, 0, [experience(30)], "Не стой столбом",
     "Сделай в бою {goal} прыжка: по движущейся цели попасть труднее.", "Прыжков"),
    ((3, 4), "artkuse_53", 1, 0, [coins(250)], "Притяжение",
     "Купи в магазине «Магнит» и включи его в инвентаре.", "Включено магнитов"),
    ((3, 5), "cmbcleanbns", 1, 0, [crystals(2)], "Ручная работа",
     "Сдавая сырьё, очисти его вручную и добудь при этом бонус.", "Бонусов"),
    ((3, 5), "cmbuse_camouflage", 1, 0, [crystals(3)], "Маскарад",
     "Загляни в ангар, надень на капсулу камуфляж и включи его в бою.", "Включений"),
    ((3, 6), "pochtasend", 1, 0, [coins(200), PART], "Посылка",
     "Открой на карте «Артель», найди в списке артелей пилота, слетай к нему и отправь посылку.", "Отправлено"),
    ((3, 6), "totzviewer", 1, 0, [coins(150)], "Болельщик",
     "Нажми на карте «Турнир» и сделай ставку на одного из бойцов.", "Ставок"),
    ((4, 7), "virusadd", 1, 0, [coins(300)], "Дружеский привет",
     "Слетай на стройку к другу и подсади ему вирус.", "Вирусов"),
    ((4, ANY), "totzplayer", 1, 0, [crystals(3)], "Гладиатор",
     "Нажми на карте «Турнир» и запишись в бойцы.", "Билетов"),
    ((4, ANY), "duelwinsany", 1, 0, [crystals(2), coins(300)], "Дело чести",
     "Вызови в чате любого пилота на дуэль и победи.", "Побед в дуэлях"),
    ((3, ANY), "killsany", 5, 0, [coins(250), PART], "Охотник",
     "Сбей {goal} капсул в любых секторах.", "Сбито"),
    ((4, ANY), "winsinrow", 3, 0, [crystals(4)], "Без осечек",
     "Выиграй {goal} боя подряд. Поражение обнуляет счёт.", "Побед подряд"),
    ((5, ANY), "winsany", 4, 1, [crystals(5), coins(600)], "Срочный заказ",
     "Выиграй {goal} боя за час. Отсчёт пойдёт с первой победы.", "Побед"),
    ((5, ANY), "cmblootany", 10, 0.5, [crystals(3), coins(400)], "Старатель",
     "Подбери {goal} трофеев за полчаса. Отсчёт пойдёт с первого.", "Трофеев"),
    ((6, ANY), "killsinrow", 8, 0, [crystals(6)], "Гроза орбиты",
     "Сбей {goal} капсул, не проиграв ни одного боя.", "Сбито подряд"),
    ((3, 5), "pochtarecv", 1, 0, [coins(150)], "До востребования",
     "Вернись на станцию и загляни на почту. Когда придёт посылка, забери её.", "Получено"),
]  # fmt: skip

# Ids of one length, since one that ends another would count as recent along with it.
FIRST_ID = 101


# The counter keeps counting once the goal is reached, while the prize waits; the journal shows it at the goal.
def reached(counter, goal):
    below = " ".join(f"{count}[{count}]" for count in range(goal))
    return f"%(.{counter}? null[0] empty[0] {below} or[{goal}])"


def quest(number, levels, counter, goal, hours, prizes, title, task, counted):
    threshold = f"%({counter}.ge)"
    return {
        "_id": number,
        "enabled.dsq": {"level.ge": levels[0], "level.le": levels[1]},
        "target": {f"{counter}.ge": goal},
        "hourslimit": hours,
        "prize": prizes,
        "skip": coin_price(20 * levels[0]),
        "text": f"<font color='#FFB52E' size='24'><b>{title}</b></font><br>{task.format(goal=threshold)}",
        "progress": f"{counted}: {reached(counter, goal)} из {threshold}",
    }


CONFIG = {"_quests": [quest(FIRST_ID + index, *row) for index, row in enumerate(QUESTS)]}
