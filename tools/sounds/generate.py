"""Writes the program's sounds into Sounds/: the stone click and the background tracks.

    python3 tools/sounds/generate.py        # from the top of the tree

The click is synthesised here; each track is written as MIDI, rendered with FluidSynth and
the General MIDI soundfont, then made mono 22050 Hz 16-bit with sox. A track is rendered three
times over and the middle pass is cut out, so its start already carries the reverberation of
its own end and the music comes round again without a jump."""

import math
import os
import random
import re
import struct
import subprocess
import sys
import tempfile
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import midi  # noqa: E402
from compose import Piece, build, repeated  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "Sounds")
SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"
RATE = 22050
RENDER_RATE = 44100
# Every track as loud as the others and well under the click, which must be heard over them.
TRACK_RMS_DB = -22.0
TRACK_PEAK_DB = -1.0

# General MIDI programs (0-based).
KOTO, HARP, FLUTE, PAN_FLUTE, WARM_PAD, BOWED_PAD, NYLON = 107, 46, 73, 75, 89, 92, 24

PIECES = (
    Piece("Plum Blossoms", seed=11, tempo=60, gong_root=62, tonic_degree=0,
          melody=KOTO, accompaniment=HARP, pad=WARM_PAD, low=62, high=86),
    Piece("Moon over the Lake", seed=23, tempo=62, gong_root=60, tonic_degree=4,
          melody=HARP, accompaniment=KOTO, pad=BOWED_PAD, low=64, high=88),
    Piece("Bamboo Path", seed=37, tempo=58, gong_root=65, tonic_degree=3,
          melody=FLUTE, accompaniment=KOTO, pad=WARM_PAD, low=67, high=91),
    Piece("Distant Hills", seed=41, tempo=64, gong_root=63, tonic_degree=1,
          melody=KOTO, accompaniment=NYLON, pad=BOWED_PAD, low=63, high=87),
)


def track_file_name(number, piece):
    return f"BGM{number:02d} NAME={piece.title}.wav"


def write_wave(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(struct.pack(f"<{len(samples)}h", *samples))


def stone_click():
    """A stone set down on a wooden board: a sharp knock of a few inharmonic wooden modes
    that die away within a tenth of a second, over a short burst of contact noise."""
    rng = random.Random(5)
    length = int(0.14 * RATE)
    modes = ((1180.0, 1.0, 45.0), (2630.0, 0.55, 65.0), (3950.0, 0.3, 90.0),
             (640.0, 0.45, 36.0), (310.0, 0.35, 40.0), (5400.0, 0.15, 120.0))
    samples = []
    noise = 0.0
    for n in range(length):
        t = n / RATE
        tone = sum(a * math.exp(-d * t) * math.sin(2 * math.pi * f * t) for f, a, d in modes)
        noise = 0.35 * noise + 0.65 * rng.uniform(-1, 1)  # softened white noise
        contact = noise * math.exp(-t / 0.004)
        # No step at either end: a 12-sample rise and a 30 ms fall.
        envelope = min(1.0, n / 12, (length - 1 - n) / (0.03 * RATE))
        samples.append(envelope * (0.8 * tone + 0.6 * contact))
    peak = max(abs(s) for s in samples)
    return [round(s / peak * 0.85 * 32767) for s in samples]


def run(*command):
    subprocess.run(command, check=True)


def render_track(number, piece, work):
    parts, length = build(piece)
    mid = os.path.join(work, f"track{number}.mid")
    microseconds = midi.write(mid, piece.tempo, repeated(parts, length, 3))
    raw = os.path.join(work, f"track{number}.wav")
    run("fluidsynth", "-q", "-n", "-i", "-C", "0", "-R", "1", "-g", "0.5",
        "-o", "synth.reverb.room-size=0.7", "-o", "synth.reverb.damp=0.4",
        "-o", "synth.reverb.width=0.8", "-o", "synth.reverb.level=0.6",
        "-r", str(RENDER_RATE), "-T", "wav", "-O", "float", "-F", raw, SOUNDFONT, mid)
    seconds = length / midi.TICKS_PER_BEAT * microseconds / 1e6
    pass_samples = round(seconds * RATE)
    cut = os.path.join(work, f"cut{number}.wav")
    run("sox", "-D", raw, "-e", "floating-point", "-b", "32", cut, "remix", "-",
        "rate", "-v", str(RATE), "trim", f"{pass_samples}s", f"{pass_samples}s",
        "fade", "q", "0.05", "-0", "0.05")
    out = os.path.join(OUT, track_file_name(number, piece))
    run("sox", "-D", cut, "-b", "16", out, "gain", f"{loudness_gain(cut):.2f}")


def loudness_gain(path):
    """The gain that brings a track to the common loudness, held below the peak ceiling."""
    report = subprocess.run(("sox", path, "-n", "stats"), check=True, capture_output=True,
                            text=True).stderr
    level = {m.group(1): float(m.group(2))
             for m in re.finditer(r"^(Pk lev dB|RMS lev dB)\s+(-?[0-9.]+)", report, re.M)}
    return min(TRACK_RMS_DB - level["RMS lev dB"], TRACK_PEAK_DB - level["Pk lev dB"])


def main():
    os.makedirs(OUT, exist_ok=True)
    for name in os.listdir(OUT):
        if name.lower().endswith(".wav"):
            os.remove(os.path.join(OUT, name))
    write_wave(os.path.join(OUT, "stone.wav"), stone_click())
    with tempfile.TemporaryDirectory() as work:
        for number, piece in enumerate(PIECES, start=1):
            render_track(number, piece, work)


if __name__ == "__main__":
    main()
