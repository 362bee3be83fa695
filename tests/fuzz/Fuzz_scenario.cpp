// The scenario runner: a scenario file, parsed and run against a small scene of the engine's own
// UI and audio components. Bad lines must end in a message naming the line, never a crash.
// Inputs are kept short in time: every "run" or "frames" line waits 0.1 s or 6 frames.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/SceneFile.h"
#include "tests/fuzz/FuzzTypes.h"
#if __has_include("harness/Scenario.h")
#include "harness/Scenario.h"
#else
#include "harness/Scenario.h"
#endif

namespace {

const char* const kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
    {"name": "Button", "components": [{"type": "RectTransform", "sizeDelta": [200, 80]}, {"type": "Image"},
                                      {"type": "Button"}]},
    {"name": "Off", "active": false, "components": [{"type": "RectTransform"}]}]},
  {"name": "Speaker", "position": [1, 2, 3], "components": [{"type": "AudioSource"}]}]})";

// Long waits say nothing a short one does not, and would only time the fuzzer out.
std::string Shortened(const std::string& text) {
    std::istringstream in(text);
    std::string out, line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "run") line = "run 0.1";
        else if (first == "frames") line = "frames 6";
        out += line + "\n";
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vl::log::SetSink({});
    vl::UseRoutedScenarioPointer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::ostream silent(nullptr);
    auto loader = std::make_shared<vl::FileSceneLoader>(vl::FuzzTypes());
    loader->SetSceneText("Fuzz", kScene);
    vl::ScenarioOptions options;
    options.loader = loader;
    options.out = &silent;
    vl::ScenarioRun run(options);
    run.Run(Shortened(std::string(reinterpret_cast<const char*>(data), size)), "fuzz.scn");
    return 0;
}
