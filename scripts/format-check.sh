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
# A hundred files a process: starting clang-format once per file cost most of the check's time.
# Each file that differs is named in its first complaint ("FILE:LINE:COL: error: ...").
status=0
report=$(printf '%s\0' "${files[@]}" | xargs -0 -n 100 clang-format --dry-run --Werror 2>&1 >/dev/null) || status=$?
mapfile -t bad < <(sed -nE 's/^(.+):[0-9]+:[0-9]+: error: code should be clang-formatted.*/\1/p' <<<"$report" | sort -u)
if ((status != 0 && ${#bad[@]} == 0)); then
    printf '%s\n' "$report" >&2
    echo "format-check: clang-format failed (exit $status)" >&2
    exit 2
fi
if ((${#bad[@]})); then
    printf '%s\n' "${bad[@]}"
    echo "format-check: ${#bad[@]} of ${#files[@]} files differ from .clang-format (scripts/format-check.sh --fix)" >&2
    exit 1
fi
echo "format-check: ${#files[@]} files match .clang-format"
