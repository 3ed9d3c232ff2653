#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only those that are missing.
#   tools/install-deps.sh          what building and running the program needs
#   tools/install-deps.sh --test   that, plus what the tests, benchmarks and fuzzers need
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev libqt6svg6 libicu-dev
          libstemmer-dev qt6-translations-l10n fonts-dejavu-core xdg-utils)
# The icons are rendered at build time; the About window's texts are set for a narrow face.
packages+=(librsvg2-bin fonts-dejavu-extra)
if [[ "${1:-}" == "--test" ]]; then
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
               desktop-file-utils appstream)
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
        || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ "$(id -u)" -ne 0 ]] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
