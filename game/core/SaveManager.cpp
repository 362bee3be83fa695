/*
 * Reads and writes saved values in the world's key-value store, each under the manager's key
 * prefix. The static calls go through Resolve, which finds the running world and its manager anew
 * each time; the console-style ones at the end use their own component's world and prefix and log
 * what they did. Only writes that pass through ResolveWrite can be held back by writesDisabled.
 */
#include "game/core/SaveManager.h"

#include <optional>
#include <sstream>

#include "engine/platform/Log.h"
#include "engine/scene/Registry.h"
#include "engine/store/KeyValueStore.h"

namespace vl {

void DescribeSaveManager(Registry& registry) {
    registry.AddComponent<SaveManager>()
        .Field("keyPrefix", &SaveManager::keyPrefix)
        .Field("writesDisabled", &SaveManager::writesDisabled);
}

namespace {

// The live instance and the running world's store, or nothing (with one error line) when no
// world runs: a call from outside the game's frames reads defaults and writes nothing.
struct Target {
    // Both are references into the running world, so a Target serves one call and is not kept.
    SaveManager& manager;
    KeyValueStore& store;
    // With the prefix "a_", the key "x" is stored as "a_x".
    std::string Key(const std::string& key) const { return manager.keyPrefix + key; }
};

std::optional<Target> Resolve(const char* operation, const std::string& key) {
    World* world = World::Current();
    SaveManager* manager = world ? SaveManager::Instance() : nullptr;
    // Without a world manager is null too, so this test also guards world->store() below.
    if (!manager) {
        log::Error(std::string("SaveManager.") + operation + "(\"" + key + "\"): no world is running, so there is no store");
        return std::nullopt;
    }
    return Target{*manager, world->store()};
}

// A write: nothing when writes are disabled and the write honours the switch.
std::optional<Target> ResolveWrite(const std::string& key, bool honourSwitch = true) {
    std::optional<Target> t = Resolve("SetValue", key);
    // A write held back by the switch is dropped without a log line, unlike one without a world.
    if (t && honourSwitch && t->manager.writesDisabled) return std::nullopt;
    return t;
}

}  // namespace

// An empty result means either an empty prefix or no running world.
std::string SaveManager::GetKeyPrefix() {
    const std::optional<Target> t = Resolve("GetKeyPrefix", "");
    return t ? t->manager.keyPrefix : std::string();
}

// The caller's default d comes back when no world runs, and is also what the store is given as its
// default.
std::int32_t SaveManager::GetValue(const std::string& key, std::int32_t d) {
    const std::optional<Target> t = Resolve("GetValue", key);
    return t ? t->store.GetInt(t->Key(key), d) : d;
}
float SaveManager::GetValue(const std::string& key, float d) {
    const std::optional<Target> t = Resolve("GetValue", key);
    return t ? t->store.GetFloat(t->Key(key), d) : d;
}
std::string SaveManager::GetValue(const std::string& key, const std::string& d) {
    const std::optional<Target> t = Resolve("GetValue", key);
    return t ? t->store.GetString(t->Key(key), d) : d;
}

void SaveManager::SetValue(const std::string& key, std::int32_t value) {
    if (const std::optional<Target> t = ResolveWrite(key)) t->store.SetInt(t->Key(key), value);
}
void SaveManager::SetValue(const std::string& key, float value) {
    if (const std::optional<Target> t = ResolveWrite(key)) t->store.SetFloat(t->Key(key), value);
}
void SaveManager::SetValue(const std::string& key, const std::string& value) {
    if (const std::optional<Target> t = ResolveWrite(key)) t->store.SetString(t->Key(key), value);
}

// With honourSwitch false the value is stored even while writesDisabled is set, but a running
// world is still needed.
void SaveManager::Write(const std::string& key, StoreValue value, bool honourSwitch) {
    if (const std::optional<Target> t = ResolveWrite(key, honourSwitch)) t->store.Set(t->Key(key), std::move(value));
}

// False means either that the key is absent or that no world runs.
bool SaveManager::HasValue(const std::string& key) {
    const std::optional<Target> t = Resolve("HasValue", key);
    return t && t->store.HasKey(t->Key(key));
}
void SaveManager::DeleteValue(const std::string& key) {
    // Resolve, not ResolveWrite: the write switch does not hold back a deletion.
    if (const std::optional<Target> t = Resolve("DeleteValue", key)) t->store.DeleteKey(t->Key(key));
}

void SaveManager::PrintValue(const std::string& key, StoreType type) {
    KeyValueStore& store = world().store();
    const std::string full = keyPrefix + key;
    // Checked first, so that an absent key is reported as such and not printed as a default value.
    if (!store.HasKey(full)) {
        log::Info("Такого ключа не существует");
        return;
    }
    switch (type) {
        case StoreType::Int: log::Info(std::to_string(store.GetInt(full))); break;
        case StoreType::Float: {
            // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
            std::ostringstream s;
            s << store.GetFloat(full);
            log::Info(s.str());
            break;
        }
        case StoreType::String: log::Info(store.GetString(full)); break;
    }
}

// The three overloads write directly: they neither consult writesDisabled nor look for an existing
// key.
void SaveManager::CreateValue(const std::string& key, std::int32_t value) {
    world().store().SetInt(keyPrefix + key, value);
    log::Info("Ключ создан");
}
void SaveManager::CreateValue(const std::string& key, float value) {
    world().store().SetFloat(keyPrefix + key, value);
    log::Info("Ключ создан");
}
void SaveManager::CreateValue(const std::string& key, const std::string& value) {
    world().store().SetString(keyPrefix + key, value);
    log::Info("Ключ создан");
}

void SaveManager::DeleteValueVerbose(const std::string& key) {
    KeyValueStore& store = world().store();
    const std::string full = keyPrefix + key;
    // DeleteValue skips this check; here it decides which of the two messages is logged.
    if (!store.HasKey(full)) {
        log::Info("Такого ключа не существует");
        return;
    }
    store.DeleteKey(full);
    log::Info("Ключ удалён");
}

}  // namespace vl
