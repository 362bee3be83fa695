// Audio clips and sources described in a scene file.
#include "audio/AudioTestSupport.h"
#include "engine/scene/SceneFile.h"
#include "support/Types.h"

namespace vl::test {
namespace {

// The listener has no position and stands at the origin, so Ambience at z = 10 is 10 units away,
// between its two distances. The clip is a recipe, not a sound file: "dur" gives the 2 s checked
// below.
const char* kScene = R"({
  "assets": {"AudioClip": {"Drone": {"name": "Drone", "rate": 8000, "synth": {"wave": "sine", "freq": 55, "dur": 2}}}},
  "objects": [
    {"name": "Player", "components": [{"type": "AudioListener"}]},
    {"name": "Ambience", "position": [0, 0, 10], "components": [
      {"type": "AudioSource", "clip": "Drone", "loop": true, "volume": 0.5, "pitch": 1, "playOnAwake": true,
       "spatialBlend": 1, "minDistance": 5, "maxDistance": 20, "rolloff": "Linear"}]}]
})";

TEST_F(AudioTest, SceneFileSetsUpClipsSourcesAndTheListener) {
    auto loader = std::make_shared<FileSceneLoader>(Types());
    world.SetSceneLoader(loader);
    loader->SetSceneText("Ambience", kScene);
    ASSERT_TRUE(world.LoadSceneNow("Ambience")) << ::testing::PrintToString(logs.Errors());
    // Nothing calls Play(): "playOnAwake" starts the source. The step is what brings the mixer a
    // snapshot to look at.
    Step();
    AudioSource* s = world.FindByPath("/Ambience")->GetComponent<AudioSource>();
    ASSERT_TRUE(s && s->clip);
    EXPECT_FLOAT_EQ(s->clip->length(), 2.0f);
    EXPECT_TRUE(s->isPlaying());
    ASSERT_EQ(mixer->records().size(), 1u);
    EXPECT_EQ(mixer->records()[0].clipName, "Drone");
    EXPECT_EQ(mixer->records()[0].sourcePath, "/Ambience");
    // The record keeps the source's own volume. Distance shows only in the voice's gain: (20 - 10)
    // / (20 - 5) = 2/3, which makes 0.5 * 2/3, about 0.333.
    EXPECT_FLOAT_EQ(mixer->records()[0].volume, 0.5f);
    // 10 units away on a linear fall-off from 5 to 20: two thirds, times the volume.
    EXPECT_NEAR(mixer->lastSnapshot()->voices.at(0).gainLeft, 0.5f * 2 / 3, 1e-6);
}

TEST_F(AudioTest, RecipeErrorStopsTheSceneAndNamesTheClip) {
    auto loader = std::make_shared<FileSceneLoader>(Types());
    world.SetSceneLoader(loader);
    // A "saw" tone has no length of its own, so leaving out "dur" is an error. It must fail the
    // load and not give a silent or empty clip.
    loader->SetSceneText("Broken", R"({"assets": {"AudioClip": {"Scream": {"synth": {"wave": "saw"}}}}, "objects": []})");
    EXPECT_FALSE(world.LoadSceneNow("Broken"));
    EXPECT_TRUE(logs.AnyErrorContains("AudioClip.Scream: synth: a tone needs \"dur\" (seconds)"))
        << ::testing::PrintToString(logs.Errors());
}

}  // namespace
}  // namespace vl::test
