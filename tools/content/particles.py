"""Writes particle configurations (.pex) from tables that give only what differs from the defaults."""

from products import Product
from sources import CONTENT, ContentError, place_of_text, read_json

GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA = 1, 770, 771

# A pair is a vector, a text a colour as "#RRGGBBAA". Angles are degrees, clockwise from the right.
DEFAULTS = {
    "emitterType": 0, "maxParticles": 30, "duration": -1,
    "sourcePosition": [0, 0], "sourcePositionVariance": [0, 0], "gravity": [0, 0],
    "particleLifeSpan": 1, "particleLifespanVariance": 0,
    "speed": 0, "speedVariance": 0, "angle": 0, "angleVariance": 180,
    "radialAcceleration": 0, "radialAccelVariance": 0, "tangentialAcceleration": 0, "tangentialAccelVariance": 0,
    "startParticleSize": 16, "startParticleSizeVariance": 0, "finishParticleSize": 0, "FinishParticleSizeVariance": 0,
    "startColor": "#FFFFFFFF", "startColorVariance": "#00000000",
    "finishColor": "#FFFFFF00", "finishColorVariance": "#00000000",
    "maxRadius": 0, "maxRadiusVariance": 0, "minRadius": 0, "minRadiusVariance": 0,
    "rotatePerSecond": 0, "rotatePerSecondVariance": 0,
    "rotationStart": 0, "rotationStartVariance": 0, "rotationEnd": 0, "rotationEndVariance": 0,
    "blendFuncSource": GL_SRC_ALPHA, "blendFuncDestination": GL_ONE_MINUS_SRC_ALPHA,
}


def attributes(value):
    if isinstance(value, list):
        return f'x="{value[0]}" y="{value[1]}"'
    if isinstance(value, str):
        channels = zip(("red", "green", "blue", "alpha"), bytes.fromhex(value[1:].ljust(8, "F")))
        return " ".join(f'{channel}="{level / 255:.3f}"' for channel, level in channels)
    return f'value="{value}"'


def pex(recipe, where):
    """Besides the defaults' keys a recipe may hold "additive" and "texture"."""
    settings = DEFAULTS | recipe
    texture = settings.pop("texture", "dot_star")
    if settings.pop("additive", False):
        settings["blendFuncDestination"] = GL_ONE
    if unknown := settings.keys() - DEFAULTS.keys():
        raise ContentError(where, f"particles have no setting {', '.join(sorted(unknown))}")
    lines = [f'<texture name="{texture}"/>'] + [f"<{key} {attributes(value)}/>" for key, value in settings.items()]
    return "\n".join(["<particleEmitterConfig>", *lines, "</particleEmitterConfig>\n"]).encode()


def products():
    for path in sorted((CONTENT / "particles").glob("*.json")):
        for name, recipe in read_json(path).items():
            where = place_of_text(path, f'"{name}"')
            output = f"remote{name}" if name.startswith("/") else f"embedded/{name}.pex"
            yield Product.of_bytes(output, where, pex(recipe, where))
