#!/usr/bin/env bash
# The history file, read and written by the Windows profile functions themselves.
#
# The Windows program reads its history with GetPrivateProfileString and GetPrivateProfileInt on a
# system whose ANSI code page is 1251, and the program here must stay its partner in both
# directions. Under Wine (whose profile functions follow the Windows rules), on a locale whose code
# page is 1251:
#   1. the store saves a history that the file's layout could mistake (quotes, blanks at the ends,
#      ';' and '=', Cyrillic, an entry of 2047 bytes and one cut there, more entries than it keeps)
#      with its options; profile.exe reads it back, and history_probe compares every entry, the
#      count and the options with what the store meant;
#   2. profile.exe writes a history with WritePrivateProfileString as a Windows program does (CR LF,
#      keys in the order written, a section of its own); the store loads it as Windows reads it and
#      saves over it; profile.exe reads it again: the history and that section must be as before.
#
# Usage: check.sh HISTORY_PROBE PROFILE_EXE WINE64 WINESERVER WORK_FOLDER
# The work folder is made anew; the dumps stay in it to read after a failure. The Wine prefix in it
# is made once a run and removed at the end, with its server and every process it started.
set -euo pipefail

probe=$1
profile_exe=$2
wine64=$3
wineserver=$4
work=$5

prefix=$work/prefix

# Only the Wine commands get the prefix in their environment, so that the processes it starts can
# be told from everything else by it.
wine_env=(env -u DISPLAY -u WAYLAND_DISPLAY WINEPREFIX="$prefix" WINEDEBUG=-all
          WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
          LOCPATH="$work/locale" LC_ALL=ru_RU.UTF-8)

prefix_processes() {
    local process
    for process in /proc/[0-9]*; do
        { tr '\0' '\n' <"$process/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$prefix" \
            && echo "${process#/proc/}"
    done
    return 0
}

finish() {
    "${wine_env[@]}" timeout 20 "$wineserver" -k >/dev/null 2>&1 || true
    local pid
    for pid in $(prefix_processes); do
        kill -KILL "$pid" 2>/dev/null || true
    done
    rm -rf "$prefix"
}

# A run cut short leaves its server behind, which a new prefix in the same place could reach.
[[ -d "$prefix" ]] && finish
rm -rf "$work"
mkdir -p "$work/locale"
trap finish EXIT
trap 'exit 1' HUP INT TERM

# Wine's ANSI code page follows the locale's language: a Russian locale of our own makes it 1251
# on any machine, whatever locales it has.
localedef -i ru_RU -f UTF-8 "$work/locale/ru_RU.UTF-8" >"$work/localedef.log" 2>&1 || {
    cat "$work/localedef.log" >&2
    echo "Could not make the ru_RU locale (is the locales package installed?)" >&2
    exit 1
}

windows_path() {
    local path=$1
    echo "Z:${path//\//\\}"
}

# Output goes to files: Wine's helper processes would hold a pipe open long after the step.
step=0
wine_step() {
    local seconds=$1
    shift
    step=$((step + 1))
    if ! "${wine_env[@]}" timeout "$seconds" "$wine64" "$@" \
            >"$work/wine-$step.out" 2>"$work/wine-$step.err" </dev/null; then
        echo "Wine step $step failed or timed out: $*" >&2
        cat "$work/wine-$step.out" "$work/wine-$step.err" >&2
        exit 1
    fi
}

probe_step() {
    if ! "$probe" "$@"; then
        echo "FAILED: history_probe $*" >&2
        exit 1
    fi
}

wine_step 90 wineboot --init

# The program's file, as Windows reads it.
probe_step save "$work/saved.ini"
wine_step 30 "$profile_exe" read "$(windows_path "$work/saved.ini")" \
    "$(windows_path "$work/saved.dump")"
probe_step check-read "$work/saved.dump"

# A Windows program's file, as the program loads and saves it.
probe_step entries "$work/entries.hex"
wine_step 30 "$profile_exe" write "$(windows_path "$work/windows.ini")" \
    "$(windows_path "$work/entries.hex")" "$(windows_path "$work/windows.dump")"
probe_step check-load "$work/windows.ini" "$work/windows.dump"
wine_step 30 "$profile_exe" read "$(windows_path "$work/windows.ini")" \
    "$(windows_path "$work/resaved.dump")"
probe_step check-kept "$work/windows.dump" "$work/resaved.dump"

echo "The history file reads the same to the Windows profile functions and to the store."
