"""The story's backgrounds, its illustrated scenes and the props that are shown over them."""

from random import Random

from kit import *

WIDTH, HEIGHT, MIDDLE = 1366, 768, 683
WHOLE = box(0, 0, WIDTH, HEIGHT)
SOFT_INK = "#12164A"  # Scenery takes a softer outline than actors.


def wall(shape, fill):
    return flat(shape, fill) + line(shape, SOFT_INK, 3)


def both_sides(*left_half):
    return join(left_half) + group(*left_half, x=WIDTH, scale=(-1, 1))


def neon(shape, colour=CYAN, width=4):
    return line(shape, colour, width * 4, opacity=0.16) + line(shape, lighter(colour, 0.3), width)


def space(first="magenta", second="blue"):
    clouds = [
        flat(ellipse(680, 420, 330, 400), f"glow-{first}"),
        flat(ellipse(640, 380, 1060, 240), f"glow-{second}"),
    ]
    sparkles = [
        use("sparkle", x, y, scale=s) for x, y, s in ((1090, 110, 0.9), (240, 190, 0.7), (760, 70, 0.6))
    ]
    return [
        flat(WHOLE, "deep-space"),
        glow("violet", 700, MIDDLE, 360, 0.35),
        tag("g", clouds, filter="url(#nebula)"),
        flat(WHOLE, "stars"),
        sparkles,
    ]


def floor(horizon, top="#4A55A8", bottom="#161A4A"):
    rays = "".join(f"M{MIDDLE + 130 * i} {horizon}L{MIDDLE + 330 * i} {HEIGHT}" for i in range(-6, 7))
    rows = "".join(
        f"M0 {horizon + (HEIGHT - horizon) * share:.0f}H{WIDTH}" for share in (0, 0.13, 0.32, 0.62)
    )
    return faded(box(0, horizon, WIDTH, HEIGHT - horizon), top, bottom) + line(
        rays + rows, SOFT_INK, 2, opacity=0.55
    )


def window(shape, view, light=CYAN):
    streaks = flat("M300 560L720 0H820L400 560zM450 560L870 0H895L475 560z", "#FFFFFF", opacity=0.05)
    return [
        clipped(shape, view, streaks),
        line(shape, SOFT_INK, 32),
        line(shape, "#5563B0", 24),
        line(shape, "#2A3278", 8),
        line(shape, light, 3, stroke_dasharray="70 46"),
    ]


def lamp(x, y=30, reach=300):
    cone = flat(f"M{x - 50} {y}h100l70 {reach}h-240z", "lamp-cone", opacity=0.55)
    return [
        cone,
        wall(box(x - 56, y - 10, 112, 15, 7), "#FFE9B0"),
        flat(ellipse(120, 36, x, y), "glow-amber", opacity=0.6),
    ]


def rocks(seed, count, smallest, largest, top=0, bottom=HEIGHT, crystals=0.0):
    chance, drawn = Random(seed), []
    for size in sorted(chance.uniform(smallest, largest) for _ in range(count)):
        growth = chance.random() < crystals and use("shards", 0, -16, scale=0.55)
        x, y, turn = chance.uniform(0, WIDTH), chance.uniform(top, bottom), chance.uniform(-50, 50)
        drawn.append(group(growth, boulder(chance), x=x, y=y, turn=turn, scale=size))
    return drawn


def boulder(chance):
    corners = [polar(chance.uniform(19, 27), 40 * i) for i in range(9)]
    craters = [
        flat(ellipse(r, r * 0.8, x, y), SHADOW, opacity=0.35)
        for r, x, y in ((5, 7, 4), (3, -9, -3), (2, -2, 13))
    ]
    return solid(
        polygon(*corners), chance.choice(("#6B55A8", "#7A4F9E", "#55509E")), craters, depth=2.5, width=1
    )


def parked(kind, legs):
    return [mirrored(use(f"leg-{legs}", 23, 30)), use(f"body-{kind}"), use("cockpit"), use("canopy")]


def flying(kind, x, y, scale, turn=0):
    jet = group(flat("M0-16L-190 0 0 16z", "trail"), x=-40, y=10)
    return group(
        glow("cyan", 120, opacity=0.4), jet, use(f"capsule-{kind}"), x=x, y=y, scale=scale, turn=turn
    )


def orbit():
    return [
        space(),
        use("sun", 170, 130, scale=0.8),
        use("planet", 1220, 140, scale=0.3, color="#B45FD8"),
        use("home-world", 700, 1400, scale=4.2),
        use("station", 720, 300, scale=1.3),
        use("shuttle", 300, 450, scale=1.8, turn=-12),
        use("shuttle", 1130, 330, scale=(-0.7, 0.7), turn=10),
    ]


def hangar():
    gate = "M440 90H926L1030 200V450H336V200z"
    side = [
        wall("M0 0H210L150 110V490L0 560z", "#222A6C"),
        wall("M170 0H250L196 120V476L128 504V104z", "#46559F"),
        neon("M206 14L162 112V450", AMBER),
        pipe("M0 150H70Q100 150 100 180V500", "#B8486E", 10),
        pipe("M0 190H40Q66 190 66 216V520", "#4A5C9C", 10),
        [
            wall(box(226, y, 70, 46, 6), "#1A2058") + neon(f"M240 {y + 16}h40m-40 14h22", CYAN, 2)
            for y in (230, 296)
        ],
        lamp(380),
    ]
    stands = [
        group(use("stand", 0, 72), parked(kind, legs), x=x, y=y, scale=scale)
        for kind, legs, x, y, scale in (
            ("ram", "stomper", 410, 400, 0.95),
            ("beetle", "spider", 956, 400, 0.95),
            ("swift", "runner", MIDDLE, 380, 1.5),
        )
    ]
    crates = [
        use("crate", x, y, scale=s)
        for x, y, s in ((110, 600, 2.2), (230, 640, 1.7), (112, 508, 1.6), (1240, 610, 2.3), (1130, 560, 1.3))
    ]
    return [
        flat(WHOLE, "wall"),
        window(
            gate,
            [space("blue", "cyan"), use("home-world", 500, 900, scale=2.8), use("moon", 880, 180)],
            AMBER,
        ),
        floor(470),
        line(
            f"M150 484H{WIDTH - 150}", AMBER, 12, stroke_dasharray="34 30", stroke_linecap="butt", opacity=0.7
        ),
        both_sides(side),
        wall(box(200, 46, 966, 18), "gunmetal"),
        pipe("M850 64V170q-22 8-14 28q14 14 28-4", STEEL, 5),
        wall(box(816, 38, 68, 40, 6), "gold"),
        stands,
        crates,
    ]


def shelves():
    """The left wall of the archive, running towards the middle of the picture."""
    chance, eye = Random(4), (MIDDLE, 330)

    def seen(depth, y):
        return eye[0] * (1 - depth), eye[1] + (y - eye[1]) * depth

    drawn = [wall(polygon(seen(1, -60), seen(0.36, -60), seen(0.36, 720), seen(1, 720)), "#251C66")]
    for y in range(90, 721, 150):
        for depth in (0.41, 0.48, 0.56, 0.66, 0.78, 0.92):
            symbol, lift, size = chance.choice(
                (("shards", 0, 1.7), ("crystal", 40, 1.15), ("shards", 0, 1.2))
            )
            drawn.append(
                use(symbol, *seen(depth, y - lift), scale=size * depth, opacity=chance.choice((0.55, 0.8, 1)))
            )
        drawn.append(wall(polygon(seen(1, y), seen(0.36, y), seen(0.36, y + 20), seen(1, y + 20)), "#5A4BB0"))
    for depth in (0.36, 0.52, 0.72):
        drawn.append(
            wall(
                polygon(
                    seen(depth, -200), seen(depth + 0.018, -200), seen(depth + 0.018, 740), seen(depth, 740)
                ),
                "#46559F",
            )
        )
    return drawn


def archive():
    hologram = [
        glow("cyan", 170, opacity=0.6),
        [group(line(ellipse(130, 36), "#C8FCFF", 2, opacity=0.8), turn=turn) for turn in (-24, 20)],
        use("planet", scale=0.26, color=BLUE),
        use("sparkle", 118, -52, scale=1.5),
    ]
    return [
        faded(WHOLE, "#120F40", "#2B2078", "#1B1656"),
        window(circle(130, MIDDLE, 250), space(), MAGENTA),
        floor(470, "#4B3AA0"),
        both_sides(shelves()),
        flat(ellipse(420, 90, MIDDLE, 540), "glow-magenta", opacity=0.5),
        use("stand", MIDDLE, 500, scale=1.25),
        group(hologram, x=MIDDLE, y=350),
    ]


def council():
    def banner(x, colour, logo):
        cloth = f"M{x - 92} 40h184v330l-92 56-92-56z"
        trim = line(f"M{x - 76} 40v320l76 46 76-46V40", AMBER, 4)
        return [
            solid(cloth, colour, trim, depth=9),
            glow("white", 120, x, 220, 0.5),
            use(f"logo-{logo}", x, 220, scale=1.6),
        ]

    columns = [
        [wall(box(x, 0, 56, 490), "#46559F"), flat(box(x, 0, 56, 490), "tube"), neon(f"M{x + 28} 70V440")]
        for x in (60, 230)
    ]
    seats = [solid(box(x - 44, 420, 88, 120, 26), "#3A4886") for x in (430, MIDDLE, 936)]
    return [
        flat(WHOLE, "wall"),
        window(box(130, 110, 1106, 290, 40), space("coral", "blue")),
        floor(480),
        both_sides(columns),
        banner(430, "#C22A4A", "piron"),
        banner(MIDDLE, "#1F6FD0", "azimut"),
        banner(936, "#14996B", "verda"),
        wall(box(300, 28, 766, 18, 9), "gold"),
        seats,
        inked("M263 560v34a420 72 0 0 0 840 0v-34z", "hull-under"),
        inked(ellipse(420, 72, MIDDLE, 560), "gunmetal"),
        flat(ellipse(330, 50, MIDDLE, 558), "glow-cyan"),
        neon(ellipse(350, 54, MIDDLE, 558), CYAN, 3),
    ]


def tree(x, y, scale, colour):
    crown = [
        solid(circle(r, cx, cy), colour, depth=9)
        for r, cx, cy in ((62, -70, -190), (66, 70, -200), (84, 0, -250), (52, -8, -180))
    ]
    fruit = [
        glow("amber", 24, fx, fy) + inked(circle(8, fx, fy), "gold", 2)
        for fx, fy in ((-70, -196), (20, -270), (76, -186), (-14, -170))
    ]
    return group(solid("M-26 0Q-4-70-16-170H16Q8-70 30 0z", "#8A4B5E"), crown, fruit, x=x, y=y, scale=scale)


def garden():
    ribs = "".join(
        f"M{MIDDLE + 250 * i} 520Q{MIDDLE + 250 * i} 60 {MIDDLE + 40 * i} -60" for i in (-3, -2, -1, 1, 2, 3)
    )
    ribs += "M-20 330Q683 200 1386 330M60 130Q683 10 1306 130"
    plants = [
        use("lampweed", x, y, scale=s)
        for x, y, s in (
            (420, 540, 1.2),
            (940, 545, 1.3),
            (330, 650, 1.9),
            (1060, 670, 2.1),
            (90, 730, 2.4),
            (1290, 740, 2.2),
        )
    ]
    bench = [
        [inked(box(x, 470, 12, 84), "gunmetal") for x in (596, 758)],
        [solid(box(574, y, 218, 17, 6), "#E08A4A") for y in (462, 485, 516)],
    ]
    return [
        space("coral", "violet"),
        use("home-world", MIDDLE, 1150, scale=3.9),
        use("sun", 850, 372, scale=0.9),
        line(ribs, SOFT_INK, 13),
        line(ribs, "#7F93D8", 7),
        wall(box(-10, 478, 1386, 40), "steel"),
        solid("M-10 500Q200 450 460 516Q683 540 900 516Q1160 450 1376 500V780H-10z", "#17916F", depth=0),
        solid(
            "M-10 610Q260 560 520 660L480 780H-10zM1376 610Q1100 560 846 660L886 780H1376z",
            "#0F6B60",
            depth=6,
        ),
        faded("M610 545H756Q790 660 930 768H436Q576 660 610 545z", "#C9B8E8", "#5A4BB0"),
        tree(300, 530, 0.8, "#2FC48A"),
        tree(1090, 530, 0.85, "#E86FC0"),
        tree(90, 620, 1.4, "#22A884"),
        tree(1290, 630, 1.35, "#2FB878"),
        bench,
        plants,
    ]


def belt():
    return [
        space("coral", "magenta"),
        use("planet", 1040, 220, scale=0.75, color="#E0705A"),
        tag("g", rocks(1, 60, 0.15, 0.5, 200, 520), opacity=0.55),
        rocks(2, 16, 0.7, 1.9, crystals=0.5),
        rocks(8, 5, 3.4, 5.5, 660, 800, crystals=1),
    ]


def cabin():
    def dial(x, y, radius, needle):
        face = [
            inked(circle(radius), "steel"),
            inked(circle(radius - 7), WELL, 2),
            line(arc(radius - 14, -120, 120), LIME, 3, stroke_dasharray="3 7"),
        ]
        return group(
            face,
            group(line(f"M0 0V{14 - radius}", CORAL, 3), turn=needle),
            inked(circle(4), AMBER, 1.5),
            x=x,
            y=y,
        )

    side = [
        wall("M0 0H150L60 200V470L0 520z", "#3B2F5E"),
        line("M120 0L34 196V470", AMBER, 14, stroke_dasharray="28 24", stroke_linecap="butt", opacity=0.8),
        dial(470, 540, 46, -40),
        dial(360, 556, 34, 70),
        [
            inked(box(150 + 40 * i, 560 - 5 * i, 26, 20, 4), colour, 2)
            for i, colour in enumerate((CORAL, AMBER, LIME, CYAN))
        ],
        pipe("M300 740L270 640", STEEL, 10),
        solid(circle(22, 268, 634), CORAL, light="ball"),
    ]
    photo = [
        inked(box(-34, -40, 68, 82), "#FFF6E0", 2),
        flat(box(-27, -33, 54, 54), PANEL),
        use("zaryanka", 0, -6, scale=0.075),
        inked(circle(4, 0, -38), CORAL, 1.5),
    ]
    return [
        faded(WHOLE, "#2A2150", "#4A3A70"),
        window("M240 50H1126L1270 220V400L1190 470H176L96 400V220z", belt(), AMBER),
        wall("M0 560L300 470H1066L1366 560V768H0z", "gunmetal"),
        both_sides(side),
        inked(chamfer(563, 486, 240, 130, 14), WELL),
        glow("cyan", 110, MIDDLE, 551, 0.5),
        line(circle(24, MIDDLE, 551) + circle(50, MIDDLE, 551) + "M583 551h200M683 496v110", CYAN, 1.5),
        use("sparkle", 716, 526),
        group(photo, x=900, y=96, turn=8, scale=1.2),
    ]


def cryo():
    ribs = [
        line(box(MIDDLE - w, 380 - w * 0.72, 2 * w, w * 1.44, w * 0.5), colour, width)
        for w in (270, 430, 640)
        for colour, width in ((SOFT_INK, w / 8), ("#3F68B0", w / 8 - 7))
    ]
    chance = Random(6)
    icicles = [
        inked(
            polygon((x, -4), (x + w, chance.randint(40, 150)), (x + 2 * w, -4)), "#9FD4F5", 1.5, opacity=0.8
        )
        for x, w in ((x, chance.randint(10, 22)) for x in range(0, WIDTH, 52))
    ]
    growth = [
        use("shards", x, y, scale=s, turn=t)
        for x, y, s, t in (
            (520, 560, 2.4, -18),
            (850, 560, 2.8, 16),
            (330, 600, 3.4, -8),
            (1060, 620, 3.8, 12),
            (90, 780, 6, 14),
            (1290, 790, 5.5, -14),
            (400, 170, 1.8, 140),
            (990, 180, 2, -130),
        )
    ]
    sleeper = [
        flat(
            "M-70 190Q-76 40-26 30Q-50 10-46-30Q-40-76 0-76T46-30Q50 10 26 30Q76 40 70 190z",
            "#2A4FA0",
            opacity=0.6,
        ),
        use("crystal", 0, 80, scale=0.5),
    ]
    lid = box(-82, -150, 164, 320, 80)
    pod = [
        solid(box(-108, -176, 216, 390, 100), "#C4D4F7", depth=9),
        clipped(lid, flat(lid, "energy"), sleeper, flat(lid, "tube")),
        line(lid, INK, 3),
        line("M-58-70Q-54-116-16-128", "#FFFFFF", 7),
        inked(box(-46, 180, 92, 24, 6), WELL),
        neon("M-36 192h20l5-7 7 14 5-7h34", LIME, 2),
    ]
    return [
        faded(WHOLE, "#0E1C50", "#1C3F8A", "#122460"),
        ribs,
        floor(540, "#5F8FD0", "#16245F"),
        both_sides(pipe("M600 260Q470 250 440 380T300 540", "#5672B8", 14)),
        glow("cyan", 380, MIDDLE, 330, 0.7),
        growth,
        group(pod, x=MIDDLE, y=340),
        icicles,
    ]


def parting():
    return [
        space("coral", "amber"),
        rocks(5, 14, 0.4, 1.3),
        glow("coral", 330, 150, 250),
        use("zaryanka", 380, 260, scale=0.85, turn=10),
        pipe("M646 314Q690 320 716 352", STEEL, 5),
        pipe("M780 330Q830 420 950 420", STEEL, 5),
        use("tug", 1080, 440, scale=1.25, turn=10),
        glow("amber", 130, 746, 340),
        flat(star(9, 74, 16, 8, 746, 340), "#FFF2A8"),
        use("sparkle", 746, 340, scale=4),
    ]


def chart():
    def caption(text, x, y, colour):
        return tag("text", text, x=x, y=y, font_size=30, class_="title mid", style=f"fill:{colour}")

    grid = "".join(f"M{x} 0V{HEIGHT}" for x in range(23, WIDTH, 60)) + "".join(
        f"M0 {y}H{WIDTH}" for y in range(24, HEIGHT, 60)
    )
    return [
        faded(WHOLE, "#0C1A4A", "#12307A", "#0C1A4A"),
        line(grid, CYAN, 1, opacity=0.14),
        neon("M1170 280A490 180 0 0 0 190 280", CYAN, 3),
        neon("M190 280A490 180 0 0 0 683 460", CYAN, 3),
        line("M683 460A490 180 0 0 0 1170 280", AMBER, 4, stroke_dasharray="4 14"),
        use("planet", 1020, 280, scale=0.3, color=BLUE),
        use("station", 1170, 280, scale=0.26),
        use("zaryanka", 683, 452, scale=0.22),
        use("sparkle", 190, 280, scale=2),
        caption("дальняя точка", 330, 290, TEXT),
        caption("«Апсида»", 1190, 190, WHITE),
        caption("один виток — 40 лет", 683, 80, CYAN),
        caption("3 дня", 930, 490, AMBER),
    ]


def comeback():
    return [
        space("magenta", "cyan"),
        tag("g", rocks(3, 30, 0.2, 0.7), opacity=0.6),
        glow("magenta", 520, 660, 320, 0.7),
        use("zaryanka-overgrown", 660, 320, scale=1.35, turn=-8),
        rocks(9, 4, 2.5, 4, 690, 790, crystals=1),
    ]


def haul():
    crew = (("swift", 1040, 140, -14), ("ram", 1170, 330, 0), ("beetle", 1020, 510, 14))
    return [
        space("blue", "amber"),
        use("home-world", 500, 1500, scale=4.4),
        use("zaryanka-overgrown", 360, 320, scale=0.95),
        [neon(f"M674 328L{x - 50} {y}", AMBER, 4) for _, x, y, _ in crew],
        [flying(kind, x, y, 1.3, turn) for kind, x, y, turn in crew],
        use("sparkle", 674, 328, scale=3),
    ]


def flash():
    return [
        flat(WHOLE, "#5A1C8C"),
        glow("magenta", 900, MIDDLE, 384),
        flat(star(14, 900, 90, 6, MIDDLE, 384), "glow-white"),
        glow("white", 520, MIDDLE, 384),
    ]


def airlock():
    leaf = [
        solid("M0 0H683V768H0z", "#3A4886", depth=0),
        wall(chamfer(60, 60, 520, 648, 60), "#2A3278"),
        line("M650 0V768", AMBER, 40, stroke_dasharray="46 46", stroke_linecap="butt"),
        neon("M130 160V608", CYAN, 6),
    ]
    return [
        both_sides(leaf),
        inked(gear(12, 170, 146, MIDDLE, 384), "steel", 5),
        inked(circle(112, MIDDLE, 384), WELL, 5),
        use("station", MIDDLE, 384, scale=0.38),
    ]


def pictures():
    folders = {
        "places": (orbit, hangar, archive, council, garden, belt, cabin, cryo),
        "scenes": (parting, chart, comeback, haul),
        "splashes": (flash, airlock),
    }
    shots = {f"{folder}/{draw.__name__}": draw() for folder, drawers in folders.items() for draw in drawers}
    for name, body in {**shots, "places/bridge": use("bridge")}.items():
        yield picture(f"/story/{name}.jpg", (WIDTH, HEIGHT), body, flat(WHOLE, "vignette"), origin="corner")

    banner = chamfer(3, 3, 594, 174, 18)
    view = clipped(
        banner, group(belt(), y=-70, scale=0.44), use("zaryanka-overgrown", 250, 92, scale=0.36, turn=-8)
    )
    yield picture(
        "/story/pass_ww600_hh180.png",
        (600, 180),
        view,
        line(banner, INK, 6),
        line(banner, "steel", 2.5),
        origin="corner",
    )

    waves = [
        line(arc(radius, start, start + 70), "#FFD6F4", 6, opacity=1.3 - radius / 170)
        for radius in (110, 140, 170)
        for start in (55, 235)
    ]
    yield picture("/story/props/crystal.png", 380, glow("magenta", 190), waves, use("crystal", scale=2.6))
    pulses = "M-200 0h70l14-60 18 120 14-60h34l14-60 18 120 14-60h34l14-60 18 120 14-60h124"
    yield picture(
        "/story/props/signal.png",
        (480, 220),
        group(popup_panel(476, 216, MAGENTA), x=-238, y=-108),
        glow("magenta", 100, opacity=0.5),
        neon(pulses, MAGENTA, 5),
    )
    yield picture("/story/props/alarm.png", (342, 192), flat(box(-171, -96, 342, 192), "glow-coral"))
    yield picture(
        "/story/props/dusk.png", (342, 192), faded(box(-171, -96, 342, 192), "#6A6AD0", "#FFB8A0", "#8A70C0")
    )
