/*
 * Resumes coroutines when the wait they last recorded has come, and frees their frames. Start
 * takes over the frame and runs the body to its first wait; Resume then copies that wait from the
 * promise into the shared state, which Run tests on later passes. The finished flag is set
 * whenever a frame is destroyed, so no frame is freed twice. Run drops finished states at its end,
 * and handles hold them only weakly.
 */
#include "engine/core/SequenceRunner.h"

#include "engine/core/World.h"

namespace vl {

struct SequenceState {
    Sequence::Handle h;
    const Component* owner = nullptr;
    WaitKind kind = WaitKind::None;
    double until = 0;
    std::function<bool()> condition;
    uint64_t stamp = 0;    // when the current wait was registered
    int64_t frame = 0;     // frame in which the current wait was registered
    bool running = false;  // inside resume(): cannot be destroyed now
    bool cancelled = false;
    bool finished = false;  // frame destroyed, state waits for removal
};

namespace {

// A coroutine cannot be destroyed inside its own resume(), so a sequence that stops itself is only
// marked here, and Resume frees the frame once control is back.
void Cancel(SequenceState& s) {
    if (s.finished) return;
    s.cancelled = true;
    if (!s.running) {
        s.finished = true;
        if (s.h) s.h.destroy();
        s.h = {};
    }
}

}  // namespace

bool SequenceHandle::running() const {
    auto s = state_.lock();
    return s && !s->finished && !s->cancelled;
}

void SequenceHandle::Stop() {
    if (auto s = state_.lock()) Cancel(*s);
}

SequenceRunner::~SequenceRunner() { Clear(); }

void SequenceRunner::Resume(const std::shared_ptr<SequenceState>& keep) {
    SequenceState& s = *keep;
    if (s.finished || s.cancelled) return;
    s.running = true;
    // Cleared first, so a body that suspends on some other awaitable leaves None behind and not
    // its previous wait.
    s.h.promise().wait = {};
    s.h.resume();
    s.running = false;
    if (s.cancelled || s.h.done()) {
        s.finished = true;
        s.h.destroy();
        s.h = {};
        return;
    }
    SequenceWait& w = s.h.promise().wait;
    s.kind = w.kind;
    s.condition = std::move(w.condition);
    // Higher than the phaseStart of a pass under way, so that pass skips the new wait.
    s.stamp = ++stamp_;
    s.frame = time_.frameCount;
    if (s.kind == WaitKind::GameSeconds) s.until = time_.time + w.seconds;
    else if (s.kind == WaitKind::RealSeconds) s.until = time_.realtimeSinceStartup + w.seconds;
    else if (s.kind == WaitKind::None) s.kind = WaitKind::NextFrame;  // co_await of something else
}

SequenceHandle SequenceRunner::Start(const Component& owner, Sequence sequence, bool canRun) {
    auto s = std::make_shared<SequenceState>();
    s->h = sequence.Release();
    s->owner = &owner;
    if (!s->h) return {};
    if (!canRun) {
        s->h.destroy();
        s->h = {};
        s->finished = true;
        return SequenceHandle(s);
    }
    sequences_.push_back(s);
    Resume(s);
    return SequenceHandle(s);
}

void SequenceRunner::StopAll(const Component& owner) {
    for (auto& s : sequences_)
        if (s->owner == &owner) Cancel(*s);
}

void SequenceRunner::Run(bool endOfFrame) {
    const uint64_t phaseStart = stamp_;
    const size_t n = sequences_.size();
    for (size_t i = 0; i < n; ++i) {
        // Copied, since the resumed body may start another sequence and make the vector
        // reallocate.
        std::shared_ptr<SequenceState> s = sequences_[i];
        if (s->finished || s->cancelled || s->stamp > phaseStart) continue;
        bool ready = false;
        if (endOfFrame) {
            ready = s->kind == WaitKind::EndOfFrame;
        } else if (s->frame < time_.frameCount) {
            // The frame test above makes even a wait of zero seconds last until frameCount has
            // moved on.
            switch (s->kind) {
                case WaitKind::NextFrame: ready = true; break;
                case WaitKind::GameSeconds: ready = time_.time + 1e-9 >= s->until; break;
                case WaitKind::RealSeconds: ready = time_.realtimeSinceStartup + 1e-9 >= s->until; break;
                case WaitKind::Until: ready = !s->condition || s->condition(); break;
                default: break;
            }
        }
        if (ready) Resume(s);
    }
    std::erase_if(sequences_, [](const std::shared_ptr<SequenceState>& s) { return s->finished; });
}

void SequenceRunner::Clear() {
    for (auto& s : sequences_) Cancel(*s);
    sequences_.clear();
}

}  // namespace vl
