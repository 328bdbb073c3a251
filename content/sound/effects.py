"""The embedded effects. The tuned ones keep to C major, so that they agree with each other and the city's music."""

from band import brass, drums, mallet
from synth import *


def blip(pitch, seconds=0.08, wave="triangle"):
    return fade(tone(pitch, seconds, wave), steepness=4)


def whoosh(centres, seconds, attack=0.03):
    return fade(bandpass(noise(seconds), centres), attack, 2.5) * 2


def thud(pitches, seconds):
    return drive(fade(tone(pitches, seconds), 0.001), 2)


def blast(cutoffs, seconds, seed=1):
    return drive(3 * fade(lowpass(noise(seconds, seed), cutoffs), 0.001), 1.5)


def clank(pitch, seconds):
    return layers(struck(pitch, seconds, 1.41, 3), 0.5 * struck(2.76 * pitch, seconds / 2, 1.73, 2))


def debris(count, seconds, pitch):
    """Small pieces that land ever more softly."""
    chance = np.random.default_rng(count)
    return layers(
        *(
            (seconds * at, (1 - at) * struck(pitch * chance.uniform(0.6, 1.6), 0.06, 1.41, 2))
            for at in chance.uniform(0, 0.9, count)
        )
    )


def chime(pitch):
    return struck(pitch, 0.45, 3, 0.9)


def horns(notes, seconds):
    return run(notes, 0, lambda pitch: brass(pitch, seconds)) / len(notes.split()) ** 0.5


def fanfare():
    calls = [(0.11 * index, horns("G4 E4", 0.07)) for index in range(3)]
    return reverb(
        layers(
            *calls,
            (0.33, horns("C5 G4 E4 C4", 0.65)),
            (0.33, drums()["crash"]),
            (0.4, 0.3 * run("C6 E6 G6 C7", 0.06, chime))
        ),
        1,
    )


def victory():
    phrase = (
        (0, "C5 E4", 0.12),
        (0.16, "E5 G4", 0.12),
        (0.32, "G5 C5", 0.26),
        (0.64, "F5 C5 A4", 0.2),
        (0.88, "G5 D5 B4", 0.2),
        (1.12, "C6 G5 E5 C4", 0.9),
    )
    return reverb(
        layers(
            *((at, horns(notes, seconds)) for at, notes, seconds in phrase),
            *((at, 0.6 * drums()["tom"]) for at in (0, 0.32, 0.64, 0.88, 1.12)),
            (1.12, drums()["crash"]),
            (1.2, 0.3 * run("G6 C7 E7 G7", 0.08, chime))
        ),
        1.2,
    )


def battle_start():
    return reverb(
        layers(
            0.5 * shape(bandpass(noise(0.7), (200, 1600)), 0.5, 0.02),
            0.2 * shape(tone((70, 150), 0.7, "saw"), 0.4, 0.02),
            (0.7, thud((140, 45, 35), 0.6)),
            (0.7, 0.5 * clank(170, 0.7)),
            (0.75, 0.7 * horns("A2 E3 A3", 0.6)),
        ),
        1.2,
    )


EFFECTS = {
    # The interface
    "sfx_ok_btn": lambda: layers(blip((700, 1050), 0.05), (0.025, 0.5 * blip(1568, 0.06, "sine"))),
    "sfx_ok_open": lambda: reverb(
        layers(0.3 * whoosh((600, 3000), 0.16), run("G5 C6", 0.06, lambda p: blip(p, 0.14))), 0.3
    ),
    "sfx_ok_close": lambda: reverb(
        layers(0.3 * whoosh((2400, 500), 0.16), run("G5 C5", 0.06, lambda p: blip(p, 0.14))), 0.3
    ),
    "sfx_switch": lambda: layers(
        clank(900, 0.04), (0.06, clank(1350, 0.06)), 0.3 * whoosh((900, 2200), 0.08)
    ),
    "sfx_tick": lambda: layers(struck(1319, 0.07, 2.4, 1.2), 0.4 * blip(659, 0.05)),
    "sfx_send": lambda: reverb(
        layers(0.5 * whoosh((500, 4500), 0.22), blip((440, 1320), 0.16, "sine"), (0.13, 0.6 * chime(1568))),
        0.4,
    ),
    "sfx_bonus": lambda: reverb(
        layers(blip(988, 0.08, "square") * 0.3, (0.07, run("E6 G6 C7", 0.06, chime))), 0.5
    ),
    "sfx_boost": lambda: reverb(
        layers(run("C5 E5 G5 C6 E6", 0.05, lambda p: mallet(p, 0)), 0.4 * whoosh((800, 7000), 0.4, 0.15)), 0.7
    ),
    "sfx_fanfare": fanfare,
    # A battle's events
    "sfx_btlstart": battle_start,
    "sfx_win": victory,
    "sfx_dead": lambda: reverb(
        layers(
            blast((2500, 200), 0.5),
            (0.1, 0.5 * fade(lowpass(tone((520, 300, 60), 1, "square", (11, 0.07)), 1800), 0.02, 2)),
            (0.3, 0.3 * debris(7, 0.7, 700)),
        ),
        0.8,
    ),
    "sfx_boom": lambda: reverb(
        layers(
            blast((5000, 700, 220, 110), 1.1), thud((130, 42, 30), 0.7), (0.15, 0.15 * debris(9, 0.7, 900))
        ),
        0.9,
    ),
    "sfx_shield": lambda: reverb(
        layers(
            fade(tone((260, 620, 660), 0.5, "triangle", (32, 0.08)), 0.03, 3), 0.4 * struck(1760, 0.5, 1.5, 1)
        ),
        0.6,
    ),
    "sfx_infer": lambda: reverb(
        layers(
            whoosh((250, 1500, 500), 0.8, 0.12),
            0.4 * fade(tone((110, 65), 0.8, "saw", (17, 0.1)), 0.08, 3),
            0.15 * debris(16, 0.8, 2600),
        ),
        0.6,
    ),
    "sfx_zmodule": lambda: reverb(
        layers(
            0.35 * shape(lowpass(tone((180, 420), 0.22, "saw", (45, 0.05)), 2000), 0.03, 0.02),
            (0.22, clank(420, 0.18)),
            (0.33, 0.5 * run("G5 D6", 0.07, chime)),
        ),
        0.4,
    ),
    "sfx_collisn1": lambda: layers(thud((260, 90), 0.14), 0.6 * blast((2200, 400), 0.09)),
    "sfx_collisn2": lambda: reverb(
        layers(
            blast((7000, 1200), 0.16, 2), 0.5 * thud((200, 80), 0.12), (0.03, 0.5 * debris(10, 0.35, 2000))
        ),
        0.3,
    ),
    "sfx_collisn_cap": lambda: reverb(layers(clank(310, 0.35), 0.8 * thud((190, 70), 0.15)), 0.35),
    # Weapons
    "sfx_weap_pistol": lambda: reverb(
        layers(0.6 * blip((2100, 520, 190), 0.17, "square"), 0.6 * blast((6000, 900), 0.05)), 0.3
    ),
    "sfx_weap_shotgun": lambda: reverb(
        layers(
            blast((8000, 1400, 400), 0.34, 3),
            thud((170, 55), 0.2),
            (0.33, 0.25 * clank(760, 0.05)),
            (0.43, 0.3 * clank(560, 0.07)),
        ),
        0.5,
    ),
    "sfx_weap_granat": lambda: reverb(
        layers(
            thud((110, 300, 120, 80), 0.22),
            0.5 * blast((1400, 250), 0.16),
            (0.08, 0.15 * blip((900, 1700), 0.45, "sine")),
        ),
        0.4,
    ),
    "sfx_weap_laser": lambda: reverb(
        layers(
            0.6 * fade(tone((3400, 1100, 760, 620), 0.45, "saw", (70, 0.06)), steepness=3),
            0.4 * blip((240, 150), 0.4),
        ),
        0.5,
    ),
    "sfx_weap_bumper": lambda: reverb(
        layers(
            fade(tone((130, 340, 380), 0.42, "triangle", (19, 0.2)), steepness=3.5),
            0.5 * thud((200, 80), 0.08),
        ),
        0.3,
    ),
    "sfx_weap_jumper": lambda: layers(
        whoosh((260, 1100, 2600), 0.5), 0.4 * blip((150, 520), 0.3), 0.5 * thud((140, 70), 0.1)
    ),
    "sfx_weap_fractdn": lambda: reverb(
        layers(
            thud((220, 80), 0.15),
            *((0.07 * n, 0.35 * blip((1900 - 260 * n, 420), 0.13, "saw")) for n in range(5))
        ),
        0.5,
    ),
    # The crystal field
    "sfx_onmove": lambda: layers(whoosh((900, 2100), 0.11), 0.4 * blip((520, 660), 0.07, "sine")),
    "sfx_onswap": lambda: layers(
        blip((420, 780), 0.09, "sine"),
        (0.08, blip((780, 520), 0.11, "sine")),
        0.2 * whoosh((1200, 2400, 1200), 0.18),
    ),
    "sfx_onfall": lambda: layers(thud((330, 170), 0.08), 0.3 * struck(1047, 0.07, 2.4, 1)),
    "sfx_omb1": lambda: reverb(
        layers(0.6 * blip((500, 1400), 0.04, "sine"), run("G6 C7", 0.04, chime), 0.2 * debris(5, 0.2, 3600)),
        0.5,
    ),
}

# Decibels from the common loudness: what is heard all the time keeps back, and what is rare stands out.
TRIMS = {
    "sfx_ok_btn": -5,
    "sfx_ok_open": -4,
    "sfx_ok_close": -4,
    "sfx_switch": -4,
    "sfx_tick": -5,
    "sfx_onmove": -5,
    "sfx_onfall": -5,
    "sfx_onswap": -3,
    "sfx_omb1": -2,
    "sfx_collisn1": -2,
    "sfx_boom": 2,
    "sfx_btlstart": 1,
}
