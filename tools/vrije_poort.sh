#!/usr/bin/env bash
# tools/vrije_poort.sh [ADDRESS]  prints the port `./build.sh web` serves on at ADDRESS (127.0.0.1
#                     unless told): 8000, or the next free one when another server has it; fails,
#                     saying so, when 8000 to 8099 are all taken.
set -euo pipefail
adres=${1:-127.0.0.1}
poort=8000
while ! python3 -c 'import socket, sys; socket.socket().bind((sys.argv[1], int(sys.argv[2])))' "$adres" "$poort" 2>/dev/null; do
  if ((++poort > 8099)); then
    echo "LANDWIJZER: ports 8000 to 8099 are all taken; serve build-web/site with any static host" >&2
    exit 1
  fi
done
echo "$poort"
