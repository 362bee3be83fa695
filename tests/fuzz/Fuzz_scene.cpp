// Scene and prefab files: read, checked, and when the check passes built and run for two frames.
// Every input must end in a clean refusal or a running scene: no crash, leak, hang or sanitizer
// report. The game's own components are not in this build; the engine's are.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneFile.h"
#include "tests/fuzz/FuzzTypes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vl::log::SetSink({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto loader = std::make_shared<vl::FileSceneLoader>(vl::FuzzTypes());
    // Prefab files start {"object": ...}; a scene places the input as a prefab too.
    loader->SetSceneText("Fuzz", text);
    loader->SetPrefabText("FuzzPrefab", text);
    loader->SetSceneText("FuzzPlaced", R"({"objects": [{"prefab": "FuzzPrefab"}]})");
    for (const char* scene : {"Fuzz", "FuzzPlaced"}) {
        std::string error;
        if (!loader->Check(scene, error)) continue;
        vl::World world;
        world.SetRegistry(&vl::FuzzTypes());
        world.SetSceneLoader(loader);
        if (world.LoadSceneNow(scene)) world.RunFrames(2, 1.0f / 30);
    }
    return 0;
}
