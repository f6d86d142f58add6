#!/usr/bin/env bash
# The page's checks: the npm packages of the lock file (npm_klaar.sh); then the lint and
# the format of the page's scripts, the tests and the web bench (any finding fails); the unit
# tests of the page's parts under Node's test runner, without a browser; and every *.test.mjs
# here against the page in build-web/site (or LANDWIJZER_SITE) in Debian's chromium, then in
# Debian's Firefox ESR, and those of webkit/ in Debian's WebKitGTK; LANDWIJZER_BROWSER=chromium
# (or firefox, or webkit) runs one alone. A missing browser fails, and a failure names its
# browser.
set -euo pipefail
cd "$(dirname "$0")"
./npm_klaar.sh
bin=$PWD/node_modules/.bin
# From the project's root, so the findings name the files as the project does.
(
  cd ../..
  scripts=(web/*.js web/*.mjs web/templates/*.js tests/web/*.mjs tests/web/unit/*.mjs
    tests/web/webkit/*.mjs tests/web/orca/*.mjs tests/web/eslint.config.js bench/*.mjs)
  "$bin/eslint" --max-warnings=0 --config tests/web/eslint.config.js "${scripts[@]}"
  "$bin/prettier" --check --log-level=warn "${scripts[@]}"
)
node --test unit/*.test.mjs
case "${LANDWIJZER_BROWSER:-}" in
  '') browsers=(chromium firefox webkit) ;;
  chromium | firefox | webkit) browsers=("$LANDWIJZER_BROWSER") ;;
  *) echo "LANDWIJZER_BROWSER=$LANDWIJZER_BROWSER: chromium, firefox or webkit" >&2; exit 2 ;;
esac

# Firefox plays sound only to a sound server (without one every AudioContext stays "suspended").
# Where none answers: a PulseAudio of this run's own, on a socket of its own, with a sink that
# plays to nothing; it answers once it has daemonized, and ends with the run.
if [[ " ${browsers[*]} " == *" firefox "* ]] && ! pactl info >/dev/null 2>&1; then
  geluid=$(mktemp -d "${TMPDIR:-/tmp}/landwijzer-pulse-XXXXXX")
  trap '[ -f "$geluid/pulse/pid" ] && kill "$(cat "$geluid/pulse/pid")"; rm -rf "$geluid"' EXIT
  HOME=$geluid XDG_RUNTIME_DIR=$geluid pulseaudio -n --daemonize=yes --use-pid-file=yes \
    --exit-idle-time=-1 --disable-shm=yes --log-target="file:$geluid/log" \
    --load="module-native-protocol-unix socket=$geluid/native auth-anonymous=1" \
    --load="module-null-sink sink_name=stil"
  export PULSE_SERVER=unix:$geluid/native
fi

# Four files at a time, each with its own browser, where Node.js can say so (Debian 12's Node.js
# 18 runs them in its own way).
samen=()
if node --help | grep -q -- --test-concurrency; then samen=(--test-concurrency=4); fi
mislukt=()
for browser in "${browsers[@]}"; do
  echo "The browser tests in $browser:"
  # WebKit, Safari's engine, through its own WebDriver on an Xvfb display; the others through
  # puppeteer-core.
  bestanden=(./*.test.mjs)
  [ "$browser" = webkit ] && bestanden=(webkit/*.test.mjs)
  LANDWIJZER_BROWSER=$browser node --test "${samen[@]}" "${bestanden[@]}" || mislukt+=("$browser")
done
if [ ${#mislukt[@]} -gt 0 ]; then
  echo "The browser tests failed in: ${mislukt[*]}" >&2
  exit 1
fi
