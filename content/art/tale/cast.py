"""The story's four characters. An actor is a body with a head laid over it, one head for each mood."""

from dataclasses import dataclass

from kit import *

ACTOR, HEAD, SCALE = (560, 720), (280, 350), 1.25
EYES_Y = -165  # From the centre of an actor's picture; the heads' names repeat it as their offset.

# Mouth, eyes, brows. None is the character's own.
MOODS = {
    "calm": ("smile", None, None),
    "joy": ("laugh", "joy", "high"),
    "anger": ("snarl", "angry", "angry"),
    "sad": ("sad", "sad", "sad"),
    "wow": ("oh", "wide", "high"),
    "blink": ("smile", "shut", None),
}


@dataclass
class Character:
    name: str
    role: str
    colour: str
    face: str
    iris: str
    brow_colour: str
    body: str
    hair: str
    back_hair: str = ""
    feature: str = ""
    eyes: str = "open"
    brows: str = "calm"

    def head(self, mood):
        mouth, eyes, brows = MOODS[mood]
        features = [
            use("nose"),
            use(f"mouth-{mouth}"),
            use(f"eyes-{eyes or self.eyes}", color=self.iris),
            use(f"brows-{brows or self.brows}", color=self.brow_colour),
            self.feature,
        ]
        return join([self.face, group(features, x=4), self.hair])

    def figure(self, mood):
        return self.back_hair + self.body + self.head(mood)


def cloth(shape, colour):
    return tag("g", flat(shape, colour), filter="url(#cel)") + line(shape, INK, 3)


def kira_body():
    """Both hands on her hips: the arm that the shared figure raises gives way to a mirror of the other."""
    near_arm = "M-200 100H-74V296H-60L-28 322V424H-200z"
    return clipped(box(-200, 60, 280, 360), use("body-kira")) + group(
        clipped(near_arm, use("body-kira")), x=4, scale=(-1, 1)
    )


def tim_body():
    skin, shirt, overalls = "#B9764F", "#FFE066", "#22B573"
    wrench = "M-9 110V-62Q-36-76-30-106L-18-128-12-96H12L18-128 30-106Q36-76 9-62V110Q0 120-9 110z"
    return join(
        [
            cloth("M66 124Q104 128 116 170L142 290 130 372H88L96 290 70 210z", skin),
            cloth("M62 118Q108 122 120 170L128 208 78 222z", shirt),
            inked("M86 356H134L138 392Q134 420 104 418Q80 410 86 356z", "gunmetal"),
            inked("M-20 70V126H26V70z", skin),
            flat("M-19 76H25V102Q0 108-19 94z", SHADOW, opacity=0.3),
            cloth("M-26 108Q3 136 32 108L80 126Q92 220 80 310L86 420H-82L-76 310Q-88 220-76 126z", shirt),
            cloth("M-52 190H56L62 280Q70 300 82 304L88 420H-84L-78 304Q-66 300-58 280z", overalls),
            [inked(f"M{x} 116l20 -4 4 88h-22z", darker(overalls, 0.2), 2.5) for x in (-56, 36)],
            [inked(circle(8, x, 200), "gold", 2) for x in (-43, 49)],
            pipe("M-12 240V214", CORAL, 6),
            pipe("M6 240V208", STEEL, 4),
            inked("M-28 232H32V268Q2 290-28 268z", darker(overalls, 0.2), 2.5),
            use("logo-verda", 2, 255, scale=0.36),
            inked("M-80 318Q2 332 84 318L86 344Q2 358-82 344z", "#8A4B2E"),
            inked(box(-16, 321, 36, 32, 6), "steel"),
            solid(box(42, 330, 38, 52, 7), "#B4683A", line("M42 348h38")),
            group(inked(wrench, "steel"), line("M-3-56V60", "#FFFFFF", 2.5), x=-160, y=128, turn=-12),
            cloth("M-80 150L-116 232-130 190-170 200Q-160 270-130 292Q-108 298-96 272L-72 214z", skin),
            cloth("M-60 118Q-104 122-116 168L-122 204-74 220z", shirt),
            inked("M-176 200Q-190 160-168 144L-136 140Q-120 150-126 192z", "gunmetal"),
            line("M-178 160h30M-178 176h30", STEEL),
            inked("M-177 196l53-10 3 18-52 11z", ORANGE, 2.5),
        ]
    )


def ija_body():
    skin, suit = "#E3A87E", "#F3ECFF"
    braid = [solid(ellipse(19 - i, 21, 66 + 5 * i - i * i * 0.6, 84 + 29 * i), "#3B3390") for i in range(6)]
    return join(
        [
            cloth("M66 126Q102 128 114 170L134 290 126 376H88L92 290 70 210z", suit),
            inked("M90 372H124Q134 404 112 418Q86 416 90 372z", skin),
            inked("M86 356H130V378H86zM84 262l46-8 3 18-45 8z", ORANGE, 2.5),
            cloth(
                "M-28 112L-78 128Q-90 190-74 240L-60 310Q-80 350-84 420H88Q84 350 64 310L78 240Q94 190 80 128L34 112z",
                suit,
            ),
            cloth("M-58 130H62Q66 226 2 262Q-62 226-58 130z", ORANGE),
            line("M2 262V420M-50 366l22 14M54 366l-22 14", "#7A82BC", 2.5),
            inked("M-62 304Q2 316 66 304L73 328Q2 342-69 328z", "steel"),
            [inked(circle(6, x, 323), colour, 2) for x, colour in ((-18, CORAL), (2, AMBER), (22, CYAN))],
            inked(ellipse(56, 18, 3, 118), "gunmetal"),
            inked("M-18 70V122Q3 134 24 122V70z", skin),
            flat("M-17 76H23V100Q0 106-17 92z", SHADOW, opacity=0.3),
            inked("M-53 118Q3 146 59 118V136Q3 166-53 136z", "steel"),
            line("M-16 148L4 186 22 148", INK, 2),
            use("crystal", 4, 200, scale=0.5),
            cloth("M-66 126Q-102 128-114 168L-138 270Q-134 304-102 298L-22 252-40 216-92 244-72 196z", suit),
            inked("M-42 220Q-36 196-16 192Q-8 196-16 206Q0 204 4 214Q12 222 4 228Q6 240-24 248z", skin),
            line("M-14 218l16-2M-12 231l14-3"),
            inked("M-54 220l16-9 21 41-17 9z", ORANGE, 2.5),
            inked("M62 236Q40 280 62 300Q64 284 74 296Q92 270 80 236z", "#3B3390"),
            braid,
            inked(box(58, 238, 30, 13, 5), CORAL, 2.5),
        ]
    )


IJA_HAIR = join(
    [
        solid(
            "M-66 44C-112-50-56-114 2-112C66-114 112-50 70 62Q70 0 52-26Q6-26-16-62Q-28-30-56-20Q-68 0-66 44z",
            "#3B3390",
            line("M-62-56Q-46-90-20-94M2-90Q40-84 60-52", "#8F86E8", 4),
        ),
        inked(star(5, 15, 7, 14, -52, -46), "gold", 2),
    ]
)

CAST = {
    "kira": Character(
        "Кира", "пилот-инструктор", ORANGE, use("face-soft", color="#FFD2B0"), "#1FC79A", "#B8264A",
        kira_body(), use("bob") + use("goggles"), use("bob-back"), use("freckles"),
    ),
    "miron": Character(
        "Мирон", "начальник станции", "#2F6BFF", use("face-square", color="#D9966B") + use("beard"), "#3F9BF0",
        "#E2E8FF", use("body-miron"), use("quiff") + use("headset"), "", use("moustache"), "steady", "heavy",
    ),
    "tim": Character(
        "Тим", "механик", "#14996B", use("face-soft", color="#B9764F"), AMBER, "#3B2188", tim_body(), use("spikes")
    ),
    "ija": Character(
        "Ия", "штурман «Зарянки»", "#D943C6", use("face-soft", color="#E3A87E"), "#3F9BF0", "#2A2470",
        ija_body(), IJA_HAIR, solid("M-80-20Q-92 60-50 84H60Q94 60 82-20z", "#2A2470"),
    ),
}  # fmt: skip


def avatar(who, mood):
    disc = circle(45)
    portrait = group(who.figure(mood), y=2, scale=0.42)
    return [clipped(disc, flat(disc, who.colour), glow("white", 50, opacity=0.6), portrait), ring(disc)]


def ring(shape):
    return line(shape, INK, 8) + line(shape, "steel", 4)


def card(who, mood):
    rays = [
        flat(polygon((430, 330), polar(1300, a, 430, 330), polar(1300, a + 10, 430, 330)), "#FFFFFF")
        for a in range(0, 360, 20)
    ]
    moods = [
        group(avatar(who, m), x=880 + 170 * i, y=570, scale=1.5)
        for i, m in enumerate(("calm", "wow", "anger"))
    ]
    return [
        faded(box(0, 0, 1366, 768), who.colour, darker(who.colour, 0.8)),
        tag("g", rays, opacity=0.07),
        glow("white", 420, 430, 330, 0.6),
        group(who.figure(mood), x=420, y=250, scale=1.55),
        tag("text", who.name, x=1050, y=310, font_size=150, class_="title mid", style="stroke-width:14"),
        tag(
            "text",
            who.role,
            x=1050,
            y=400,
            font_size=52,
            class_="title mid",
            style=f"fill:{AMBER};stroke-width:8",
        ),
        moods,
    ]


def reunion():
    miron, ija = CAST["miron"], CAST["ija"]
    return [
        use("bridge"),
        glow("amber", 560, 683, 330, 0.75),
        group(CAST["kira"].figure("joy"), x=170, y=400, scale=0.95, turn=3),
        group(CAST["tim"].figure("joy"), x=1210, y=410, scale=0.95, turn=-3),
        group(miron.body, group(miron.head("blink"), turn=-7), x=800, y=250, scale=1.4),
        group(ija.back_hair, ija.body, group(ija.head("joy"), turn=7), x=560, y=330, scale=1.25, turn=5),
        [
            use("sparkle", x, y, scale=s)
            for x, y, s in ((400, 170, 2), (990, 130, 1.6), (660, 110, 1.2), (1040, 330, 1))
        ],
        flat(box(0, 0, 1366, 768), "vignette"),
    ]


def pictures():
    for key, who in CAST.items():
        yield picture(f"/story/{key}/body.png", ACTOR, group(who.back_hair, who.body, y=EYES_Y, scale=SCALE))
        for mood in MOODS:
            # The blink lies on the calm head, and so needs no offset of its own.
            offset = "" if mood == "blink" else f"_oy={EYES_Y}"
            yield picture(f"/story/{key}/{mood}{offset}.png", HEAD, who.head(mood), scale=SCALE)
            if mood != "blink":
                yield picture(f"/story/{key}/icon-{mood}.png", 100, avatar(who, mood))
        yield picture(f"/story/cards/{key}.jpg", (1366, 768), card(who, "joy"), origin="corner")

    cheer = group(use("bob-back"), use("body-kira"), y=EYES_Y, scale=SCALE)
    yield picture("/story/kira/cheer.png", ACTOR, cheer)
    yield picture("/story/scenes/reunion.jpg", (1366, 768), reunion(), origin="corner")

    helmet = circle(134, 0, -16)
    yield picture(
        f"/story/props/helmet_oy={EYES_Y}.png",
        (360, 400),
        flat(helmet, "glass"),
        line(helmet, INK, 7),
        line(helmet, "#9FF0FF", 3),
        line(arc(116, 290, 335, 0, -16), "#FFFFFF", 9, opacity=0.7),
        inked("M-78 92Q0 132 78 92L72 120Q0 156-72 120z", "steel"),
        scale=SCALE,
    )
    plaid = "M-50 132L-104 124Q-150 220-146 420H-74Q-40 260-50 132zM56 132L108 124Q154 220 150 420H96Q110 300 96 220Q66 190 56 132z"
    checks = "".join(f"M-160 {y}H160" for y in range(150, 420, 44)) + "".join(
        f"M{x} 100V420" for x in range(-132, 160, 44)
    )
    yield picture(
        "/story/props/plaid.png",
        ACTOR,
        group(solid(plaid, "#D92F4E", line(checks, AMBER, 6, opacity=0.5)), y=EYES_Y, scale=SCALE),
    )
    yield picture("/story/props/aura.png", ACTOR, flat(ellipse(280, 360), "glow-magenta"))
    yield picture(
        "/story/radio.png",
        100,
        flat(circle(45), PANEL),
        glow("magenta", 44),
        line("M-34 0h8l5-18 6 36 6-36 6 36 6-36 6 36 5-18h20", "#FFD6F4", 3.5),
        ring(circle(45)),
    )
