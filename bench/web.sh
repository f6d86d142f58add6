#!/usr/bin/env bash
# Builds the web page (build-web/site), the terminal version (build/landwijzer, whose output
# xterm.js replays) and the bench program that records it (build/bench/landwijzer_bench), and
# measures them in Debian's chromium: bench/web.mjs says what. Prints Markdown tables on stdout;
# takes about eight minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh test
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -DLANDWIJZER_WERROR=ON >/dev/null
cmake --build build-web -j4 >/dev/null
(unset NODE_PATH; cmake -S . -B build -DLANDWIJZER_WERROR=ON >/dev/null &&
  cmake --build build -j4 --target landwijzer landwijzer_bench >/dev/null)
if [ ! -f tests/web/node_modules/.package-lock.json ] ||
  [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
  (cd tests/web && npm ci --no-audit --no-fund >/dev/null)
fi
LANDWIJZER_BENCH=$PWD/build/bench/landwijzer_bench exec node bench/web.mjs
