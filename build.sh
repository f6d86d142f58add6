#!/usr/bin/env bash
# ./build.sh play [OPTION...]  installs what building and playing need, builds the game alone
#                              (build-play/, no tests, warnings do not stop the build) and starts
#                              it with the options given (e.g. --stil).
# ./build.sh test              installs what the tests need, builds with g++ and clang++ and runs
#                              every test, then the tests again under the sanitizers and each
#                              fuzz target for a short while, and last the web page and its tests
#                              in Debian's chromium.
# ./build.sh web [--network]   installs what the web page needs, builds it into build-web/site
#                              (and the whole game in one file, build-web/landwijzer.html) and
#                              serves it on http://127.0.0.1:8000, or the next free port (any
#                              static host can serve that folder); with --network on the
#                              machine's network too, for a class, saying the address to type.
# ./build.sh klas [OPTION...]  installs what the page and the class server need, builds both, makes
#                              a class in klassen/ when there is none, and serves the page and the
#                              classes on http://127.0.0.1:8000 (or the next free port; the options
#                              go to `landwijzer-klas serveer`, e.g. --poort 8080); it prints the
#                              pupils' and the teacher's addresses. Ctrl+C stops it.
set -euo pipefail
cd "$(dirname "$0")"
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

speel() {
  tools/install-deps.sh play
  cmake -S . -B build-play -DBUILD_TESTING=OFF -DLANDWIJZER_WERROR=OFF >/dev/null
  cmake --build build-play -j"$jobs"
  exec build-play/landwijzer "$@"
}

gebruik() {
  echo "usage: $0 play [OPTION...] | test | web [--network] | klas [OPTION...]" >&2
  exit 2
}

# The addresses pupils type for this machine's port $1: one for each IPv4 address it has.
klas_adressen() {
  local adres gevonden=0
  for adres in $(hostname -I); do
    [[ $adres == *.* ]] || continue
    echo "LANDWIJZER: pupils type http://$adres:$1/ (with the / at the end)"
    gevonden=1
  done
  if ((!gevonden)); then echo "LANDWIJZER: this machine has no network address" >&2; fi
  echo "LANDWIJZER: plain http there, so no offline play and no install (those need HTTPS)"
}

web_serveren() {
  local adres=127.0.0.1
  case "${1:-}" in
    '') ;;
    --network) adres=0.0.0.0 ;;
    *) gebruik ;;
  esac
  tools/install-deps.sh web
  tools/web_bouwen.sh -DLANDWIJZER_WERROR=OFF
  # Port 8000, or the next free one when another server has it.
  local poort
  poort=$(tools/vrije_poort.sh "$adres")
  if ((poort != 8000)); then echo "LANDWIJZER: port 8000 is taken, so port $poort is used"; fi
  echo "LANDWIJZER: http://127.0.0.1:$poort/ (Ctrl+C stops the server)"
  if [ "$adres" = 0.0.0.0 ]; then klas_adressen "$poort"; fi
  exec python3 -m http.server "$poort" --bind "$adres" --directory build-web/site
}

klas_serveren() {
  tools/install-deps.sh klas
  tools/web_bouwen.sh -DLANDWIJZER_WERROR=OFF
  cmake -S . -B build-play -DBUILD_TESTING=OFF -DLANDWIJZER_WERROR=OFF >/dev/null
  cmake --build build-play -j"$jobs" --target landwijzer-klas
  local klas=build-play/landwijzer-klas map=klassen adressen=klassen/adressen.txt
  if [ ! -s "$adressen" ]; then
    mkdir -p "$map"
    "$klas" nieuw --map "$map" "Mijn klas" >"$adressen"
  fi
  # The server says where it listens on its first line; the addresses follow it.
  coproc server { exec "$klas" serveer --map "$map" --site build-web/site "$@"; }
  klas_pid=$server_PID
  trap 'kill "$klas_pid" 2>/dev/null || true' EXIT
  local basis
  read -r basis <&"${server[0]}"
  echo "LANDWIJZER klas: pupils  ${basis%/}$(sed -n 1p "$adressen")"
  echo "LANDWIJZER klas: teacher ${basis%/}$(sed -n 2p "$adressen")"
  echo "LANDWIJZER klas: the classes live in $map/ (Ctrl+C stops the server)"
  wait "$klas_pid"
}

alles_testen() {
  tools/install-deps.sh test
  cmake -S . -B build -DBUILD_TESTING=ON -DLANDWIJZER_WERROR=ON >/dev/null
  cmake --build build -j"$jobs"

  # The same code must build without a warning under clang++ too.
  cmake -S . -B build-clang -DCMAKE_CXX_COMPILER=clang++ -DLANDWIJZER_WERROR=ON >/dev/null
  cmake --build build-clang -j"$jobs"

  ctest --test-dir build --output-on-failure --no-tests=error -j"$jobs"

  # The whole suite again, built by clang++ with AddressSanitizer and UndefinedBehaviorSanitizer
  # and the library's bounds checks (an index past an array inside a struct); the end-to-end
  # tests play the sanitized game. Any report fails (no recovery; leaks count).
  local sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
  sanitizers+=" -D_GLIBCXX_ASSERTIONS"
  cmake -S . -B build-asan -DCMAKE_CXX_COMPILER=clang++ -DLANDWIJZER_WERROR=ON \
    -DCMAKE_CXX_FLAGS="$sanitizers" >/dev/null
  cmake --build build-asan -j"$jobs"
  ctest --test-dir build-asan --output-on-failure --no-tests=error -j"$jobs"

  # Each libFuzzer target for 25 seconds from its corpus; a crash fails.
  cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DLANDWIJZER_WERROR=ON -DLANDWIJZER_FUZZ=ON \
    -DBUILD_TESTING=OFF >/dev/null
  cmake --build build-fuzz -j"$jobs"
  fuzz/draai.sh 25

  # The web page, the browser tests against it, and a whole game with a real screen reader.
  tools/web_bouwen.sh -DLANDWIJZER_WERROR=ON
  tests/web/draai.sh
  tests/web/orca/draai.sh
}

case "${1:-play}" in
  play) shift $(($# > 0)); speel "$@" ;;
  test) alles_testen ;;
  web) shift; web_serveren "$@" ;;
  klas) shift; klas_serveren "$@" ;;
  *) gebruik ;;
esac
