#include "game/core/SaveManager.h"

#include <sstream>

#include "engine/platform/Log.h"
#include "engine/scene/Registry.h"
#include "engine/store/KeyValueStore.h"

namespace vl {

VL_COMPONENT(SaveManager)
    .Field("keyPrefix", &SaveManager::keyPrefix)
    .Field("writesDisabled", &SaveManager::writesDisabled);

namespace {
KeyValueStore& Store() { return World::Current()->store(); }
std::string FullKey(const std::string& key) { return SaveManager::GetKeyPrefix() + key; }
bool WritesDisabled() { return SaveManager::Instance()->writesDisabled; }
}  // namespace

std::string SaveManager::GetKeyPrefix() { return Instance()->keyPrefix; }

std::int32_t SaveManager::GetValue(const std::string& key, std::int32_t d) { return Store().GetInt(FullKey(key), d); }
float SaveManager::GetValue(const std::string& key, float d) { return Store().GetFloat(FullKey(key), d); }
std::string SaveManager::GetValue(const std::string& key, const std::string& d) {
    return Store().GetString(FullKey(key), d);
}

void SaveManager::SetValue(const std::string& key, std::int32_t value) {
    if (!WritesDisabled()) Store().SetInt(FullKey(key), value);
}
void SaveManager::SetValue(const std::string& key, float value) {
    if (!WritesDisabled()) Store().SetFloat(FullKey(key), value);
}
void SaveManager::SetValue(const std::string& key, const std::string& value) {
    if (!WritesDisabled()) Store().SetString(FullKey(key), value);
}

bool SaveManager::HasValue(const std::string& key) { return Store().HasKey(FullKey(key)); }
void SaveManager::DeleteValue(const std::string& key) { Store().DeleteKey(FullKey(key)); }

void SaveManager::PrintValue(const std::string& key, StoredType type) {
    KeyValueStore& store = world().store();
    const std::string full = keyPrefix + key;
    if (!store.HasKey(full)) {
        log::Info("Такого ключа не существует");
        return;
    }
    switch (type) {
        case StoredType::Int: log::Info(std::to_string(store.GetInt(full))); break;
        case StoredType::Float: {
            std::ostringstream s;
            s << store.GetFloat(full);
            log::Info(s.str());
            break;
        }
        case StoredType::String: log::Info(store.GetString(full)); break;
    }
}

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
    if (!store.HasKey(full)) {
        log::Info("Такого ключа не существует");
        return;
    }
    store.DeleteKey(full);
    log::Info("Ключ удалён");
}

}  // namespace vl
