"""The station's sky, the story's parts and the pass to its second chapter."""

from catalogue import *

STATION_PARTS = [
    "mast_ox=1_oy=-94.png",
    "dish_ox=114_oy=-58.png",
    "port_ox=-88_oy=34.png",
    "gate_ox=0_oy=44.png",
    "dock_ox=88_oy=34.png",
    "fly_shuttle_ox=90_oy=90.png",
    "fly_drone_ox=72_oy=-96.png",
]

CONFIG = {
    "_bg_stationomg_url": ["/sky/station/", "hull.png", *STATION_PARTS],
    "_bg_pbem_items_url": ["/sky/sun.png", "/sky/moon.png"],
    "vn_compaunds": ["/story/story.json", "/story/player.json", "/story/cast.json", "/story/story.tavi"],
    "_artikuls": [
        entry(
            700,
            "Допуск в Мёртвый сектор",
            "Открывает вторую главу истории.",
            "story_pass",
            {"apply": {"mgame": 150, "dats": {"pass_c2": 1}}},
        )
    ],
}
