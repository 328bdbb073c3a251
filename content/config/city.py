"""What flies over the city."""

from catalogue import *

SHIPS = {
    750: ("courier", "Курьер", "Возит почту между станциями."),
    751: ("freighter", "Сухогруз", "Везёт кристаллы с приисков."),
    752: ("liner", "Лайнер", "Катает туристов вокруг планеты."),
    753: ("tug", "Буксир", "Подбирает то, что осталось от капсул."),
}

CONFIG = {
    "_artikuls": [
        entry(number, title, description, f"/city/ship_{picture}.png", {})
        for number, (picture, title, description) in SHIPS.items()
    ],
    "city_anim_ships": list(SHIPS),
}
