#!/usr/bin/env bash
# ./build.sh play  installs what is missing, builds and starts the game.
# ./build.sh test  installs what is missing, builds with g++ and clang++ and runs every test, then
#                  the tests again under the sanitizers and each fuzz target for a short while, and
#                  last the web page and its tests in Debian's chromium.
# ./build.sh web   installs what is missing, builds the web page into build-web/site and serves it
#                  on http://127.0.0.1:8000 (any static host can serve that folder).
set -euo pipefail
cd "$(dirname "$0")"
what=${1:-play}
case "$what" in play | test | web) ;; *) echo "usage: $0 play|test|web" >&2; exit 2 ;; esac

jobs=$(nproc)

# The web page: the game compiled by Debian's emscripten. Its optimiser finds Debian's acorn only
# through NODE_PATH where node is not Debian's own build.
web_bouwen() {
  tools/install-deps.sh web
  export NODE_PATH=/usr/share/nodejs
  emcmake cmake -S . -B build-web -DLANDWIJZER_WERROR=ON >/dev/null
  cmake --build build-web -j"$jobs"
}

if [ "$what" = web ]; then
  web_bouwen
  echo "LANDWIJZER: http://127.0.0.1:8000/ (Ctrl+C stops the server)"
  exec python3 -m http.server 8000 --bind 127.0.0.1 --directory build-web/site
fi

tools/install-deps.sh
cmake -S . -B build -DLANDWIJZER_WERROR=ON >/dev/null
cmake --build build -j"$jobs"

if [ "$what" = play ]; then
  exec build/landwijzer
fi

# The same code must build without a warning under clang++ too.
cmake -S . -B build-clang -DCMAKE_CXX_COMPILER=clang++ -DLANDWIJZER_WERROR=ON >/dev/null
cmake --build build-clang -j"$jobs"

ctest --test-dir build --output-on-failure -j"$jobs"

# The whole suite again, built by clang++ with AddressSanitizer and UndefinedBehaviorSanitizer and
# the library's bounds checks (an index past an array inside a struct); the end-to-end tests play
# the sanitized game. Any report fails (no recovery; leaks count).
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
sanitizers+=" -D_GLIBCXX_ASSERTIONS"
cmake -S . -B build-asan -DCMAKE_CXX_COMPILER=clang++ -DLANDWIJZER_WERROR=ON \
  -DCMAKE_CXX_FLAGS="$sanitizers" >/dev/null
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs"

# Each libFuzzer target for 25 seconds from its corpus; a crash fails.
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DLANDWIJZER_WERROR=ON -DLANDWIJZER_FUZZ=ON \
  -DLANDWIJZER_TESTS=OFF >/dev/null
cmake --build build-fuzz -j"$jobs"
fuzz/draai.sh 25

# The web page, and the browser tests against it.
web_bouwen
tests/web/draai.sh
