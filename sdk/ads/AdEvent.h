#pragma once
// A thread-safe list of handlers for one ad event. Ads SDKs raise their events from threads of
// their own, while the game adds and removes handlers on the frame thread, so every operation
// takes the list's lock, and handlers always run with that lock released (a handler may add or
// remove handlers, or call back into the SDK).

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vl::ads {

class AdObject;

// The ad object that raised an event. Held for the length of the call, so a handler may keep it.
using Sender = std::shared_ptr<AdObject>;

template <class Args>
class AdEvent {
public:
    using Handler = std::function<void(const Sender& sender, const Args& args)>;

    AdEvent() = default;
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;

    // Returns an id for Remove (> 0); an empty handler is not added and gives 0.
    int Add(Handler handler) {
        if (!handler) return 0;
        std::lock_guard lock(mutex_);
        handlers_.push_back({nextId_, std::make_shared<Handler>(std::move(handler))});
        return nextId_++;
    }

    // Remove and RemoveAll wait until no other thread is running a handler of this list, so once they
    // return a removed handler never runs again and whatever it captured may be freed. Called from
    // inside a handler they do not wait for the caller's own call. Never call them while holding a
    // lock that a handler of this list takes.
    void Remove(int id) {
        std::unique_lock lock(mutex_);
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
        WaitForOtherRaisers(lock);
    }

    void RemoveAll() {
        std::unique_lock lock(mutex_);
        handlers_.clear();
        WaitForOtherRaisers(lock);
    }

    bool Empty() const {
        std::lock_guard lock(mutex_);
        return handlers_.empty();
    }

    // Calls the handlers in the order they were added. A handler removed while an earlier one runs
    // is skipped; one added meanwhile waits for the next raise. Called by the SDK.
    void Raise(const Sender& sender, const Args& args) {
        std::vector<Entry> snapshot;
        {
            std::lock_guard lock(mutex_);
            if (handlers_.empty()) return;
            snapshot = handlers_;
            raising_.push_back(std::this_thread::get_id());
        }
        for (const Entry& entry : snapshot) {
            {
                std::lock_guard lock(mutex_);
                const bool present = std::any_of(handlers_.begin(), handlers_.end(),
                                                 [&](const Entry& e) { return e.id == entry.id; });
                if (!present) continue;
            }
            (*entry.handler)(sender, args);
        }
        std::lock_guard lock(mutex_);
        raising_.erase(std::find(raising_.begin(), raising_.end(), std::this_thread::get_id()));
        idle_.notify_all();
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Handler> handler;  // shared so a raise in flight keeps its copy cheap
    };

    void WaitForOtherRaisers(std::unique_lock<std::mutex>& lock) {
        const auto self = std::this_thread::get_id();
        idle_.wait(lock, [&] {
            return std::all_of(raising_.begin(), raising_.end(), [&](auto id) { return id == self; });
        });
    }

    mutable std::mutex mutex_;
    std::condition_variable idle_;
    std::vector<Entry> handlers_;
    std::vector<std::thread::id> raising_;  // one entry per Raise in progress
    int nextId_ = 1;
};

}  // namespace vl::ads
