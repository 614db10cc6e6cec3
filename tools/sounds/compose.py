"""Calm pentatonic pieces: a plucked melody in four-bar phrases (A A' B A'') over a soft pad
and a low broken-chord accompaniment. Every choice comes from a seeded generator, so a piece
is the same on every run."""

import random

from midi import TICKS_PER_BEAT, Part

EIGHTH = TICKS_PER_BEAT // 2
BAR = 4 * TICKS_PER_BEAT
PENTATONIC = (0, 2, 4, 7, 9)

# Bar rhythms in eighths (each sums to 8); the last bar of a phrase rests on a long note.
BAR_RHYTHMS = ((2, 2, 2, 2), (3, 1, 2, 2), (4, 2, 2), (2, 1, 1, 4), (2, 2, 4), (1, 1, 2, 4),
               (3, 1, 4), (2, 4, 2))
CADENCE_RHYTHMS = ((2, 6), (4, 4), (8,), (2, 2, 4))
STEPS = (-2, -1, -1, -1, 0, 1, 1, 1, 2, 3, -3)


class Piece:
    def __init__(self, title, seed, tempo, gong_root, tonic_degree, melody, accompaniment,
                 pad, low, high):
        self.title = title
        self.seed = seed
        self.tempo = tempo
        self.gong_root = gong_root        # pitch class of the scale's first degree
        self.tonic_degree = tonic_degree  # which of the five degrees the mode rests on
        self.melody = melody              # General MIDI programs
        self.accompaniment = accompaniment
        self.pad = pad
        self.low, self.high = low, high   # the melody's range


def scale_pitches(piece, low, high):
    return [p for p in range(low, high + 1) if (p - piece.gong_root) % 12 in PENTATONIC]


def is_tonic(piece, pitch):
    return (pitch - piece.gong_root) % 12 == PENTATONIC[piece.tonic_degree]


def is_fifth_of_mode(piece, pitch):
    tonic = PENTATONIC[piece.tonic_degree]
    return (pitch - piece.gong_root - tonic) % 12 == 7


def phrase(rng, piece, scale, start_index, bars, ends_on_tonic, keep=None):
    """Notes of one phrase as (eighth offset, eighths, pitch); keep holds bars to reuse."""
    notes = list(keep or [])
    index = notes[-1][3] if notes else start_index
    offset = sum(n[1] for n in notes)
    first_bar = offset // 8
    for bar in range(first_bar, bars):
        last = bar == bars - 1
        rhythm = rng.choice(CADENCE_RHYTHMS if last else BAR_RHYTHMS)
        for k, length in enumerate(rhythm):
            final = last and k == len(rhythm) - 1
            step = rng.choice(STEPS)
            # Lean back towards the middle of the range so the line breathes, not drifts.
            middle = len(scale) // 2
            if abs(index + step - middle) > len(scale) // 3:
                step = -step
            index = max(0, min(len(scale) - 1, index + step))
            if final:
                wanted = (lambda p: is_tonic(piece, p)) if ends_on_tonic else \
                    (lambda p: is_fifth_of_mode(piece, p))
                index = min((i for i in range(len(scale)) if wanted(scale[i])),
                            key=lambda i: abs(i - index))
            notes.append((offset, length, scale[index], index))
            offset += length
    return notes


def melody_notes(piece):
    rng = random.Random(piece.seed)
    scale = scale_pitches(piece, piece.low, piece.high)
    middle = len(scale) // 2
    a = phrase(rng, piece, scale, middle, 4, False)
    a2 = phrase(rng, piece, scale, middle, 4, True, keep=[n for n in a if n[0] < 16])
    b = phrase(rng, piece, scale, min(len(scale) - 1, middle + 3), 4, False)
    a3 = phrase(rng, piece, scale, middle, 4, True, keep=[n for n in a2 if n[0] < 24])
    notes = []
    for bar_offset, part in ((0, a), (4, a2), (8, b), (12, a3)):
        for offset, length, pitch, _ in part:
            notes.append((bar_offset * 8 + offset, length, pitch))
    return rng, notes


def mode_chord_roots(piece):
    """Two-bar pad chords: tonic, the mode's fourth-ish degree, tonic, fifth."""
    tonic = piece.gong_root + PENTATONIC[piece.tonic_degree]
    return [tonic, tonic + 5, tonic, tonic + 7, tonic, tonic + 5, tonic + 7, tonic]


def nearest_scale_pitch(piece, pitch):
    while (pitch - piece.gong_root) % 12 not in PENTATONIC:
        pitch -= 1
    return pitch


def build(piece, bars_total=16):
    """The piece's parts for one pass through its bars."""
    rng, notes = melody_notes(piece)
    melody = Part(0, piece.melody, volume=100, pan=60)
    for offset, length, pitch in notes:
        start = offset * EIGHTH
        ticks = length * EIGHTH
        velocity = 64 + rng.randint(0, 14) + (8 if offset % 8 == 0 else 0)
        if length >= 3 and rng.random() < 0.3:
            # A quick grace note from the degree above, as a plucked zither slides in.
            grace = nearest_scale_pitch(piece, pitch + 3)
            melody.note(start, EIGHTH // 4, grace, velocity - 16)
            start += EIGHTH // 4
            ticks -= EIGHTH // 4
        melody.note(start, ticks - 10, pitch, velocity)

    pad = Part(1, piece.pad, volume=70, pan=64)
    accompaniment = Part(2, piece.accompaniment, volume=80, pan=70)
    roots = mode_chord_roots(piece)
    for two_bars in range(bars_total // 2):
        root = nearest_scale_pitch(piece, roots[two_bars % len(roots)] - 12)
        start = two_bars * 2 * BAR
        for pitch in (root - 12, root - 5, root):
            pad.note(start, 2 * BAR - 20, nearest_scale_pitch(piece, pitch), 44)
        for bar in range(2):
            bar_start = start + bar * BAR
            figure = (root - 12, nearest_scale_pitch(piece, root - 5), root,
                      nearest_scale_pitch(piece, root + 2))
            for beat, pitch in enumerate(figure):
                accompaniment.note(bar_start + beat * TICKS_PER_BEAT, TICKS_PER_BEAT * 2,
                                   pitch, 40 + rng.randint(0, 8))
    return [melody, pad, accompaniment], bars_total * BAR


def repeated(parts, length, times):
    """The parts played times over, back to back, so the middle pass can be cut out whole."""
    out = []
    for part in parts:
        copy = Part(part.channel, part.program, part.volume, part.pan)
        for k in range(times):
            for start, ticks, pitch, velocity in part.notes:
                copy.note(start + k * length, ticks, pitch, velocity)
        out.append(copy)
    return out
