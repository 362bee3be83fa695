#pragma once
// Holds the look sensitivity the main menu's slider sets and stores it
// (stored::CameraSensa). The player reads the stored value once, when a level starts.
#include "engine/core/Engine.h"

namespace vl {

class SensitivityOption : public Component {
public:
    float sensitivity = 0.8f;  // degrees of turn per pixel of drag

    float Sensitivity() const { return sensitivity; }
    // Stores the value (not subject to the write switch).
    void SetSensitivity(float value);

    void OnStart() override;
};

}  // namespace vl
