#!/usr/bin/env bash
# Measures LANDWIJZER in a real terminal (tmux, 80x25, TERM=tmux-256color) beside a few ncurses
# games from Debian, and prints the tables of docs/PERFORMANCE.md:
# - every screen that waits, DUUR seconds each, in one run of the game: title, instructions
#   question, rules page, player count, announcement, question (its clock running), closing
#   wait of the high-score table; CPU as % of one core, bytes written per second, redraws and
#   light shades per second that reached the terminal, peak resident memory;
# - the peers idling on their own screens, measured the same way;
# - start to first screen, a lone Esc to the end, key to screen, the answer clock's run-out.
#
#   bench/meten.sh [binary] [seconds per screen]    (default: build-bench/landwijzer; 10)
#
# Builds the bench program (build-bench/bench/landwijzer_bench, on the tests' tmux driver) and
# the game in build-bench/. Installs tmux, GoogleTest (the tests' folder, where the driver is
# built, needs it) and the peers' packages with apt-get when they are missing. Takes about six
# minutes; prints the tables in Markdown on stdout.
set -euo pipefail
cd "$(dirname "$0")/.."

# program in /usr/games | Debian package | the screen it idles on
PEERS=(
  "ninvaders|ninvaders|title, aliens march"
  "nsnake|nsnake|main menu"
  "tetris-bsd|bsdgames|game, a piece falls"
  "moon-buggy|moon-buggy|title, waits"
  "robots|bsdgames|board, waits"
)

nodig=(tmux libgtest-dev)
for peer in "${PEERS[@]}"; do
  IFS='|' read -r _ pakket _ <<<"$peer"
  nodig+=("$pakket")
done
mapfile -t nodig < <(printf '%s\n' "${nodig[@]}" | sort -u)
tools/install-deps.sh play "${nodig[@]}" >&2
cmake -S . -B build-bench -DBUILD_TESTING=ON >/dev/null
cmake --build build-bench -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" \
  --target landwijzer landwijzer_bench >/dev/null
BIN=$(realpath "${1:-build-bench/landwijzer}")
DUUR=${2:-10}
[[ -x $BIN ]] || { echo "meten.sh: no binary at $BIN" >&2; exit 1; }

# Only programs that Debian's packages put there are run.
peers=()
for peer in "${PEERS[@]}"; do
  IFS='|' read -r programma pakket scherm <<<"$peer"
  eigenaar=$(dpkg -S "/usr/games/$programma" 2>/dev/null | cut -d: -f1)
  [[ $eigenaar == "$pakket" ]] || { echo "meten.sh: /usr/games/$programma is not from $pakket" >&2; exit 1; }
  peers+=("$programma|$scherm")
done

exec build-bench/bench/landwijzer_bench meten "$BIN" "$DUUR" "${peers[@]}"
