#pragma once
// Left on developer objects: at start it takes its object's audio listener and
// switches itself off, whatever developerMode says.
#include "engine/core/Engine.h"

namespace vl {

class AudioListener;

class DeveloperScript : public Component {
public:
    // Scene settings.
    bool developerMode = false;  // not read

    // Run-time state.
    Ref<AudioListener> audioListener;  // the listener on this object, taken at start

    void OnStart() override;
};

}  // namespace vl
