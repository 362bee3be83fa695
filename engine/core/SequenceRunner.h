#pragma once
// The world's running sequences (Component::StartSequence): started by components, resumed
// by the frame loop when what each waits for has come.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Sequence.h"

namespace vl {

class Component;
struct Time;

class SequenceRunner {
public:
    explicit SequenceRunner(const Time& time) : time_(time) {}
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    // Runs the body up to its first wait. `canRun` false (a destroyed component, or one on an
    // inactive object): the sequence never runs and its handle reads as ended.
    SequenceHandle Start(const Component& owner, Sequence sequence, bool canRun);
    void StopAll(const Component& owner);
    // Resumes what waits for the next frame, seconds or a condition; with `endOfFrame`, what
    // waits for the end of the frame. Waits begun during the pass resume in a later one.
    void Run(bool endOfFrame);
    void Clear();

private:
    void Resume(const std::shared_ptr<SequenceState>& s);

    const Time& time_;
    std::vector<std::shared_ptr<SequenceState>> sequences_;
    uint64_t stamp_ = 0;
};

}  // namespace vl
