#pragma once
// Holds the look sensitivity the main menu's slider sets and stores it under
// "CameraSensa". The player reads the stored value once, when a level starts.
#include "engine/core/Engine.h"

namespace vl {

class SensitivityOption : public Component {
public:
    float sensitivity = 0.8f;  // degrees of turn per pixel of drag

    // The stored key (after the SaveManager prefix) and its value when absent.
    static constexpr const char* kKey = "CameraSensa";
    static constexpr float kDefault = 0.8f;

    float Sensitivity() const { return sensitivity; }
    // Stores the value, straight to the store (not subject to the write switch).
    void SetSensitivity(float value);

    void OnStart() override;
};

}  // namespace vl
