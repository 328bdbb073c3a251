"""The sound of turning to the next phrase. It is heard hundreds of times, so it is short and soft."""

from synth import *

EFFECTS = {"/story/sfx/phrase.mp3": lambda: fade(tone((520, 780), 0.06, "sine"), 0.004, 4)}
