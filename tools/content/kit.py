"""The drawing kit of the picture generators: the palette, shapes, and the game's way of lighting them.

Shapes are SVG path data, centred on (x, y) unless they say otherwise. Everything else returns SVG markup, and
takes further SVG attributes as keywords (`stroke_width=2`). Wherever markup is taken, lists of it are too.
"""

import inspect
import math
import zlib

from pictures import Picture
from sources import place

INK, SPACE, PANEL, WELL, FRAME, RIM = "#0B0F2A", "#17154F", "#16244F", "#0E1638", "#5672B8", "#3D579F"
WHITE, TEXT, SHADOW, STEEL, SLATE = "#EEF4FF", "#C9DAFA", "#23125E", "#93ABDD", "#38446F"
CYAN, BLUE, AMBER, ORANGE, CORAL = "#35E0F5", "#1FA8E8", "#FFB52E", "#FF8A2B", "#FF5468"
LIME, GREEN, VIOLET, MAGENTA = "#7DEB5A", "#4CC43A", "#9A6BFF", "#FF5FD2"


def picture(name, size, *body, **options):
    """`size` is a side or (width, height); the options are those of a sheet's <picture>."""
    caller = inspect.currentframe().f_back
    sides = tuple(size) if isinstance(size, (tuple, list)) else (size, size)
    return Picture(name, sides, join(body), place(caller.f_code.co_filename, caller.f_lineno), **options)


# Colours


def mix(colour, other, share):
    pairs = zip(bytes.fromhex(colour[1:]), bytes.fromhex(other[1:]))
    return "#" + "".join(f"{round(a + (b - a) * share):02X}" for a, b in pairs)


def lighter(colour, share=0.45):
    return mix(colour, "#FFFFFF", share)


def darker(colour, share=0.38):
    return mix(colour, SHADOW, share)


# Shapes


def polar(radius, degrees, x=0, y=0):
    """The point at an angle counted clockwise from the top."""
    return x + radius * math.sin(math.radians(degrees)), y - radius * math.cos(math.radians(degrees))


def polygon(*points):
    return "M" + "L".join(f"{x:.2f} {y:.2f}" for x, y in points) + "z"


def regular(sides, radius, turn=0, x=0, y=0):
    return polygon(*(polar(radius, turn + 360 * i / sides, x, y) for i in range(sides)))


def star(points, outer, inner, turn=0, x=0, y=0):
    return polygon(
        *(polar(inner if i % 2 else outer, turn + 180 * i / points, x, y) for i in range(2 * points))
    )


def gear(teeth, outer, inner, x=0, y=0):
    profile = ((inner, -0.3), (outer, -0.17), (outer, 0.17), (inner, 0.3))
    return polygon(
        *(polar(radius, 360 * (i + at) / teeth, x, y) for i in range(teeth) for radius, at in profile)
    )


def ellipse(rx, ry, x=0, y=0):
    return f"M{x - rx:g} {y:g}a{rx:g} {ry:g} 0 1 0 {2 * rx:g} 0a{rx:g} {ry:g} 0 1 0 {-2 * rx:g} 0z"


def circle(radius, x=0, y=0):
    return ellipse(radius, radius, x, y)


def arc(radius, start, end, x=0, y=0):
    (x0, y0), (x1, y1) = polar(radius, start, x, y), polar(radius, end, x, y)
    return f"M{x0:.2f} {y0:.2f}A{radius} {radius} 0 {int(end - start > 180)} 1 {x1:.2f} {y1:.2f}"


def box(left, top, width, height, radius=0):
    """A rectangle from its top left, with rounded corners."""
    r, w, h = radius, width - 2 * radius, height - 2 * radius
    turn = f"a{r} {r} 0 0 1"
    return f"M{left + r} {top}h{w}{turn} {r} {r}v{h}{turn} {-r} {r}h{-w}{turn} {-r} {-r}v{-h}{turn} {r} {-r}z"


def chamfer(left, top, width, height, cut):
    """A rectangle from its top left, with cut corners."""
    c, w, h = cut, width - 2 * cut, height - 2 * cut
    return f"M{left + c} {top}h{w}l{c} {c}v{h}l{-c} {c}h{-w}l{-c} {-c}v{-h}z"


# Markup


def join(parts):
    return parts if isinstance(parts, str) else "".join(join(part) for part in parts if part)


def tag(name, *body, **attributes):
    """Underscores in attribute names become hyphens; `class_` is "class"; None leaves an attribute out."""
    text = "".join(
        f' {k.rstrip("_").replace("_", "-")}="{v}"' for k, v in attributes.items() if v is not None
    )
    return f"<{name}{text}>{join(body)}</{name}>"


def group(*body, x=0, y=0, turn=0, scale=1, **attributes):
    """`scale` is a factor or a pair of them: (-1, 1) mirrors."""
    sx, sy = scale if isinstance(scale, tuple) else (scale, scale)
    return tag(
        "g", *body, transform=f"translate({x:g} {y:g}) rotate({turn:g}) scale({sx:g} {sy:g})", **attributes
    )


def use(symbol, x=0, y=0, **options):
    """A shared symbol, with the options of `group`; `color` is what the symbol calls currentColor."""
    return group(tag("use", href=f"#{symbol}"), x=x, y=y, **options)


def mirrored(*body):
    """The markup and its mirror image about x = 0."""
    return join(body) + group(*body, scale=(-1, 1))


def _paint(fill):
    """A colour, or the name of a shared gradient or pattern such as "steel"."""
    return fill if fill.startswith(("#", "url(", "none", "currentColor")) else f"url(#{fill})"


def _id_of(text):
    return f"k{zlib.crc32(text.encode()):08x}"


def flat(shape, fill, **attributes):
    return tag("path", d=shape, fill=_paint(fill), stroke="none", **attributes)


def line(shape, colour=INK, width=2, **attributes):
    rounded = {"stroke_linecap": "round", "stroke_linejoin": "round"}
    return tag(
        "path", d=shape, fill="none", stroke=_paint(colour), stroke_width=width, **rounded | attributes
    )


def inked(shape, fill, width=3, **attributes):
    """A filled shape with the game's outline."""
    return tag(
        "path",
        d=shape,
        fill=_paint(fill),
        stroke=INK,
        stroke_width=width,
        stroke_linejoin="round",
        **attributes,
    )


def pipe(shape, colour, width=4):
    """An outlined line: a cable, an antenna, a handle."""
    return line(shape, INK, width + 4) + line(shape, colour, width)


def clipped(shape, *body):
    return tag("clipPath", tag("path", d=shape), id=_id_of(shape)) + tag(
        "g", *body, clip_path=f"url(#{_id_of(shape)})"
    )


def faded(shape, *colours, across=False):
    """A shape filled with evenly spaced colours ("#RRGGBB" or "#RRGGBBAA"), top to bottom or left to right."""
    name = _id_of(f"{colours}{across}")
    stops = [
        tag("stop", offset=i / (len(colours) - 1), stop_color=colour) for i, colour in enumerate(colours)
    ]
    return tag("linearGradient", stops, id=name, x2=int(across), y2=int(not across)) + flat(shape, name)


def solid(shape, colour, *details, light="cel", depth=4, width=3):
    """An outlined body in three tones of a colour, lit from the top left, with `details` clipped to it.

    `light` is "cel" (hard tones, `depth` pixels of shade) or a shared overlay: "ball", "tube" or "gloss".
    """
    if light == "cel":
        lit = clipped(
            shape, flat(shape, lighter(colour)), group(flat(shape, colour), x=depth * 1.6, y=depth * 1.8)
        )
        tones = [flat(shape, darker(colour)), group(lit, x=-depth, y=-depth), details]
    else:
        tones = [flat(shape, colour), details, flat(shape, light)]
    return clipped(shape, tones) + line(shape, INK, width)


def glow(colour, radius, x=0, y=0, opacity=1):
    """`colour` is cyan, amber, coral, violet, magenta, blue, white or ink."""
    return flat(circle(radius, x, y), f"glow-{colour}", opacity=opacity)


def glyph(name, x=0, y=0, scale=1, colour="#FFFFFF"):
    """A small sign, 25 px across, over its shadow: any name of the icon font."""
    shadow = use(f"g-{name}", x, y + 1.5 * scale, scale=scale, color=INK, opacity=0.5)
    return shadow + use(f"g-{name}", x, y, scale=scale, color=colour)


# Furniture. Panels and plates fill (0, 0, width, height): draw them with origin="corner".


def round_button(colour=BLUE, sign=None, scale=1):
    """52 px across at scale 1."""
    return group(use("round-button", color=colour), sign and glyph(sign), y=-scale, scale=scale)


def dialog_panel(width, height):
    """The heavy frame of dialogs; its corners fit a 55 px slice."""
    w, h = width - 10, height - 10
    points = ((0, 0), (w, 0), (w, h), (0, h))
    corners = [use("dialog-corner", x, y, turn=90 * i, scale=0.92) for i, (x, y) in enumerate(points)]
    return group(
        inked(chamfer(0, 0, w, h, 26), FRAME),
        line(f"M3 {h - 28}V27L27 3H{w - 28}", "#FFFFFF", opacity=0.7),
        inked(chamfer(12, 12, w - 24, h - 24, 19), PANEL),
        line(chamfer(18, 18, w - 36, h - 36, 16), CYAN, 1.5, opacity=0.45),
        corners,
        x=5,
        y=5,
    )


def popup_panel(width, height, accent=CYAN, face=PANEL, rim=RIM):
    """The light frame of messages and cards; its corners fit a 30 px slice."""
    w, h = width - 3, height - 3
    return group(
        inked(chamfer(0, 0, w, h, 14), rim),
        flat(chamfer(4, 4, w - 8, h - 8, 12), face),
        line(f"M4 25V16L16 4h9M{w - 4} {h - 25}v9l-12 12h-9", accent, 3),
        x=1.5,
        y=1.5,
    )


def plate_button(width, height, top="#123C92", bottom="#0B2060", edge=CYAN, lip="#1B62C4"):
    """A chamfered button, dark enough for a cyan caption; constant along its middle, so it can be sliced."""
    face = chamfer(3.5, 3.5, width - 7, height - 9, 9)
    return join(
        [
            inked(chamfer(1.5, 1.5, width - 3, height - 3, 11), lip),
            faded(face, top, bottom),
            clipped(face, flat(box(0, 0, width, height * 0.3), CYAN, opacity=0.16)),
            line(face, edge, 1.6),
        ]
    )
