"""Brings the recipes' effects and music to one loudness, encodes them, and writes the music's beat files."""

import subprocess
import tempfile
import wave
from pathlib import Path

import numpy as np

import synth
from products import Product, digest, tool_digest
from sources import CONTENT, ContentError, place_of_text, run_recipe

# Decibels below full scale. The ceiling leaves room for the overshoot of the MP3 decoder.
EFFECT_LOUDNESS, MUSIC_LOUDNESS, CEILING = -17, -22, -2.5
EFFECT_WINDOW = 0.1
INAUDIBLE = -60
EFFECT_KBPS, MUSIC_KBPS = 96, 128


def gain(decibels):
    return 10 ** (decibels / 20)


def loudness(sound):
    """The level of an effect's loudest moment, as the ear weighs it: deep bass counts for little."""
    window = synth.samples(EFFECT_WINDOW)
    energy = np.cumsum(np.pad(synth.highpass(sound, 90), window) ** 2)
    return np.sqrt(np.max(energy[window:] - energy[:-window]) / window)


def limited(sound):
    return gain(CEILING) * np.tanh(sound / gain(CEILING))


def master_effect(sound, trim=0):
    sound = synth.highpass(sound, 25)
    sound = limited(sound * gain(EFFECT_LOUDNESS + trim) / loudness(sound))
    audible = np.flatnonzero(np.abs(sound) > gain(INAUDIBLE))
    return synth.shape(sound[: audible[-1]], 0.0005, synth.EDGE)[np.newaxis]


def master_music(channels):
    return limited(channels * gain(MUSIC_LOUDNESS) / np.sqrt(np.mean(channels**2)))


def encode(channels, kbps):
    """Through files, not pipes: only then does the encoder note the exact length, which a seamless loop needs."""
    with tempfile.TemporaryDirectory() as folder:
        source, encoded = Path(folder) / "sound.wav", Path(folder) / "sound.mp3"
        with wave.open(str(source), "wb") as file:
            file.setparams((len(channels), 2, synth.RATE, 0, "NONE", ""))
            file.writeframes((channels.T * 32767).astype("<i2").tobytes())
        subprocess.run(
            ["lame", "--quiet", "--noreplaygain", "--resample", "44.1", "-b", str(kbps), source, encoded],
            check=True,
        )
        return encoded.read_bytes()


def beat_file(track):
    return {"unknown": [{"data": [{"time": {"value": round(time, 4)}} for time in track.beats()]}]}


def recipe_products(path):
    module = run_recipe(path, lambda module: module)
    recipe_key = digest(path.read_bytes(), tool_digest("sounds", "synth", "band", "score"))

    def mp3(name, output, render, kbps):
        where = place_of_text(path, f'"{name}"')

        def make():
            try:
                return encode(render(), kbps)
            except (ValueError, KeyError, AttributeError) as error:
                raise ContentError(where, f'"{name}": {error}') from None

        return Product(output, where, digest(recipe_key, name), make)

    for name, effect in getattr(module, "EFFECTS", {}).items():
        output = f"remote{name}" if name.startswith("/") else f"embedded/{name}.mp3"
        trim = getattr(module, "TRIMS", {}).get(name, 0)
        yield mp3(name, output, lambda effect=effect, trim=trim: master_effect(effect(), trim), EFFECT_KBPS)
    for name, track in getattr(module, "TRACKS", {}).items():
        music = mp3(
            name, f"remote/music/{name}.mp3", lambda track=track: master_music(track.render()), MUSIC_KBPS
        )
        yield music
        yield Product.of_json(f"remote/music/{name}.json", music.where, beat_file(track))


def products():
    for path in sorted((CONTENT / "sound").glob("*.py")):
        yield from recipe_products(path)
