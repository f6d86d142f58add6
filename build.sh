#!/usr/bin/env bash
# ./build.sh play  installs what is missing, builds and starts the game.
# ./build.sh test  installs what is missing, builds with g++ and clang++ and runs every test.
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
