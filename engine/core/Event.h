#pragma once
// Multicast events: add listeners, remove them all, invoke with the event's arguments.
// Invoking works on a copy of the listener list, so a listener may add or remove
// listeners (they take effect from the next invoke).
#include <functional>
#include <vector>

namespace vl {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    void AddListener(Listener l) { listeners_.push_back(std::move(l)); }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& l : copy)
            if (l) l(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace vl
