#!/usr/bin/env bash
# The program's start-up against the least a Qt window costs: from exec to the main window's first
# paint, and peak resident memory, beside a window holding one label (and an empty window), both
# built alongside as bench/startup_baseline.
#   bench/startup.sh [BUILD_FOLDER [RUNS]]      (defaults: build, 21)
# Run it after `bash tools/test.sh` (or any build with -DOKVED_BENCH=ON) has built the folder.
#
# Everything runs on a private desktop of its own: an Xvfb server, openbox as window manager and
# a session bus (dbus-run-session) with the accessibility bus started on it, as a desktop session
# does (Qt asks it at start whether assistive tools are on). The programs are started in turn,
# RUNS times each, after one unmeasured start each that fills the caches; the figures are medians.
# They get a clean environment whose home and configuration folders are the run's own, so the
# user's history is never read or written. Timings move with whatever else the machine is doing:
# run it on an idle machine, and trust the memory figures, which hardly move, over single runs.
#
# The program is started with the argument VOLMERICK, which skips the modal About window at start,
# so that the figure is the main window's own. A second figure, without it, is the main window's
# first paint while the About window is being opened over it.
#
# The programs note their first paint themselves (ui/firstpaintprobe.h) when OKVED_FIRST_PAINT_PROBE
# names a file; bench/startup_launch reads the clock just before exec and the child's peak memory
# as the kernel counts it.
set -euo pipefail

build=$(realpath "${1:-build}")
runs=${2:-21}

launch="$build/bench/startup_launch"
baseline="$build/bench/startup_baseline"
program="$build/ui/veltarin"
for binary in "$launch" "$baseline" "$program"; do
    if [[ ! -x "$binary" ]]; then
        echo "startup.sh: $binary is missing: build $build with -DOKVED_BENCH=ON first" >&2
        exit 2
    fi
done
for command in Xvfb openbox dbus-run-session dbus-send; do
    if ! command -v "$command" > /dev/null; then
        echo "startup.sh: $command is missing: run tools/install-deps.sh --test" >&2
        exit 2
    fi
done
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
    echo "startup.sh: RUNS must be a positive number, not '$runs'" >&2
    exit 2
fi

# Waits up to thirty seconds for a server to tell that it is ready, by writing to a file (-s) or
# by creating one (-e); shows the server's log if it does not.
waitForServer() {
    for _ in $(seq 300); do
        test "$1" "$2" && return 0
        sleep 0.1
    done
    echo "startup.sh: $3 did not start:" >&2
    cat "$work/$3.log" >&2
    exit 1
}

# First the X server, then a private session bus on it, inside which this script runs again to
# measure. Everything lives in one temporary folder, the programs' home and settings included.
if [[ -z "${OKVED_STARTUP_WORK:-}" ]]; then
    work=$(mktemp -d)
    server=""
    # shellcheck disable=SC2317 # run by the trap
    cleanUp() {
        [[ -n "$server" ]] && kill "$server" 2> /dev/null && wait "$server" 2> /dev/null
        rm -rf "$work"
    }
    trap cleanUp EXIT
    mkdir -p "$work/home" "$work/config" "$work/runtime"
    chmod 700 "$work/runtime"
    # Xvfb picks a free display and writes its number once it accepts connections.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" 2> "$work/Xvfb.log" &
    server=$!
    waitForServer -s "$work/display" Xvfb
    env -i HOME="$work/home" PATH=/usr/bin:/bin LANG=C.UTF-8 \
        DISPLAY=":$(head -n 1 "$work/display")" XDG_RUNTIME_DIR="$work/runtime" \
        XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb OKVED_STARTUP_WORK="$work" \
        dbus-run-session -- bash "$0" "$build" "$runs" 2> >(grep -v '^dbus-daemon\[' >&2)
    exit
fi
work=$OKVED_STARTUP_WORK

# A desktop session starts the accessibility bus, and Qt joins it when it is there.
if ! dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    > /dev/null; then
    echo "startup.sh: the accessibility bus did not start: run tools/install-deps.sh --test" >&2
    exit 1
fi

openbox --startup "touch $work/openbox-ready" > "$work/openbox.log" 2>&1 &
manager=$!
trap 'kill "$manager" 2> /dev/null; wait "$manager" 2> /dev/null' EXIT
waitForServer -e "$work/openbox-ready" openbox

names=(label empty main about)
declare -A commandLine=(
    [label]="$baseline label"
    [empty]="$baseline empty"
    [main]="$program VOLMERICK"
    [about]="$program"
)
declare -A title=(
    [label]="one-label window"
    [empty]="empty window"
    [main]="veltarin VOLMERICK"
    [about]="veltarin (About at start)"
)

# One start: "nanoseconds KiB" appended to the program's results.
measure() {
    local name=$1 result
    # shellcheck disable=SC2086 # the command line is split on purpose
    if ! result=$("$launch" "$work/painted" 60 ${commandLine[$name]}); then
        echo "startup.sh: ${title[$name]} failed (${commandLine[$name]})" >&2
        exit 1
    fi
    echo "$result" >> "$work/$name"
}

for name in "${names[@]}"; do
    measure "$name"
    rm -f "$work/$name"
done
# Alternate the order from round to round, so that no program always follows the same one.
reversed=()
for ((i = ${#names[@]} - 1; i >= 0; i--)); do reversed+=("${names[i]}"); done
for ((round = 0; round < runs; round++)); do
    if ((round % 2 == 0)); then order=("${names[@]}"); else order=("${reversed[@]}"); fi
    for name in "${order[@]}"; do measure "$name"; done
done

# The median of the numbers on standard input, one a line.
median() {
    sort -g | awk '
        { value[NR] = $1 }
        END { print (NR % 2) ? value[(NR + 1) / 2] : (value[NR / 2] + value[NR / 2 + 1]) / 2 }'
}

# Column 1 of the results is the time to first paint, column 2 the peak memory; line k of every
# program's results comes from round k.
column() {
    cut -d ' ' -f "$2" "$work/$1"
}

# A program's figure against a reference's: the ratio of the medians, and in brackets the median
# of the ratios within each round, which the machine's slower and faster moments touch less.
ratio() {
    local field=$1 name=$2 reference=$3 ofMedians inRounds
    ofMedians=$(awk -v a="$(column "$name" "$field" | median)" \
        -v b="$(column "$reference" "$field" | median)" 'BEGIN { print a / b }')
    inRounds=$(paste -d ' ' <(column "$name" "$field") <(column "$reference" "$field") \
        | awk '{ print $1 / $2 }' | median)
    awk -v a="$ofMedians" -v b="$inRounds" 'BEGIN { printf "%.2f (%.2f)", a, b }'
}

echo "Start-up, $runs interleaved runs each under Xvfb + openbox with a session bus: medians, and"
echo "ratios against the one-label window and the empty window (in brackets: within each round)."
printf '%-26s %-37s %s\n' "" "exec -> first paint" "peak resident memory"
printf '%-26s %9s  %-11s  %-11s  %10s  %-11s  %s\n' "" median "/ label" "/ empty" median "/ label" \
    "/ empty"
for name in "${names[@]}"; do
    printf '%-26s %6.1f ms  %-11s  %-11s  %6.1f MiB  %-11s  %s\n' "${title[$name]}" \
        "$(column "$name" 1 | median | awk '{ print $1 / 1e6 }')" \
        "$(ratio 1 "$name" label)" "$(ratio 1 "$name" empty)" \
        "$(column "$name" 2 | median | awk '{ print $1 / 1024 }')" \
        "$(ratio 2 "$name" label)" "$(ratio 2 "$name" empty)"
done
