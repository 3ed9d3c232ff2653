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
    # The one style of the C++ sources, checked first.
    packages+=(clang-format)
    # The Debian package and its test: cpack finds the libraries with file and dpkg-shlibdeps,
    # lintian judges the package, man and lexgrog the manual pages, bash-completion's helpers
    # drive the completion.
    packages+=(dpkg-dev file lintian man-db groff-base bash-completion)
    # The start-up benchmark: its own X server, window manager and session bus, as on a desktop.
    packages+=(xvfb xauth openbox dbus dbus-bin at-spi2-core)
    # The window check under a real window manager.
    packages+=(xdotool x11-utils)
    # The history file under the Windows profile functions: Wine, a compiler of Windows programs,
    # and the Russian locale's source, from which the check makes the locale that gives Wine its
    # Windows-1251 code page.
    packages+=(wine64 gcc-mingw-w64-x86-64 locales)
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
