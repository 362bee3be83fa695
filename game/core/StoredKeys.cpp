/*
 * Expands the key list into one static array, built on the first call, and returns a view that
 * later calls share.
 */
#include "game/core/StoredKeys.h"

namespace vl {

std::span<const StoredKeyRow> StoredKeyTable() {
#define VL_STORED_KEY_ROW(id, type, name, def, numbered, sw, writers, readers) \
    StoredKeyRow{name, TypeOf(StoreValue(type(def))), StoreValue(type(def)), numbered, WriteSwitch::sw, writers, readers},
    static const StoredKeyRow rows[] = {VL_STORED_KEYS(VL_STORED_KEY_ROW)};
#undef VL_STORED_KEY_ROW
    return rows;
}

}  // namespace vl
