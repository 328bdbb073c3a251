"""The instruments of the music. A voice takes a pitch and a length; a drum is a finished sound."""

import functools

from synth import bandpass, drive, fade, highpass, layers, lowpass, noise, shape, struck, tone


def _chorus(pitch, seconds, wave, spread):
    return sum(tone(pitch * (1 + spread * detune), seconds, wave) for detune in (-1, 0.1, 0.93)) / 3


def pad(pitch, seconds):
    return shape(lowpass(_chorus(pitch, seconds + 0.6, "saw", 0.005), 1300), 0.35, 0.7)


def bass(pitch, seconds):
    growl = lowpass(tone(pitch, seconds, "saw"), 7 * pitch)
    return shape(0.6 * tone(pitch, seconds) + 0.7 * fade(growl, steepness=1.5), 0.005, 0.04)


def pluck(pitch, seconds):
    return fade(lowpass(tone(pitch, 0.32, "square"), (5000, 900, 500)), steepness=6) * 0.8


def bell(pitch, seconds):
    return layers(struck(pitch, seconds + 1.1, 4, 1.1), 0.25 * struck(2 * pitch, 0.6, 1, 0.6))


def keys(pitch, seconds):
    return struck(pitch, seconds + 0.9, 1, 1.7)


def mallet(pitch, seconds):
    return layers(fade(tone(pitch, 0.6)), 0.4 * fade(tone(4 * pitch, 0.12)), 0.2 * fade(tone(2 * pitch, 0.3)))


def flute(pitch, seconds):
    body = sum(
        level * tone(n * pitch, seconds + 0.08, vibrato=(5.2, 0.004))
        for n, level in ((1, 0.7), (2, 0.2), (3, 0.1))
    )
    return shape(body, 0.04, 0.14) * 0.8


def lead(pitch, seconds):
    body = 0.5 * tone(pitch, seconds, "square", (5.6, 0.004)) + 0.5 * tone(pitch * 1.004, seconds, "saw")
    return shape(fade(lowpass(body, 3200), steepness=0.6), 0.008, 0.05) * 0.8


def brass(pitch, seconds):
    return shape(lowpass(_chorus(pitch, seconds + 0.06, "saw", 0.003), (1400, 3600, 2600, 2000)), 0.025, 0.09)


@functools.cache
def drums():
    return {
        "kick": layers(drive(fade(tone((170, 62, 48, 44), 0.26), 0.001, 4), 1.5), 0.2 * fade(noise(0.01))),
        "snare": layers(1.1 * fade(bandpass(noise(0.2), 2600, 0.5)), 0.45 * fade(tone((230, 170), 0.11))),
        "rim": 0.45 * struck(830, 0.05, 2.1, 1.5),
        "hat": 0.3 * fade(highpass(noise(0.05), 7500)),
        "shaker": 0.3 * fade(bandpass(noise(0.09, 3), 6500), attack=0.02),
        "tom": 0.7 * fade(tone((190, 115, 100), 0.25)),
        "crash": 0.3 * fade(highpass(noise(2, 4), 4500)),
    }
