# The libraries of the browser build, from the prefixes scripts/web-deps.sh prints
# (-DVL_WEB_DEPS="bullet;recast;sqlite"), and the header-only ones (JSON, stb) and the font
# from the machine's Debian packages.
if(NOT VL_WEB_DEPS)
  message(FATAL_ERROR "VL_WEB_DEPS is not set: configure through ./run --web, or pass the list scripts/web-deps.sh prints")
endif()
list(GET VL_WEB_DEPS 0 VL_WEB_BULLET)
list(GET VL_WEB_DEPS 1 VL_WEB_RECAST)
list(GET VL_WEB_DEPS 2 VL_WEB_SQLITE)
set(BULLET_INCLUDE_DIRS ${VL_WEB_BULLET}/include/bullet)
set(BULLET_LIBRARIES ${VL_WEB_BULLET}/lib/libBulletCollision.a ${VL_WEB_BULLET}/lib/libLinearMath.a)
set(RECAST_INCLUDE_DIR ${VL_WEB_RECAST}/include/recastnavigation)
set(RECAST_LIB ${VL_WEB_RECAST}/lib/libRecast.a)
set(DETOUR_LIB ${VL_WEB_RECAST}/lib/libDetour.a)
set(DETOUR_CROWD_LIB ${VL_WEB_RECAST}/lib/libDetourCrowd.a)
add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${VL_WEB_SQLITE}/lib/libsqlite3.a
  INTERFACE_INCLUDE_DIRECTORIES ${VL_WEB_SQLITE}/include)

# Header-only libraries: only their own folders, never /usr/include itself (its C library
# headers are not emscripten's).
set(VL_WEB_HEADERS ${CMAKE_BINARY_DIR}/native-headers)
file(MAKE_DIRECTORY ${VL_WEB_HEADERS})
file(CREATE_LINK /usr/include/nlohmann ${VL_WEB_HEADERS}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${VL_WEB_HEADERS})
set(STB_INCLUDE_DIR /usr/include/stb CACHE PATH "stb headers (Debian's libstb-dev)")

set(VL_NATIVE_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "Font packaged into the page")
set(VL_FONT_FILE /fonts/DejaVuSans.ttf CACHE FILEPATH "Font for all text, in the packaged file system")

# Exceptions are caught (broken scene files, store errors), so they are compiled in.
add_compile_options(-fexceptions)

# CMake knows no whole-archive linking for emscripten; wasm-ld has the usual flags.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# Emscripten 3.1.6's C++ library has no <coroutine> yet: a stand-in names its experimental one.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/app/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)
# EM_ASM and EM_JS name their arguments $0, $1, ...
add_compile_options(-Wno-dollar-in-identifier-extension)
