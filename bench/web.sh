#!/usr/bin/env bash
# Builds the web page (build-web/site), the terminal version (build/landwijzer, whose output
# xterm.js replays) and the bench program that records it (build/bench/landwijzer_bench), and
# measures them in Debian's chromium: bench/web.mjs says what; then what one frame costs that
# browser (bench/beeldprijs.mjs). Prints Markdown tables on stdout; takes about eleven minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh test
tools/web_bouwen.sh -DLANDWIJZER_WERROR=ON >/dev/null
cmake -S . -B build -DLANDWIJZER_WERROR=ON >/dev/null
cmake --build build -j4 --target landwijzer landwijzer_bench >/dev/null
tests/web/npm_klaar.sh >/dev/null
LANDWIJZER_BENCH=$PWD/build/bench/landwijzer_bench node bench/web.mjs
echo
exec node bench/beeldprijs.mjs
