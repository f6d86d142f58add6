#!/usr/bin/env python3
"""Races game ends on one LANDWIJ.HS on a file system without locks whose reads are slow.

    bench/zonder_slot.py BUILD SPELLEN MS RONDES [na-elkaar]

Each round starts SPELLEN ends of a game (BUILD/tests/spel_einde, the game's own high-score code on
the headless machine) in a fresh directory under the stand-in BUILD/tests/libzonder_slot.so, whose
flock and record locks fail and whose reads of LANDWIJ.HS take a random 0 to MS milliseconds; all
have read the table at start-up before they are let go at once. Counts the rows of the ten best
that are missing from the file afterwards: lost without a word, or told by the alert. With
`na-elkaar` the games run one after another instead, all with 10 points and an empty name, and it
counts the rows of 10 that the file keeps.
"""

import os
import struct
import subprocess
import sys
import tempfile
import time


def rijen(map_):
    with open(os.path.join(map_, "LANDWIJ.HS"), "rb") as bestand:
        bytes_ = bestand.read()
    return [(bytes_[i : i + 15], struct.unpack("<i", bytes_[i + 15 : i + 19])[0])
            for i in range(0, len(bytes_) - 18, 19)]


def main():
    bouw, spellen, ms, rondes = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    na_elkaar = sys.argv[5:] == ["na-elkaar"]
    omgeving = dict(os.environ, LD_PRELOAD=os.path.join(bouw, "tests/libzonder_slot.so"),
                    ZONDER_SLOT_MS=str(ms))
    stil_verloren = gemeld = totaal = gehouden = 0
    for _ in range(rondes):
        with tempfile.TemporaryDirectory() as map_:
            gestart = []
            for i in range(spellen):
                naam, score = ("", 10) if na_elkaar else (f"Speler {i}", 10 * (i + 1))
                spel = subprocess.Popen([os.path.join(bouw, "tests/spel_einde"), str(score), naam],
                                        cwd=map_, env=omgeving, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)
                if na_elkaar:
                    spel.communicate("\n")
                gestart.append((naam, score, spel))
            if na_elkaar:
                totaal += min(spellen, 10)
                gehouden += sum(1 for _, score in rijen(map_) if score == 10)
                continue
            for _, _, spel in gestart:
                assert spel.stdout.readline().strip() == "gelezen"
            for _, _, spel in gestart:
                spel.stdin.write("\n")
                spel.stdin.flush()
            uitkomsten = [(naam, score, spel.communicate()[0].strip())
                          for naam, score, spel in gestart]
            op_schijf = rijen(map_)
            for naam, score, gezien in sorted(uitkomsten, key=lambda u: -u[1])[:10]:
                totaal += 1
                if (naam.encode().ljust(15), score) not in op_schijf:
                    if gezien.startswith("meldingen 0"):
                        stil_verloren += 1
                    else:
                        gemeld += 1
    if na_elkaar:
        print(f"{spellen} games in a row: {gehouden} of {totaal} rows of 10 kept")
    else:
        print(f"{spellen} games at once, reads up to {ms} ms: of {totaal} rows "
              f"{stil_verloren} lost without a word, {gemeld} lost and told")


if __name__ == "__main__":
    main()
