#!/usr/bin/env bash
# Measures LANDWIJZER in a real terminal (tmux, 80x25, TERM=tmux-256color) and prints a table:
# per screen the CPU of the process as % of one core and the bytes it writes to the terminal
# per second, both over a run of DUUR seconds on that screen; the peak resident memory (VmHWM);
# and, on the screen that opens the program, the time from start to that screen and from a
# lone Esc to the end of the program (median, minimum and maximum over a few starts).
#
#   bench/meten.sh [binary] [seconds per screen]    (default: build/landwijzer, 10)
#
# Another screen is one more line in SCHERMEN: "name|keys|text|esc", where keys are tmux key
# names (space separated) that lead there from the start, text shows the screen is up, and esc
# is 1 when Esc ends the program on that screen. The targets in the last row are those of an
# animated screen; one that only waits should stay at or below 0.3 % CPU and write nothing.
set -euo pipefail

SCHERMEN=(
  "titel||Druk op de spatiebalk|1"
)
ESC_POGINGEN=7

BIN=$(realpath "${1:-build/landwijzer}")
DUUR=${2:-10}
for nodig in tmux perl; do
  command -v "$nodig" >/dev/null || { echo "meten.sh: $nodig is missing" >&2; exit 1; }
done
[[ -x $BIN ]] || { echo "meten.sh: no binary at $BIN" >&2; exit 1; }

WERK=$(mktemp -d)
SOCKET=$WERK/tmux.sock
echo "set -g status off" >"$WERK/tmux.conf"
tm() { env -u TMUX tmux -S "$SOCKET" -f "$WERK/tmux.conf" "$@"; }
trap 'tm kill-server 2>/dev/null || true; rm -rf "$WERK"' EXIT

# Reads what reaches the terminal and notes the moment a text first came.
cat >"$WERK/stempel.pl" <<'PERL'
use strict;
use Time::HiRes qw(time);
my ($map) = @ARGV;
open(my $t, '<', "$map/teken") or die; my $teken = <$t>; chomp $teken; close $t;
open(my $k, '>', "$map/klaar") or die; close $k;
binmode STDIN;
my ($buffer, $gezien) = ('', 0);
while (sysread(STDIN, my $blok, 65536)) {
  my $nu = time;
  next if $gezien;
  $buffer .= $blok;
  if (index($buffer, $teken) >= 0) {
    open(my $e, '>', "$map/eerste.tmp") or die; printf $e "%.6f\n", $nu; close $e;
    rename("$map/eerste.tmp", "$map/eerste") or die;
    ($buffer, $gezien) = ('', 1);
  }
}
PERL

nu() { echo "$EPOCHREALTIME"; }
ms() { perl -e 'printf "%.1f", ($ARGV[1] - $ARGV[0]) * 1000' "$1" "$2"; }
wacht_op_bestand() {
  for _ in $(seq 500); do [[ -e $1 ]] && return 0; sleep 0.01; done
  echo "meten.sh: timed out waiting for $1" >&2; exit 1
}
wacht_op_tekst() {
  for _ in $(seq 500); do tm capture-pane -p -t meet | grep -qF -- "$1" && return 0; sleep 0.01; done
  echo "meten.sh: the screen never showed \"$1\"" >&2; exit 1
}

# Starts the game in a fresh session once the time stamper listens; sets PID.
starten() {
  local teken=$1
  tm kill-server 2>/dev/null || true
  rm -rf "$WERK/spel" "$WERK"/{go,start,klaar,eerste,teken}
  mkdir "$WERK/spel"
  mkfifo "$WERK/go"
  printf '%s\n' "$teken" >"$WERK/teken"
  tm new-session -d -x 80 -y 25 -s meet \
    "cd '$WERK/spel' && read _ <'$WERK/go' && date +%s.%N >'$WERK/start' && TERM=tmux-256color exec '$BIN'"
  tm pipe-pane -o -t meet "exec perl '$WERK/stempel.pl' '$WERK'"
  wacht_op_bestand "$WERK/klaar"
  echo >"$WERK/go"
  wacht_op_bestand "$WERK/eerste"
  PID=$(tm display -p -t meet '#{pane_pid}')
}

cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
wchar() { awk '/^wchar:/ { print $2 }' "/proc/$1/io"; }
hwm_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

# Whether process $1 still runs (an exited one not yet reaped counts as gone). Builtins only,
# so the loop that asks it sees the end at once.
loopt() {
  local stat
  { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
  stat=${stat##*) }
  [[ ${stat:0:1} != Z ]]
}

# Presses Esc and gives the milliseconds until the process has gone. The time of the tmux
# client that delivers the key counts too.
esc_tot_einde() {
  local pid=$1 voor na
  voor=$(nu)
  tm send-keys -t meet Escape
  while loopt "$pid"; do :; done
  na=$(nu)
  ms "$voor" "$na"
}

mediaan() { sort -n | awk '{ a[NR] = $1 } END { printf "%.1f (%.1f-%.1f)", a[int((NR + 1) / 2)], a[1], a[NR] }'; }

KLOK=$(getconf CLK_TCK)
IFS='|' read -r _ _ START_TEKEN _ <<<"${SCHERMEN[0]}"  # the first screen is the one at start
printf 'LANDWIJZER in tmux %s, 80x25, TERM=tmux-256color, %s s per screen\n\n' \
  "$(tmux -V | cut -d' ' -f2)" "$DUUR"
printf '%-8s %7s %9s %15s %11s %24s\n' screen "CPU %" "bytes/s" "first screen ms" "peak MB" "Esc to end ms"
for regel in "${SCHERMEN[@]}"; do
  IFS='|' read -r naam toetsen teken esc <<<"$regel"

  eerste=() einde=()
  if [[ -z $toetsen ]]; then
    for _ in $(seq "$ESC_POGINGEN"); do
      starten "$teken"
      eerste+=("$(ms "$(cat "$WERK/start")" "$(cat "$WERK/eerste")")")
      if [[ $esc == 1 ]]; then
        # The key loop runs by now, so the key is not emptied away; the rest of the wait puts
        # it at a random point of the loop's pass.
        sleep "$(printf '0.%03d' $((300 + RANDOM % 110)))"
        einde+=("$(esc_tot_einde "$PID")")
      fi
    done
  fi

  starten "$START_TEKEN"
  if [[ -n $toetsen ]]; then
    # shellcheck disable=SC2086
    tm send-keys -t meet $toetsen
    wacht_op_tekst "$teken"
  fi
  sleep 1
  t0=$(nu) c0=$(cpu_ticks "$PID") w0=$(wchar "$PID")
  sleep "$DUUR"
  t1=$(nu) c1=$(cpu_ticks "$PID") w1=$(wchar "$PID")
  piek=$(hwm_kb "$PID")

  perl -e '
    my ($naam, $t0, $t1, $c0, $c1, $w0, $w1, $klok, $piek, $eerste, $einde) = @ARGV;
    my $s = $t1 - $t0;
    printf "%-8s %7.2f %9.0f %15s %11.2f %24s\n", $naam, 100 * ($c1 - $c0) / $klok / $s,
      ($w1 - $w0) / $s, $eerste, $piek / 1024, $einde;
  ' "$naam" "$t0" "$t1" "$c0" "$c1" "$w0" "$w1" "$KLOK" "$piek" \
    "$( ((${#eerste[@]})) && printf '%s\n' "${eerste[@]}" | mediaan || echo -)" \
    "$( ((${#einde[@]})) && printf '%s\n' "${einde[@]}" | mediaan || echo -)"
done
printf '%-8s %7s %9s %15s %11s %24s\n' target "<= 1.0" "<= 2048" "< 30" "<= 5" "<= 40"
