/*
 * Keeps synthesized clips by key, in memory and, when a folder is set, in files that later runs
 * can read. FindCachedClip looks in memory first and then in the folder. StoreCachedClip takes a
 * finished clip, while StoreRenderingClip takes one whose samples a single worker thread fills in
 * later, so a clip found in the map may still be unfinished and its `pending` tells when it is
 * ready. The cache and the worker have separate mutexes, and rendering holds neither.
 */
#include "engine/audio/ClipCache.h"

#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/platform/Log.h"
#include "engine/scene/Registry.h"

// A browser build without threads renders where it is asked to.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHaveThreads = false;
#else
constexpr bool kHaveThreads = true;
#endif

namespace vl {
namespace {

// The mutex guards every field except writeFailed, which is atomic so that the worker can set it
// without waiting for a lookup.
struct Cache {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
    std::string folder;
    bool writeLogged = false;
    std::atomic<bool> writeFailed{false};  // by the worker, said by the frame thread
};

// File layout: magic, key length and key (so a file of another key is never
// taken), sample rate, sample count, 16-bit samples; native byte order, as the
// file never leaves the machine that wrote it. (Files of "VLCLIP1", with float
// samples, are not taken: the clip is made again and written anew.)
constexpr char kMagic[8] = {'V', 'L', 'C', 'L', 'I', 'P', '2', '\n'};
constexpr uint64_t kMaxFileSamples = 96000ull * 600;  // far beyond any recipe's limit

// The name must come out the same in every run, or earlier files are no longer found. Two keys may
// share a hash; the key stored in the file tells them apart, and the later write replaces the
// earlier file.
std::string FileFor(const std::string& folder, const std::string& key) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.clip", static_cast<unsigned long long>(h));
    return folder + "/" + name;
}

// Returns null for a missing, foreign, cut-off or overlong file alike, which the caller treats as
// not cached. The reads must keep the order and widths that WriteClipFile uses.
std::shared_ptr<AudioClip> ReadClipFile(const std::string& path, const std::string& key) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    char magic[8];
    uint64_t keyLength = 0, count = 0;
    int32_t rate = 0;
    if (!in.read(magic, 8) || std::memcmp(magic, kMagic, 8) != 0) return nullptr;
    // The length is compared before the string is made, so its size is never taken from an
    // unchecked file.
    if (!in.read(reinterpret_cast<char*>(&keyLength), 8) || keyLength != key.size()) return nullptr;
    std::string stored(keyLength, '\0');
    if (!in.read(stored.data(), static_cast<std::streamsize>(keyLength)) || stored != key) return nullptr;
    if (!in.read(reinterpret_cast<char*>(&rate), 4) || rate <= 0) return nullptr;
    if (!in.read(reinterpret_cast<char*>(&count), 8) || count > kMaxFileSamples) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = rate;
    clip->samples.resize(count);
    if (!in.read(reinterpret_cast<char*>(clip->samples.data()), static_cast<std::streamsize>(count * sizeof(int16_t))))
        return nullptr;
    if (in.peek() != std::char_traits<char>::eof()) return nullptr;  // longer than it says: not ours
    return clip;
}

// Written aside and renamed into place, so a reader never sees half a file.
bool WriteClipFile(const std::string& path, const std::string& key, const AudioClip& clip) {
    namespace fs = std::filesystem;
    // An error here is not looked at: without the folder the open below fails, and the flush test
    // reports it.
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    // The process id keeps two processes that write the same clip from sharing one unfinished
    // file.
    const std::string aside = path + "." + std::to_string(::getpid()) + ".part";
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        const uint64_t keyLength = key.size(), count = clip.samples.size();
        const int32_t rate = clip.sampleRate;
        out.write(kMagic, 8);
        out.write(reinterpret_cast<const char*>(&keyLength), 8);
        out.write(key.data(), static_cast<std::streamsize>(keyLength));
        out.write(reinterpret_cast<const char*>(&rate), 4);
        out.write(reinterpret_cast<const char*>(&count), 8);
        out.write(reinterpret_cast<const char*>(clip.samples.data()), static_cast<std::streamsize>(count * sizeof(int16_t)));
        // A failed open or write leaves the stream in a failed state, so this one test covers all
        // of the steps above as well as the buffered rest.
        if (!out.flush()) {
            fs::remove(aside, ec);
            return false;
        }
    }
    fs::rename(aside, path, ec);
    if (ec) fs::remove(aside, ec);
    return !ec;
}

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Caller holds the cache's mutex.
void SayWriteFailed(Cache& c) {
    // Said once per folder: SetAudioClipCacheDir clears the flag.
    if (c.writeLogged || c.folder.empty()) return;
    c.writeLogged = true;
    log::Info("Audio clips are not kept between runs: cannot write in " + c.folder);
}

void Finish(AudioClip& clip) {
    {
        // Setting `done` under the mutex keeps a waiter from testing it, missing the notification
        // and then sleeping for good. The release order makes the samples visible to a thread that
        // reads `done` with acquire.
        std::lock_guard lock(clip.pending->mutex);
        clip.pending->done.store(true, std::memory_order_release);
    }
    clip.pending->finished.notify_all();
}

struct RenderJob {
    std::shared_ptr<AudioClip> clip;  // kept alive until rendered
    std::shared_ptr<const SynthPlan> plan;
    std::string key, file;  // the folder's copy; no file: memory only
};

// The order matters: the samples must be in place before Finish announces them, and the file comes
// last so that nobody waiting for the clip also waits for the disk. From Finish on the samples are
// only read here, as other threads may be reading them too.
void Render(RenderJob& job) {
    std::vector<float> rendered;
    RenderSynth(*job.plan, rendered);
    job.clip->samples = ToClipSamples(rendered);
    Finish(*job.clip);
    if (!job.file.empty() && !WriteClipFile(job.file, job.key, *job.clip))
        TheCache().writeFailed.store(true, std::memory_order_relaxed);
}

// One thread renders the clips in the order they were asked for. Made after the
// cache, so it stops (dropping what is left: the run is ending) before the
// cache's clips go.
class RenderWorker {
public:
    void Add(RenderJob job) {
        {
            std::lock_guard lock(mutex_);
            // The thread starts with the first job, so a run that renders nothing never has one.
            if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
            queue_.push_back(std::move(job));
            ++queued_;
        }
        wake_.notify_all();
    }
    void WaitIdle() {
        std::unique_lock lock(mutex_);
        // Compares counts because an empty queue is not enough: after three jobs the queue may be
        // empty while the third is still being rendered, with rendered_ at 2.
        idle_.wait(lock, [&] { return rendered_ == queued_; });
    }
    ~RenderWorker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        // A render already under way is finished first; Loop then sees stopping_ before it looks
        // at the queue again.
        if (thread_.joinable()) thread_.join();
    }

private:
    void Loop() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            RenderJob job = std::move(queue_.front());
            queue_.pop_front();
            // Unlocked while rendering, so Add() can queue more clips meanwhile.
            lock.unlock();
            Render(job);
            // Lets go of the clip and plan before the job is counted, so the worker holds no
            // reference to them once WaitIdle returns.
            job = {};
            lock.lock();
            ++rendered_;
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<RenderJob> queue_;
    uint64_t queued_ = 0, rendered_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

RenderWorker& TheWorker() {
    static RenderWorker worker;
    return worker;
}

void AppendNumber(std::string& out, double v) {
    char buf[32];
    // 17 significant digits tell any two finite doubles apart; 0.1 is written as
    // 0.10000000000000001.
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
        // An array of 1 and "ab" becomes [2:#1;"2:ab where the counts show where each part ends,
        // so no closing marks or escapes are needed.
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

// Everything that shapes the clip must go in here, or two different clips would share an entry.
// Rate 44100, seed 7, gain 0.5 and the name jump give 44100/7/0.5/4:jump followed by the recipe.
// The name belongs to the key because a cached clip carries a single name.
std::string SynthClipKey(const SceneValue& recipe, const SynthOptions& options, const std::string& name) {
    std::string key = std::to_string(options.sampleRate) + '/' + std::to_string(options.seed) + '/';
    AppendNumber(key, options.gain);
    key += '/' + std::to_string(name.size()) + ':' + name;
    AppendValue(key, recipe);
    return key;
}

std::shared_ptr<AudioClip> FindCachedClip(const std::string& key, const std::string& name) {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    // The exchange takes the worker's report and clears it in one step, so one failure is handled
    // once.
    if (c.writeFailed.exchange(false)) SayWriteFailed(c);
    auto it = c.clips.find(key);
    if (it != c.clips.end()) return it->second;
    if (c.folder.empty()) return nullptr;
    // Read while the mutex is held, so a second caller with the same key waits and then gets the
    // same clip from memory.
    auto clip = ReadClipFile(FileFor(c.folder, key), key);
    if (!clip) return nullptr;
    clip->name = name;
    c.clips[key] = clip;
    return clip;
}

void StoreCachedClip(const std::string& key, std::shared_ptr<AudioClip> clip) {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    // Writes on the calling thread, and before the move below empties `clip`. A failed write still
    // leaves the clip in memory.
    if (!c.folder.empty() && !WriteClipFile(FileFor(c.folder, key), key, *clip)) SayWriteFailed(c);
    c.clips[key] = std::move(clip);
}

void StoreRenderingClip(const std::string& key, std::shared_ptr<AudioClip> clip, std::shared_ptr<const SynthPlan> plan) {
    Cache& c = TheCache();
    // Set before the clip enters the map, so whoever finds it there can see that its samples are
    // still to come. The frame count is known from the plan alone.
    clip->pending = std::make_shared<PendingSamples>();
    clip->pending->frames = SynthFrames(*plan);
    RenderJob job{clip, std::move(plan), key, {}};
    {
        std::lock_guard lock(c.mutex);
        if (c.writeFailed.exchange(false)) SayWriteFailed(c);
        // The path is fixed now; a later change of folder does not redirect this job.
        if (!c.folder.empty()) job.file = FileFor(c.folder, key);
        c.clips[key] = clip;
    }
    if (!kHaveThreads) {
        // Runs after the lock has ended, and the clip is complete on return.
        Render(job);
        return;
    }
    TheWorker().Add(std::move(job));
}

void WaitForClipRenders() {
    // Jobs added during the wait are waited for as well. Without threads nothing is ever
    // outstanding.
    if (kHaveThreads) TheWorker().WaitIdle();
}

void SetAudioClipCacheDir(std::string folder) {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    // An empty folder means memory only. Clips already in memory stay there and are not written to
    // the new folder.
    c.folder = std::move(folder);
    c.writeLogged = false;
}

void ClearAudioClipCache() {
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    // Files stay, so a later lookup can load them again. Clips still being rendered live on
    // through their jobs and their other holders.
    c.clips.clear();
}

}  // namespace vl
