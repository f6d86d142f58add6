#!/usr/bin/env bash
# tools/web_bouwen.sh [CMAKE OPTION...]  builds the web page into build-web/site with Debian's
# emscripten; the options go to its configure step (e.g. -DLANDWIJZER_WERROR=ON). Its optimiser
# finds Debian's acorn only through NODE_PATH where node is not Debian's own build.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web "$@" >/dev/null
cmake --build build-web -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
