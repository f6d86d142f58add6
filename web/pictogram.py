#!/usr/bin/env python3
"""Draws the page's icons: a question box of the game on its blue, as PNG files of 192 and 512
pixels, and a maskable one of 512 whose drawing keeps within the circle that a launcher may cut
it to. python3 pictogram.py MAP writes MAP/pictogram-192.png, MAP/pictogram-512.png and
MAP/pictogram-maskable-512.png."""
import struct
import sys
import zlib

# 16 x 16 blocks: a double-lined frame in light grey, a yellow "L" and the white arrow "==>".
TEKENING = [
    "................",
    ".gggggggggggggg.",
    ".g............g.",
    ".g.gggggggggg.g.",
    ".g............g.",
    ".g..yy........g.",
    ".g..yy........g.",
    ".g..yy........g.",
    ".g..yy...w....g.",
    ".g..yy...ww...g.",
    ".g..yy.wwwww..g.",
    ".g..yyyy.ww...g.",
    ".g..yyyy.w....g.",
    ".g............g.",
    ".gggggggggggggg.",
    "................",
]
KLEUREN = {".": (0, 0, 0xAA), "g": (0xAA, 0xAA, 0xAA), "y": (0xFF, 0xFF, 0x55), "w": (0xFF, 0xFF, 0xFF)}


def png(grootte, blok):
    rand = (grootte - 16 * blok) // 2
    rijen = bytearray()
    for y in range(grootte):
        rijen.append(0)  # no filter
        for x in range(grootte):
            by, bx = (y - rand) // blok, (x - rand) // blok
            teken = TEKENING[by][bx] if 0 <= by < 16 and 0 <= bx < 16 else "."
            rijen.extend(KLEUREN[teken])

    def stuk(soort, data):
        return struct.pack(">I", len(data)) + soort + data + struct.pack(">I", zlib.crc32(soort + data))

    kop = struct.pack(">IIBBBBB", grootte, grootte, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + stuk(b"IHDR", kop) + stuk(b"IDAT", zlib.compress(bytes(rijen), 9))
            + stuk(b"IEND", b""))


for naam, grootte, blok in (
    ("pictogram-192", 192, 192 // 16),
    ("pictogram-512", 512, 512 // 16),
    # The safe zone is the middle circle of 80 % of the width: the frame (14 blocks of 16) keeps its
    # corners inside it at 20 pixels a block (a half diagonal of 198 pixels, under 204.8).
    ("pictogram-maskable-512", 512, 20),
):
    with open(f"{sys.argv[1]}/{naam}.png", "wb") as uit:
        uit.write(png(grootte, blok))
