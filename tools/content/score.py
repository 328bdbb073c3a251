"""Arranges music from chords, tunes and patterns, as a loop whose end flows into its beginning.

A bar has sixteen steps. A pattern gives one character a step: "." rests, "-" holds the note before, a digit plays
that note of the bar's chord (0 is the root; 3 the root an octave up), and for drums "x" hits and "o" taps.
A tune gives bars between "|", each of notes such as "E5" or "E5:6" (a length in steps; 2 unless given), "." resting.
"""

import functools
import re
from dataclasses import dataclass

import numpy as np

import band
import synth

STEPS, STEPS_PER_BEAT = 16, 4
CHORD_INTERVALS = {"": (0, 4, 7), "m": (0, 3, 7), "sus": (0, 5, 7)}
ECHO_STEPS, ECHO_LEVELS = 3, (0.3, 0.14, 0.06)
HALL_SECONDS = 2.2


def chord_key(chord, lowest, degree):
    """The key of a chord's `degree`th note, its root being the first at or above the note `lowest`."""
    root, kind = re.fullmatch(r"([A-G][#b]?)(.*)", chord).groups()
    floor = synth.key_of(lowest)
    return (
        floor
        + (synth.key_of(root + "0") - floor) % 12
        + CHORD_INTERVALS[kind][degree % 3]
        + 12 * (degree // 3)
    )


@functools.cache
def _played(voice, key, seconds):
    return voice(synth.hertz(key), seconds)


@dataclass
class Part:
    """One player of a section. `pan` runs from -1 to 1; `hall` and `echo` are what it sends to each."""

    level: float = 1
    pan: float = 0
    hall: float = 0.3
    echo: float = 0


@dataclass
class Figure(Part):
    """A pattern over the chords: a bass line or an arpeggio. With `notes` above 1 each step sounds a whole chord."""

    voice: object = None
    pattern: str = ""
    lowest: str = "E3"
    notes: int = 1

    def sounds(self, chords, step_seconds):
        for bar, chord in enumerate(chords):
            for note in re.finditer(r"(\d)-*", self.pattern):
                for degree in range(int(note[1]), int(note[1]) + self.notes):
                    key = chord_key(chord, self.lowest, degree)
                    yield bar * STEPS + note.start(), _played(self.voice, key, len(note[0]) * step_seconds)


@dataclass
class Tune(Part):
    voice: object = None
    bars: str = ""
    octave: int = 0

    def sounds(self, chords, step_seconds):
        step = 0
        for number, bar in enumerate(self.bars.split("|"), 1):
            for note, _, length in (word.partition(":") for word in bar.split()):
                steps = int(length or 2)
                if note != ".":
                    yield step, _played(
                        self.voice, synth.key_of(note) + 12 * self.octave, steps * step_seconds
                    )
                step += steps
            if step != number * STEPS:
                raise ValueError(f'the bar "{bar.strip()}" does not have {STEPS} steps')


@dataclass
class Beat(Part):
    """Patterns by drum. A pattern longer than a bar runs over several."""

    patterns: dict = None

    def sounds(self, chords, step_seconds):
        for drum, pattern in self.patterns.items():
            for step in range(len(chords) * STEPS):
                if force := {"x": 1, "o": 0.45}.get(pattern[step % len(pattern)]):
                    yield step, force * band.drums()[drum]


class Track:
    """Sections in order, each a text of chords (one a bar) followed by its parts."""

    def __init__(self, tempo, *sections):
        self.step_seconds = 60 / tempo / STEPS_PER_BEAT
        self.sections = [(chords.split(), parts) for chords, *parts in sections]
        self.steps = STEPS * sum(len(chords) for chords, _ in self.sections)

    def beats(self):
        return [step * self.step_seconds for step in range(0, self.steps + 1, STEPS_PER_BEAT)]

    def _on_loop(self, sound, step=0):
        """Whatever rings past the end is heard at the beginning, which makes the loop seamless."""
        length = synth.samples(self.steps * self.step_seconds)
        at = synth.samples(step * self.step_seconds) + np.arange(len(sound))
        return np.bincount(at % length, sound, length)

    def render(self):
        """Returns the left and the right channel."""
        left = right = hall = echo = first_step = 0
        for chords, parts in self.sections:
            for part in parts:
                notes = [
                    (step * self.step_seconds, sound)
                    for step, sound in part.sounds(chords, self.step_seconds)
                ]
                played = self._on_loop(part.level * synth.layers(*notes), first_step)
                left += (1 - part.pan) ** 0.5 * played
                right += (1 + part.pan) ** 0.5 * played
                hall += part.hall * played
                echo += part.echo * played
            first_step += len(chords) * STEPS

        channels = np.array([left, right])
        for repeat, level in enumerate(ECHO_LEVELS, 1):
            channels[repeat % 2] += level * self._on_loop(echo, repeat * ECHO_STEPS)
        for side in (0, 1):
            channels[side] += self._on_loop(synth.convolve(hall, synth.room(HALL_SECONDS, seed=side)))
        return channels
