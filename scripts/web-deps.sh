#!/usr/bin/env bash
# Builds the libraries the web game links (Bullet's collision part and its math, Recast,
# Detour, DetourCrowd, SQLite) to WebAssembly, from Debian's source packages of the very
# versions the native build uses. Each library is built once per machine into
#   ${VL_WEB_CACHE:-~/.cache/vorlaine-web}/<source package>-<version>-emcc<version>/{include,lib}
# and reused afterwards. No configure step runs under emscripten: the few unity sources each
# library needs are compiled with em++/emcc directly.
# Prints the CMake list of the three prefixes on its last line.
# Usage: scripts/web-deps.sh
set -euo pipefail
cache="${VL_WEB_CACHE:-$HOME/.cache/vorlaine-web}"
jobs="${VL_JOBS:-$(nproc)}"
[ "$jobs" -gt 6 ] && jobs=6
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
mkdir -p "$cache"
# Two builds on one machine take turns: the second finds the libraries the first made.
exec 9>"$cache/.lock"
flock 9

emver=$(emcc -dumpversion 2>/dev/null)
srcver() { dpkg-query -W -f='${source:Version}' "$1"; }
bullet="$cache/bullet-$(srcver libbullet-dev)-emcc$emver"
recast="$cache/recastnavigation-$(srcver librecast-dev)-emcc$emver"
sqlite="$cache/sqlite3-$(srcver libsqlite3-dev)-emcc$emver"

# Sources of one package version, through a private apt list with Debian's deb-src entries.
fetch() {  # fetch <source package> <version> -> prints the unpacked folder
  local pkg="$1" ver="$2" work="$cache/src"
  if [ ! -f "$work/$pkg-$ver.unpacked" ]; then
    local apt="$work/apt"
    mkdir -p "$apt/lists/partial" "$apt/parts" "$apt/cache/archives/partial"
    local opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt/parts"
                -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o APT::Sandbox::User=root)
    if [ ! -f "$apt/parts/src.sources" ]; then
      # The machine's own Debian entries, as source entries.
      local f
      for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && { sed 's/^Types: deb$/Types: deb-src/' "$f"; echo; }
      done > "$apt/parts/src.sources"
      if [ -f /etc/apt/sources.list ]; then
        { grep '^deb ' /etc/apt/sources.list || true; } | sed 's/^deb /deb-src /' > "$apt/parts/src.list"
      fi
    fi
    ls "$apt/lists" | grep -q Sources || apt-get -qq "${opts[@]}" update >&2
    (cd "$work" && apt-get -qq "${opts[@]}" source --download-only "$pkg=$ver" >&2 &&
       dpkg-source -q -x "${pkg}_${ver#*:}.dsc" >/dev/null 2>&1)
    touch "$work/$pkg-$ver.unpacked"
  fi
  # The folder dpkg-source made: <pkg>-<upstream version>.
  local up="${ver#*:}"; up="${up%-*}"
  echo "$work/$pkg-$up"
}

# em++/emcc over a list of "source object" pairs, $jobs at a time.
compile() {  # compile <compiler> <flags...> -- <src> <obj> [<src> <obj>...]
  local cc="$1"; shift
  local flags=()
  while [ "$1" != "--" ]; do flags+=("$1"); shift; done
  shift
  printf '%s\n' "$@" | paste - - | xargs -P "$jobs" -L 1 sh -c "$cc ${flags[*]} -c \"\$0\" -o \"\$1\""
}

opt=(-O2 -DNDEBUG -w)

if [ ! -f "$bullet/lib/libBulletCollision.a" ]; then
  echo "web deps: building Bullet (collision, math) into $bullet" >&2
  src=$(fetch bullet "$(srcver libbullet-dev)")/src
  rm -rf "$bullet"; mkdir -p "$bullet/lib" "$bullet/obj"
  compile em++ "${opt[@]}" -I"$src" -- \
    "$src/btLinearMathAll.cpp" "$bullet/obj/math.o" "$src/btBulletCollisionAll.cpp" "$bullet/obj/collision.o"
  emar rcs "$bullet/lib/libLinearMath.a" "$bullet/obj/math.o"
  emar rcs "$bullet/lib/libBulletCollision.a" "$bullet/obj/collision.o"
  mkdir -p "$bullet/include/bullet"
  (cd "$src" && find LinearMath BulletCollision btBulletCollisionCommon.h -name "*.h" -exec cp --parents {} "$bullet/include/bullet/" \;)
  rm -rf "$bullet/obj"
fi

if [ ! -f "$recast/lib/libDetourCrowd.a" ]; then
  echo "web deps: building Recast, Detour, DetourCrowd into $recast" >&2
  src=$(fetch recastnavigation "$(srcver librecast-dev)")
  rm -rf "$recast"; mkdir -p "$recast/lib" "$recast/obj" "$recast/include/recastnavigation"
  pairs=()
  for lib in Recast Detour DetourCrowd; do
    mkdir -p "$recast/obj/$lib"
    for f in "$src/$lib/Source/"*.cpp; do pairs+=("$f" "$recast/obj/$lib/$(basename "$f" .cpp).o"); done
    cp "$src/$lib/Include/"*.h "$recast/include/recastnavigation/"
  done
  compile em++ "${opt[@]}" -I"$recast/include/recastnavigation" -- "${pairs[@]}"
  for lib in Recast Detour DetourCrowd; do emar rcs "$recast/lib/lib$lib.a" "$recast/obj/$lib/"*.o; done
  rm -rf "$recast/obj"
fi

if [ ! -f "$sqlite/lib/libsqlite3.a" ]; then
  echo "web deps: building SQLite into $sqlite" >&2
  src=$(fetch sqlite3 "$(srcver libsqlite3-dev)")
  rm -rf "$sqlite"; mkdir -p "$sqlite/lib" "$sqlite/include" "$sqlite/obj"
  # The amalgamation (sqlite3.c) is made by the native tools (tclsh) of Debian's source tree.
  amal="$sqlite/obj/amalgamation"
  mkdir -p "$amal"
  (cd "$amal" && "$src/configure" --disable-tcl >/dev/null && make -s sqlite3.c >/dev/null)
  # One thread, no write-ahead log (it needs shared memory a browser does not have), no
  # loadable extensions.
  compile emcc "${opt[@]}" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_WAL=1 -DSQLITE_OMIT_LOAD_EXTENSION=1 \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -- "$amal/sqlite3.c" "$sqlite/obj/sqlite3.o"
  emar rcs "$sqlite/lib/libsqlite3.a" "$sqlite/obj/sqlite3.o"
  cp "$amal/sqlite3.h" "$sqlite/include/"
  rm -rf "$sqlite/obj"
fi

echo "$bullet;$recast;$sqlite"
