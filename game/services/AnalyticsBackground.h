#pragma once
// Starts the analytics SDK (from AdsServices) when it starts. The SDK reads its own
// configuration; the game sends no events of its own.
#include "engine/core/Component.h"

namespace vl {

class AnalyticsBackground : public Component {
public:
    void OnStart() override;
};

}  // namespace vl
