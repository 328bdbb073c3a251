"""The sounds of the story. The looped ones lie over a faint hiss, which keeps the pause at their end."""

from synth import *


def knock(pitch=170):
    return layers(struck(pitch, 0.22, 1.41, 2), 0.4 * fade(lowpass(noise(0.05), 1800), 0.001))


def hiss(seconds):
    return 0.012 * bandpass(noise(seconds), 1500)


def signal():
    """Three knocks and one more."""
    return reverb(layers(*((at, knock()) for at in (0, 0.3, 0.6, 1.4))), 0.8, 0.35)


def heartbeat():
    return layers(fade(tone(95, 0.16), 0.004), (0.22, 0.7 * fade(tone(80, 0.2), 0.004)), hiss(1.1))


EFFECTS = {
    "/story/sounds/knocks.mp3": signal,
    "/story/sounds/signal.mp3": lambda: layers(signal(), hiss(4.5)),
    "/story/sounds/heartbeat.mp3": heartbeat,
    "/story/sounds/airlock.mp3": lambda: layers(knock(80), (0.1, fade(highpass(noise(0.9), 2500), 0.05, 3))),
    "/story/sounds/crystal.mp3": lambda: reverb(
        run("E5 B5 E6", 0.12, lambda pitch: struck(pitch, 1, 3, 0.8))
    ),
    "/story/sounds/snap.mp3": lambda: reverb(layers(struck(520, 0.7, 1.73, 5), fade(noise(0.12), 0.001))),
    "/story/sounds/static.mp3": lambda: fade(bandpass(noise(0.14), 2200), 0.01, 3),
}

TRIMS = {"/story/sounds/signal.mp3": -6, "/story/sounds/heartbeat.mp3": -8, "/story/sounds/static.mp3": -10}
