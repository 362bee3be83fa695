#pragma once
// The component registry: the scene types a host knows. Each type describes, in
// its own source file, its fields a scene may set and the methods scene data may
// call, one line each, in one function of its own:
//
//   void DescribeDoorLock(Registry& registry) {
//       registry.AddComponent<DoorLock>()
//           .Field("doorCollider", &DoorLock::doorCollider)
//           .Field("doorAnimator", &DoorLock::doorAnimator)
//           .Method("Unlock", &DoorLock::Unlock);
//   }
//
// and that function has one line in its layer's list (engine/EngineTypes.cpp,
// game/GameTypes.cpp). A host owns one Registry, fills it from those lists at
// start-up and hands it to its world (World::SetRegistry) and scene loader.
// Nested records (plain structs used in fields) and enums are described in the
// function of the type that uses them:
//
//   registry.AddRecord<SpawnActors>().Field("actor", &SpawnActors::actor).Field("spawnPoint", &SpawnActors::spawnPoint);
//   registry.AddEnum<LevelState>({{"Playing", 0}, {"Won", 1}, {"Caught", 2}});
//
// Field types understood by scene files: bool, int, float, std::string, Vec2, Vec3,
// Quat (Euler degrees), Color, described enums, std::vector of any of
// these, described records, Ref<SceneObject>, Ref<T> of any component type
// (an object path, "/Level/Door3", optionally "/Level/Door3:DoorLock" to pick the
// component type), std::shared_ptr<Asset> of a described asset type (by asset
// name), and SceneCallbacks (methods to call, authored in the scene).
#include <cassert>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneReport.h"

namespace vl {

class Registry;
class World;

// A read-only view of one value in a scene file (the loader implements it).
class SceneValue {
public:
    virtual ~SceneValue() = default;
    virtual bool IsNull() const = 0;
    virtual bool IsBool() const = 0;
    virtual bool IsNumber() const = 0;
    virtual bool IsInteger() const = 0;
    virtual bool IsString() const = 0;
    virtual bool IsArray() const = 0;
    virtual bool IsObject() const = 0;
    virtual bool AsBool() const = 0;
    virtual double AsNumber() const = 0;
    virtual std::string AsString() const = 0;
    virtual size_t Size() const = 0;                                    // arrays
    virtual const SceneValue& At(size_t i) const = 0;                   // arrays
    virtual const SceneValue* Member(std::string_view name) const = 0;  // objects; nullptr if absent
    virtual std::vector<std::string> MemberNames() const = 0;           // objects, in file order
};

// Resolves references while a scene's fields are applied.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    virtual World& world() = 0;
    // The types of the world being built.
    const Registry& registry();
    // An object of the scene being built, by absolute path ("/A/B").
    virtual SceneObject* FindObject(std::string_view path) = 0;
    // A named asset of a registered asset type; nullptr if there is none.
    virtual std::shared_ptr<void> FindAsset(std::type_index type, std::string_view name) = 0;
};

// A method that scene data may call, with an optional argument from the scene. A method
// of several parameters takes them as one list argument, an item for each.
struct SceneMethod {
    enum class Arg { None,
                     Bool,
                     Int,
                     Float,
                     String,
                     List };
    Arg arg = Arg::None;
    // The numbers the parameter's type holds (Int and Float arguments).
    double lowest = 0, highest = 0;
    std::vector<SceneMethod> items;  // List: each parameter's kind and range, in order
    std::function<void(Component&, const SceneValue* arg)> call;
    // Whether `arg` (nullptr: none given) is what the method takes, a number within its type.
    bool Accepts(const SceneValue* arg) const;
};

// Methods authored in a scene to be called when something happens (a button press,
// an animation event, a callback list of a component).
class SceneCallbacks {
public:
    struct Call {
        Ref<Component> target;
        std::string method;
        std::function<void()> invoke;  // bound at load time
    };
    void Add(Call c) { calls_.push_back(std::move(c)); }
    // Calls each bound method whose target still exists.
    void Invoke() const;
    const std::vector<Call>& calls() const { return calls_; }
    bool empty() const { return calls_.empty(); }

private:
    std::vector<Call> calls_;
};

// Reads one field value; on failure returns false with a message ("expected a number").
// Text gives a value back in scene-file notation, for scenario checks and tools.
template <class T, class Enable = void>
struct FieldCodec;  // specialised below and in Registry.cpp

// A value as scene-file text; the codecs of enums, records and lists look names up
// in the registry, the others need none.
template <class F>
concept HasCodecText = requires(const Registry& r, const F& f) { FieldCodec<F>::Text(r, f); }
||
    requires(const F& f) { FieldCodec<F>::Text(f); };
template <class F>
std::string CodecText(const Registry& r, const F& v) {
    if constexpr (requires { FieldCodec<F>::Text(r, v); }) return FieldCodec<F>::Text(r, v);
    else return FieldCodec<F>::Text(v);
}

// `owner` below is the Component* (as void*) for component fields and the
// record's address for record fields.
struct FieldInfo {
    std::string name;
    std::function<bool(void* owner, const SceneValue& v, LoadContext& ctx, std::string& error)> read;
    // The current value as scene-file text: 1.5, true, "Door", [0, 1, 0], "/Level/Door3", null.
    // Empty for a field whose codec has no Text.
    std::function<std::string(const void* owner)> text;
};

// A requirement a component type declares on the scene it sits in (a companion,
// a reference that must be set, named children, animator triggers, a check of its
// own); the content validator runs every one on every component of the type.
using SceneRequirement = std::function<void(const Component& c, SceneReport& report)>;

struct TypeInfo {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::vector<FieldInfo> fields;
    // Run-time state that checks and tools may read but scenes never set (read is empty).
    std::vector<FieldInfo> state;
    std::unordered_map<std::string, SceneMethod> methods;
    std::function<Component*(SceneObject&)> add;  // components only
    std::vector<SceneRequirement> requirements;   // components only
    // Field names by member, for requirements that name a field by its member.
    struct Member {
        std::type_index type;
        std::string bytes;
        std::string name;
    };
    std::vector<Member> members;
    const FieldInfo* FindField(std::string_view n) const;
    const FieldInfo* FindState(std::string_view n) const;
    const SceneMethod* FindMethod(std::string_view n) const;
};

template <class C>
class TypeBuilder;

// Marks a described reference as one the scene must set.
struct RequiredField {};
inline constexpr RequiredField kRequired{};

class Registry {
public:
    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    using AssetFactory = std::function<std::shared_ptr<void>(const SceneValue&, const std::string& name, std::string& error)>;
    // What one asset will cost before it is made (a synthesised clip's samples), and how much the
    // assets of one scene file may cost in all; the scene reader refuses a file that asks for more.
    struct AssetBudget {
        std::function<double(const SceneValue&)> cost;
        double perFile = 0;
        std::string unit;  // "synthesised samples"
    };
    struct AssetType {
        std::string name;
        std::type_index type;
        AssetFactory make;
        AssetBudget budget = {};
    };

    // ---- describing types (from each type's Describe function) ----
    // A component type; its scene name is its C++ name.
    template <class C>
    TypeBuilder<C> AddComponent();
    template <class S>
    TypeBuilder<S> AddRecord();
    // Enum names, by enum type.
    template <class E>
    void AddEnum(std::vector<std::pair<std::string, int>> names);
    // Assets: a factory builds one from its scene-file description. Assets with a
    // `name` member get the asset's name in the scene file when the description
    // does not give one.
    template <class A>
    void AddAsset(const char* name, std::function<std::shared_ptr<A>(const SceneValue&, std::string& error)> make,
                  AssetBudget budget);
    template <class A>
    void AddAsset(const char* name, std::function<std::shared_ptr<A>(const SceneValue&, std::string& error)> make) {
        AddAsset<A>(name, std::move(make), AssetBudget{});
    }

    // ---- lookups ----
    const TypeInfo* FindComponent(std::string_view name) const;
    const TypeInfo* FindComponent(std::type_index type) const;
    const TypeInfo* FindRecord(std::type_index type) const;
    std::vector<std::string> ComponentNames() const;
    const std::vector<std::pair<std::string, int>>* FindEnum(std::type_index type) const;
    const AssetType* FindAsset(std::string_view name) const;
    const AssetType* FindAsset(std::type_index type) const;

    // ---- the parts the templates above use ----
    TypeInfo& AddComponentType(TypeInfo info);
    TypeInfo& AddRecordType(TypeInfo info);
    void AddEnumNames(std::type_index type, std::vector<std::pair<std::string, int>> names);
    void AddAssetType(AssetType asset);

private:
    std::vector<std::unique_ptr<TypeInfo>> components_, records_;
    std::unordered_map<std::type_index, std::vector<std::pair<std::string, int>>> enums_;
    std::vector<AssetType> assets_;
};

// A registry with no types, for a world no host gave one.
const Registry& EmptyRegistry();

template <class C>
class TypeBuilder {
public:
    TypeBuilder(const Registry& registry, TypeInfo& info) : registry_(&registry), info_(&info) {}

    // The member may belong to a base class of C.
    template <class F, class B>
    requires std::is_base_of_v<B, C>
        TypeBuilder& Field(const char* name, F B::*member) {
        info_->fields.push_back(
            {name,
             [member](void* owner, const SceneValue& v, LoadContext& ctx, std::string& err) {
                 return FieldCodec<F>::Read(v, Self(owner)->*member, ctx, err);
             },
             TextOf<F>(member, registry_)});
        info_->members.push_back({std::type_index(typeid(member)), Bytes(member), name});
        return *this;
    }
    // A reference the scene must set: .Field("player", &GameManager::player, kRequired)
    template <class F, class B>
    requires std::is_base_of_v<B, C>
        TypeBuilder& Field(const char* name, F B::*member, RequiredField) {
        Field(name, member);
        const std::string where = info_->name + "." + name;
        info_->requirements.push_back([member, where](const Component& c, SceneReport& report) {
            if (!(Self(c).*member)) report(c.object(), where, "is not set");
        });
        return *this;
    }

    // ---- what the scene must give the type (checked by the content validator) ----

    // Components the object must carry too.
    template <class... Need>
    TypeBuilder& Needs() {
        info_->requirements.push_back([](const Component& c, SceneReport& report) {
            auto need = [&]<class N>(N*) {
                if (!c.object().template GetComponent<N>())
                    report(c.object(), c.typeName(), "needs a " + TypeNameOf<N>() + " on the same object");
            };
            (need(static_cast<Need*>(nullptr)), ...);
        });
        return *this;
    }
    // Direct children by name of the object a described field refers to, each with a
    // `Need` component unless Need is void.
    template <class Need = void, class R, class B>
    TypeBuilder& Children(R B::*member, std::vector<std::string> names) {
        const std::string where = info_->name + "." + FieldName(member);
        info_->requirements.push_back([member, where, names](const Component& c, SceneReport& report) {
            if (const SceneObject* owner = ObjectOf(Self(c).*member))  // an empty one is told by kRequired
                for (const std::string& n : names) CheckChild(*owner, where, n, NeedName<Need>(), Has<Need>(), report);
        });
        return *this;
    }
    // Animator triggers the code fires on the object a described field refers to, or
    // on the component's own object. Asked of the scenes the game plays.
    template <class R, class B>
    TypeBuilder& Triggers(R B::*member, std::vector<std::string> triggers) {
        const std::string where = info_->name + "." + FieldName(member);
        info_->requirements.push_back([member, where, triggers](const Component& c, SceneReport& report) {
            if (!report.playable()) return;
            if (const SceneObject* owner = ObjectOf(Self(c).*member)) CheckTriggers(*owner, where, triggers, report);
        });
        return *this;
    }
    TypeBuilder& Triggers(std::vector<std::string> triggers) {
        const std::string where = info_->name;
        info_->requirements.push_back([where, triggers](const Component& c, SceneReport& report) {
            if (report.playable()) CheckTriggers(c.object(), where, triggers, report);
        });
        return *this;
    }
    // Any other check of the scene as authored.
    TypeBuilder& Check(std::function<void(const C&, SceneReport&)> check) {
        info_->requirements.push_back([check](const Component& c, SceneReport& report) { check(Self(c), report); });
        return *this;
    }

    // Run-time state for checks and tools to read (a scenario's `expect`), never set by a
    // scene: a member, or a const getter, or a function of the component giving a value
    // that has a scene-file text.
    template <class F, class B>
    requires std::is_base_of_v<B, C>
        TypeBuilder& State(const char* name, F B::*member) {
        info_->state.push_back({name, {}, TextOf<F>(member, registry_)});
        return *this;
    }
    template <class F, class B>
    requires std::is_base_of_v<B, C>
        TypeBuilder& State(const char* name, F (B::*getter)() const) {
        return State(name, [getter](const C& c) { return (c.*getter)(); });
    }
    template <class G>
    requires std::is_invocable_v<G, const C&>
        TypeBuilder& State(const char* name, G get) {
        using F = std::decay_t<std::invoke_result_t<G, const C&>>;
        static_assert(HasCodecText<F>, "a state needs a value with a scene-file text");
        const Registry* registry = registry_;
        info_->state.push_back({name, {}, [get, registry](const void* owner) {
                                    return CodecText(*registry, F(get(*Self(const_cast<void*>(owner)))));
                                }});
        return *this;
    }
    // A state whose function writes the scene-file text itself (a record of named values).
    TypeBuilder& StateText(const char* name, std::function<std::string(const C&)> text) {
        info_->state.push_back({name, {}, [text](const void* owner) { return text(*Self(const_cast<void*>(owner))); }});
        return *this;
    }

    TypeBuilder& Method(const char* name, void (C::*m)()) {
        SceneMethod sm;
        sm.call = [m](Component& c, const SceneValue*) { (static_cast<C&>(c).*m)(); };
        info_->methods[name] = std::move(sm);
        return *this;
    }
    template <class A>
    TypeBuilder& Method(const char* name, void (C::*m)(A)) {
        SceneMethod sm = Parameter<A>();
        sm.call = [m](Component& c, const SceneValue* v) { (static_cast<C&>(c).*m)(Argument<A>(v)); };
        info_->methods[name] = std::move(sm);
        return *this;
    }
    // Several parameters: scene data and scenarios give them as one list.
    template <class A0, class A1, class... A>
    TypeBuilder& Method(const char* name, void (C::*m)(A0, A1, A...)) {
        SceneMethod sm;
        sm.arg = SceneMethod::Arg::List;
        sm.items = {Parameter<A0>(), Parameter<A1>(), Parameter<A>()...};
        sm.call = [m](Component& c, const SceneValue* v) {
            CallWithItems<A0, A1, A...>(static_cast<C&>(c), m, v, std::index_sequence_for<A0, A1, A...>{});
        };
        info_->methods[name] = std::move(sm);
        return *this;
    }

private:
    template <class A>
    static SceneMethod Parameter() {
        using D = std::decay_t<A>;
        SceneMethod sm;
        if constexpr (std::is_same_v<D, bool>) sm.arg = SceneMethod::Arg::Bool;
        else if constexpr (std::is_integral_v<D>) sm.arg = SceneMethod::Arg::Int;
        else if constexpr (std::is_floating_point_v<D>) sm.arg = SceneMethod::Arg::Float;
        else if constexpr (std::is_same_v<D, std::string>) sm.arg = SceneMethod::Arg::String;
        else static_assert(sizeof(D) == 0, "scene method parameters are bool, int, float or string");
        if constexpr (std::is_arithmetic_v<D> && !std::is_same_v<D, bool>) {
            sm.lowest = static_cast<double>(std::numeric_limits<D>::lowest());
            sm.highest = static_cast<double>(std::numeric_limits<D>::max());
        }
        return sm;
    }
    template <class A>
    static std::decay_t<A> Argument(const SceneValue* v) {
        using D = std::decay_t<A>;
        D value{};
        if (v) {
            if constexpr (std::is_same_v<D, bool>) value = v->AsBool();
            else if constexpr (std::is_arithmetic_v<D>) value = static_cast<D>(v->AsNumber());
            else value = v->AsString();
        }
        return value;
    }
    template <class... A, class M, size_t... I>
    static void CallWithItems(C& c, M m, const SceneValue* v, std::index_sequence<I...>) {
        (c.*m)(Argument<A>(v && I < v->Size() ? &v->At(I) : nullptr)...);
    }

    // Codecs written elsewhere may not give text; such fields just cannot be read back.
    template <class F, class B>
    static std::function<std::string(const void*)> TextOf(F B::*member, const Registry* registry) {
        if constexpr (HasCodecText<F>)
            return [member, registry](const void* owner) {
                return CodecText(*registry, Self(const_cast<void*>(owner))->*member);
            };
        else
            return {};
    }
    template <class M>
    static std::string Bytes(M member) {
        return std::string(reinterpret_cast<const char*>(&member), sizeof member);
    }
    // The scene name of a described field, by its member.
    template <class M>
    std::string FieldName(M member) const {
        for (const TypeInfo::Member& m : info_->members)
            if (m.type == std::type_index(typeid(member)) && m.bytes == Bytes(member)) return m.name;
        assert(!"a requirement names a field that is not described");
        return "?";
    }
    static const SceneObject* ObjectOf(const Ref<SceneObject>& r) { return r.get(); }
    template <class T>
    static const SceneObject* ObjectOf(const Ref<T>& r) {
        return r ? &r->object() : nullptr;
    }
    template <class N>
    static std::string NeedName() {
        if constexpr (std::is_void_v<N>) return {};
        else return TypeNameOf<N>();
    }
    template <class N>
    static auto Has() -> bool (*)(const SceneObject&) {
        if constexpr (std::is_void_v<N>) return nullptr;
        else return [](const SceneObject& o) { return o.GetComponent<N>() != nullptr; };
    }
    static const C& Self(const Component& c) { return static_cast<const C&>(c); }
    // A field owner is the Component* of a component (its base need not sit at
    // offset 0 of C) and the record itself for records.
    static C* Self(void* owner) {
        if constexpr (std::is_base_of_v<Component, C>) return static_cast<C*>(static_cast<Component*>(owner));
        else return static_cast<C*>(owner);
    }
    const Registry* registry_;
    TypeInfo* info_;
};

template <class C>
TypeBuilder<C> Registry::AddComponent() {
    static_assert(std::is_base_of_v<Component, C>);
    TypeInfo info;
    info.name = TypeNameOf<C>();
    info.type = std::type_index(typeid(C));
    info.add = [](SceneObject& o) -> Component* { return o.AddComponent<C>(); };
    return TypeBuilder<C>(*this, AddComponentType(std::move(info)));
}

template <class S>
TypeBuilder<S> Registry::AddRecord() {
    TypeInfo info;
    info.name = TypeNameOf<S>();
    info.type = std::type_index(typeid(S));
    return TypeBuilder<S>(*this, AddRecordType(std::move(info)));
}

template <class E>
void Registry::AddEnum(std::vector<std::pair<std::string, int>> names) {
    AddEnumNames(std::type_index(typeid(E)), std::move(names));
}

template <class A>
void Registry::AddAsset(const char* name, std::function<std::shared_ptr<A>(const SceneValue&, std::string& error)> make,
                        AssetBudget budget) {
    AddAssetType({name, std::type_index(typeid(A)),
                  [make](const SceneValue& v, const std::string& assetName, std::string& e) -> std::shared_ptr<void> {
                      std::shared_ptr<A> asset = make(v, e);
                      if constexpr (requires { asset->name = assetName; })
                          if (asset && asset->name.empty()) asset->name = assetName;
                      return asset;
                  },
                  std::move(budget)});
}

// ---------------------------------------------------------------- codecs

bool ReadBool(const SceneValue& v, bool& out, std::string& err);
// A whole number within 32 bits.
bool ReadInt(const SceneValue& v, long long& out, std::string& err);
// Whether a whole number read by ReadInt fits a narrower type ("expected a whole number from 0 to 255").
bool IntFits(long long v, long long lowest, long long highest, std::string& err);
// A finite number that a float holds (every number of a scene ends up in a float or narrower).
bool ReadFloat(const SceneValue& v, double& out, std::string& err);
bool ReadString(const SceneValue& v, std::string& out, std::string& err);
bool ReadVec2(const SceneValue& v, Vec2& out, std::string& err);
bool ReadVec3(const SceneValue& v, Vec3& out, std::string& err);
bool ReadQuat(const SceneValue& v, Quat& out, std::string& err);
bool ReadColor(const SceneValue& v, Color& out, std::string& err);
bool ReadEnum(const SceneValue& v, const Registry& registry, std::type_index type, int& out, std::string& err);
bool ReadObjectRef(const SceneValue& v, LoadContext& ctx, SceneObject*& out, std::string& componentType,
                   std::string& err);
// `wanted` is the C++ name of the field's component type; `isA` tells whether a
// component is of that type or derives from it.
bool ReadComponentRef(const SceneValue& v, LoadContext& ctx, const std::string& wanted, bool (*isA)(const Component&),
                      Component*& out, std::string& err);
bool ReadRecord(const SceneValue& v, std::type_index type, void* out, LoadContext& ctx, std::string& err);
bool ReadAsset(const SceneValue& v, LoadContext& ctx, std::type_index type, std::shared_ptr<void>& out, std::string& err);
bool ReadCallbacks(const SceneValue& v, LoadContext& ctx, SceneCallbacks& out, std::string& err);
// "[i]: error", built out of line (inlined, g++ 12 warns falsely about the concatenation).
std::string ListItemError(size_t i, const std::string& err);

std::string TextBool(bool v);
std::string TextInt(long long v);
std::string TextFloat(double v, bool single);  // shortest text that reads back the same value
std::string TextString(const std::string& v);  // quoted, JSON escapes
std::string TextVec2(Vec2 v);
std::string TextVec3(Vec3 v);
std::string TextQuat(Quat v);  // Euler degrees
std::string TextColor(Color v);
std::string TextEnum(const Registry& registry, std::type_index type, int v);
std::string TextObjectRef(const SceneObject* o);  // quoted path or null
std::string TextRecord(const Registry& registry, std::type_index type, const void* v);
std::string TextAsset(const void* asset);
std::string TextCallbacks(const SceneCallbacks& v);

template <>
struct FieldCodec<bool> {
    static bool Read(const SceneValue& v, bool& out, LoadContext&, std::string& e) { return ReadBool(v, out, e); }
    static std::string Text(bool v) { return TextBool(v); }
};
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const SceneValue& v, T& out, LoadContext&, std::string& e) {
        long long x;
        if (!ReadInt(v, x, e)) return false;
        constexpr auto top = std::numeric_limits<T>::max();
        constexpr long long most = std::numeric_limits<long long>::max();
        constexpr long long highest =
            static_cast<unsigned long long>(top) > static_cast<unsigned long long>(most) ? most : static_cast<long long>(top);
        if (!IntFits(x, static_cast<long long>(std::numeric_limits<T>::lowest()), highest, e)) return false;
        out = static_cast<T>(x);
        return true;
    }
    static std::string Text(T v) { return TextInt(static_cast<long long>(v)); }
};
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const SceneValue& v, T& out, LoadContext&, std::string& e) {
        double x;
        if (!ReadFloat(v, x, e)) return false;
        out = static_cast<T>(x);
        return true;
    }
    static std::string Text(T v) { return TextFloat(v, std::is_same_v<T, float>); }
};
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool Read(const SceneValue& v, T& out, LoadContext& ctx, std::string& e) {
        int x;
        if (!ReadEnum(v, ctx.registry(), std::type_index(typeid(T)), x, e)) return false;
        out = static_cast<T>(x);
        return true;
    }
    static std::string Text(const Registry& r, T v) { return TextEnum(r, std::type_index(typeid(T)), static_cast<int>(v)); }
};
template <>
struct FieldCodec<std::string> {
    static bool Read(const SceneValue& v, std::string& out, LoadContext&, std::string& e) { return ReadString(v, out, e); }
    static std::string Text(const std::string& v) { return TextString(v); }
};
template <>
struct FieldCodec<Vec2> {
    static bool Read(const SceneValue& v, Vec2& out, LoadContext&, std::string& e) { return ReadVec2(v, out, e); }
    static std::string Text(Vec2 v) { return TextVec2(v); }
};
template <>
struct FieldCodec<Vec3> {
    static bool Read(const SceneValue& v, Vec3& out, LoadContext&, std::string& e) { return ReadVec3(v, out, e); }
    static std::string Text(Vec3 v) { return TextVec3(v); }
};
template <>
struct FieldCodec<Quat> {
    static bool Read(const SceneValue& v, Quat& out, LoadContext&, std::string& e) { return ReadQuat(v, out, e); }
    static std::string Text(Quat v) { return TextQuat(v); }
};
template <>
struct FieldCodec<Color> {
    static bool Read(const SceneValue& v, Color& out, LoadContext&, std::string& e) { return ReadColor(v, out, e); }
    static std::string Text(Color v) { return TextColor(v); }
};
template <>
struct FieldCodec<SceneCallbacks> {
    static bool Read(const SceneValue& v, SceneCallbacks& out, LoadContext& ctx, std::string& e) {
        return ReadCallbacks(v, ctx, out, e);
    }
    static std::string Text(const SceneCallbacks& v) { return TextCallbacks(v); }
};
template <>
struct FieldCodec<Ref<SceneObject>> {
    static bool Read(const SceneValue& v, Ref<SceneObject>& out, LoadContext& ctx, std::string& e) {
        SceneObject* o = nullptr;
        std::string ignored;
        if (!ReadObjectRef(v, ctx, o, ignored, e)) return false;
        out = o;
        return true;
    }
    static std::string Text(const Ref<SceneObject>& v) { return TextObjectRef(v.get()); }
};
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static bool Read(const SceneValue& v, Ref<T>& out, LoadContext& ctx, std::string& e) {
        Component* c = nullptr;
        auto isA = [](const Component& x) { return dynamic_cast<const T*>(&x) != nullptr; };
        if (!ReadComponentRef(v, ctx, TypeNameOf<T>(), isA, c, e)) return false;
        if (c && !dynamic_cast<T*>(c)) {
            e = "the component there is not a " + TypeNameOf<T>();
            return false;
        }
        out = c ? static_cast<T*>(c) : nullptr;
        return true;
    }
    // The object's path: that is how a scene names the component.
    static std::string Text(const Ref<T>& v) { return TextObjectRef(v ? &v->object() : nullptr); }
};
template <class A>
struct FieldCodec<std::shared_ptr<A>> {
    static bool Read(const SceneValue& v, std::shared_ptr<A>& out, LoadContext& ctx, std::string& e) {
        std::shared_ptr<void> p;
        if (!ReadAsset(v, ctx, std::type_index(typeid(A)), p, e)) return false;
        out = std::static_pointer_cast<A>(p);
        return true;
    }
    static std::string Text(const std::shared_ptr<A>& v) {
        if constexpr (requires { std::string(v->name); }) return v ? TextString(v->name) : "null";  // a named asset
        else return TextAsset(v.get());
    }
};
template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const SceneValue& v, std::vector<T>& out, LoadContext& ctx, std::string& e) {
        if (!v.IsArray()) {
            e = "expected a list";
            return false;
        }
        std::vector<T> items(v.Size());
        for (size_t i = 0; i < v.Size(); ++i) {
            if (!FieldCodec<T>::Read(v.At(i), items[i], ctx, e)) {
                e = ListItemError(i, e);
                return false;
            }
        }
        out = std::move(items);
        return true;
    }
    static std::string Text(const Registry& r, const std::vector<T>& v) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + CodecText(r, v[i]);
        return s + "]";
    }
};
// Any other class type must be a registered record.
template <class T>
struct IsRecordCandidate : std::is_class<T> {};
template <>
struct IsRecordCandidate<std::string> : std::false_type {};
template <>
struct IsRecordCandidate<Vec2> : std::false_type {};
template <>
struct IsRecordCandidate<Vec3> : std::false_type {};
template <>
struct IsRecordCandidate<Quat> : std::false_type {};
template <>
struct IsRecordCandidate<Color> : std::false_type {};
template <>
struct IsRecordCandidate<SceneCallbacks> : std::false_type {};
template <class T>
struct IsRecordCandidate<Ref<T>> : std::false_type {};
template <class T>
struct IsRecordCandidate<std::shared_ptr<T>> : std::false_type {};
template <class T>
struct IsRecordCandidate<std::vector<T>> : std::false_type {};
template <class T>
struct FieldCodec<T, std::enable_if_t<IsRecordCandidate<T>::value>> {
    static bool Read(const SceneValue& v, T& out, LoadContext& ctx, std::string& e) {
        return ReadRecord(v, std::type_index(typeid(T)), &out, ctx, e);
    }
    static std::string Text(const Registry& r, const T& v) { return TextRecord(r, std::type_index(typeid(T)), &v); }
};

}  // namespace vl
