#!/usr/bin/env bash
# Checks that every C++ source git knows of is laid out as .clang-format says.
#   scripts/format-check.sh          list the files that differ (exit 1 if any)
#   scripts/format-check.sh --fix    rewrite them in place
# Needs clang-format 14 (Debian's clang-format package); other versions lay a few
# constructs out differently.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format > /dev/null; then
    echo "format-check: clang-format is not installed (Debian package clang-format)" >&2
    exit 2
fi
version=$(clang-format --version | grep -oE '[0-9]+\.[0-9]+' | head -1)
[[ ${version%%.*} == 14 ]] || echo "format-check: clang-format $version, the layout is set for 14" >&2

mapfile -t files < <(git ls-files -- '*.h' '*.hpp' '*.cpp' '*.cc')
if [[ ${1:-} == --fix ]]; then
    printf '%s\0' "${files[@]}" | xargs -0 -n 50 clang-format -i
    exit 0
fi
bad=()
for f in "${files[@]}"; do
    if ! clang-format --dry-run --Werror "$f" > /dev/null 2>&1; then bad+=("$f"); fi
done
if ((${#bad[@]})); then
    printf '%s\n' "${bad[@]}"
    echo "format-check: ${#bad[@]} of ${#files[@]} files differ from .clang-format (scripts/format-check.sh --fix)" >&2
    exit 1
fi
echo "format-check: ${#files[@]} files match .clang-format"
