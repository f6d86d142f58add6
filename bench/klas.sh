#!/usr/bin/env bash
# The class server under a school's load: 200 pupils of seven classes post their games at once
# to landwijzer-klas on loopback (bench/klas_bench.cpp). Prints the answer times, the replays a
# second and a core, the server's memory, and whether each class's table holds its best ten.
#   bench/klas.sh
# Builds in build-bench/ (the server, and the bench on the tests' headless page, which needs
# GoogleTest); installs what the server needs when it is missing. Takes about half a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh klas libgtest-dev
cmake -S . -B build-bench -DLANDWIJZER_WERROR=OFF >/dev/null
cmake --build build-bench -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target landwijzer_klas_bench
exec build-bench/bench/landwijzer_klas_bench
