#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Debian package from the build with cpack, as a user would, and holds it to Debian's
# rules: lintian must report no error, no warning and no note (info or pedantic) that is not
# explained below; the package, unpacked, must hold each file where the desktop, man and bash
# look for it, and its binaries must still run once stripped.
# Takes the build folder, a scratch folder and the application id.
set -uo pipefail
build_dir=$1
scratch=$2
app_id=$3

# Notes lintian may give that are understood and accepted, one tag per line with the reason.
explained_tags=(
    # okved is built with _FORTIFY_SOURCE=2, but its one candidate call, read(2) into a buffer
    # sized at run time, gives the compiler no size to check, so no checked variant is linked.
    hardening-no-fortify-functions
)

fail()
{
    echo "FAIL: $*"
    exit 1
}

for tool in cpack lintian dpkg-deb; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/install-deps.sh --test installs it)"
done

rm -rf "$scratch"
mkdir -p "$scratch"
# Under the narrowest umask, so that the package's modes are shown not to follow the builder's.
(umask 077 && cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch") \
    >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; fail "cpack could not make the package"; }
debs=("$scratch"/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "cpack made no single .deb in $scratch"
deb=${debs[0]}
echo "package: $deb"

# lintian prints one tag a line: "E: package: tag detail", with W, I, P (pedantic) or O (overridden).
report=$(lintian --display-info --pedantic --show-overrides "$deb" 2>/dev/null)
status=$?
echo "$report"
[[ $status -eq 0 ]] || fail "lintian ended with status $status"
unexplained=$(echo "$report" | grep -E '^[EWIPO]: ' | while read -r level _ tag _; do
    if [[ $level == [EW]: ]] || ! printf '%s\n' "${explained_tags[@]}" | grep -qx -- "$tag"; then
        echo "$level $tag"
    fi
done)
[[ -z $unexplained ]] || fail "lintian tags that are not accepted: $unexplained"

root=$scratch/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb cannot unpack $deb"
share=$root/usr/share
for path in usr/bin/veltarin usr/bin/okved \
        usr/share/man/man1/veltarin.1.gz usr/share/man/man1/okved.1.gz \
        usr/share/bash-completion/completions/okved \
        usr/share/applications/$app_id.desktop usr/share/metainfo/$app_id.metainfo.xml \
        usr/share/icons/hicolor/scalable/apps/$app_id.svg \
        usr/share/icons/hicolor/48x48/apps/$app_id.png \
        usr/share/doc/veltarin/copyright usr/share/doc/veltarin/changelog.gz; do
    [[ -f $root/$path ]] || fail "the package lacks /$path"
done
icons=$(find "$share/icons" -type f | wc -l)
installed_icons=$(find "$build_dir/resources/icons" -name "$app_id.png" | wc -l)
[[ $icons -eq $((installed_icons + 1)) ]] \
    || fail "the package holds $icons icons, not the $installed_icons rendered ones and the vector one"

version=$(dpkg-deb -f "$deb" Version)
"$root/usr/bin/okved" --version | grep -qF "$version" || fail "the packaged okved does not run"
[[ $("$root/usr/bin/okved" 15.11) == "Производство мяса" ]] \
    || fail "the packaged okved decodes 15.11 wrongly"

# The word search loads the stemmer's library at its first search, not at start.
"$root/usr/bin/okved" --search -n 1 мяса | grep -q "мяса" \
    || fail "the packaged okved's word search finds nothing"

# okved sorts a tree by name through ICU's collation, which it opens itself then: it starts
# without loading ICU.
tree=$("$root/usr/bin/okved" --tree --by-name -e 2014) || fail "the packaged okved cannot sort by name"
[[ ${tree%%$'\n'*} == "ВОДОСНАБЖЕНИЕ; "* ]] || fail "the packaged okved sorts the tree wrongly"
needed=$(readelf -d "$root/usr/bin/okved") || fail "readelf cannot read the packaged okved"
[[ $needed != *"(NEEDED)"*"[libicu"* ]] || fail "the packaged okved loads ICU at start"

# The libraries come from dpkg-shlibdeps, so the window toolkit must be among them; the ones the
# programs load themselves, the vector image plugin, the stemmer and ICU, are named by hand.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libstdc++6 libqt6widgets6 libqt6svg6 libicu libstemmer0d; do
    [[ $depends == *"$library"* ]] || fail "Depends lacks $library"
done
echo "ok"
