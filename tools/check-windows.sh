#!/usr/bin/env bash
# Checks the program's windows under a real window manager (openbox on a virtual X server), where
# the offscreen platform of the window tests sees no frames, titles or stacking.
#   tools/check-windows.sh [path/to/veltarin]
# Needs Xvfb, openbox, xdotool, xprop and xwininfo. Prints one line per check; exits 1 if any
# fails.
set -uo pipefail

program=${1:-build/ui/veltarin}
for tool in Xvfb openbox xdotool xprop xwininfo; do
    command -v "$tool" >/dev/null || { echo "check-windows: $tool is missing" >&2; exit 2; }
done

# The program runs on the virtual screen whatever platform the caller uses.
export QT_QPA_PLATFORM=xcb
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
check() { # description, then the command that must succeed
    local what=$1
    shift
    if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}

# Starts a virtual screen of the given size with openbox on it; sets DISPLAY.
start_desktop() {
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 "$1" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    # A loaded machine (the tests run side by side) may take its time to start the server.
    local display=""
    read -r -t 60 -u "$fd" display
    [[ -n $display ]] || { echo "FAIL the X server did not start"; cat "$work/xvfb.log"; exit 1; }
    export DISPLAY=":$display"
    openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return
        sleep 0.1
    done
}

start_program() {
    XDG_CONFIG_HOME="$work/config" "$program" "$@" >"$work/program.log" 2>&1 &
    program_pid=$!
    pids+=($program_pid)
}

# The window whose title is exactly $1, once mapped.
window_named() {
    local id
    for _ in $(seq 300); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
        [[ -n $id ]] && { echo "$id"; return; }
        sleep 0.1
    done
    return 1
}

title_of() { xprop -id "$1" _NET_WM_NAME | sed -n 's/.* = "\(.*\)"$/\1/p'; }

# Left, top, width, height of the window's frame, frame extents included.
frame_of() {
    local extents left right top bottom x y w h
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')
    IFS=, read -r left right top bottom <<<"$extents"
    eval "$(xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left X: */x=/p; s/^ *Absolute upper-left Y: */y=/p;
        s/^ *Width: */w=/p; s/^ *Height: */h=/p')"
    echo $((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))
}

# Waits until the window's frame has settled (the window manager frames it a moment after mapping).
settled_frame_of() {
    local before now
    before=$(frame_of "$1")
    for _ in $(seq 20); do
        sleep 0.2
        now=$(frame_of "$1")
        [[ $now == "$before" ]] && { echo "$now"; return; }
        before=$now
    done
    echo "$now"
}

outer_size_is() { # window, width, height
    local f
    read -r -a f <<<"$(settled_frame_of "$1")"
    [[ ${f[2]} -eq $2 && ${f[3]} -eq $3 ]] || { echo "     outer size ${f[2]} x ${f[3]}"; return 1; }
}

centred_on() { # window, screen width, screen height
    local f dx dy
    read -r -a f <<<"$(settled_frame_of "$1")"
    dx=$((2 * f[0] + f[2] - $2))
    dy=$((2 * f[1] + f[3] - $3))
    [[ ${dx#-} -le 1 && ${dy#-} -le 1 ]] || { echo "     frame at ${f[0]}, ${f[1]} size ${f[2]} x ${f[3]}"; return 1; }
}

within_screen() { # window, screen width, screen height
    local f
    read -r -a f <<<"$(settled_frame_of "$1")"
    [[ ${f[0]} -ge 0 && ${f[1]} -ge 0 && $((f[0] + f[2])) -le $2 && $((f[1] + f[3])) -le $3 ]] \
        || { echo "     frame at ${f[0]}, ${f[1]} size ${f[2]} x ${f[3]}"; return 1; }
}

is_active() { for _ in $(seq 100); do [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]] && return; sleep 0.1; done; return 1; }

is_on_top() {
    local top
    for _ in $(seq 30); do
        top=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*, //; s/.*# //')
        [[ $((top)) -eq $1 ]] && return
        sleep 0.1
    done
    return 1
}

# Unmapped, or gone: Qt may let the native window go with the hiding.
is_hidden() {
    for _ in $(seq 30); do
        xwininfo -id "$1" 2>/dev/null | grep -q IsViewable || return 0
        sleep 0.1
    done
    return 1
}

# The tool strip's buttons, in the main window's own coordinates, at the program's scale.
scale=1
click_tool() { # main window, top of the button
    xdotool windowactivate --sync "$1" >/dev/null 2>&1
    is_active "$1"
    xdotool mousemove --window "$1" $((305 * scale)) $((($2 + 18) * scale)) click 1
}

start_desktop 1280x800x24
start_program VOLMERICK
main=$(window_named "Вельтарин") || { echo "FAIL the main window never came up"; cat "$work/program.log"; exit 1; }
check "main window: caption" test "$(title_of "$main")" = "Вельтарин"
check "main window: centred by its frame" centred_on "$main" 1280 800
check "main window: active at start" is_active "$main"

click_tool "$main" 0
tree=$(window_named "Дерево отраслей") || { echo "FAIL the tree window never came up"; exit 1; }
check "tree window: caption" test "$(title_of "$tree")" = "Дерево отраслей"
check "tree window: outer size 612 x 469" outer_size_is "$tree" 612 469
check "tree window: centred by its frame" centred_on "$tree" 1280 800

click_tool "$main" 36
info=$(window_named "Информация об ОКВЭД") || { echo "FAIL the information window never came up"; exit 1; }
check "information window: caption" test "$(title_of "$info")" = "Информация об ОКВЭД"
check "information window: outer size 572 x 460" outer_size_is "$info" 572 460
check "information window: centred by its frame" centred_on "$info" 1280 800

click_tool "$main" 0
check "tree action: the open tree window comes to the front" is_on_top "$tree"
check "tree action: the open tree window is active" is_active "$tree"
click_tool "$main" 36
check "information action: the open window comes to the front" is_on_top "$info"

close_with_esc() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1
    is_active "$1" && xdotool key Escape && is_hidden "$1"
}
check "Esc closes the tree window" close_with_esc "$tree"
check "Esc closes the information window" close_with_esc "$info"

# The program's keys from the tree window as from the main one.
key_in() { # window, key
    xdotool windowactivate --sync "$1" >/dev/null 2>&1
    is_active "$1" && xdotool key "$2"
}
click_tool "$main" 0
tree=$(window_named "Дерево отраслей") || { echo "FAIL the tree window never came back"; exit 1; }
key_in "$tree" F1
info=$(window_named "Информация об ОКВЭД")
check "F1 in the tree window: the information comes up" test -n "$info"
check "F1 in the tree window: the information is active" is_active "$info"
has_ended() {
    for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
    return 1
}
key_in "$tree" ctrl+q
check "Ctrl+Q in the tree window ends the program" has_ended "$program_pid"
kill "$program_pid" 2>/dev/null
wait "$program_pid" 2>/dev/null

# Without the switch the About window comes up at start, captioned for the window manager's lists,
# and Enter closes it.
start_program
about=$(window_named "О программе") \
    || { echo "FAIL the About window never came up"; cat "$work/program.log"; exit 1; }
check "About window: caption" test "$(title_of "$about")" = "О программе"
check "About window: active at start" is_active "$about"
xdotool key Return
check "About window: Enter closes it" is_hidden "$about"
kill "$program_pid"
wait "$program_pid" 2>/dev/null

# Twice the scale on 1280 x 800 leaves 640 x 400 for windows drawn for a larger screen.
scale=2
QT_SCALE_FACTOR=$scale start_program VOLMERICK
main=$(window_named "Вельтарин") || { echo "FAIL the main window never came up at scale 2"; exit 1; }
click_tool "$main" 0
tree=$(window_named "Дерево отраслей") || { echo "FAIL the tree window never came up at scale 2"; exit 1; }
check "scale 2: tree window within the screen" within_screen "$tree" 1280 800
click_tool "$main" 36
info=$(window_named "Информация об ОКВЭД") || { echo "FAIL the information window never came up at scale 2"; exit 1; }
check "scale 2: information window within the screen" within_screen "$info" 1280 800

[[ $failures -eq 0 ]]
