#!/usr/bin/env bash
# The files the build writes, on a disk that fills up: the tool that draws the pictures and the one
# that embeds the table fail, say why, and leave the file they would have replaced as it was.
#   test_build_tools.sh RENDER_ICON EMBED_TABLE PICTURE.svg TABLE.txt
set -u
render_icon=$1 embed_table=$2 picture=$3 table=$4
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# A 4 KB file-size limit with SIGXFSZ ignored: a write past it fails with "File too large".
on_full_disk() { ( trap '' XFSZ; ulimit -f 4; "$@" ); }

# check NAME OUTPUT COMMAND...: the command rewrites OUTPUT under the limit; it must fail, name
# the reason and keep the old bytes.
check() {
    local name=$1 output=$2
    shift 2
    cp "$output" "$dir/old"
    if on_full_disk "$@" 2>"$dir/errors"; then
        fail "$name reported success on a full disk"
    fi
    grep -q 'File too large' "$dir/errors" || fail "$name did not say why: $(cat "$dir/errors")"
    cmp -s "$dir/old" "$output" \
        || fail "$name left $(stat -c %s "$output") bytes in place of the old file"
    rm "$dir/old" "$dir/errors"
}

"$render_icon" "$picture" 16 "$dir/icon.argb" || fail "render_icon cannot draw a small picture"
check render_icon "$dir/icon.argb" "$render_icon" "$picture" 256 "$dir/icon.argb"
"$embed_table" 2001 "$table" "$dir/table.cpp" || fail "embed_table cannot write the table"
: > "$dir/table.cpp"
check embed_table "$dir/table.cpp" "$embed_table" 2001 "$table" "$dir/table.cpp"

left=$(cd "$dir" && ls -A | tr '\n' ' ')
[[ "$left" == "icon.argb table.cpp " ]] || fail "files left behind: $left"
exit $failed
