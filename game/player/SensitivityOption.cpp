#include "game/player/SensitivityOption.h"

#include "engine/scene/Registry.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/SaveManager.h"

namespace vl {

void DescribeSensitivityOption(Registry& registry) {
    registry.AddComponent<SensitivityOption>()
        .Field("sensitivity", &SensitivityOption::sensitivity)
        .Method("SetSensitivity", &SensitivityOption::SetSensitivity);
}

void SensitivityOption::OnStart() { sensitivity = SaveManager::GetValue(kKey, kDefault); }

void SensitivityOption::SetSensitivity(float value) {
    sensitivity = value;
    world().store().SetFloat(SaveManager::GetKeyPrefix() + kKey, value);
}

}  // namespace vl
