#!/usr/bin/env bash
# tools/install-deps.sh play|deb|web|klas|test [PACKAGE...]: installs the Debian packages of one
# set, and any others named after it, only those missing.
#   play  building and playing the game
#   deb   that, and building its Debian package
#   web   building the web page and serving it
#   klas  the web page and the class server that serves it with the classes' tables
#   test  all of these, and what the tests, the sanitizers, the fuzzers, the package checks and the
#         browser tests need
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
# The web page: Debian's emscripten, whose optimiser needs acorn; the font and fonttools to cut it
# down to the glyphs the game uses; npm (below) for the bundler of the page's scripts.
web=(
  cmake make
  emscripten node-acorn binaryen
  fonts-dejavu-core fonttools
)
# The class server: the game's build and the page's, and cpp-httplib (Debian's shared library,
# with the zlib that gzips the answers).
klas=(
  "${play[@]}"
  "${web[@]}"
  libcpp-httplib-dev zlib1g-dev
)
test=(
  "${deb[@]}"
  "${klas[@]}"
  clang libclang-rt-14-dev          # the second compiler, its sanitizer and libFuzzer runtimes
  libgtest-dev libgmock-dev         # unit tests
  tmux                              # end-to-end tests in a real terminal
  lintian                           # the package is checked with lintian
  groff-base                        # the manual page is checked with groff
  desktop-file-utils                # the menu entry is checked with desktop-file-validate
  appstream                         # the metainfo is checked with appstreamcli validate
  chromium firefox-esr nodejs       # the browser tests, driven by puppeteer-core from npm
  pulseaudio                        # a sound server for Firefox's Web Audio (tests/web/draai.sh)
  webkit2gtk-driver xvfb            # the page in WebKit: its WebDriver and MiniBrowser, an X display
  sshfs openssh-server bindfs       # the top ten on a class share: real network mounts of one folder
  python3                           # ... and the script that mounts them and races the games
  orca speech-dispatcher            # a whole game with a real screen reader, its speech logged
  speech-dispatcher-espeak-ng espeak-ng
  xdotool python3-pyatspi           # keys typed as a keyboard would, and the accessibility bus
  at-spi2-core openbox
  dbus-daemon libglib2.0-bin        # the screen reader's own D-Bus session, and gdbus to wait for it
)

set_name=${1:-}
shift $(($# > 0))
case "$set_name" in
  play) packages=("${play[@]}") ;;
  deb) packages=("${deb[@]}") ;;
  web) packages=("${web[@]}") ;;
  klas) packages=("${klas[@]}") ;;
  test) packages=("${test[@]}") ;;
  *) echo "usage: $0 play|deb|web|klas|test [PACKAGE...]" >&2; exit 2 ;;
esac
packages+=("$@")
# A Node.js of its own (NodeSource's, as on some machines) brings npm; Debian's nodejs needs
# Debian's npm.
if [ "$set_name" = test ] || [ "$set_name" = web ] || [ "$set_name" = klas ]; then command -v npm >/dev/null || packages+=(npm); fi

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
