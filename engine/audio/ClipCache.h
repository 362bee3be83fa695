#pragma once
// Synthesised clips, kept by what they were made from: a recipe renders once per
// run, however many scenes, prefab copies and loads use it. Levels share most of
// their sounds, and rendering them was most of a level's load.
#include <memory>
#include <string>

namespace vl {

struct AudioClip;
struct SynthOptions;
struct SynthPlan;
class SceneValue;

// The whole of what a clip's samples and name come from, as one string.
std::string SynthClipKey(const SceneValue& recipe, const SynthOptions& options, const std::string& name);

// The clip made for this key before in this run, else from the folder set below
// (named `name`); nullptr if none.
std::shared_ptr<AudioClip> FindCachedClip(const std::string& key, const std::string& name);
void StoreCachedClip(const std::string& key, std::shared_ptr<AudioClip> clip);
// Keeps a clip whose samples are still to come: found at once by the key, rendered
// from `plan` on the cache's worker thread, one clip after another in the order
// given (at once where the build has no threads), then kept in the folder too.
void StoreRenderingClip(const std::string& key, std::shared_ptr<AudioClip> clip, std::shared_ptr<const SynthPlan> plan);
// Until every clip handed to StoreRenderingClip so far is ready (benchmarks, tests).
void WaitForClipRenders();
// A folder of the user's where clips are also kept between runs, so the first
// load of a run need not render them either (the desktop host sets one; empty,
// the default: memory only). A file that is damaged or made from another key is
// rendered again and replaced; a folder that cannot be written only costs time.
void SetAudioClipCacheDir(std::string folder);

// Forgets every clip held in memory (benchmarks of a first load; clips in use stay alive with their users).
void ClearAudioClipCache();

}  // namespace vl
