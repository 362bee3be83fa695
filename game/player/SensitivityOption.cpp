/*
 * Keeps the field and the stored setting in step: the start copies the store into the field, and
 * SetSensitivity writes the given value to both, unchanged.
 */
#include "game/player/SensitivityOption.h"

#include "engine/scene/Registry.h"
#include "game/core/SaveManager.h"

namespace vl {

void DescribeSensitivityOption(Registry& registry) {
    registry.AddComponent<SensitivityOption>()
        .Field("sensitivity", &SensitivityOption::sensitivity)
        .Method("SetSensitivity", &SensitivityOption::SetSensitivity);
}

void SensitivityOption::OnStart() { sensitivity = SaveManager::Get(stored::CameraSensa); }

void SensitivityOption::SetSensitivity(float value) {
    sensitivity = value;
    SaveManager::Set(stored::CameraSensa, value);
}

}  // namespace vl
