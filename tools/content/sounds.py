"""The game's sounds, synthesised into small WAV files (mono, 16 bit, 22050 Hz) under
content/sounds/, and the scene objects that play and mute them.

Each sound is a short sum of tones and noise with an envelope; the same code always writes the
same bytes, so regenerating changes no file that did not change here. Names are what the game
asks the engine's audio for: Audio::Play("knockout").
"""

import math
import random
import struct
import wave

RATE = 22050


def _tone(duration, start_hz, end_hz=None, shape="sine", vibrato=0.0):
    """A tone gliding from start_hz to end_hz, as samples in -1..1."""
    end_hz = start_hz if end_hz is None else end_hz
    n = int(duration * RATE)
    phase = 0.0
    out = []
    for i in range(n):
        t = i / n
        hz = start_hz * (end_hz / start_hz) ** t
        if vibrato:
            hz *= 1 + 0.06 * math.sin(2 * math.pi * vibrato * i / RATE)
        phase += 2 * math.pi * hz / RATE
        if shape == "square":
            out.append(0.6 if math.sin(phase) >= 0 else -0.6)
        elif shape == "triangle":
            out.append(2 / math.pi * math.asin(math.sin(phase)))
        else:
            out.append(math.sin(phase))
    return out


def _noise(duration, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1, 1) for _ in range(int(duration * RATE))]


def _envelope(samples, attack=0.004, decay=8.0):
    """A quick fade-in, then an exponential fall (decay per second, e-folds)."""
    n = len(samples)
    out = []
    for i, s in enumerate(samples):
        t = i / RATE
        gain = min(1.0, t / attack) if attack > 0 else 1.0
        gain *= math.exp(-decay * t)
        # The last few milliseconds fade to silence, so no sound ends with a click.
        gain *= min(1.0, (n - i) / (0.005 * RATE))
        out.append(s * gain)
    return out


def _mix(*parts):
    """Sums (offset seconds, gain, samples) parts."""
    length = max(int(offset * RATE) + len(samples) for offset, _, samples in parts)
    out = [0.0] * length
    for offset, gain, samples in parts:
        start = int(offset * RATE)
        for i, s in enumerate(samples):
            out[start + i] += gain * s
    return out


def _note(hz, duration, decay=6.0, shape="triangle"):
    return _envelope(_tone(duration, hz, shape=shape), decay=decay)


# The background loop: four chords (C, A minor, F, G), each as a rising three-note arpeggio over a
# soft bass note, 0.4 s a note. Every note dies away inside its own beat and the loop is exactly
# its beats long, so it repeats without a seam.
MUSIC_BEAT = 0.4
MUSIC_CHORDS = [(262, 330, 392, 131), (220, 262, 330, 110), (175, 220, 262, 87), (196, 247, 294, 98)]


def _music():
    parts = []
    for c, (a, b, t, bass) in enumerate(MUSIC_CHORDS):
        start = c * 3 * MUSIC_BEAT
        parts.append((start, 0.25, _envelope(_tone(3 * MUSIC_BEAT - 0.01, bass, bass), attack=0.02, decay=1.5)))
        for i, hz in enumerate((a, b, t)):
            parts.append((start + i * MUSIC_BEAT, 0.3,
                          _envelope(_tone(MUSIC_BEAT - 0.01, 2 * hz, 2 * hz, "triangle"), decay=7)))
    samples = _mix(*parts)
    length = int(round(len(MUSIC_CHORDS) * 3 * MUSIC_BEAT * RATE))
    return (samples + [0.0] * length)[:length]


def _star(hz):
    """A bright chime: the note with its octave, ringing out."""
    return _mix((0, 0.4, _envelope(_tone(0.35, hz, hz), decay=9)),
                (0, 0.15, _envelope(_tone(0.35, 2 * hz, 2 * hz), decay=12)))


SOUNDS = {
    # A light tick of a key.
    "key": lambda: _mix((0, 0.5, _envelope(_tone(0.05, 1900, 1500), decay=70)),
                        (0, 0.25, _envelope(_noise(0.03, 1), decay=120))),
    # A light loop under the game.
    "music": _music,
    # The stars of a cleared level, one rising chime each.
    "star1": lambda: _star(880),
    "star2": lambda: _star(1109),
    "star3": lambda: _star(1319),
    # All levels cleared: a rising arpeggio.
    "ending": lambda: _mix(*[(0.12 * i, 0.35, _envelope(_tone(0.5, f, f, "triangle"), decay=5))
                             for i, f in enumerate((523, 659, 784, 1047))]),
    # A dull, short knock: the key found the row full.
    "keyfull": lambda: _mix((0, 0.5, _envelope(_tone(0.07, 320, 240, "triangle"), decay=60)),
                            (0, 0.12, _envelope(_noise(0.04, 3), decay=90))),
    # A lower tick falling away.
    "backspace": lambda: _mix((0, 0.55, _envelope(_tone(0.08, 700, 380, "triangle"), decay=35))),
    # A rising swoosh as the letters let go.
    "go": lambda: _mix((0, 0.45, _envelope(_tone(0.25, 260, 900, "triangle"), attack=0.02, decay=6)),
                       (0, 0.15, _envelope(_noise(0.25, 2), attack=0.05, decay=10))),
    # A wooden knock; played louder for harder hits.
    "impact": lambda: _mix((0, 0.7, _envelope(_tone(0.12, 170, 90), decay=30)),
                           (0, 0.35, _envelope(_noise(0.05, 3), decay=90))),
    # A pop and a falling boing as a figure goes down.
    "knockout": lambda: _mix((0, 0.5, _envelope(_noise(0.08, 4), decay=45)),
                             (0.02, 0.55, _envelope(_tone(0.38, 620, 140, "triangle", vibrato=18), decay=6))),
    # A bright double chime as a gate copies a letter.
    "gate": lambda: _mix((0, 0.35, _note(880, 0.18, 14)), (0.05, 0.35, _note(1320, 0.2, 12))),
    # A springy boing as a pad turns a letter's gravity round.
    "pad": lambda: _mix((0, 0.55, _envelope(_tone(0.3, 190, 620, "sine", vibrato=14), decay=7))),
    # A short warning beep of a platform about to break.
    "blink": lambda: _mix((0, 0.4, _envelope(_tone(0.07, 1250, shape="square"), decay=25))),
    # A rising arpeggio for the next level.
    "levelup": lambda: _mix((0.00, 0.35, _note(523.25, 0.2)), (0.09, 0.35, _note(659.25, 0.2)),
                            (0.18, 0.35, _note(783.99, 0.2)), (0.27, 0.4, _note(1046.5, 0.45, 4))),
}


def write_sounds(content_path):
    names = []
    for name, make in sorted(SOUNDS.items()):
        samples = make()
        peak = max(1e-6, max(abs(s) for s in samples))
        scale = min(1.0, 0.9 / peak) * 32767
        frames = b"".join(struct.pack("<h", int(round(s * scale))) for s in samples)
        path = content_path("sounds/%s.wav" % name)
        with wave.open(path, "wb") as f:
            f.setnchannels(1)
            f.setsampwidth(2)
            f.setframerate(RATE)
            f.writeframes(frames)
        names.append(name)
    return names


def impact_component():
    """The component every letter part carries so that its hits are heard."""
    return {"type": "LetterImpactSound"}


def scene_object():
    """The scene object that plays the sounds of typing and of the level flow, and shakes the
    row when it is full."""
    return {"name": "Sounds", "components": [{"type": "GameSounds"}, {"type": "RowShake"}]}


def mute_button(rect, text, keyboard_ref):
    """A small button in the top-right corner that mutes and unmutes (the M key does too)."""
    label = text("Label", [0, 0], [60, 36], "", 18, "#ffffff", _bold=True, _shadowColor="#00000080")
    return {
        "name": "MuteButton", "id": "muteButton",
        "transform": rect([-38, -30], [64, 40], (1, 1)),
        "components": [
            {"type": "Image", "id": "muteImage", "_shape": "RoundedRectangle", "_cornerRadius": 20,
             "_color": "#00000055"},
            {"type": "SoundToggle", "id": "muteToggle", "_keyboard": keyboard_ref,
             "_label": {"ref": "muteButton", "path": "Label", "component": "Text"}},
            {"type": "Button", "_targetGraphic": {"ref": "muteImage"},
             "_onClick": [{"target": {"ref": "muteToggle"}, "method": "Toggle"}]},
        ],
        "children": [label],
    }

