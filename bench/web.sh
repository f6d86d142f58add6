#!/usr/bin/env bash
# Builds the web page (build-web/site) and measures it in Debian's chromium: bench/web.mjs says
# what. Prints a Markdown table on stdout; takes about two minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh web
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -DLANDWIJZER_WERROR=ON >/dev/null
cmake --build build-web -j4 >/dev/null
if [ ! -f tests/web/node_modules/.package-lock.json ]; then
  (cd tests/web && npm ci --no-audit --no-fund >/dev/null)
fi
exec node bench/web.mjs
