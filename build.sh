#!/usr/bin/env bash
# ./build.sh play  installs what is missing, builds and starts the game.
# ./build.sh test  installs what is missing, builds with g++ and clang++ and runs every test, then
#                  the tests again under the sanitizers and each fuzz target for a short while.
set -euo pipefail
cd "$(dirname "$0")"
what=${1:-play}
case "$what" in play | test) ;; *) echo "usage: $0 play|test" >&2; exit 2 ;; esac

tools/install-deps.sh
jobs=$(nproc)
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
