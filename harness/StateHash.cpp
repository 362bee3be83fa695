/*
 * Reduces a world to one 64-bit number by feeding everything into a single running hash: first the
 * objects in the order ForEachObject visits them, then the store's entries in the order Keys
 * returns them. Order counts, so two worlds match only if both are walked alike.
 */
#include "harness/StateHash.h"

#include <cmath>
#include <cstdio>
#include <variant>

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace vl {
namespace {

// FNV-1a, 64 bits: small, stable across platforms and runs.
class Hasher {
public:
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            h_ ^= p[i];
            h_ *= 1099511628211ull;
        }
    }
    void Text(const std::string& s) {
        // The length goes first so neighbouring strings can't run together: "ab", "c" and "a",
        // "bc" feed different bytes.
        Int(static_cast<int64_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    void Int(int64_t v) { Bytes(&v, sizeof v); }
    // NaN and the infinities share one marker, as llround has no defined result for them.
    void Rounded(double v, double step) { Int(std::isfinite(v) ? std::llround(v / step) : INT64_MIN); }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

uint64_t StateHash(World& world) {
    Hasher h;
    world.ForEachObject([&](SceneObject& o) {
        h.Text(o.Path());
        h.Int(o.activeSelf());
        Vec3 p = o.transform().position();
        for (float c : {p.x, p.y, p.z}) h.Rounded(c, 1e-3);
        Quat q = o.transform().rotation();
        if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};  // q and -q are the same rotation
        for (float c : {q.x, q.y, q.z, q.w}) h.Rounded(c, 1e-4);
    });
    KeyValueStore& store = world.store();
    for (const std::string& key : store.Keys()) {
        const StoreValue* v = store.Find(key);
        if (!v) continue;
        h.Text(key);
        // Without the type index, int 1 and float 0.0001 would both feed the integer 1.
        h.Int(static_cast<int64_t>(v->index()));
        if (auto* i = std::get_if<std::int32_t>(v)) h.Int(*i);
        else if (auto* f = std::get_if<float>(v)) h.Rounded(*f, 1e-4);
        else h.Text(std::get<std::string>(*v));
    }
    return h.value();
}

std::string HashText(uint64_t hash) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
    return buf;
}

}  // namespace vl
