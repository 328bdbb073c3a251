"""The backdrop of battles and the farthest decor. The screen may turn, enlarge and mirror the backdrop, so it
has no horizon: that comes with the decor."""

from kit import *

SCREEN = (1366, 768)
# Fields repeat the mesas at this distance, and the ends of neighbours coincide.
MESA_PERIOD = 550 / 0.6
FAR_RIDGE = ((0, -20), (50, -60), (110, -52), (140, 10), (230, 30), (300, -20), (318, -72), (372, -78), (392, -10),
             (450, 30), (560, 40), (600, 8), (690, 14), (730, 50), (820, 30), (850, -44), (900, -52), (930, 10))  # fmt: skip
NEAR_RIDGE = ((0, 60), (90, 84), (300, 100), (360, 48), (410, 42), (440, 92), (560, 110), (700, 84), (760, 100),
              (800, 66), (850, 72), (880, 104))  # fmt: skip
CLOUD = "M-150 0Q-120-12-84-10Q-64-32-24-24Q4-44 44-22Q84-26 100-10Q134-10 160 0z"


def nebula():
    whole = box(0, 0, *SCREEN)
    clouds = [
        flat(ellipse(760, 250, 420, 150), "glow-blue"),
        flat(ellipse(620, 230, 860, 430), "glow-magenta", opacity=0.75),
        flat(ellipse(420, 200, 520, 380), "glow-violet"),
        flat(ellipse(600, 200, 1050, 680), "glow-blue", opacity=0.8),
    ]
    glints = ((640, 330, 0.22), (790, 440, 0.16), (300, 90, 0.6), (1180, 560, 0.7), (1010, 120, 0.5), (180, 620, 0.5))
    return [
        faded(whole, "#161552", "#2E1F7C", "#4A2690", "#2E1F7C", "#161552"),
        tag("g", clouds, filter="url(#nebula)"),
        flat(whole, "stars", opacity=0.8),
        [use("sparkle", x, y, scale=scale) for x, y, scale in glints],
        use("sun", 150, 260, scale=0.5),
        use("moon", 1240, 500, scale=0.5, opacity=0.7),
    ]


def ridge(points):
    outline = [(0.92 * x + MESA_PERIOD * (copy - 0.5), y) for copy in (-1, 0, 1) for x, y in points]
    return polygon((outline[0][0], 300), *outline, (outline[-1][0], 300))


def mesas():
    whole = box(-700, -300, 1400, 600)
    ends = faded(whole, "#000000", *["#FFFFFF"] * 5, "#000000", across=True)
    clouds = ((-260, -90, 1.3), (210, -140, -0.9), (420, -50, 1))
    scene = [
        faded(whole, "#9A3A9C00", "#9A3A9C99", "#FF7A78F0", "#FFC27A", "#FFC27A", "#FFC27A"),
        [group(flat(CLOUD, "#FFA8B8", opacity=0.28), x=x, y=y, scale=(s, abs(s))) for x, y, s in clouds],
        faded(ridge(FAR_RIDGE), "#763595", "#C85A98", "#C85A98"),
        line(ridge(FAR_RIDGE), "#FFB8A8", 1.5, opacity=0.45),
        faded(ridge(NEAR_RIDGE), "#4A2780", "#6A3290", "#3A2478"),
    ]
    return tag("mask", ends, id="mesa-ends"), tag("g", scene, mask="url(#mesa-ends)")


def ringed_planet():
    def ring(sweep, opacity):
        return line(f"M-210 0A210 40 0 0 {sweep} 210 0", "#FFC9D8", 13, opacity=opacity, stroke_linecap="butt")

    body = use("planet", turn=16, scale=0.54, color="#C866D8")
    return group(ring(1, 0.4), body, ring(0, 0.6), turn=-14, scale=0.95, opacity=0.9)


def pictures():
    yield picture("btl_bg1.jpg", SCREEN, nebula(), origin="corner")
    # It lies over the decor, which an opaque copy of the sky would blot out at every shot.
    yield picture("btl_bg1_d", SCREEN, flat(box(0, 0, *SCREEN), "#140A4A", opacity=0.4), origin="corner")
    yield picture("/battle/decor/dc_decor50.png", (1400, 600), mesas())
    yield picture("/battle/decor/dc_decor51.png", (440, 300), ringed_planet())
