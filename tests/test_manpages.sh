#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Formats each manual page as man does, with groff's warnings on, and reads its NAME line as
# whatis and apropos would. Any warning fails the page. Takes the pages.
set -uo pipefail
failures=0
for page in "$@"; do
    warnings=$(LC_ALL=C.UTF-8 man --warnings -l -E UTF-8 "$page" 2>&1 >/dev/null)
    if [[ -n $warnings ]]; then
        echo "FAIL: $page:"
        echo "$warnings"
        failures=$((failures + 1))
    fi
    if ! whatis=$(lexgrog "$page"); then
        echo "FAIL: $page has no NAME line that whatis can read"
        failures=$((failures + 1))
    else
        echo "$whatis"
    fi
done
exit $((failures > 0))
