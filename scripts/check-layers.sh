#!/usr/bin/env bash
# Fails when a source file includes across the layers the wrong way. Dependencies
# point down only:
#   app/     may include anything below
#   game/    engine/ and sdk/, never app/, never a third-party engine library
#            (SDL, GL, Bullet, Recast/Detour, SQLite, the JSON parser): game code
#            sees engine types only
#   engine/  nothing of game/, sdk/ or app/; no SDL or GL (the hosts own the window)
#   sdk/     nothing of engine/, game/ or app/: it stands alone
#   and nothing shipped includes the scenario harness (harness/, test-only).
# Usage: scripts/check-layers.sh [REPO_ROOT]   (run by ctest as "layers")
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

status=0
# check LAYER WHAT PATTERN: every #include in LAYER whose target matches PATTERN is a fault.
check() {
    local layer=$1 what=$2 pattern=$3
    [[ -d $layer ]] || return 0
    local hits
    hits=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' \
        "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" "$layer" || true)
    if [[ -n $hits ]]; then
        echo "$layer/ must not include $what:"
        echo "$hits" | sed 's/^/  /'
        status=1
    fi
}

third_party='SDL|GL/|GLES|EGL/|KHR/|btBullet|Bullet|BulletCollision|LinearMath|Recast|Detour|recastnavigation|sqlite3|nlohmann/'
check engine "game/, sdk/, app/ or harness/" 'game/|sdk/|app/|harness/'
check engine "SDL or GL" 'SDL|GL/|GLES|EGL/|KHR/'
check sdk "engine/, game/, app/ or harness/" 'engine/|game/|app/|harness/'
check game "app/ or harness/" 'app/|harness/'
check game "SDL, GL, Bullet, Recast/Detour, SQLite or JSON headers" "$third_party"

if [[ $status -eq 0 ]]; then echo "layers: engine, sdk, game and app include downwards only"; fi
exit $status
