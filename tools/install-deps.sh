#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need, only those missing.
# tools/install-deps.sh web: also those of the web page and its browser tests.
set -euo pipefail

packages=(
  g++ clang cmake make pkg-config   # compilers and the build
  libclang-rt-14-dev                # clang's sanitizer and libFuzzer runtimes
  libncurses-dev                    # the terminal
  libasound2-dev                    # sound (the game builds silent without it)
  libgtest-dev libgmock-dev         # unit tests
  tmux                              # end-to-end tests in a real terminal
  dpkg-dev                          # cpack -G DEB: dpkg-shlibdeps finds the package's dependencies
  groff-base                        # the manual page is checked with groff
)

# The web page (./build.sh web, and the browser tests at the end of ./build.sh test): Debian's
# emscripten, whose optimiser needs acorn; the font and fonttools to cut it down; Debian's chromium
# for the tests, which npm fills in with puppeteer-core (a Node.js of its own, as on this machine,
# brings npm; Debian's nodejs needs Debian's npm).
web_packages=(
  emscripten node-acorn binaryen
  fonts-dejavu-core fonttools
  chromium nodejs
)
if [ "${1:-}" = web ]; then
  packages+=("${web_packages[@]}")
  command -v npm >/dev/null || packages+=(npm)
fi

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
