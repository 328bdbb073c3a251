"""The music: a loop for each kind of room, and three moods for the story. The notation is that of score.py."""

from band import bass, bell, brass, flute, keys, lead, mallet, pad, pluck
from score import Beat, Figure, Track, Tune

HELD = "0---------------"


def strings(level=0.2):
    return Figure(level, hall=0.6, voice=pad, pattern=HELD, lowest="F3", notes=3)


def bass_line(pattern, level=0.42):
    return Figure(level, hall=0, voice=bass, pattern=pattern, lowest="A1")


def arpeggio(voice, pattern, level=0.14, lowest="G3"):
    return Figure(level, pan=-0.4, echo=0.9, voice=voice, pattern=pattern, lowest=lowest)


def melody(voice, bars, level=0.4, octave=0):
    return Tune(level, pan=0.12, hall=0.4, echo=0.7, voice=voice, bars=bars, octave=octave)


def beat(level=0.55, **patterns):
    return Beat(level, hall=0.08, patterns=patterns)


def city():
    verse, chorus = "C G Am F C G F G", "F G Em Am F G Csus C"
    theme = ("E5:4 G5 C6:6 B5 G5 | D5:4 G5 B5:6 A5 G5 | C5:4 E5 A5:4 G5 E5:4 | F5:6 E5 C5:8 |"
             "E5:4 G5 C6:6 D6 E6 | D6:6 B5 G5:4 B5:4 | A5:4 C6 A5 F5:4 A5:4 | G5:12 .:4")
    answer = ("A5:6 G5 A5:4 C6:4 | B5:6 A5 G5:4 D5:4 | G5:6 E5 G5:4 B5:4 | A5:12 G5 E5 |"
              "F5:4 A5:4 C6:6 A5 | D6:4 B5:4 G5:4 A5 B5 | C6:8 G5:4 F5:4 | E5:12 .:4")
    backing = strings(), bass_line("0--..0-.0-..2-3."), arpeggio(pluck, "0.2.3.2.4.2.3.2.")
    light = beat(kick="x.......x.o.....", rim="....x.......x...", shaker="o.x.o.x.o.x.o.xo")
    full = beat(kick="x.....o.x.......", snare="....x.......x...", hat="x.o.x.o.x.o.x.oo", crash="x" + "." * 127)
    return Track(104, (verse, *backing, light, melody(keys, theme, 0.5)),
                 (chorus, *backing, full, melody(flute, answer)),
                 (verse, *backing, full, melody(flute, theme, 0.34), melody(bell, theme, 0.2)),
                 ("Am F C G", strings(), bass_line("0-------0---2---"), arpeggio(bell, "0.2.3.4.5.4.3.2."), light))


def battle():
    verse, chorus = "Am Am F G Am Am F E", "Dm Am F C Dm Am F E"
    theme = ("A4:3 A4:3 E5 .:2 D5 C5 D5 | E5:6 C5 A4:8 | F5:3 F5:3 E5 .:2 C5 A4 C5 | D5:6 B4 G4:4 B4:4 |"
             "A4:3 A4:3 E5 .:2 G5 A5 G5 | E5:6 D5 C5:4 E5:4 | F5:4 E5 D5 C5:4 A4:4 | B4:8 G#4:4 B4:4")
    answer = ("D5:4 F5:4 A5:6 G5 | E5:6 C5 E5:8 | F5:4 A5:4 C6:6 A5 | G5:6 E5 G5:8 |"
              "A5:4 F5 A5 D6:8 | C6:4 B5 A5 E5:8 | F5:3 G5:3 A5 C6:4 A5:4 | G#5:8 B5:4 G#5:4")
    backing = strings(0.15), bass_line("0-0-3-0-0-0-3-20"), arpeggio(pluck, "0232023202320234", 0.11)
    drums = beat(0.62, kick="x...x...x...x...", snare="....x.......x..." * 3 + "....x.....o.xoxx",
                 hat="o.x.o.x.o.x.o.xo", crash="x" + "." * 127)
    toms = beat(0.62, kick="x.......x.......", tom="x..x..o.x..x.oxo", hat="..x...x...x...x.")
    stabs = Figure(0.16, pan=0.4, voice=brass, pattern="0-.0-.0-........", lowest="F3", notes=3)
    return Track(136, ("Am Am F E", *backing, toms, stabs), (verse, *backing, drums, melody(lead, theme)),
                 (chorus, *backing, drums, melody(brass, answer, 0.55)),
                 (verse, *backing, drums, stabs, melody(lead, theme), melody(bell, theme, 0.14, 1)))


def workshop():
    verse, chorus = "Dm G Dm G F C G Am", "F G Em Am F G Am Am"
    theme = ("D5 . F5 A5 . F5:1 G5:1 A5 . | B5 A5 G5 D5 .:4 G5 . | D5 . F5 A5 . C6 A5 F5 | G5:4 B4 D5 .:8 |"
             "C5 . F5 A5 . G5 F5 A5 | G5 E5 C5 E5 .:4 G5 . | D5 G5 B5 G5 D6 B5 G5 B5 | A5:4 E5 C5 A4:4 .:4")
    answer = ("A5:6 C6 A5:4 F5:4 | G5:6 B5 D6:8 | B5:6 G5 E5:4 G5:4 | A5:8 .:4 E5 G5 |"
              "A5:4 G5 F5 C5:4 F5:4 | G5:4 A5 B5 D5:4 G5:4 | E5:6 D5 C5:4 E5:4 | A4:8 .:8")
    walk = bass_line("0-.0..2-3-.2..0.")
    comping = Figure(0.13, pan=-0.35, voice=keys, pattern="..0....0..0.....", lowest="G3", notes=3)
    tools = beat(kick="x..o....x.o.....", rim="....x..o....x...", shaker="x.oox.oox.oox.oo", tom="." * 60 + "o.oo")
    return Track(112, (verse, walk, comping, tools, melody(mallet, theme, 0.5)),
                 (chorus, walk, strings(), tools, arpeggio(mallet, "0.23.2.40.23.2.1"), melody(flute, answer)),
                 (verse, walk, comping, strings(0.12), tools, melody(mallet, theme, 0.42), melody(pluck, theme, 0.2, -1)))


def awards():
    verse, chorus = "F C Dm Bb F C Bb C", "Bb C Am Dm Bb C Fsus F"
    theme = ("F4:3 A4:1 C5:8 A4 C5 | G4:3 C5:1 E5:8 D5 C5 | D5:6 F5 A4:8 | Bb4:4 D5:4 F5:6 D5 |"
             "C5:3 F5:1 A5:8 G5 F5 | G5:6 E5 C5:8 | D5:4 F5:4 Bb5:4 A5:4 | G5:12 .:4")
    answer = ("F5:6 D5 Bb4:4 D5:4 | E5:6 G5 C6:8 | A5:6 E5 C5:4 E5:4 | F5:6 A5 D5:8 |"
              "D5:4 F5:4 Bb5:8 | C6:4 G5:4 E5:4 G5:4 | F5:8 Bb5:8 | A5:12 .:4")
    backing = strings(0.24), bass_line("0-----0-2---0---")
    march = beat(0.45, kick="x.......x.......", snare="....x..o..oox.o.", crash="x" + "." * 63)
    return Track(88, (verse, *backing, march, arpeggio(mallet, "0.1.2.3.4.3.2.1."), melody(brass, theme, 0.55)),
                 (chorus, *backing, march, arpeggio(pluck, "0123012301230124", 0.1), melody(bell, answer, 0.3),
                  melody(flute, answer, 0.25, -1)))


def story_calm():
    chords = "G Em C D G Em Am D"
    theme = ("B4:6 D5 G5:8 | E5:6 D5 B4:8 | C5:4 E5:4 G5:6 E5 | F#5:6 E5 D5:8 |"
             "B4:4 D5:4 B5:6 A5 | G5:6 F#5 E5:8 | C5:4 E5:4 A5:4 G5:4 | F#5:12 .:4")
    backing = strings(), bass_line("0-----------2---", 0.32), beat(0.35, kick="x.........o.....", shaker="..o...x...o...x.")
    return Track(78, (chords, *backing, arpeggio(mallet, "0.2.3...4.3.2..."), melody(keys, theme)),
                 (chords, *backing, arpeggio(keys, "0.2.3.4.5.4.3.2.", 0.11), melody(flute, theme, 0.32)))


def story_tense():
    chords = "Dm Dm Bb Bb Gm Gm Asus A"
    theme = ("D5:8 .:4 E5 F5 | E5:4 D5:4 A4:8 | D5:8 .:4 F5 G5 | F5:4 D5:4 Bb4:8 |"
             "G4:4 Bb4:4 D5:6 G5 | F5:4 E5:4 D5:8 | E5:8 D5:8 | C#5:12 .:4")
    backing = strings(), bass_line("0.0.0.00.0.0.0.0"), arpeggio(pluck, "3..2..3..2..4.3.", 0.11, "D3")
    pulse = {"kick": "x..o....x..o....", "hat": "..o...o...o...oo"}
    return Track(100, (chords, *backing, beat(**pulse), melody(bell, theme, 0.28)),
                 (chords, *backing, beat(**pulse, tom="......o.....x.oo"), melody(brass, theme, 0.45, -1)))


def story_wonder():
    chords = "Em C Em D C D Bsus B"
    theme = ("B5:8 G5:4 F#5:4 | E5:6 G5 B5:8 | E6:8 B5:4 G5:4 | A5:12 F#5:4 |"
             "G5:6 E5 C6:8 | A5:6 F#5 D6:8 | B5:8 E5:8 | D#5:12 .:4")
    backing = strings(0.24), bass_line(HELD, 0.28), beat(0.3, kick="x..o............", rim="........o.......", shaker="....o.......o.o.")
    return Track(72, (chords, *backing, arpeggio(mallet, "0..2..3..5..4.2."), melody(bell, theme, 0.3)),
                 (chords, *backing, arpeggio(bell, "0.2.3.5.6.5.3.2.", 0.09), melody(flute, theme, 0.32, -1)))


TRACKS = {
    "city": city(),
    "battle": battle(),
    "workshop": workshop(),
    "awards": awards(),
    "story-calm": story_calm(),
    "story-tense": story_tense(),
    "story-wonder": story_wonder(),
}
