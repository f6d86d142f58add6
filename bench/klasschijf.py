#!/usr/bin/env python3
"""Game ends raced on one folder of a class share, mounted twice as two pupils' PCs would.

    bench/klasschijf.py SPEL_EINDE [RONDES]      (as root: it mounts)

For each kind of mount (sshfs as it comes, sshfs with every cache off, sshfs with kernel_cache
or auto_cache, bindfs), with a table there or not yet, ten games end at once, within one second, or one after
another, on the two mounts in turn, RONDES times (5 unless given); SPEL_EINDE is the game's
table code as a process (build/tests/spel_einde; a copy of another build's for a comparison).
Prints, as a Markdown table, the rows of the ten best kept in LANDWIJ.HS, lost and told by the
alert, lost without a word, and the alerts for rows that were kept; then the longest a game took
from its end to its closing wait when 30 games end at once on sshfs.
"""

import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "share"))
import klasschijf  # noqa: E402


# The doc's words for the mounts and the ways of ending.
WOORDEN = {"sshfs": "sshfs, as it comes", "sshfs zonder caches": "sshfs, every cache off",
           "sshfs kernel_cache": "sshfs, kernel_cache", "sshfs auto_cache": "sshfs, auto_cache",
           "bindfs": "bindfs",
           "tegelijk": "at once", "binnen 1 s": "within 1 s", "na elkaar": "in turns"}


def main():
    spel_einde = os.path.abspath(sys.argv[1])
    rondes = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    print("| mount | table | ends | kept | told | lost unsaid | told, yet kept |")
    print("|---|---|---|---|---|---|---|")
    with klasschijf.opgeruimd_bij_signaal():
        for soort in klasschijf.SOORTEN:
            with klasschijf.Schijf(soort) as schijf:
                for tabel in (True, False):
                    for wijze in klasschijf.WIJZEN:
                        som = {}
                        for _ in range(rondes):
                            telling, _ = klasschijf.ronde(spel_einde, schijf, 10, wijze, tabel)
                            som = {k: som.get(k, 0) + v for k, v in telling.items()}
                        print(f"| {WOORDEN[soort]} | {'there' if tabel else 'none yet'} | "
                              f"{WOORDEN[wijze]} | "
                              f"{som['kept']} | {som['told']} | {som['lost']} | "
                              f"{som['told for a kept row']} |", flush=True)
        with klasschijf.Schijf("sshfs") as schijf:
            langst = max(klasschijf.ronde(spel_einde, schijf, 30, "tegelijk", True)[1]
                         for _ in range(rondes))
        print(f"\n30 games at once on sshfs, {rondes} rounds: the longest from a game's end to "
              f"its closing wait {langst:.2f} s")


if __name__ == "__main__":
    main()
