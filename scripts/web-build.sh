#!/usr/bin/env bash
# Builds the web game into build/web/app/web (or $VL_WEB_BUILD/app/web) (index.html, vorlaine.js/.wasm/.data) with
# Debian's emscripten; the libraries it links come from scripts/web-deps.sh (built once per
# machine, cached outside the clone).
# Usage: scripts/web-build.sh
set -euo pipefail
cd "$(dirname "$0")/.."
out="${VL_WEB_BUILD:-build/web}"
scripts/deps.sh emscripten dpkg-dev tcl make xz-utils
# Debian's emscripten looks for its JavaScript modules (acorn) there when the machine's node
# is not Debian's own.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
deps=$(scripts/web-deps.sh | tail -1)
emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=${VL_WEB_OPT:--O2} -DNDEBUG" \
  "-DVL_WEB_DEPS=$deps" >/dev/null
# Only the page: the scenario harness, also in the tree, is for the native tests.
cmake --build "$out" --target vorlaine-web -j "${VL_JOBS:-$(nproc)}"
