#pragma once
// JSON values as scene files hold them, read through SceneValue. Objects keep
// their members in file order. A key written twice keeps its last value and is
// remembered, so the scene reader can name the object it belongs to.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Registry.h"

namespace vl {

class JsonValue final : public SceneValue {
public:
    enum class Kind { Null,
                      Bool,
                      Number,
                      String,
                      Array,
                      Object };

    JsonValue() = default;  // null
    static JsonValue Bool(bool b);
    static JsonValue Number(double n, bool integer);
    static JsonValue String(std::string s);
    static JsonValue Array();
    static JsonValue Object();

    Kind kind() const { return kind_; }
    void Append(JsonValue v);                // arrays
    void Set(std::string key, JsonValue v);  // objects; replaces (and remembers) a repeated key
    // Gives back what a finished array or object holds in reserve (parsed documents are kept).
    void ShrinkToFit();
    // Keys written more than once in this object (not in nested values).
    const std::vector<std::string>& repeatedKeys() const { return repeated_; }

    bool IsNull() const override { return kind_ == Kind::Null; }
    bool IsBool() const override { return kind_ == Kind::Bool; }
    bool IsNumber() const override { return kind_ == Kind::Number; }
    bool IsInteger() const override { return kind_ == Kind::Number && integer_; }
    bool IsString() const override { return kind_ == Kind::String; }
    bool IsArray() const override { return kind_ == Kind::Array; }
    bool IsObject() const override { return kind_ == Kind::Object; }
    bool AsBool() const override { return bool_; }
    double AsNumber() const override { return number_; }
    std::string AsString() const override { return string_; }
    size_t Size() const override { return items_.size(); }
    const SceneValue& At(size_t i) const override;  // null past the end
    const SceneValue* Member(std::string_view name) const override;
    std::vector<std::string> MemberNames() const override { return keys_; }

    // Typed access for readers that know they hold JsonValues.
    const JsonValue& Item(size_t i) const;
    const JsonValue* Find(std::string_view name) const;

private:
    Kind kind_ = Kind::Null;
    bool bool_ = false;
    bool integer_ = false;
    double number_ = 0;
    std::string string_;
    std::vector<JsonValue> items_;  // array items, or object values in key order
    std::vector<std::string> keys_;
    std::vector<std::string> repeated_;
};

// Parses JSON text. On failure: false and "line L, column C: what is wrong".
bool ParseJson(std::string_view text, JsonValue& out, std::string& error);

// The first key written twice anywhere in `v`, as a dotted path ("components[2].center"); empty if none.
std::string FindRepeatedKey(const JsonValue& v);

}  // namespace vl
