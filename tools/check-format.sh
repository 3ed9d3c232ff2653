#!/usr/bin/env bash
# Every C++ file of the project in the one style .clang-format describes; prints the files that
# stray from it and fails, so the style stays one. `tools/check-format.sh --fix` rewrites them.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ "${1:-}" == "--fix" ]]; then
    clang-format -i "${files[@]}"
    exit 0
fi
strays=()
for file in "${files[@]}"; do
    clang-format --dry-run --Werror "$file" 2>/dev/null || strays+=("$file")
done
if [[ ${#strays[@]} -gt 0 ]]; then
    printf 'Not in the project'"'"'s style (tools/check-format.sh --fix):\n' >&2
    printf '  %s\n' "${strays[@]}" >&2
    exit 1
fi
