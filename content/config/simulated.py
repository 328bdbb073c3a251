"""The simulated players: who they are and what they say. Their portraits are in art/people/."""

import random

NAMES = """
    Искра Гром Нова Штурман Лисичка Вектор Астра Квазар Мята Барс Вега Болид Сойка Титан Ласка Зенит Юла Кремень
    Пчёлка Сокол Лира Протон Рыжая Боцман Звёздочка Шторм Капля Радар Стрела Филин Ириска Пульсар Зарница Тень Умка
""".split()
CAPSULES = {200: 1, 201: 2, 202: 2, 204: 3, 205: 5, 206: 7, 207: 9}  # with the level that each takes
TRAITS = "es_egoist es_hitrost es_razum es_uporn es_uveren es_zagadoch".split()
CLANS = ["Орбита", "Ночная смена", "Дикий рой"]
CLAN_SIZE = 6

chance = random.Random(7)


def uid(index):
    return f"pilot{index + 1:02}"


def player(index, name):
    # The clans' founders come first, and are low enough for a newcomer to join them.
    level = 9 - index if index < len(CLANS) else chance.randint(2, 14)
    wins = level * chance.randint(3, 7)
    capsule = chance.choice([number for number, needed in CAPSULES.items() if needed <= level])
    return {
        "uid": uid(index),
        "ppic": f"/people/{uid(index)}.jpg",
        "level": level,
        "days": level * 3,
        "items": [f"3x{capsule}|loot", f"{level}x100|loot"],
        "votes": [f"emo|{chance.choice(TRAITS)}|" for _ in range(level)],
        "props": {
            "war_nick": name,
            "home_corporation": index % 3,
            "ui_capartkid": capsule,
            "bo_games_wins": level,
            "battles": wins * 2,
            "battles_inrow": chance.choice([0, 0, 1, 2, 3]),
            "battles_def_win": wins,
            "battles_def_kills": wins + chance.randint(0, wins),
            "battles_duel_win": chance.randint(0, level),
            "battles_any_ombrl": chance.randint(wins // 2, wins * 2),
            "quests_completed": level + chance.randint(0, level),
        },
    }


def clan(index, title):
    members = [uid(index + step * len(CLANS)) for step in range(CLAN_SIZE - index)]
    return {"title": title, "ppic": f"/people/clan{index + 1}.png", "members": members}


PHRASES = {
    "small_talk": [
        "Кто на турнир? Скоро начало.",
        "Три победы подряд! Жук — лучшая капсула, не спорьте.",
        "Опять ветер унёс мою гранату…",
        "Никто не видел мою запчасть? Круглая такая, с зубчиками.",
        "Во втором секторе сегодня жарко.",
        "Совет дня: стреляйте по льду под противником.",
        "Наша корпорация отстаёт, подтягивайтесь!",
        "Коплю на Фантома. Осталось всего ничего.",
        "Какой сегодня восход над станцией!",
        "Механик опять ворчит, что я сажаю капсулу на брюхо.",
        "Поймал обломок боком. Капсула цела, я — не очень.",
        "В поясе обломков сегодня тихо. Подозрительно тихо.",
        "Кто-нибудь пробовал стрелять против ветра? Не советую.",
        "Увёл трофей прямо из-под носа у соперника!",
        "Продал добычу и тут же всё потратил. Как всегда.",
        "Кира опять гоняет новичков на полигоне.",
        "Слышали стук в эфире? Говорят, это кристаллы.",
        "В столовой новое меню. Те же сухпайки, только в синей обёртке.",
        "Поставил щит, а граната прилетела сбоку. Обидно.",
        "Кто в клан? Берём всех, кто умеет целиться.",
    ],
    "greeting": ["Привет, {nick}!", "{nick}, с прибытием на станцию!", "О, {nick}! Как полёты?"],
    "advice": [
        "{nick}, загляни в справку, там всё расписано.",
        "{nick}, начни с заданий: за них хорошо платят.",
        "{nick}, целься чуть выше, чем кажется нужным. Мне помогает.",
    ],
    "challenge": ["{nick}, вызывай на дуэль, я не откажусь!", "{nick}, выбери меня в списке и жми на дуэль."],
    "thanks": ["Обращайся, {nick}!", "Пилоты своих не бросают."],
    "reply": ["Вот-вот, {nick}.", "Ха, бывает!", "{nick}, обсудим после боя.", "И не говори!", "Звучит как план."],
    "duel": ["Вызов принят, {nick}! Увидимся на арене.", "Ну держись, {nick}!"],
    "gift": ["Держи, пригодится!", "Нашлось в трюме. Тебе нужнее.", "Удачи в боях!"],
    "gift_sent": ["{nick}, загляни на почту: там подарок."],
    "building": [
        "Объект «{nick}»: работаем на родную корпорацию!",
        "Ещё смена на объекте «{nick}» — и он наш.",
        "«{nick}» растёт: кто со мной на стройку?",
        "Подвёз материалы на «{nick}». Соперники, берегитесь!",
        "На «{nick}» нужны руки. Кто свободен?",
        "Сдал смену на «{nick}». Теперь бы поспать.",
        "«{nick}» почти готов — не подведите!",
        "Таскал балки на «{nick}» до самого отбоя.",
    ],
}

CONFIG = {
    "srv_simulated": {
        "players": [player(*row) for row in enumerate(NAMES)],
        "online": 6,
        "clans": [clan(*row) for row in enumerate(CLANS)],
        "gifts": [201, 202, 110, 53, 101],
        "phrases": PHRASES,
        "topics": [
            {"words": ["привет", "здравств", "добрый", "салют", "hello"], "phrases": "greeting"},
            {"words": ["дуэл", "сразимся", "бой"], "phrases": "challenge"},
            {"words": ["спасибо", "благодар"], "phrases": "thanks"},
            {"words": ["?", "помоги"], "phrases": "advice"},
        ],
    },
}
