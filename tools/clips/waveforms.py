#!/usr/bin/env python3
"""Draws the waveform of every WAV file in a folder into one PNG sheet (one row per clip, 1 s per
600 pixels, the same time scale for all), so the sounds written by clip_writer can be looked at
side by side: attack, length, tail, loudness.

    python3 tools/clips/waveforms.py DIR OUT.png
"""
import os
import struct
import sys
import wave
import zlib

WIDTH, ROW, PER_SECOND = 1000, 40, 600


def png(path, width, height, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + bytes(pixels[y * width * 3:(y + 1) * width * 3]) for y in range(height))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    folder, out = sys.argv[1], sys.argv[2]
    names = sorted(n for n in os.listdir(folder) if n.endswith(".wav"))
    height = ROW * len(names)
    pixels = bytearray([250, 248, 240] * WIDTH * height)
    for r, name in enumerate(names):
        with wave.open(os.path.join(folder, name)) as w:
            frames = w.readframes(w.getnframes())
        samples = struct.unpack("<%dh" % (len(frames) // 2), frames)
        mid = r * ROW + ROW // 2
        for x in range(WIDTH):
            if x % PER_SECOND == 0 or x == 0:
                for y in range(r * ROW, (r + 1) * ROW):
                    pixels[(y * WIDTH + x) * 3:(y * WIDTH + x) * 3 + 3] = bytes([200, 200, 210])
            a, b = x * 44100 // PER_SECOND, (x + 1) * 44100 // PER_SECOND
            part = samples[a:b]
            if not part:
                continue
            lo, hi = min(part) / 32768.0, max(part) / 32768.0
            for y in range(int(mid - hi * (ROW // 2 - 2)), int(mid - lo * (ROW // 2 - 2)) + 1):
                pixels[(y * WIDTH + x) * 3:(y * WIDTH + x) * 3 + 3] = bytes([20, 40, 90])
        for x in range(WIDTH):  # row separator
            y = (r + 1) * ROW - 1
            pixels[(y * WIDTH + x) * 3:(y * WIDTH + x) * 3 + 3] = bytes([180, 180, 180])
    png(out, WIDTH, height, pixels)
    print("\n".join(f"row {i}: {n}" for i, n in enumerate(names)))


if __name__ == "__main__":
    main()
