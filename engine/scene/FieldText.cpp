/*
 * Finds one value in a running World from a subject string and returns it as text. ReadFieldText
 * splits the subject, checks the type and field names, and only then looks for the object and
 * component, so a misspelling is an error even when the object is absent. If steps follow the
 * field, Descend parses the field's text as JSON, walks to the wanted part and writes it out again
 * through Text.
 */
#include "engine/scene/FieldText.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/scene/Json.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneFile.h"

namespace vl {
namespace {

// Scene-file text of a parsed value (for parts of records and lists).
std::string Text(const JsonValue& v) {
    switch (v.kind()) {
        case JsonValue::Kind::Null: return "null";
        case JsonValue::Kind::Bool: return TextBool(v.AsBool());
        case JsonValue::Kind::Number: return TextFloat(v.AsNumber(), false);
        case JsonValue::Kind::String: return TextString(v.AsString());
        case JsonValue::Kind::Array: {
            std::string s = "[";
            for (size_t i = 0; i < v.Size(); ++i) s += (i ? ", " : "") + Text(v.Item(i));
            return s + "]";
        }
        case JsonValue::Kind::Object: {
            std::string s = "{";
            auto keys = v.MemberNames();
            // Find cannot return null here, since each name comes from this same object's key
            // list.
            for (size_t i = 0; i < keys.size(); ++i) s += (i ? ", " : "") + TextString(keys[i]) + ": " + Text(*v.Find(keys[i]));
            return s + "}";
        }
    }
    return "null";
}

// Follows ".member" and "[index]" steps into a value's text.
bool Descend(std::string& text, const std::string& steps, std::string& error) {
    JsonValue root;
    // The parser's message is replaced because its line and column would refer to the value's
    // text, which the caller did not write.
    if (!ParseJson(text, root, error)) {
        error = "cannot look inside " + text;
        return false;
    }
    // Walks by pointer inside root, which must stay unchanged until Text has read the result.
    const JsonValue* v = &root;
    size_t i = 0;
    while (i < steps.size()) {
        if (steps[i] == '.') {
            size_t end = steps.find_first_of(".[", i + 1);
            // For steps ".min.x" the first pass finds the next dot at 4 and takes "min"; the loop
            // resumes at that dot.
            std::string name = steps.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            v = v->Find(name);
            if (!v) {
                error = "no member \"" + name + "\"";
                return false;
            }
            i = end == std::string::npos ? steps.size() : end;
        } else if (steps[i] == '[') {
            size_t end = steps.find(']', i);
            size_t index = 0;
            const char* digits = steps.data() + i + 1;
            // Without a closing bracket this points at the end of the string, so from_chars still
            // gets a valid range; the test below then rejects the step.
            const char* close = steps.data() + (end == std::string::npos ? steps.size() : end);
            const auto parsed = std::from_chars(digits, close, index);
            // Comparing ptr with close refuses trailing characters such as "[2x]"; "[]" and "[-1]"
            // fail because from_chars finds no unsigned number.
            if (end == std::string::npos || parsed.ec != std::errc() || parsed.ptr != close || !v->IsArray()) {
                error = "bad index in \"" + steps + "\"";
                return false;
            }
            // An index past the end still succeeds: the explanation takes the place of the value.
            // A member that is not there, by contrast, is an error.
            if (index >= v->Size()) {
                text = "no item " + std::to_string(index) + " (the list has " + std::to_string(v->Size()) + ")";
                return true;
            }
            v = &v->Item(index);
            i = end + 1;
        } else {
            error = "bad field path \"" + steps + "\"";
            return false;
        }
    }
    text = Text(*v);
    return true;
}

// A transform's readable values; with no transform, only whether `field` is one.
bool TransformField(const Transform* t, const std::string& field, std::string& out) {
    using Get = Vec3 (*)(const Transform&);
    // The name check and the read share this table, so a new readable value needs just one row.
    static const std::pair<const char*, Get> kFields[] = {
        {"position", [](const Transform& x) { return x.position(); }},
        {"localPosition", [](const Transform& x) { return x.localPosition(); }},
        {"rotation", [](const Transform& x) { return x.eulerAngles(); }},
        {"localRotation", [](const Transform& x) { return x.localEulerAngles(); }},
        {"localScale", [](const Transform& x) { return x.localScale(); }},
        {"lossyScale", [](const Transform& x) { return x.lossyScale(); }},
    };
    for (const auto& [name, get] : kFields)
        if (field == name) {
            if (t) out = TextVec3(get(*t));
            return true;
        }
    return false;
}

}  // namespace

bool SplitFieldSubject(const std::string& subject, FieldSubject& out, std::string& error) {
    // Splitting at the last colon lets the path hold colons itself; the type, field and steps then
    // cannot.
    const size_t colon = subject.rfind(':');
    const size_t dot = colon == std::string::npos ? colon : subject.find('.', colon);
    // An empty type or field passes here and is left to the name checks in ReadFieldText.
    if (colon == std::string::npos || dot == std::string::npos || colon == 0) {
        error = "expected PATH:Component.field, not \"" + subject + "\"";
        return false;
    }
    // "A/B:Box.size[1].x" gives path "A/B", type "Box", field "size" and steps "[1].x". Nothing in
    // out is touched when the subject is malformed.
    out.path = subject.substr(0, colon);
    out.type = subject.substr(colon + 1, dot - colon - 1);
    const size_t stepsAt = subject.find_first_of(".[", dot + 1);
    out.field = subject.substr(dot + 1, stepsAt == std::string::npos ? std::string::npos : stepsAt - dot - 1);
    out.steps = stepsAt == std::string::npos ? std::string() : subject.substr(stepsAt);
    return true;
}

// Destroyed components can still be in the list, so they are skipped. The object keeps ownership
// of what is returned.
Component* ComponentOf(SceneObject& o, const std::string& type) {
    for (const auto& comp : o.components())
        if (!comp->destroyed() && comp->typeName() == type) return comp.get();
    return nullptr;
}

// A true result with missing set means that actual holds a sentence saying what is absent, not a
// value.
bool ReadFieldText(World& world, const std::string& subject, std::string& actual, bool& missing, std::string& error) {
    missing = false;
    FieldSubject s;
    if (!SplitFieldSubject(subject, s, error)) return false;
    const std::string& path = s.path;
    const std::string& type = s.type;
    const std::string& field = s.field;
    const std::string& steps = s.steps;

    const TypeInfo* info = type == "Transform" ? nullptr : world.registry().FindComponent(type);
    const FieldInfo* f = info ? info->FindField(field) : nullptr;
    // A described field wins over run-time state of the same name.
    if (info && !f) f = info->FindState(field);
    std::string probe;
    if (type != "Transform" && !info) {
        error = "unknown component type \"" + type + "\"";
        return false;
    }
    if (field != "enabled") {
        // A null transform asks only whether the name is known; probe stays empty.
        if (type == "Transform" ? !TransformField(nullptr, field, probe) : !f) {
            error = type + " has no field \"" + field + "\"";
            return false;
        }
        if (f && !f->text) {
            error = type + "." + field + " cannot be read back";
            return false;
        }
    }

    SceneObject* o = world.FindByPath(path);
    if (!o) {
        missing = true;
        actual = "no object at " + path;
        return true;
    }
    const Component* c = type == "Transform" ? &o->transform() : ComponentOf(*o, type);
    if (!c) {
        missing = true;
        actual = "no " + type + " on " + path;
        return true;
    }
    // f is null for a Transform and may be null for "enabled", so both are handled before f->text
    // is called.
    if (field == "enabled") actual = TextBool(c->enabled());
    else if (type == "Transform") TransformField(&o->transform(), field, actual);
    else actual = f->text(static_cast<const void*>(c));
    // If a step fails, actual keeps the whole field's text.
    return steps.empty() || Descend(actual, steps, error);
}

}  // namespace vl
