#!/usr/bin/env bash
# The program's start-up against the least a Qt window costs: from exec to the main window's first
# paint, and peak resident memory up to it, beside a window holding one label (and an empty
# window), both built alongside as bench/startup_baseline.
#   bench/startup.sh [BUILD_FOLDER [RUNS]]      (defaults: build, 21)
#   bench/startup.sh --callgrind [BUILD_FOLDER]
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
# The programs note their first paint and their peak memory so far themselves (ui/firstpaintprobe.h)
# when OKVED_FIRST_PAINT_PROBE names a file; bench/startup_launch reads the clock just before exec,
# and also the child's peak memory over its whole run, its way out included (the program saves
# its history there), as the kernel counts it.
#
# With --callgrind, each program is instead started once under valgrind's callgrind, which counts
# the instructions run up to the first paint (the profile is cut where the probe records it): a
# figure the machine's load does not move, and where it goes, by library. The profiles stay in
# BUILD_FOLDER/startup-callgrind for callgrind_annotate.
set -euo pipefail

arguments=("$@")
callgrind=false
if [[ "${1:-}" == --callgrind ]]; then
    callgrind=true
    shift
fi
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
needed=(Xvfb openbox dbus-run-session dbus-send)
if $callgrind; then needed+=(valgrind); fi
for command in "${needed[@]}"; do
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
        dbus-run-session -- bash "$0" "${arguments[@]}" 2> >(grep -v '^dbus-daemon\[' >&2)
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

# Callgrind's count of the instructions up to the first paint, and its profile of them, kept as
# startup-callgrind/NAME: callgrind is told to write the profile so far as the probe's record
# begins, which gives NAME.1; the rest of the run, to the program's end, is dropped.
profile() {
    local name=$1 folder="$build/startup-callgrind"
    mkdir -p "$folder"
    rm -f "$folder/$name" "$folder/$name".*
    # shellcheck disable=SC2086 # the command line is split on purpose
    if ! OKVED_FIRST_PAINT_PROBE="$work/painted" timeout 600 valgrind --tool=callgrind \
        --dump-before='*FirstPaintProbe::record*' --callgrind-out-file="$folder/$name" \
        ${commandLine[$name]} > "$work/$name.callgrind.log" 2>&1 \
        || [[ ! -f "$folder/$name.1" ]]; then
        echo "startup.sh: ${title[$name]} under callgrind failed (${commandLine[$name]}):" >&2
        cat "$work/$name.callgrind.log" >&2
        exit 1
    fi
    mv "$folder/$name.1" "$folder/$name"
}

# A profile's own instructions summed by the library (or program) they ran in, "count library" a
# line. Callgrind names an object once ("ob=(N) path") and then by number; the line after "calls="
# is the cost of the call, counted again in the callee, so it is skipped.
instructionsByLibrary() {
    awk '
        /^c?ob=/ {
            id = $1; sub(/^c?ob=/, "", id)
            path = $0; sub(/^c?ob=\([0-9]+\) ?/, "", path)
            if (path != "") object[id] = path
            if ($0 ~ /^ob=/) current = object[id]
            next
        }
        /^calls=/ { callCost = 1; next }
        /^[0-9+*-]/ {
            if (callCost) { callCost = 0; next }
            cost[current] += $2
        }
        END { for (path in cost) { name = path; sub(/.*\//, "", name); print cost[path], name } }
    ' "$build/startup-callgrind/$1"
}

if $callgrind; then
    for name in "${names[@]}"; do profile "$name"; done
    total() { grep -m 1 '^summary:' "$build/startup-callgrind/$1" | cut -d ' ' -f 2; }
    echo "Instructions to first paint under callgrind (Xvfb + openbox with a session bus):"
    for name in "${names[@]}"; do
        awk -v title="${title[$name]}" -v count="$(total "$name")" -v label="$(total label)" \
            'BEGIN { printf "%-26s %8.1f M  %.3f of the one-label window\n", title, count / 1e6, \
                count / label }'
    done
    echo
    echo "Millions of instructions by library, the main window's beside the one-label window's:"
    join -1 2 -2 2 -a 1 -a 2 -e 0 -o 0,1.1,2.1 <(instructionsByLibrary label | sort -k 2) \
        <(instructionsByLibrary main | sort -k 2) \
        | awk '{ printf "%-30s %8.2f %8.2f %+8.2f\n", $1, $2 / 1e6, $3 / 1e6, ($3 - $2) / 1e6 }' \
        | sort -g -r -k 4 | awk 'BEGIN { printf "%-30s %8s %8s %8s\n", "", "label", "main", "more" }
            $4 + 0 >= 0.01 || $4 + 0 <= -0.01'
    echo "Profiles by function: callgrind_annotate $build/startup-callgrind/NAME (${names[*]})"
    exit
fi

# One start: "nanoseconds KiB-to-paint KiB-whole-run" appended to the program's results.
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

# Column 1 of the results is the time to first paint, column 2 the peak memory up to it, column 3
# the peak over the whole run; line k of every program's results comes from round k.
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
printf '%-26s %-37s %s\n' "" "exec -> first paint" "peak resident memory to first paint"
printf '%-26s %9s  %-11s  %-11s  %10s  %-11s  %s\n' "" median "/ label" "/ empty" median "/ label" \
    "/ empty"
for name in "${names[@]}"; do
    printf '%-26s %6.1f ms  %-11s  %-11s  %6.1f MiB  %-11s  %s\n' "${title[$name]}" \
        "$(column "$name" 1 | median | awk '{ print $1 / 1e6 }')" \
        "$(ratio 1 "$name" label)" "$(ratio 1 "$name" empty)" \
        "$(column "$name" 2 | median | awk '{ print $1 / 1024 }')" \
        "$(ratio 2 "$name" label)" "$(ratio 2 "$name" empty)"
done
echo "Peak resident memory over the whole run, to the program's end:"
for name in "${names[@]}"; do
    printf '%-26s %6.1f MiB  %-11s  %s\n' "${title[$name]}" \
        "$(column "$name" 3 | median | awk '{ print $1 / 1024 }')" \
        "$(ratio 3 "$name" label)" "$(ratio 3 "$name" empty)"
done
