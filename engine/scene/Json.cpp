/*
 * Stores JSON documents as trees of JsonValue and builds them from text. ParseJson runs nlohmann's
 * SAX parser, whose events drive Builder: opening a container pushes it on a stack, closing it
 * pops it and puts it into its parent, and plain values go into the container on top.
 * FindRepeatedKey searches a finished tree for the keys that Set noted as written twice.
 */
#include "engine/scene/Json.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace vl {

JsonValue JsonValue::Bool(bool b) {
    JsonValue v;
    v.kind_ = Kind::Bool;
    v.bool_ = b;
    return v;
}

JsonValue JsonValue::Number(double n, bool integer) {
    JsonValue v;
    v.kind_ = Kind::Number;
    v.number_ = n;
    v.integer_ = integer;
    return v;
}

JsonValue JsonValue::String(std::string s) {
    JsonValue v;
    v.kind_ = Kind::String;
    v.string_ = std::move(s);
    return v;
}

JsonValue JsonValue::Array() {
    JsonValue v;
    v.kind_ = Kind::Array;
    return v;
}

JsonValue JsonValue::Object() {
    JsonValue v;
    v.kind_ = Kind::Object;
    return v;
}

void JsonValue::Append(JsonValue v) { items_.push_back(std::move(v)); }

// Affects this value alone; nested containers were shrunk at their own Close. It may reallocate,
// so pointers from Find or Item should not be held across it.
void JsonValue::ShrinkToFit() {
    items_.shrink_to_fit();
    keys_.shrink_to_fit();
}

// keys_[i] names items_[i], so the two lists must grow together. Setting a, b, a leaves the keys
// a, b with the new value in a's first place, and a in repeated_. The search is linear, so filling
// an object costs the square of its member count.
void JsonValue::Set(std::string key, JsonValue v) {
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) {
            items_[i] = std::move(v);
            repeated_.push_back(std::move(key));
            return;
        }
    keys_.push_back(std::move(key));
    items_.push_back(std::move(v));
}

// The static null gives an index out of range something to refer to after the return. The kind
// check keeps an object's values from being read by number.
const JsonValue& JsonValue::Item(size_t i) const {
    static const JsonValue null;
    return i < items_.size() && kind_ == Kind::Array ? items_[i] : null;
}

const SceneValue& JsonValue::At(size_t i) const { return Item(i); }

// The result points into items_, so adding a member may leave it dangling.
const JsonValue* JsonValue::Find(std::string_view name) const {
    if (kind_ != Kind::Object) return nullptr;
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == name) return &items_[i];
    return nullptr;
}

const SceneValue* JsonValue::Member(std::string_view name) const { return Find(name); }

// An object's own repeats come before those nested in it. For {"a": [0, {"b": 1, "b": 2}]} the
// inner object returns "b", the list makes it "[1].b" and the top "a[1].b", with no dot before a
// bracket.
std::string FindRepeatedKey(const JsonValue& v) {
    if (v.IsObject()) {
        if (!v.repeatedKeys().empty()) return v.repeatedKeys().front();
        for (const std::string& k : v.MemberNames()) {
            std::string inner = FindRepeatedKey(*v.Find(k));
            if (!inner.empty()) return k + (inner[0] == '[' ? "" : ".") + inner;
        }
    } else if (v.IsArray()) {
        for (size_t i = 0; i < v.Size(); ++i) {
            std::string inner = FindRepeatedKey(v.Item(i));
            if (!inner.empty()) return "[" + std::to_string(i) + "]" + (inner[0] == '[' ? "" : ".") + inner;
        }
    }
    return {};
}

namespace {

// Builds JsonValues straight from the parser's events: no exceptions, and the
// parser's own error text with line and column.
class Builder final : public nlohmann::json_sax<nlohmann::json> {
public:
    static constexpr size_t kMaxDepth = 256;
    explicit Builder(std::string_view text) : text_(text) {}
    JsonValue root;
    std::string error;

    bool null() override { return Put(JsonValue()); }
    bool boolean(bool v) override { return Put(JsonValue::Bool(v)); }
    // 3 arrives here while 3.0 goes to number_float, which is how IsInteger tells them apart.
    // Whole numbers beyond 2^53 may be rounded in the double.
    bool number_integer(number_integer_t v) override { return Put(JsonValue::Number(static_cast<double>(v), true)); }
    bool number_unsigned(number_unsigned_t v) override {
        return Put(JsonValue::Number(static_cast<double>(v), true));
    }
    bool number_float(number_float_t v, const string_t&) override { return Put(JsonValue::Number(v, false)); }
    bool string(string_t& v) override { return Put(JsonValue::String(std::move(v))); }
    bool binary(binary_t&) override { return false; }  // not produced by JSON text
    bool start_object(std::size_t) override { return Open(JsonValue::Object()); }
    // The name arrives before its value and waits in the innermost slot. A nested container has a
    // slot of its own, so this one is intact when that container closes.
    bool key(string_t& k) override {
        keys_.back() = std::move(k);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(JsonValue::Array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..."
        std::string what = ex.what();
        // Cuts the library's prefix and position off the message, as a line and column are worked
        // out separately below.
        auto at = what.find("parse error at line ");
        auto colon = at == std::string::npos ? at : what.find(": ", at);
        std::string message = colon == std::string::npos ? what : what.substr(colon + 2);
        // Other failures ("[json.exception.out_of_range.406] number overflow parsing '1e400'") keep
        // only their words.
        if (message.rfind("[json.exception.", 0) == 0 && message.find("] ") != std::string::npos)
            message = message.substr(message.find("] ") + 2);
        // The parser counts the character after the bad one; when that is a line
        // break it names the next line. Point at the last character read instead.
        size_t last = position > 0 ? std::min(position - 1, text_.size()) : 0;
        size_t lineStart = text_.rfind('\n', last == 0 ? std::string_view::npos : last - 1);
        lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
        size_t line = 1 + static_cast<size_t>(std::count(text_.begin(), text_.begin() + lineStart, '\n'));
        error = "line " + std::to_string(line) + ", column " + std::to_string(last - lineStart + 1) + ": " + message;
        return false;
    }

private:
    bool Open(JsonValue v) {
        // Deeper values would only come from broken or hostile files; stop before the stack suffers.
        if (open_.size() >= kMaxDepth) {
            error = "values nested deeper than " + std::to_string(kMaxDepth) + " levels";
            return false;
        }
        // Arrays get a key slot too, so that keys_.back() belongs to open_.back() at every depth.
        open_.push_back(std::move(v));
        keys_.emplace_back();
        return true;
    }
    bool Close() {
        // The finished container must leave the stack before Put runs, or Put would take it for
        // its own parent.
        JsonValue done = std::move(open_.back());
        done.ShrinkToFit();
        open_.pop_back();
        keys_.pop_back();
        return Put(std::move(done));
    }
    // With no container open the value is the document itself and becomes root.
    bool Put(JsonValue v) {
        if (open_.empty()) {
            root = std::move(v);
            return true;
        }
        JsonValue& parent = open_.back();
        if (parent.IsArray()) parent.Append(std::move(v));
        else parent.Set(keys_.back(), std::move(v));
        return true;
    }

    // Only a view, so the caller's text must outlive the Builder.
    std::string_view text_;
    std::vector<JsonValue> open_;  // containers being filled, innermost last
    std::vector<std::string> keys_;
};

}  // namespace

bool ParseJson(std::string_view text, JsonValue& out, std::string& error) {
    Builder b(text);
    bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &b);
    if (!ok) {
        // The fallback covers an event that returns false without setting error, as binary does.
        error = b.error.empty() ? "not valid JSON" : b.error;
        return false;
    }
    // Assigned only on success, so a failed parse leaves the caller's value as it was.
    out = std::move(b.root);
    return true;
}

}  // namespace vl
