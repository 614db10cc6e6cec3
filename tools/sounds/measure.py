"""Measures the committed sounds: format, length, peak and loudness, clipped samples, the
quietest half second (a silent gap shows there) and how alike a track's end and start are.

    python3 tools/sounds/measure.py         # from the top of the tree"""

import array
import math
import os
import sys
import wave

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SOUNDS = os.path.join(ROOT, "Sounds")


def db(value):
    return 20 * math.log10(value / 32768) if value > 0 else -math.inf


def rms(samples):
    return math.sqrt(sum(s * s for s in samples) / len(samples)) if samples else 0.0


def measure(path):
    with wave.open(path, "rb") as source:
        rate, channels, width = source.getframerate(), source.getnchannels(), source.getsampwidth()
        samples = array.array("h", source.readframes(source.getnframes()))
    if sys.byteorder == "big":
        samples.byteswap()
    window = rate // 2
    windows = [rms(samples[i:i + window]) for i in range(0, len(samples) - window + 1, window)]
    clipped = sum(1 for s in samples if abs(s) >= 32767)
    line = (f"{os.path.basename(path)}: {rate} Hz, {channels} ch, {8 * width} bit, "
            f"{len(samples) / rate:.2f} s, peak {db(max(abs(s) for s in samples)):.1f} dBFS, "
            f"RMS {db(rms(samples)):.1f} dBFS, {clipped} clipped")
    if windows:
        line += (f", quietest 0.5 s {db(min(windows)):.1f} dBFS, "
                 f"first/last 0.5 s {db(windows[0]):.1f}/{db(windows[-1]):.1f} dBFS")
    return line


def main():
    for name in sorted(os.listdir(SOUNDS)):
        if name.lower().endswith(".wav"):
            print(measure(os.path.join(SOUNDS, name)))


if __name__ == "__main__":
    main()
