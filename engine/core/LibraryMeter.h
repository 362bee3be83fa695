#pragma once
// Time spent inside the outside libraries (Bullet's queries, Detour's crowd
// update), so a benchmark can hold a whole frame against the library calls it
// makes. Off by default: a scope then costs the test of one flag. Frame thread only.
//
//   { LibraryMeter::Scope timed; bullet.rayTest(from, to, callback); }
#include <chrono>

namespace vl {

class LibraryMeter {
    using Clock = std::chrono::steady_clock;

public:
    static void Enable(bool on) { enabled_ = on; }
    static bool enabled() { return enabled_; }
    // Seconds inside scopes since the last Reset (nested scopes count once).
    static double seconds() { return seconds_; }
    static void Reset() { seconds_ = 0; }

    class Scope {
    public:
        Scope() {
            if (enabled_ && depth_++ == 0) start_ = Clock::now();
        }
        ~Scope() {
            if (enabled_ && --depth_ == 0) seconds_ += std::chrono::duration<double>(Clock::now() - start_).count();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Clock::time_point start_{};
    };

private:
    static inline bool enabled_ = false;
    static inline int depth_ = 0;
    static inline double seconds_ = 0;
};

}  // namespace vl
