// The JSON reader and the registry's value decoders: every value of the parsed text goes through
// each field type a scene can set, and back to text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/Json.h"
#include "engine/scene/Registry.h"
#include "tests/fuzz/FuzzTypes.h"

namespace {

// Parses the fuzzer's bytes as JSON and tries each value in the tree as each of a fixed set of
// field types. Walk() recurses through arrays and objects and hands each value to Decode(), which
// reads it and, where the type has a text form, writes it back. NoObjects supplies the registry
// and answers lookups with nothing. Pick exists to give the enum decoder a type, and must be
// registered before the first input.
enum class Pick { A,
                  B,
                  C };

class NoObjects final : public vl::LoadContext {
public:
    NoObjects() { world_.SetRegistry(&vl::FuzzTypes()); }
    vl::World& world() override { return world_; }
    vl::SceneObject* FindObject(std::string_view) override { return nullptr; }
    std::shared_ptr<void> FindAsset(std::type_index, std::string_view) override { return nullptr; }

private:
    vl::World world_;
};

template <class T>
void Decode(const vl::SceneValue& v, vl::LoadContext& ctx) {
    T out{};
    std::string error;
    if constexpr (vl::HasCodecText<T>) {
        // Only a value that was read successfully is turned into text. A refusal is a normal
        // result here, so the error is dropped.
        if (vl::FieldCodec<T>::Read(v, out, ctx, error)) (void)vl::CodecText(ctx.registry(), out);
    } else {
        (void)vl::FieldCodec<T>::Read(v, out, ctx, error);
    }
}

// The types are tried whatever kind of value v is, so a string also meets the number decoders and
// they must refuse it cleanly.
void Walk(const vl::JsonValue& v, vl::LoadContext& ctx, int depth) {
    Decode<bool>(v, ctx);
    Decode<int>(v, ctx);
    Decode<unsigned char>(v, ctx);
    Decode<unsigned>(v, ctx);
    Decode<float>(v, ctx);
    Decode<std::string>(v, ctx);
    Decode<vl::Vec2>(v, ctx);
    Decode<vl::Vec3>(v, ctx);
    Decode<vl::Quat>(v, ctx);
    Decode<vl::Color>(v, ctx);
    Decode<Pick>(v, ctx);
    Decode<std::vector<float>>(v, ctx);
    Decode<std::vector<std::vector<int>>>(v, ctx);
    Decode<vl::Ref<vl::SceneObject>>(v, ctx);
    Decode<vl::SceneCallbacks>(v, ctx);
    // The check comes after the decoding, so values at depths 0 to 9 are decoded and only their
    // descendants beyond that are skipped.
    if (depth > 8) return;  // the parser already bounds depth; the decoders need not see all of it
    if (v.IsArray())
        for (size_t i = 0; i < v.Size(); ++i) Walk(v.Item(i), ctx, depth + 1);
    if (v.IsObject())
        for (const std::string& k : v.MemberNames()) Walk(*v.Find(k), ctx, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vl::log::SetSink({});
    vl::FuzzTypes().AddEnum<Pick>({{"A", 0}, {"B", 1}, {"C", 7}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first input and then shared by all later ones in the process.
    static NoObjects ctx;
    vl::JsonValue value;
    std::string error;
    // The view covers exactly size bytes of the fuzzer's buffer, which has no terminating zero.
    // Text that does not parse ends the run here.
    if (!vl::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), value, error)) return 0;
    (void)vl::FindRepeatedKey(value);
    Walk(value, ctx, 0);
    return 0;
}
