#!/usr/bin/env python3
"""The top ten on a class share, on real mounts: one server folder mounted twice by sshfs (an sshd
of the test's own on 127.0.0.1) and twice by bindfs, as two pupils' PCs mount it.

    tests/share/klasschijf_test.py SPEL_EINDE     (as root, with /dev/fuse)

Ten games ending at once or in turns over the two mounts, with a table there or not yet, keep
every row of the ten best and tell no one of a fault; a game killed while it holds the lock, and a
left-behind lock of another PC, are cleared from the other mount; a live lock of another PC is
waited for and then told, never taken. Exits 77 (skipped, with the reason) where no FUSE mount can
be made, 1 on any failure.
"""

import os
import subprocess
import sys
import time

import klasschijf

SPEL_EINDE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ""
GEEN_FOUT = "meldingen 0, namen 1, afsluitingen 1"
fouten = []


def verwacht(waar, wat, gezien, gewild):
    if gezien != gewild:
        fouten.append(f"{waar}: {wat}: {gezien!r}, wanted {gewild!r}")
        print(f"FAIL {waar}: {wat}: {gezien!r}, wanted {gewild!r}", flush=True)


def races(schijf):
    # The cases where every row was lost without a word before the lock was the server's.
    for wijze in ("tegelijk", "na elkaar"):
        for tabel in (True, False):
            waar = f"{schijf.soort}, {wijze}, {'a table there' if tabel else 'no table yet'}"
            telling, _ = klasschijf.ronde(SPEL_EINDE, schijf, 10, wijze, tabel)
            print(f"{waar}: kept {telling['kept']}, told {telling['told']}, lost unsaid "
                  f"{telling['lost']}, told for a kept row {telling['told for a kept row']}",
                  flush=True)
            verwacht(waar, "rows of the ten best kept", telling,
                     {"kept": 10, "told": 0, "lost": 0, "told for a kept row": 0})


def gedood_met_slot(schijf):
    # A game on PC A dies holding the lock; the game on PC B that waits for it goes on at once.
    waar = f"{schijf.soort}, a game killed holding the lock"
    server, pcs = schijf.nieuwe_map()
    klasschijf.oude_tabel(server)
    wachter = klasschijf.Spel(SPEL_EINDE, pcs[1], 45, "Wachter")
    houder = subprocess.Popen([SPEL_EINDE, "slot"], cwd=pcs[0], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, text=True)
    verwacht(waar, "the holder", houder.stdout.readline().strip(), "vast")
    verwacht(waar, "the lock stands on the server", os.path.isdir(f"{server}/LANDWIJ.HS.lock"),
             True)
    wachter.verder()
    begin = time.monotonic()
    houder.kill()
    houder.wait()
    verwacht(waar, "the other PC's game", wachter.einde().gezien, GEEN_FOUT)
    verwacht(waar, "done within 2 s of the kill", time.monotonic() - begin < 2, True)
    verwacht(waar, "its row", (b"Wachter".ljust(15), 45) in klasschijf.rijen(server), True)
    return waar


def slot_van_andere_pc(schijf, leeftijd, gezien, bewaard):
    # A lock that a game of another machine took on the server, `leeftijd` seconds ago; one game on
    # each PC ends at once, both finding it.
    waar = f"{schijf.soort}, another PC's lock {leeftijd} s old"
    server, pcs = schijf.nieuwe_map()
    klasschijf.oude_tabel(server)
    spellen = [klasschijf.Spel(SPEL_EINDE, pc, 50 + i, f"Speler {i}") for i, pc in enumerate(pcs)]
    vreemd = f"{server}/LANDWIJ.HS.lock/andere-pc"
    os.makedirs(os.path.dirname(vreemd), mode=0o777)
    open(vreemd, "w", encoding="ascii").close()
    toen = time.time() - leeftijd
    os.utime(vreemd, (toen, toen))
    for spel in spellen:
        spel.verder()
    for i, spel in enumerate(spellen):
        verwacht(waar, f"game {i}", spel.einde().gezien, gezien)
        verwacht(waar, f"row {i} kept", (f"Speler {i}".encode().ljust(15), 50 + i)
                 in klasschijf.rijen(server), bewaard)
    verwacht(waar, "the lock after", os.path.exists(vreemd), not bewaard)
    return waar


def geval(functie, *argumenten):
    """Runs one case and says how it went."""
    voor = len(fouten)
    waar = functie(*argumenten)
    print(f"{waar}: {'ok' if len(fouten) == voor else 'FAILED'}", flush=True)


def main():
    if os.geteuid() != 0:
        print("SKIP: mounting sshfs and bindfs and starting an sshd need root")
        return 77
    try:
        klasschijf.fuse_bruikbaar()
    except klasschijf.Ontbreekt as reden:
        print(f"SKIP: {reden}")
        return 77
    with klasschijf.opgeruimd_bij_signaal():
        for soort in ("sshfs", "bindfs"):
            with klasschijf.Schijf(soort) as schijf:
                races(schijf)
                geval(gedood_met_slot, schijf)
                geval(slot_van_andere_pc, schijf, 120, GEEN_FOUT, True)
                # Held: each waits its few seconds and is told.
                geval(slot_van_andere_pc, schijf, 0, "meldingen 1, namen 1, afsluitingen 0", False)
    print(f"{len(fouten)} failures" if fouten else "all cases passed")
    return 1 if fouten else 0


if __name__ == "__main__":
    sys.exit(main())
