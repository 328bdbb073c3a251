"""A small synthesiser. A sound is an array of samples at `RATE`; times are seconds and pitches hertz."""

import re

import numpy as np

RATE = 44100
SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
# Every sound ends with a ramp this long, or its last sample would click.
EDGE = 0.004


def key_of(name):
    """The MIDI key of a note such as "A4", "F#3" or "Bb2"."""
    letter, accidental, octave = re.fullmatch(r"([A-G])([#b]?)(\d)", name).groups()
    return 12 * (int(octave) + 1) + SEMITONES[letter] + {"#": 1, "b": -1, "": 0}[accidental]


def hertz(note):
    return 440 * 2 ** (((key_of(note) if isinstance(note, str) else note) - 69) / 12)


def samples(seconds):
    return round(seconds * RATE)


def clock(seconds):
    return np.arange(samples(seconds)) / RATE


def _curve(value, count):
    """A constant, or a tuple of values passed through at an even pace, gliding as the ear expects."""
    if not isinstance(value, tuple):
        return np.full(count, float(value))
    return np.exp(np.interp(np.linspace(0, 1, count), np.linspace(0, 1, len(value)), np.log(value)))


def _saw(phase, step):
    """A sawtooth whose jump is rounded over a sample each way, which keeps it from aliasing."""
    at = phase % 1
    after, before = np.minimum(at / step, 1), np.maximum((at - 1) / step, -1)
    return 2 * at - 1 + (1 - after) ** 2 - (1 + before) ** 2


WAVES = {
    "sine": lambda phase, step: np.sin(2 * np.pi * phase),
    "triangle": lambda phase, step: 4 * np.abs((phase - 0.25) % 1 - 0.5) - 1,
    "saw": _saw,
    "square": lambda phase, step: _saw(phase, step) - _saw(phase + 0.5, step),
}


def tone(pitch, seconds, wave="sine", vibrato=(0, 0)):
    """`pitch` may be a tuple to glide through; `vibrato` is its rate and its depth as a share of the pitch."""
    time = clock(seconds)
    step = _curve(pitch, len(time)) * (1 + vibrato[1] * np.sin(2 * np.pi * vibrato[0] * time)) / RATE
    return WAVES[wave](np.cumsum(step), step)


def struck(pitch, seconds, ratio, brightness):
    """A frequency-modulated strike that dulls as it dies: whole ratios sound like keys, others like metal."""
    time = clock(seconds)
    phase = 2 * np.pi * pitch * time
    return fade(
        np.sin(phase + brightness * np.exp(-5 * time / seconds) * np.sin(ratio * phase)), attack=0.001
    )


def noise(seconds, seed=1):
    return np.random.default_rng(seed).uniform(-1, 1, samples(seconds))


def shape(sound, attack, release):
    """Holds the level between a rise and a fall."""
    time = np.arange(len(sound)) / RATE
    return sound * np.clip(time / attack, 0, 1) * np.clip(time[::-1] / release, 0, 1)


def fade(sound, attack=0.002, steepness=5):
    """Dies away over the sound's length."""
    return shape(sound * np.exp(-steepness * np.linspace(0, 1, len(sound))), attack, EDGE)


def _through(sound, gain_at, size):
    return np.fft.irfft(np.fft.rfft(sound, size) * gain_at(np.fft.rfftfreq(size, 1 / RATE) + 1e-6), size)[
        : len(sound)
    ]


def _fast_size(count):
    return 1 << int(count).bit_length()


def _filter(sound, cutoff, response):
    """A tuple of cutoffs sweeps the filter, by cross-fading between fixed ones."""
    size = _fast_size(len(sound) + 1024)
    cutoffs = _curve(cutoff, 12 if isinstance(cutoff, tuple) else 1)
    position = np.linspace(0, len(cutoffs) - 1, len(sound))
    return sum(
        _through(sound, lambda f: response(f / each), size) * np.maximum(1 - np.abs(position - i), 0)
        for i, each in enumerate(cutoffs)
    )


def lowpass(sound, cutoff):
    return _filter(sound, cutoff, lambda x: 1 / (1 - x * x + 1.2j * x))


def highpass(sound, cutoff):
    return _filter(sound, cutoff, lambda x: -x * x / (1 - x * x + 1.4j * x))


def bandpass(sound, centre, sharpness=2):
    return _filter(sound, centre, lambda x: 1 / (1 + 1j * sharpness * (x - 1 / x)))


def drive(sound, amount):
    return np.tanh(amount * sound) / np.tanh(amount)


def layers(*parts):
    """Mixes sounds; a part may be (start, sound)."""
    placed = [(samples(part[0]), part[1]) if isinstance(part, tuple) else (0, part) for part in parts]
    result = np.zeros(max(start + len(sound) for start, sound in placed))
    for start, sound in placed:
        result[start : start + len(sound)] += sound
    return result


def run(notes, gap, voice):
    """Plays the notes of a text one after another on `voice(pitch)`."""
    return layers(*((index * gap, voice(hertz(note))) for index, note in enumerate(notes.split())))


def room(seconds, seed=2):
    """The echo of a hall that takes `seconds` to fall silent, with unit energy."""
    echo = fade(highpass(lowpass(noise(seconds, seed), (7000, 1500)), 220), attack=0.015, steepness=7)
    return echo / np.sqrt(np.sum(echo**2))


def convolve(sound, echo):
    count = len(sound) + len(echo)
    size = _fast_size(count)
    return np.fft.irfft(np.fft.rfft(sound, size) * np.fft.rfft(echo, size), size)[:count]


def reverb(sound, seconds=0.6, wet=0.25):
    return layers(sound, wet * convolve(sound, room(seconds)))
