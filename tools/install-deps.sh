#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need, only those missing.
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
