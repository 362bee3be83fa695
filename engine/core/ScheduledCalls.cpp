#include "engine/core/ScheduledCalls.h"

#include <algorithm>

namespace vl {

struct ScheduledCalls::Call {
    const Component* owner;
    std::string name;
    std::function<void()> call;
    double due;
    float period;
    bool repeating;
    uint64_t stamp;
    bool cancelled = false;
};

ScheduledCalls::ScheduledCalls() = default;
ScheduledCalls::~ScheduledCalls() = default;

void ScheduledCalls::Add(const Component& owner, const std::string& name, std::function<void()> call, double now,
                         float delay, float period, bool repeating) {
    calls_.push_back(std::make_unique<Call>(
        Call{&owner, name, std::move(call), now + std::max(0.0f, delay), period, repeating, ++stamp_}));
    byOwner_[&owner].push_back(calls_.back().get());
}

void ScheduledCalls::Cancel(const Component& owner, const std::string* name) {
    auto it = byOwner_.find(&owner);
    if (it == byOwner_.end()) return;
    for (Call* c : it->second)
        if (!name || c->name == *name) c->cancelled = true;
    // Cancelled calls leave the list at the next Run; the owner's index entry can go now.
    if (!name) byOwner_.erase(it);
}

bool ScheduledCalls::IsScheduled(const Component& owner, const std::string& name) const {
    auto it = byOwner_.find(&owner);
    if (it == byOwner_.end()) return false;
    for (const Call* c : it->second)
        if (!c->cancelled && c->name == name) return true;
    return false;
}

void ScheduledCalls::Unindex(const Call& c) {
    auto it = byOwner_.find(c.owner);
    if (it == byOwner_.end()) return;
    std::erase(it->second, &c);
    if (it->second.empty()) byOwner_.erase(it);
}

void ScheduledCalls::Run(double now) {
    const uint64_t phaseStart = stamp_;
    // Due calls run in order of their due time; calls added while running wait for a later frame.
    std::vector<Call*> due;
    for (auto& c : calls_)
        if (!c->cancelled && c->stamp <= phaseStart && c->due <= now + 1e-9) due.push_back(c.get());
    std::stable_sort(due.begin(), due.end(), [](Call* a, Call* b) { return a->due < b->due; });
    for (Call* c : due) {
        if (c->cancelled) continue;
        if (c->repeating) {
            // A non-positive period repeats once per frame.
            c->due = c->period > 0 ? c->due + c->period : now + 1e-6;
            if (c->due <= now) c->due = now + std::max(1e-6f, c->period);
        } else {
            c->cancelled = true;
        }
        auto call = c->call;  // the call may cancel (and so release) itself
        call();
    }
    std::erase_if(calls_, [this](const std::unique_ptr<Call>& c) {
        if (!c->cancelled) return false;
        Unindex(*c);
        return true;
    });
}

void ScheduledCalls::Clear() {
    calls_.clear();
    byOwner_.clear();
}

}  // namespace vl
