#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Sequence Blink() {
//       while (true) { light->SetEnabled(!light->enabled()); co_await WaitSeconds(0.5f); }
//   }
//   handle = StartSequence(Blink());
//
// Starting runs the body up to its first wait at once. A sequence ends when its
// body returns, when it is stopped through its handle, when its component is
// destroyed or when the component's object is deactivated — not when the
// component is merely disabled.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace vl {

enum class WaitKind { None,
                      NextFrame,
                      EndOfFrame,
                      GameSeconds,
                      RealSeconds,
                      Until };

struct SequenceWait {
    WaitKind kind = WaitKind::None;
    double seconds = 0;               // for the two timed waits
    std::function<bool()> condition;  // for Until: resumes in the first frame it holds
};

class Sequence {
public:
    struct promise_type {
        SequenceWait wait;
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }  // game code throws nothing
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    ~Sequence() {
        if (h_) h_.destroy();
    }
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    Handle h_;
};

// Awaitables. Each records what the sequence waits for; the world resumes it.
struct WaitAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
inline WaitAwaiter WaitSeconds(float gameSeconds) { return {{WaitKind::GameSeconds, gameSeconds, {}}}; }
inline WaitAwaiter WaitRealSeconds(float realSeconds) { return {{WaitKind::RealSeconds, realSeconds, {}}}; }
inline WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0, {}}}; }
inline WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0, {}}}; }
inline WaitAwaiter WaitUntil(std::function<bool()> condition) { return {{WaitKind::Until, 0, std::move(condition)}}; }

struct SequenceState;

// Stops a running sequence; reads as not running once it has ended for any reason.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<SequenceState> s) : state_(std::move(s)) {}
    bool running() const;
    void Stop();

private:
    std::weak_ptr<SequenceState> state_;
};

}  // namespace vl
