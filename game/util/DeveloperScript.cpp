/*
 * Registers the component with its one scene field, and at start looks up the listener before the
 * component disables itself.
 */
#include "game/util/DeveloperScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Registry.h"

namespace vl {

void DescribeDeveloperScript(Registry& registry) {
    registry.AddComponent<DeveloperScript>()
        .Field("developerMode", &DeveloperScript::developerMode);
}

void DeveloperScript::OnStart() {
    audioListener = GetComponent<AudioListener>();
    SetEnabled(false);
}

}  // namespace vl
