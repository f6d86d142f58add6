#!/usr/bin/env python3
"""One folder of a class share as two pupils' PCs mount it, and game ends raced on it.

A server of its own on 127.0.0.1 (an sshd with its own host key, config and port, key login for
root) serves a temporary folder; two sshfs mounts of it stand for two PCs, or two bindfs mounts.
The ends of games (BUILD/tests/spel_einde, the game's own high-score code on the headless machine)
run in the mounts in turn, and each row of the ten best is counted as kept in LANDWIJ.HS (read on
the server), lost and told by the alert, or lost without a word. Every way out unmounts and ends
the sshd (SIGTERM, SIGHUP and SIGINT too); after a SIGKILL the sshd still ends with the script.
"""

import contextlib
import ctypes
import os
import random
import shutil
import signal
import socket
import struct
import subprocess
import tempfile
import threading
import time

# The mounts as a school might make them: sshfs as it comes, with every cache off, with the
# kernel's page cache kept between opens (always, or while the file's time and size stay), and
# bindfs (FUSE passed straight to a local folder).
SOORTEN = {
    "sshfs": ["sshfs"],
    "sshfs zonder caches": ["sshfs", "direct_io,attr_timeout=0,entry_timeout=0,dir_cache=no"],
    "sshfs kernel_cache": ["sshfs", "kernel_cache"],
    "sshfs auto_cache": ["sshfs", "auto_cache"],
    "bindfs": ["bindfs"],
}
POORTEN = range(2221, 2240)


def vrije_poort():
    for poort in POORTEN:
        with socket.socket() as proef:
            try:
                proef.bind(("127.0.0.1", poort))
                return poort
            except OSError:
                continue
    raise RuntimeError("ports 2221 to 2239 are all taken")


def met_ouder_weg():
    """In a child before it starts: SIGTERM when this program ends, also by SIGKILL."""
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def draai(*opdracht):
    uitkomst = subprocess.run(opdracht, stdin=subprocess.DEVNULL, capture_output=True, text=True)
    if uitkomst.returncode != 0:
        raise RuntimeError(f"{' '.join(opdracht)}: {uitkomst.stderr.strip()}")


class Ontbreekt(Exception):
    """What a real mount needs is not there (FUSE, a tool): the reason."""


def fuse_bruikbaar():
    for tool in ("sshfs", "bindfs", "/usr/sbin/sshd", "ssh-keygen", "fusermount3"):
        if shutil.which(tool) is None:
            raise Ontbreekt(f"{tool} is not installed (tools/install-deps.sh test)")
    try:
        os.close(os.open("/dev/fuse", os.O_RDWR))
    except OSError as fout:
        raise Ontbreekt(f"/dev/fuse cannot be opened: {fout.strerror}") from fout


class Schijf(contextlib.AbstractContextManager):
    """The server's folder (`server`) and two mounts of it (`pcs`), of one kind of SOORTEN."""

    def __init__(self, soort):
        fuse_bruikbaar()
        self.soort = soort
        self.tmp = tempfile.mkdtemp(prefix="landwijzer-share-")
        self.server = os.path.join(self.tmp, "server")
        self.pcs = [os.path.join(self.tmp, "pc-a"), os.path.join(self.tmp, "pc-b")]
        self.sshd = None
        self.mappen = 0
        self.gekoppeld = []
        for map_ in [self.server] + self.pcs:
            os.mkdir(map_)
        os.chmod(self.server, 0o777)
        try:
            if SOORTEN[soort][0] == "sshfs":
                self._sshd_starten()
            for pc in self.pcs:
                self._koppelen(pc)
        except BaseException:
            self.__exit__(None, None, None)
            raise

    def _sshd_starten(self):
        sleutels = os.path.join(self.tmp, "ssh")
        os.mkdir(sleutels, 0o700)
        self.sleutel = os.path.join(sleutels, "client")
        draai("ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", os.path.join(sleutels, "host"))
        draai("ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", self.sleutel)
        shutil.copy(self.sleutel + ".pub", os.path.join(sleutels, "authorized_keys"))
        self.poort = vrije_poort()
        config = os.path.join(sleutels, "sshd_config")
        with open(config, "w", encoding="ascii") as uit:
            uit.write(f"""Port {self.poort}
ListenAddress 127.0.0.1
HostKey {sleutels}/host
PidFile {sleutels}/sshd.pid
AuthorizedKeysFile {sleutels}/authorized_keys
PermitRootLogin prohibit-password
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
Subsystem sftp internal-sftp
""")
        os.makedirs("/run/sshd", mode=0o755, exist_ok=True)  # its privilege separation folder
        self.sshd = subprocess.Popen(["/usr/sbin/sshd", "-D", "-e", "-f", config],
                                     stdin=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                     preexec_fn=met_ouder_weg)
        # Ready once it listens.
        for _ in range(500):
            if self.sshd.poll() is not None:
                raise RuntimeError("sshd ended: " + self.sshd.stderr.read().decode())
            with socket.socket() as proef:
                if proef.connect_ex(("127.0.0.1", self.poort)) == 0:
                    return
            time.sleep(0.01)
        raise RuntimeError("sshd does not listen")

    def _koppelen(self, pc):
        soort = SOORTEN[self.soort]
        if soort[0] == "bindfs":
            draai("bindfs", self.server, pc)
        else:
            opties = ["-o", f"IdentityFile={self.sleutel},StrictHostKeyChecking=no,"
                      "UserKnownHostsFile=/dev/null,BatchMode=yes,LogLevel=ERROR",
                      "-p", str(self.poort)]
            if len(soort) > 1:
                opties += ["-o", soort[1]]
            draai("sshfs", f"root@127.0.0.1:{self.server}", pc, *opties)
        self.gekoppeld.append(pc)

    def nieuwe_map(self):
        """A folder of its own on the server, which neither PC has seen yet: the server's path,
        and the path on each PC."""
        self.mappen += 1
        naam = f"klas-{self.mappen}"
        os.mkdir(os.path.join(self.server, naam), 0o777)
        os.chmod(os.path.join(self.server, naam), 0o777)
        return os.path.join(self.server, naam), [os.path.join(pc, naam) for pc in self.pcs]

    def __exit__(self, *_):
        for pc in reversed(self.gekoppeld):
            subprocess.run(["fusermount3", "-u", "-z", pc], check=False, capture_output=True)
        self.gekoppeld = []
        if self.sshd is not None:
            self.sshd.terminate()
            self.sshd.wait()
            self.sshd = None
        shutil.rmtree(self.tmp, ignore_errors=True)


@contextlib.contextmanager
def opgeruimd_bij_signaal():
    """SIGTERM, SIGHUP and SIGINT end the program by its way out, so the mounts are let go."""

    def uit(nummer, _):
        raise SystemExit(128 + nummer)

    oud = {nummer: signal.signal(nummer, uit)
           for nummer in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT)}
    try:
        yield
    finally:
        for nummer, handler in oud.items():
            signal.signal(nummer, handler)


def rijen(map_):
    """The rows of LANDWIJ.HS in `map_`: (name bytes, score)."""
    try:
        with open(os.path.join(map_, "LANDWIJ.HS"), "rb") as bestand:
            inhoud = bestand.read()
    except FileNotFoundError:
        return []
    return [(inhoud[i:i + 15], struct.unpack("<i", inhoud[i + 15:i + 19])[0])
            for i in range(0, len(inhoud) - 18, 19)]


def oude_tabel(map_):
    """Ten rows of 1 to 10 points, which every new row beats."""
    with open(os.path.join(map_, "LANDWIJ.HS"), "wb") as bestand:
        for n in range(10, 0, -1):
            bestand.write(f"Oud {n}".encode().ljust(15) + struct.pack("<i", n))


class Spel:
    """One end of a game in the folder `map_`: started, it reads the table and waits to go on."""

    def __init__(self, spel_einde, map_, score, naam):
        self.score, self.naam = score, naam
        self.proces = subprocess.Popen([spel_einde, str(score), naam], cwd=map_,
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        regel = self.proces.stdout.readline().strip()
        if regel != "gelezen":
            raise RuntimeError(f"a game did not start: {regel!r}")

    def verder(self):
        """Lets the game end; what it shows at its end, and when, is read as it comes."""
        self.begin = time.monotonic()
        self.proces.stdin.write("\n")
        self.proces.stdin.close()
        self.lezer = threading.Thread(target=self._lezen)
        self.lezer.start()

    def _lezen(self):
        self.gezien = self.proces.stdout.readline().strip()
        self.duur = time.monotonic() - self.begin

    def einde(self):
        self.lezer.join()
        self.proces.wait()
        return self


WIJZEN = ("tegelijk", "binnen 1 s", "na elkaar")


def ronde(spel_einde, schijf, spellen, wijze, tabel):
    """Games end on the two mounts in turn, `wijze` one of WIJZEN, with a table there or not.
    Gives the counts of the ten best rows (kept, told, lost unsaid), the alerts for rows that were
    kept, and the longest time a game took from its end to its closing wait."""
    server, pcs = schijf.nieuwe_map()
    if tabel:
        oude_tabel(server)
    klaar = []
    if wijze == "na elkaar":
        for i in range(spellen):
            spel = Spel(spel_einde, pcs[i % 2], 100 + i, f"Leerling {i}")
            spel.verder()
            klaar.append(spel.einde())
    else:
        gestart = [Spel(spel_einde, pcs[i % 2], 100 + i, f"Leerling {i}") for i in range(spellen)]
        momenten = [0.0 if wijze == "tegelijk" else random.uniform(0, 1) for _ in gestart]
        begin = time.monotonic()
        for moment, spel in sorted(zip(momenten, gestart), key=lambda paar: paar[0]):
            time.sleep(max(0.0, begin + moment - time.monotonic()))
            spel.verder()
        klaar = [spel.einde() for spel in gestart]
    op_schijf = rijen(server)
    telling = {"kept": 0, "told": 0, "lost": 0, "told for a kept row": 0}
    for spel in sorted(klaar, key=lambda s: -s.score)[:10]:
        bewaard = (spel.naam.encode().ljust(15), spel.score) in op_schijf
        gemeld = not spel.gezien.startswith("meldingen 0")
        telling["kept" if bewaard else "told" if gemeld else "lost"] += 1
        telling["told for a kept row"] += bewaard and gemeld
    return telling, max(spel.duur for spel in klaar)
