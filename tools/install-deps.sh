#!/usr/bin/env bash
# tools/install-deps.sh play|deb|test: installs the Debian packages of one set, only those missing.
#   play  building and playing the game
#   deb   that, and building its Debian package
#   test  all of that, and what the tests, the sanitizers, the fuzzers and the package checks need
# Runs apt-get as root, or through sudo for any other user.
set -euo pipefail

play=(
  g++ cmake make pkg-config         # the compiler and the build
  libncurses-dev                    # the terminal
  libasound2-dev                    # sound (the game builds silent without it)
)
deb=(
  "${play[@]}"
  dpkg-dev                          # cpack -G DEB: dpkg-shlibdeps finds the package's dependencies
)
test=(
  "${deb[@]}"
  clang libclang-rt-14-dev          # the second compiler, its sanitizer and libFuzzer runtimes
  libgtest-dev libgmock-dev         # unit tests
  tmux                              # end-to-end tests in a real terminal
  lintian                           # the package is checked with lintian
  groff-base                        # the manual page is checked with groff
  desktop-file-utils                # the menu entry is checked with desktop-file-validate
)

case "${1:-}" in
  play) packages=("${play[@]}") ;;
  deb) packages=("${deb[@]}") ;;
  test) packages=("${test[@]}") ;;
  *) echo "usage: $0 play|deb|test" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
