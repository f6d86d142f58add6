#!/usr/bin/env bash
# A whole game with a real screen reader: Debian's Orca with its default settings, on a desktop
# of this run's own (an Xvfb display, a D-Bus session, the accessibility bus, openbox), its speech
# sent to a speech-dispatcher whose one output module writes each text it gets to a log; then
# spel.test.mjs plays a game in chromium and in Firefox ESR, typed by xdotool, and checks what
# Orca said. LANDWIJZER_BROWSER=chromium (or firefox) plays one alone. Whatever is missing fails;
# every wait has a deadline; everything started here ends with the run.
set -euo pipefail
cd "$(dirname "$0")"
for nodig in Xvfb dbus-daemon gdbus openbox speech-dispatcher orca xdotool \
  /usr/libexec/at-spi-bus-launcher /usr/lib/speech-dispatcher-modules/sd_generic; do
  command -v "$nodig" >/dev/null || {
    echo "$nodig is missing: tools/install-deps.sh test" >&2
    exit 1
  }
done
../npm_klaar.sh
werk=$(mktemp -d "${TMPDIR:-/tmp}/landwijzer-orca-XXXXXX")
# One home for all that runs here: Orca's settings are its defaults, nothing is kept.
mkdir -p "$werk/home"
export HOME=$werk/home XDG_CONFIG_HOME=$werk/home/.config XDG_DATA_HOME=$werk/home/.local/share
export XDG_CACHE_HOME=$werk/home/.cache
pids=()
opruimen() {
  for ((i = ${#pids[@]} - 1; i >= 0; --i)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$werk"
}
trap opruimen EXIT

# Reads one line that a process started here writes to the pipe `$1`, or fails after `$2` s.
lees() {
  local regel
  read -r -t "$2" regel <"$1" || { echo "no answer from $3 in $2 s" >&2; return 1; }
  printf '%s\n' "$regel"
}
mkfifo "$werk/pijp"

# The display, the first free one (Xvfb names it).
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$werk/pijp" 2>"$werk/xvfb.log" &
pids+=($!)
export DISPLAY=:$(lees "$werk/pijp" 10 Xvfb)

# A D-Bus session of the run's own; the accessibility bus comes up on it and is waited for.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$werk/pijp" 2>"$werk/dbus.log" &
pids+=($!)
DBUS_SESSION_BUS_ADDRESS=$(lees "$werk/pijp" 10 dbus-daemon)
export DBUS_SESSION_BUS_ADDRESS
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>>"$werk/dbus.log" &
pids+=($!)
gdbus wait --session --timeout 10 org.a11y.Bus

openbox --sm-disable --startup "sh -c 'echo klaar >$werk/pijp'" 2>"$werk/openbox.log" &
pids+=($!)
lees "$werk/pijp" 10 openbox >/dev/null

# speech-dispatcher with one output module: each text it is to say, one line in the log.
mkdir -p "$werk/speechd/modules"
export SPRAAK=$werk/spraak.log
: >"$SPRAAK"
cat >"$werk/speechd/speechd.conf" <<EOF
AddModule "logboek" "sd_generic" "logboek.conf"
DefaultModule logboek
AudioOutputMethod "libao"
EOF
cat >"$werk/speechd/modules/logboek.conf" <<EOF
GenericExecuteSynth "echo \$(date +%s.%N) \\'\$DATA\\' >>$SPRAAK"
GenericMaxChunkLength 100000
GenericDelimiters ""
GenericLanguage "nl" "nl" "utf-8"
GenericLanguage "en" "en" "utf-8"
AddVoice "nl" "MALE1" "nl"
AddVoice "en" "MALE1" "en"
EOF
export SPEECHD_ADDRESS=unix_socket:$werk/speechd.sock
speech-dispatcher -s -t 0 -C "$werk/speechd" -c unix_socket -S "$werk/speechd.sock" \
  -L "$werk" -l 3 2>"$werk/speechd.log" &
pids+=($!)
# speech-dispatcher tells no one that it is ready: its socket is looked for, for 10 s at most.
for ((i = 0; i < 200; ++i)); do [ -S "$werk/speechd.sock" ] && break; sleep 0.05; done
[ -S "$werk/speechd.sock" ] || { echo "speech-dispatcher never opened its socket" >&2; exit 1; }

# Orca with its default settings (its words in English, so the test knows them); the test waits
# until it has said that it is on.
LANG=C.UTF-8 LANGUAGE=en orca --replace --debug-file="$werk/orca-debug.txt" >"$werk/orca.log" 2>&1 &
pids+=($!)
export ORCA_DEBUG=$werk/orca-debug.txt

# A command given is run on this desktop instead of the game (to look around by hand).
if [ $# -gt 0 ]; then
  "$@"
  exit
fi
case "${LANDWIJZER_BROWSER:-}" in
  '') browsers=(chromium firefox) ;;
  chromium | firefox) browsers=("$LANDWIJZER_BROWSER") ;;
  *) echo "LANDWIJZER_BROWSER=$LANDWIJZER_BROWSER: chromium or firefox" >&2; exit 2 ;;
esac
mislukt=()
for browser in "${browsers[@]}"; do
  echo "A game with Orca in $browser:"
  LANDWIJZER_BROWSER=$browser node --test spel.test.mjs || {
    mislukt+=("$browser")
    tail -n 20 "$werk/orca.log" "$werk/speechd.log" >&2
  }
done
if [ ${#mislukt[@]} -gt 0 ]; then
  echo "The game with Orca failed in: ${mislukt[*]}" >&2
  exit 1
fi
