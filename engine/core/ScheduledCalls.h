#pragma once
// The world's scheduled calls (Component::Invoke, InvokeRepeating), in game time. The
// world runs the due ones once a frame, after the frame steps.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vl {

class Component;

class ScheduledCalls {
public:
    ScheduledCalls();
    ~ScheduledCalls();
    ScheduledCalls(const ScheduledCalls&) = delete;
    ScheduledCalls& operator=(const ScheduledCalls&) = delete;

    // Due `delay` seconds after `now` (at once for a negative delay); a repeating call then
    // comes every `period` seconds (every frame for a non-positive period).
    void Add(const Component& owner, const std::string& name, std::function<void()> call, double now, float delay,
             float period, bool repeating);
    // Every call of `owner`, or only those named `*name`. Looks at the owner's calls only,
    // so destroying a component costs the same however many calls others have pending.
    void Cancel(const Component& owner, const std::string* name);
    bool IsScheduled(const Component& owner, const std::string& name) const;
    // Runs what is due at `now`, earliest first; calls added meanwhile wait for the next run.
    void Run(double now);
    void Clear();

private:
    struct Call;
    void Unindex(const Call& c);
    std::vector<std::unique_ptr<Call>> calls_;
    std::unordered_map<const Component*, std::vector<Call*>> byOwner_;  // the calls of each owner
    uint64_t stamp_ = 0;
};

}  // namespace vl
