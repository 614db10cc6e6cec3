"""A Standard MIDI File (format 1) written from plain note lists."""

import struct

TICKS_PER_BEAT = 480


def _varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def _chunk(kind, data):
    return kind + struct.pack(">I", len(data)) + data


def _track(events):
    """events: (tick, order, bytes); order keeps note-offs before note-ons at one tick."""
    data = bytearray()
    now = 0
    for tick, _, message in sorted(events, key=lambda e: (e[0], e[1])):
        data += _varlen(tick - now) + message
        now = tick
    data += _varlen(0) + b"\xff\x2f\x00"
    return _chunk(b"MTrk", bytes(data))


class Part:
    """One instrument on one channel: notes as (start tick, length ticks, pitch, velocity)."""

    def __init__(self, channel, program, volume=100, pan=64):
        self.channel = channel
        self.program = program
        self.volume = volume
        self.pan = pan
        self.notes = []

    def note(self, start, length, pitch, velocity):
        self.notes.append((start, length, pitch, velocity))

    def events(self):
        ch = self.channel
        events = [
            (0, 0, bytes([0xC0 | ch, self.program])),
            (0, 0, bytes([0xB0 | ch, 7, self.volume])),
            (0, 0, bytes([0xB0 | ch, 10, self.pan])),
        ]
        for start, length, pitch, velocity in self.notes:
            events.append((start, 2, bytes([0x90 | ch, pitch, velocity])))
            events.append((start + length, 1, bytes([0x80 | ch, pitch, 0])))
        return events


def write(path, tempo_bpm, parts):
    microseconds = round(60_000_000 / tempo_bpm)
    tempo = [(0, 0, b"\xff\x51\x03" + microseconds.to_bytes(3, "big"))]
    header = _chunk(b"MThd", struct.pack(">HHH", 1, 1 + len(parts), TICKS_PER_BEAT))
    with open(path, "wb") as out:
        out.write(header + _track(tempo) + b"".join(_track(p.events()) for p in parts))
    return microseconds
