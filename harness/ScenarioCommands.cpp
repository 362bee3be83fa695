// The built-in scenario commands and expectation subjects.
#include <charconv>
#include <limits>
#include <map>

#include "engine/core/Engine.h"
#include "engine/input/BackHandler.h"
#include "engine/scene/FieldText.h"
#include "engine/scene/Json.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneFile.h"
#include "engine/store/KeyValueStore.h"
#include "harness/Scenario.h"

namespace vl {
namespace {

// Used first in the handlers that take a fixed number of words, so that indexing a[0] to a[n-1] is
// valid afterwards. Too many words are refused like too few, and the caller returns false at once,
// which stops the run with the usage text.
bool Words(const ScenarioArgs& a, size_t n, const char* usage, std::string& error) {
    if (a.size() == n) return true;
    error = std::string("usage: ") + usage;
    return false;
}

// Accepts a word only if from_chars consumes all of it, so "12abc", "", " 7" and "+7" are refused,
// as is a value that does not fit T: "-1" or "4294967296" for a uint32_t. On an overflow or a word
// with no number `out` keeps its old value; after "12abc" it holds 12, so test the result before
// using it.
template <class T>
bool Number(const std::string& s, T& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

// ---------------------------------------------------------------- direct pointer events

namespace {

// Failure is told only through `error`: an empty list with no error is a valid result. Callers
// test `error`, so it must be empty when they pass it in.
std::vector<Ref<Component>> PointerTargets(World& world, const std::string& path, std::string& error) {
    std::vector<Ref<Component>> targets;
    SceneObject* o = world.FindByPath(path);
    if (!o) {
        error = "no object at " + path;
        return targets;
    }
    if (!o->activeInHierarchy()) {
        error = path + " is not active";
        return targets;
    }
    // The list is taken once, before the first event. Components added to the object during the
    // gesture's frames get none of its events.
    for (const auto& c : o->components()) targets.emplace_back(c.get());
    return targets;
}

// Sends one event to the targets in component order. Frames run between the events of a gesture
// and an earlier target's handler may change a later one, so each handle is tested again just
// before its call. A component disabled after the down event therefore gets no up or click.
template <class F>
void Send(const std::vector<Ref<Component>>& targets, F&& f) {
    for (const auto& t : targets)
        if (t && t->isActiveAndEnabled()) f(*t);
}

}  // namespace

ScenarioPointer DirectScenarioPointer() {
    ScenarioPointer p;
    p.press = [](ScenarioRun& run, const std::string& path, std::string& error) {
        auto targets = PointerTargets(run.world(), path, error);
        if (!error.empty()) return false;
        PointerEvent e;
        // The pointer sits at the middle of the screen wherever the object is drawn, since the
        // target is named by path and no hit test takes place.
        e.position = e.pressPosition = run.world().input().screenSize() * 0.5f;
        Send(targets, [&](Component& c) { c.OnPointerDown(e); });
        // This frame lets the scene update once with the pointer down. Without it, down and up
        // would fall in the same frame, and code that looks at the held state in its update would
        // never see it.
        run.RunFrame();
        Send(targets, [&](Component& c) { c.OnPointerUp(e); });
        // Click follows up within the same frame. The frame after it lets the scene react before
        // the next scenario line checks anything.
        Send(targets, [&](Component& c) { c.OnPointerClick(e); });
        run.RunFrame();
        return true;
    };
    p.drag = [](ScenarioRun& run, const std::string& path, Vec2 delta, std::string& error) {
        auto targets = PointerTargets(run.world(), path, error);
        if (!error.empty()) return false;
        // The move is split evenly over this many frames. A drag of 100 0 gives five deltas of
        // (20, 0), with the position ending 100 pixels right of the press position; with the down
        // and up frames the whole drag runs 7 frames.
        constexpr int kSteps = 5;
        PointerEvent e;
        e.position = e.pressPosition = run.world().input().screenSize() * 0.5f;
        Send(targets, [&](Component& c) { c.OnPointerDown(e); });
        run.RunFrame();
        for (int i = 0; i < kSteps; ++i) {
            e.delta = delta / static_cast<float>(kSteps);
            e.position += e.delta;
            // Begin comes once, ahead of the first drag event and in the same frame. Both carry
            // the first step's delta and the position already moved by it.
            if (i == 0) Send(targets, [&](Component& c) { c.OnBeginDrag(e); });
            Send(targets, [&](Component& c) { c.OnDrag(e); });
            run.RunFrame();
        }
        // The pointer is at rest when it is released, so the up event must not repeat the last
        // step's delta. Its position stays at the end of the drag, and no click follows.
        e.delta = {};
        Send(targets, [&](Component& c) { c.OnPointerUp(e); });
        run.RunFrame();
        return true;
    };
    return p;
}

// ---------------------------------------------------------------- commands

namespace {

bool Seed(ScenarioRun& run, const ScenarioArgs& a, std::string& error) {
    uint32_t seed = 0;
    if (!Words(a, 1, "seed N", error)) return false;
    // Reading into a uint32_t does the range check: a negative, fractional or larger number is
    // refused here instead of wrapping to another seed.
    if (!Number(a[0], seed)) {
        error = "seed: expected a whole number from 0 to 4294967295";
        return false;
    }
    run.world().random().Seed(seed);
    return true;
}

bool Store(ScenarioRun& run, const ScenarioArgs& a, std::string& error) {
    if (a.size() < 3) {
        error = "usage: store int|float|string KEY VALUE";
        return false;
    }
    KeyValueStore& store = run.world().store();
    const std::string& type = a[0];
    if (type == "string") {
        // A single word is stored with its quotes removed and its escapes resolved. With more
        // words the rest of the line is stored as written: `store string title two words` keeps
        // "two words", inner spacing and any quotes included.
        store.SetString(a[1], a.size() == 3 ? a[2] : a.RestFrom(2));
        return true;
    }
    // Only strings may run over several words, so the exact count is checked after the string case
    // has returned.
    if (a.size() != 3) {
        error = "usage: store int|float|string KEY VALUE";
        return false;
    }
    if (type == "int") {
        int32_t v;
        if (!Number(a[2], v)) {
            error = "store int: \"" + a[2] + "\" is not a 32-bit whole number";
            return false;
        }
        store.SetInt(a[1], v);
    } else if (type == "float") {
        float v;
        // The limits are those of float itself, so a number such as 1e39 is refused rather than
        // stored as infinity.
        if (!ScenarioNumber(a[2], -std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), v)) {
            error = "store float: \"" + a[2] + "\" is not a finite number within a float's range";
            return false;
        }
        store.SetFloat(a[1], v);
    } else {
        error = "store: the type is int, float or string, not \"" + type + "\"";
        return false;
    }
    return true;
}

bool Lang(ScenarioRun& run, const ScenarioArgs& a, std::string& error) {
    if (!Words(a, 1, "lang CODE", error)) return false;
    run.platform().language = a[0];
    return true;
}

// Gives the newest captured error as a suffix ": TEXT", or nothing if there is none. It looks at
// the whole log of the run, so it explains a failure only when asked right after the step that
// failed and logged its reason.
std::string LastError(const ScenarioRun& run) {
    auto errors = run.logs().Errors();
    return errors.empty() ? std::string() : ": " + errors.back();
}

bool Load(ScenarioRun& run, const ScenarioArgs& a, std::string& error) {
    if (!Words(a, 1, "load SCENE", error)) return false;
    World& world = run.world();
    // Scene files off the build list load too: test scenes need no build index.
    auto* files = dynamic_cast<FileSceneLoader*>(world.sceneLoader());
    // A file loader that has the scene skips the ordinary request and goes straight to
    // LoadSceneNow. In the other cases, a different kind of loader or a scene the files lack,
    // LoadScene decides first, and no pending load afterwards means it refused.
    if (!files || !files->HasScene(a[0])) {
        world.LoadScene(a[0]);  // says why in the log
        if (!world.sceneLoadPending()) {
            error = "scene \"" + a[0] + "\" cannot be loaded" + LastError(run);
            if (files && !files->buildListError().empty()) error += " (" + files->buildListError() + ")";
            return false;
        }
    }
    // The load is finished here instead of in a later frame, so the next scenario line already
    // finds the new scene's objects.
    if (!world.LoadSceneNow(a[0])) {
        error = "scene \"" + a[0] + "\" did not load" + LastError(run);
        return false;
    }
    return true;
}

bool Run(ScenarioRun& run, const ScenarioArgs& a, std::string& error) {
    double seconds = 0;
    if (!Words(a, 1, "run SECONDS", error)) return false;
    if (!ScenarioNumber(a[0], 0, 86400, seconds)) {
        error = "run: expected seconds from 0 to 86400";
        return false;
    }
    // Rounds to the nearest whole frame, as the division is rarely exact: at 60 frames per second
    // 1.5 s gives 90 frames, 0.01 s (0.6 of a frame) gives 1 and 0.008 s (0.48) gives none.
    run.RunFrames(static_cast<int64_t>(std::llround(seconds / run.frameDelta())));
    return true;
}

bool Frames(ScenarioRun& run, const ScenarioArgs& a, std::string& error) {
    int64_t n = 0;
    if (!Words(a, 1, "frames N", error)) return false;
    // The upper limit keeps a mistyped count from holding up the run for an unbounded time. Zero
    // is allowed and runs nothing.
    if (!Number(a[0], n) || n < 0 || n > 10'000'000) {
        error = "frames: expected a whole number from 0 to 10000000";
        return false;
    }
    run.RunFrames(n);
    return true;
}

bool Press(ScenarioRun& run, const ScenarioArgs& a, std::string& error) {
    if (!Words(a, 1, "press PATH", error)) return false;
    return ScenarioPress(run, a[0], error);
}

bool Drag(ScenarioRun& run, const ScenarioArgs& a, std::string& error) {
    float dx = 0, dy = 0;
    if (!Words(a, 3, "drag PATH DX DY", error)) return false;
    if (!ScenarioNumber(a[1], -kScenarioMaxPixels, kScenarioMaxPixels, dx) ||
        !ScenarioNumber(a[2], -kScenarioMaxPixels, kScenarioMaxPixels, dy)) {
        error = "drag: DX and DY are finite numbers of pixels within +-" + TextInt(static_cast<long long>(kScenarioMaxPixels));
        return false;
    }
    return ScenarioDrag(run, a[0], {dx, dy}, error);
}

bool KeyCommand(ScenarioRun& run, const ScenarioArgs& a, std::string& error) {
    if (!Words(a, 2, "key down|up|press KEY", error)) return false;
    // The name is resolved before the action is looked at, so an unknown key is reported even when
    // the first word is wrong too.
    Key key = KeyFromName(a[1]);
    if (key == Key::None) {
        error = "unknown key \"" + a[1] + "\"";
        return false;
    }
    Input& input = run.world().input();
    // `down` and `up` only queue the change and run no frame; the scenario needs a `run` or
    // `frames` line, or another command that runs frames, before the scene can react.
    if (a[0] == "down") {
        input.QueueKey(key, true);
    } else if (a[0] == "up") {
        input.QueueKey(key, false);
    } else if (a[0] == "press") {
        // Held for one frame, so both "went down" and "held" are seen.
        input.QueueKey(key, true);
        run.RunFrame();
        // The release is queued after the frame and runs none of its own, so it is still waiting
        // when the command returns.
        input.QueueKey(key, false);
    } else {
        error = "usage: key down|up|press KEY";
        return false;
    }
    return true;
}

// `back`: the phone's back button, pressed as the hosts press it: the scene's back handler
// answers it, and a scene without one is left (`expect platform quit == true`).
bool Back(ScenarioRun& run, const ScenarioArgs& a, std::string& error) {
    if (!Words(a, 0, "back", error)) return false;
    // Runs no frame: what the handler starts for later frames shows only after a `frames` or `run`
    // line.
    if (BackHandler* handler = FindBackHandler(run.world())) handler->OnBack();
    else run.platform().Quit();
    return true;
}

// A written argument: numbers and true/false as written; anything else is a string.
JsonValue ArgumentOf(const std::string& word) {
    JsonValue value;
    std::string ignored;
    // 5 and true keep their JSON type, while Game, null and [1,2] become strings. The word has
    // already lost its quotes, so "5" written in quotes reads as a number here as well.
    if (!ParseJson(word, value, ignored) || value.IsArray() || value.IsObject() || value.IsNull())
        value = JsonValue::String(word);
    return value;
}

// `call PATH:Component.Method [ARG...]`: runs a scene-callable method, as a button
// binding or an animation event would; a method of several parameters takes one word each.
bool Call(ScenarioRun& run, const ScenarioArgs& a, std::string& error) {
    const char* usage = "call PATH:Component.Method [ARG...]";
    if (a.size() < 1) {
        error = std::string("usage: ") + usage;
        return false;
    }
    const std::string& target = a[0];
    // The first colon ends the path and the last dot starts the method: /Canvas/Menu:Panel.Show
    // splits into /Canvas/Menu, Panel and Show. A dot may also stand in the path, so one that
    // comes before the colon does not count and the line is refused.
    const auto colon = target.find(':');
    const auto dot = target.rfind('.');
    if (colon == std::string::npos || dot == std::string::npos || dot < colon) {
        error = std::string("usage: ") + usage;
        return false;
    }
    const std::string path = target.substr(0, colon);
    const std::string type = target.substr(colon + 1, dot - colon - 1);
    const std::string method = target.substr(dot + 1);
    SceneObject* o = run.world().FindByPath(path);
    if (!o) {
        error = "call: no object at " + path;
        return false;
    }
    for (const auto& c : o->components()) {
        // The first component of the type takes the call. Every path below this line returns, so a
        // second component of the same type on the object is not reached.
        if (c->typeName() != type) continue;
        const TypeInfo* info = run.world().registry().FindComponent(type);
        const SceneMethod* m = info ? info->FindMethod(method) : nullptr;
        if (!m) {
            error = "call: " + type + " has no scene method \"" + method + "\"";
            return false;
        }
        // The method's declaration sets how many words must follow: none, one for each item of a
        // list, or exactly one. The count is checked before any argument is read, which makes a[1]
        // below valid.
        const size_t wanted = m->arg == SceneMethod::Arg::None ? 0 : m->arg == SceneMethod::Arg::List ? m->items.size() :
                                                                                                        1;
        if (a.size() - 1 != wanted) {
            error = "call: " + type + "." + method + " takes " + std::to_string(wanted) + " argument" +
                    (wanted == 1 ? "" : "s") + ", not " + std::to_string(a.size() - 1);
            return false;
        }
        if (wanted == 0) {
            // A method without parameters gets a null pointer, not a JSON null.
            m->call(*c, nullptr);
            return true;
        }
        JsonValue value = ArgumentOf(a[1]);
        if (m->arg == SceneMethod::Arg::List) {
            // A list method takes its arguments as one array, even when it declares a single item.
            // Each word is converted by itself, so a list such as 3 Game true keeps a number, a
            // string and a boolean.
            value = JsonValue::Array();
            for (size_t i = 1; i < a.size(); ++i) value.Append(ArgumentOf(a[i]));
        }
        // Types are checked before the call, so a value of the wrong kind stops the run with a
        // message and the method is not entered.
        if (!m->Accepts(&value)) {
            error = "call: " + type + "." + method + " cannot take " + a.RestFrom(1);
            return false;
        }
        m->call(*c, &value);
        return true;
    }
    error = "call: no " + type + " on " + path;
    return false;
}

// The scene's references by path while `set` applies a value: objects of the running
// world; named assets are the scene file's, so `set` cannot name one.
class SetContext final : public LoadContext {
public:
    explicit SetContext(World& world) : world_(world) {}
    World& world() override { return world_; }
    SceneObject* FindObject(std::string_view path) override { return world_.FindByPath(path); }
    // Null for every name, whatever the type: there is no scene file behind a `set` line to look
    // assets up in.
    std::shared_ptr<void> FindAsset(std::type_index, std::string_view) override { return nullptr; }

private:
    World& world_;
};

// `set PATH:Component.field VALUE`: a scene setting, written as a scene file would give it.
bool Set(ScenarioRun& run, const ScenarioArgs& a, std::string& error) {
    FieldSubject s;
    // Steps after the field name, which `expect` may use to reach inside a value, are refused:
    // `set` replaces a whole field. The usage text overwrites whatever the splitter put in
    // `error`.
    if (a.size() < 2 || !SplitFieldSubject(a[0], s, error) || !s.steps.empty()) {
        error = "usage: set PATH:Component.field VALUE";
        return false;
    }
    // Type and field are looked up in the registry before the object, so a misspelt name is
    // reported as such even when the path is wrong too.
    const TypeInfo* info = run.world().registry().FindComponent(s.type);
    if (!info) {
        error = "set: unknown component type \"" + s.type + "\"";
        return false;
    }
    const FieldInfo* f = info->FindField(s.field);
    if (!f) {
        // Run-time state can be read by `expect` but not written here, so it gets its own message
        // instead of being called unknown.
        error = "set: " + s.type + (info->FindState(s.field) ? "." + s.field + " is run-time state, not a scene setting" : " has no scene setting \"" + s.field + "\"");
        return false;
    }
    SceneObject* o = run.world().FindByPath(s.path);
    Component* c = o ? ComponentOf(*o, s.type) : nullptr;
    if (!c) {
        error = "set: " + (o ? "no " + s.type + " on " + s.path : "no object at " + s.path);
        return false;
    }
    // JSON as written ([1, 2, 0], "text", 2.5, true); an unquoted word that is none is a string.
    const std::string written = a.RestFrom(1);
    JsonValue value;
    std::string ignored;
    // Text that is not JSON becomes a string. A lone word is taken without its quotes, as in `set
    // PATH:Component.field Game`; several words such as two words are taken as written.
    if (!ParseJson(written, value, ignored)) value = JsonValue::String(a.size() == 2 ? a[1] : written);
    SetContext ctx(run.world());
    std::string err;
    // The reader used for scene files does the conversion and the checks, and it writes straight
    // into the live component. The context lets it resolve object paths against the running world.
    if (!f->read(static_cast<void*>(c), value, ctx, err)) {
        error = "set: " + s.type + "." + s.field + ": " + err;
        return false;
    }
    return true;
}

bool Timescale(ScenarioRun& run, const ScenarioArgs& a, std::string& error) {
    float scale = 1;
    if (!Words(a, 1, "timescale X", error)) return false;
    if (!ScenarioNumber(a[0], 0, 100, scale)) {
        error = "timescale: expected a number from 0 to 100";
        return false;
    }
    run.world().time().timeScale = scale;
    return true;
}

// ---- expect

const char* const kOps[] = {"==", "!=", "<=", ">=", "<", ">"};

// A quoted operator is plain text, so "==" in quotes can be a key or a value. Words must match an
// operator in full, which is why the order of kOps does not matter and "<=" is not taken for "<".
bool IsOp(const ScenarioArgs& a, size_t i) {
    if (a.quoted[i]) return false;
    for (const char* op : kOps)
        if (a[i] == op) return true;
    return false;
}

// Copies the words in [from, to) for a probe. `line` stays whole because the offsets point into
// it, so it still holds the operator and the value; a probe should take its arguments from the
// words.
ScenarioArgs Slice(const ScenarioArgs& a, size_t from, size_t to) {
    ScenarioArgs s;
    s.line = a.line;
    s.words.assign(a.words.begin() + from, a.words.begin() + to);
    s.quoted.assign(a.quoted.begin() + from, a.quoted.begin() + to);
    s.offsets.assign(a.offsets.begin() + from, a.offsets.begin() + to);
    return s;
}

std::string Joined(const ScenarioArgs& a, size_t from, size_t to) {
    if (from >= to) return {};
    // The piece ends where word `to` starts, or at the end of the line when there is none, and the
    // blanks before that point are trimmed. Cutting from the line rather than joining the words
    // keeps quotes and spacing as written in the failure message.
    size_t end = to < a.offsets.size() ? a.offsets[to] : a.line.size();
    std::string s = a.line.substr(a.offsets[from], end - a.offsets[from]);
    return s.substr(0, s.find_last_not_of(" \t") + 1);
}

// The captured lines of one level ("error", "info") or of both ("").
std::vector<std::string> LogLines(const ScenarioRun& run, const std::string& level) {
    // Any level other than these two, the empty one included, falls through to every captured
    // line.
    if (level == "error") return run.logs().Errors();
    if (level == "info") return run.logs().Infos();
    std::vector<std::string> all;
    for (const LogLine& l : run.logs().Lines()) all.push_back(l.text);
    return all;
}

// What the log held instead: its size and the last few lines.
std::string LogSummary(const std::vector<std::string>& lines, const std::string& level) {
    const std::string kind = level.empty() ? "log" : level;
    if (lines.empty()) return "no " + kind + " lines";
    const size_t from = lines.size() > 3 ? lines.size() - 3 : 0;
    std::string got = std::to_string(lines.size()) + " " + kind + " line" + (lines.size() == 1 ? "" : "s") + ":";
    for (size_t i = from; i < lines.size(); ++i) got += " " + TextString(lines[i]);
    return got;
}

// `expect log error|info "TEXT"`: a whole line equal to TEXT was logged.
// `expect log count [error|info] "TEXT" OP N`: how many whole lines equal TEXT.
// `expect log order [error|info] "A" "B"...`: lines equal to A, B... were logged in that order.
// `expect no log [error|info] "TEXT"`: no line equals TEXT.
bool ExpectLog(ScenarioRun& run, const ScenarioArgs& a, bool none, std::string& error) {
    // `i` walks over the words: it starts after `log` or `no log`, steps over `count` or `order`
    // and then over the level, and ends on the first TEXT. The size checks below are all counted
    // from it.
    size_t i = none ? 2 : 1;
    const std::string form = none ? "" : a.size() > 1 && !a.quoted[1] ? a[1] :
                                                                        "";
    if (form == "count" || form == "order") ++i;
    std::string level;
    // Only an unquoted word counts as the level, so a logged line that reads just "error" can be
    // looked for by quoting it.
    if (i < a.size() && !a.quoted[i] && (a[i] == "error" || a[i] == "info")) level = a[i++];
    const std::string usage = std::string("usage: ") + (form == "count" ? "expect log count [error|info] \"TEXT\" OP N" :
                                                        form == "order" ? "expect log order [error|info] \"A\" \"B\"..." :
                                                        none            ? "expect no log [error|info] \"TEXT\"" :
                                                                          "expect log error|info \"TEXT\"");
    const std::vector<std::string> lines = LogLines(run, level);
    const std::string kind = level.empty() ? "" : level + " ";
    if (form == "count") {
        // Exactly TEXT, OP and N must be left, with OP as the middle one of the three.
        if (a.size() != i + 3 || !IsOp(a, i + 1)) {
            error = usage;
            return false;
        }
        const auto n = std::count(lines.begin(), lines.end(), a[i]);
        bool holds = false;
        // False here means that the comparison itself is malformed and stops the run. A count that
        // does not match goes through Expect and lets it continue.
        if (!CompareSceneText(TextInt(n), a[i + 1], a[i + 2], holds, error)) return false;
        run.Expect(holds, "log count " + kind + TextString(a[i]) + " " + a[i + 1] + " " + a[i + 2], TextInt(n));
        return true;
    }
    if (form == "order") {
        if (a.size() < i + 2) {
            error = usage;
            return false;
        }
        // One pass over the log, in which a line can match only the text being waited for. Other
        // lines may lie between: A, x, B satisfies "A" "B", while B, A stops at "B". The same text
        // given twice needs two logged lines.
        size_t next = i;  // the first text not yet seen in order
        for (const std::string& line : lines)
            if (next < a.size() && line == a[next]) ++next;
        std::string want;
        for (size_t k = i; k < a.size(); ++k) want += " " + TextString(a[k]);
        // All texts were found when `next` has passed the last word; otherwise a[next] is the
        // first one missing from the sequence and is named in the failure. substr(1) drops the
        // blank that the loop puts before each text.
        run.Expect(next == a.size(), "log order " + kind + want.substr(1),
                   next == a.size() ? "" : TextString(a[next]) + " not after the ones before it; " + LogSummary(lines, level));
        return true;
    }
    // `expect log "TEXT"` without a level is a bad line, whereas `expect no log "TEXT"` may omit
    // it and then covers both levels.
    if (a.size() != i + 1 || (!none && level.empty())) {
        error = usage;
        return false;
    }
    const bool found = std::find(lines.begin(), lines.end(), a[i]) != lines.end();
    // One test serves both forms: `log` holds when the line was found, `no log` when it was not.
    run.Expect(found != none, std::string(none ? "no log " : "log ") + kind + TextString(a[i]),
               none ? "it was logged " + TextInt(std::count(lines.begin(), lines.end(), a[i])) + " times" :
                      LogSummary(lines, level));
    return true;
}

bool StoreProbe(ScenarioRun& run, const ScenarioArgs& a, std::string& actual, std::string& error) {
    if (a.size() != 2 || (a[0] != "int" && a[0] != "float" && a[0] != "string")) {
        error = "usage: expect store int|float|string KEY OP VALUE";
        return false;
    }
    const KeyValueStore& store = run.world().store();
    auto type = store.TypeOfKey(a[1]);
    // A missing key is an answer, not an error: the expectation is compared with `absent`, and the
    // run goes on. This return also keeps the dereference of Find below from being reached without
    // a value.
    if (!type) {
        actual = "absent";
        return true;
    }
    const StoreValue& v = *store.Find(a[1]);
    std::string text = std::holds_alternative<std::int32_t>(v) ? TextInt(std::get<std::int32_t>(v)) : std::holds_alternative<float>(v) ? TextFloat(std::get<float>(v), true) :
                                                                                                                                         TextString(std::get<std::string>(v));
    const char* held = *type == StoreType::Int ? "int" : *type == StoreType::Float ? "float" :
                                                                                     "string";
    // A value held under another type is returned with its type in front. With 3 stored as an int,
    // `store int` gives 3 and `store float` gives (int) 3, so a mix-up of types shows in the
    // failure message instead of passing unseen.
    actual = a[0] == held ? text : std::string("(") + held + ") " + text;
    return true;
}

bool ActiveProbe(ScenarioRun& run, const ScenarioArgs& a, std::string& actual, std::string& error, bool hierarchy) {
    if (a.size() != 1) {
        error = hierarchy ? "usage: expect activeInHierarchy PATH true|false" : "usage: expect active PATH true|false";
        return false;
    }
    SceneObject* o = run.world().FindByPath(a[0]);
    // A missing object becomes the actual text, so the line counts as a failed expectation and the
    // run goes on to the next one.
    actual = !o ? "no object at " + a[0] : TextBool(hierarchy ? o->activeInHierarchy() : o->activeSelf());
    return true;
}

// Splits the line into subject, operator and value, gets the subject's current text from a
// component field or a registered probe, and has CompareSceneText judge it. False is kept for
// lines that cannot be evaluated; an expectation that does not hold still returns true, after
// Expect has counted it.
bool Expect(ScenarioRun& run, const ScenarioArgs& a, std::string& error) {
    if (a.size() == 0) {
        error = "usage: expect SUBJECT OP VALUE";
        return false;
    }
    // Log checks have a grammar of their own and mostly no operator, so they must leave before the
    // search for one below. Quoting the word switches this off.
    if (a[0] == "log" && !a.quoted[0]) return ExpectLog(run, a, false, error);
    if (a.size() > 1 && a[0] == "no" && a[1] == "log" && !a.quoted[0] && !a.quoted[1]) return ExpectLog(run, a, true, error);

    // The first unquoted operator splits the line. Everything after it is the value, taken as
    // written, so lists with blanks and quoted text reach the comparison whole.
    size_t op = 0;
    while (op < a.size() && !IsOp(a, op)) ++op;
    std::string opText = "==", expected;
    size_t subjectEnd = op;
    bool implicitOp = false;
    if (op < a.size()) {
        opText = a[op];
        expected = a.RestFrom(op + 1);
        if (expected.empty()) {
            error = "nothing to compare with after " + opText;
            return false;
        }
    } else if (a.size() >= 2 && (a[0] == "active" || a[0] == "activeInHierarchy" || a[0] == "scene" || a[0] == "screenshot")) {
        // "expect active PATH false", "expect scene Game": the value is the last word.
        subjectEnd = a.size() - 1;
        // The last word is the value and the comparison is ==. For `expect scene Game` subjectEnd
        // is 1, which leaves the probe no words; for `expect active PATH false` it is 2, which
        // leaves it the path.
        expected = a.RestFrom(subjectEnd);
        implicitOp = true;
    } else {
        error = "expected a comparison (== != < <= > >=)";
        return false;
    }

    std::string actual;
    const std::string subject = Joined(a, 0, subjectEnd);
    const std::string label = subject + (implicitOp ? " " : " " + opText + " ") + expected;
    // A leading slash marks an object path, read through the field reader; any other first word
    // must be the name of a registered probe.
    if (a[0].rfind('/', 0) == 0) {
        if (subjectEnd != 1) {
            error = "expected PATH:Component.field OP VALUE";
            return false;
        }
        bool missing = false;
        if (!ReadFieldText(run.world(), a[0], actual, missing, error)) return false;
        // A subject that the reader reports as missing fails whatever the operator is. Going on to
        // compare would let `!=` hold for something that does not exist.
        if (missing) {
            run.Expect(false, label, actual);
            return true;
        }
    } else {
        const ScenarioProbe* probe = FindScenarioProbe(a[0]);
        if (!probe) {
            error = "unknown expectation \"" + a[0] + "\"";
            return false;
        }
        if (!(*probe)(run, Slice(a, 1, subjectEnd), actual, error)) return false;
    }
    bool holds = false;
    if (!CompareSceneText(actual, opText, expected, holds, error)) return false;
    run.Expect(holds, label, actual);
    return true;
}

}  // namespace

// The handlers become reachable only through this call. The `false` on run, frames and expect
// keeps them out of recordings: a replay gives each input at its recorded frame, so the time
// between inputs is already covered and checks change nothing to repeat.
void RegisterBuiltinScenarioCommands() {
    RegisterScenarioCommand("seed", Seed);
    RegisterScenarioCommand("store", Store);
    RegisterScenarioCommand("lang", Lang);
    RegisterScenarioCommand("load", Load);
    RegisterScenarioCommand("run", Run, false);
    RegisterScenarioCommand("frames", Frames, false);
    RegisterScenarioCommand("press", Press);
    RegisterScenarioCommand("drag", Drag);
    RegisterScenarioCommand("key", KeyCommand);
    RegisterScenarioCommand("call", Call);
    RegisterScenarioCommand("back", Back);
    RegisterScenarioCommand("expect", Expect, false);
    RegisterScenarioCommand("set", Set);
    RegisterScenarioCommand("timescale", Timescale);
    RegisterScenarioExpect("store", StoreProbe);
    RegisterScenarioExpect("count", [](ScenarioRun& run, const ScenarioArgs& a, std::string& actual, std::string& error) {
        if (a.size() != 1) {
            error = "usage: expect count PATH OP N";
            return false;
        }
        // A path that matches nothing gives 0, so `expect count PATH == 0` can check that objects
        // are gone.
        actual = TextInt(static_cast<long long>(run.world().FindAllByPath(a[0]).size()));
        return true;
    });
    // Whether the platform was asked to capture the screen to FILE (headless runs record it).
    RegisterScenarioExpect("screenshot", [](ScenarioRun& run, const ScenarioArgs& a, std::string& actual, std::string& error) {
        if (a.size() != 1) {
            error = "usage: expect screenshot FILE true|false";
            return false;
        }
        const auto& shots = run.platform().captures;
        // FILE must equal the requested path in full; one matching capture is enough, however many
        // were asked for.
        actual = TextBool(std::any_of(shots.begin(), shots.end(), [&](const auto& c) { return c.path == a[0]; }));
        return true;
    });
    RegisterScenarioExpect("active", [](ScenarioRun& run, const ScenarioArgs& a, std::string& actual,
                                        std::string& error) { return ActiveProbe(run, a, actual, error, false); });
    RegisterScenarioExpect("activeInHierarchy", [](ScenarioRun& run, const ScenarioArgs& a, std::string& actual,
                                                   std::string& error) { return ActiveProbe(run, a, actual, error, true); });
    RegisterScenarioExpect("scene", [](ScenarioRun& run, const ScenarioArgs& a, std::string& actual, std::string& error) {
        if (a.size() != 0) {
            error = "usage: expect scene NAME";
            return false;
        }
        // The name is turned into scene-file string text, as probes must return it, so it is
        // compared as a string even if it looks like a number.
        actual = TextString(run.world().activeSceneName());
        return true;
    });
}

}  // namespace vl
