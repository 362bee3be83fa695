#include "engine/audio/ClipCache.h"

#include <cstdio>
#include <mutex>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/scene/Registry.h"

namespace vl {
namespace {

struct Cache {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

void AppendNumber(std::string& out, double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    out += buf;
}

// Type-tagged and length-prefixed, so no two different values write the same text.
void AppendValue(std::string& out, const SceneValue& v) {
    if (v.IsNull()) {
        out += 'n';
    } else if (v.IsBool()) {
        out += v.AsBool() ? 't' : 'f';
    } else if (v.IsNumber()) {
        out += '#';
        AppendNumber(out, v.AsNumber());
        out += ';';
    } else if (v.IsString()) {
        const std::string s = v.AsString();
        out += '"' + std::to_string(s.size()) + ':' + s;
    } else if (v.IsArray()) {
        out += '[' + std::to_string(v.Size()) + ':';
        for (size_t i = 0; i < v.Size(); ++i) AppendValue(out, v.At(i));
    } else if (v.IsObject()) {
        const std::vector<std::string> names = v.MemberNames();
        out += '{' + std::to_string(names.size()) + ':';
        for (const std::string& n : names) {
            out += std::to_string(n.size()) + ':' + n;
            AppendValue(out, *v.Member(n));
        }
    }
}

}  // namespace

std::string SynthClipKey(const SceneValue& recipe, const SynthOptions& options, const std::string& name) {
    std::string key = std::to_string(options.sampleRate) + '/' + std::to_string(options.seed) + '/';
    AppendNumber(key, options.gain);
    key += '/' + std::to_string(name.size()) + ':' + name;
    AppendValue(key, recipe);
    return key;
}

std::shared_ptr<AudioClip> FindCachedClip(const std::string& key) {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    auto it = c.clips.find(key);
    return it != c.clips.end() ? it->second : nullptr;
}

void StoreCachedClip(const std::string& key, std::shared_ptr<AudioClip> clip) {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    c.clips[key] = std::move(clip);
}

void ClearAudioClipCache() {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    c.clips.clear();
}

}  // namespace vl
