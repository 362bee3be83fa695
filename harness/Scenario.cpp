/*
 * Runs text scenarios against a world, one command per line, and records or replays their inputs.
 * Commands, probes, setups and the pointer live in process-wide tables that the ScenarioRun
 * constructor completes and uses, so hosts register before they create a run. Execute splits a
 * line, finds its command and calls it; Run and Replay both feed it. A command error stops the
 * run, while a failed expectation is only counted. Replay steps to each recorded frame before its
 * input and finally compares state hashes, so equal inputs must lead to equal state.
 */
#include "harness/Scenario.h"

#include <charconv>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/scene/Json.h"
#include "engine/scene/SceneFile.h"
#include "harness/StateHash.h"

namespace vl {

void RegisterBuiltinScenarioCommands();  // ScenarioCommands.cpp

namespace {

// A registered command; input marks the ones whose lines Execute puts into the recording.
struct CommandEntry {
    ScenarioCommand run;
    bool input = true;
};

// The table is a function-local static because other source files register from their own static
// initialisers, which may run before the globals of this file exist. The same holds for the probes
// and setups.
std::map<std::string, CommandEntry>& Commands() {
    static std::map<std::string, CommandEntry> commands;
    return commands;
}

std::map<std::string, ScenarioProbe>& Probes() {
    static std::map<std::string, ScenarioProbe> probes;
    return probes;
}

ScenarioPointer& Pointer() {
    static ScenarioPointer pointer = DirectScenarioPointer();
    return pointer;
}

// Hosts add their commands before the first run (at start-up); what
// they registered wins over a built-in of the same name.
void EnsureBuiltins() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The copies keep what the hosts registered, since the built-ins overwrite entries of the
        // same name; writing the copies back afterwards lets the hosts win. A registration made
        // after this step replaces a built-in directly.
        auto commands = Commands();
        auto probes = Probes();
        RegisterBuiltinScenarioCommands();
        for (auto& [name, c] : commands) Commands()[name] = std::move(c);
        for (auto& [name, p] : probes) Probes()[name] = std::move(p);
    });
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

}  // namespace

// ---------------------------------------------------------------- registration

void RegisterScenarioCommand(const std::string& name, ScenarioCommand command, bool input) {
    // A second registration under the same name replaces the first.
    Commands()[name] = {std::move(command), input};
}

void RegisterScenarioExpect(const std::string& name, ScenarioProbe probe) { Probes()[name] = std::move(probe); }

namespace {
std::vector<std::function<void(ScenarioRun&)>>& Setups() {
    static std::vector<std::function<void(ScenarioRun&)>> setups;
    return setups;
}
}  // namespace

// Setups run in registration order at the end of each ScenarioRun constructor, so one added later
// does not reach a run that already exists.
void RegisterScenarioSetup(std::function<void(ScenarioRun& run)> setup) { Setups().push_back(std::move(setup)); }

// The pointer refers to the entry in the table, so registering the same name again changes what it
// points to. Built-in probes are found only once a ScenarioRun has been constructed.
const ScenarioProbe* FindScenarioProbe(const std::string& name) {
    auto it = Probes().find(name);
    return it == Probes().end() ? nullptr : &it->second;
}

ScenarioPointer GetScenarioPointer() { return Pointer(); }

void SetScenarioPointer(ScenarioPointer pointer) {
    // A function left empty falls back to the direct pointer, not to the one set before, because
    // ScenarioPress and ScenarioDrag call through without checking.
    ScenarioPointer fallback = DirectScenarioPointer();
    Pointer() = {pointer.press ? pointer.press : fallback.press, pointer.drag ? pointer.drag : fallback.drag};
}

bool ScenarioPress(ScenarioRun& run, const std::string& path, std::string& error) {
    return Pointer().press(run, path, error);
}

// The whole word has to be a number: "12" passes, while "12px", "+3" and an empty word are
// refused. On failure out keeps its old value.
bool ScenarioNumber(const std::string& word, double lowest, double highest, double& out) {
    double value = 0;
    const auto r = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars also accepts "inf" and "nan", and a NaN would slip through both range
    // comparisons, hence the isfinite test.
    if (r.ec != std::errc() || r.ptr != word.data() + word.size() || !std::isfinite(value) || value < lowest ||
        value > highest)
        return false;
    out = value;
    return true;
}

bool ScenarioNumber(const std::string& word, double lowest, double highest, float& out) {
    double value = 0;
    if (!ScenarioNumber(word, lowest, highest, value)) return false;
    out = static_cast<float>(value);
    return true;
}

bool ScenarioDrag(ScenarioRun& run, const std::string& path, Vec2 delta, std::string& error) {
    return Pointer().drag(run, path, delta, error);
}

// ---------------------------------------------------------------- lines

std::string ScenarioArgs::RestFrom(size_t i) const {
    // Gives the text as it was written, with quotes and backslashes still in place, unlike words,
    // which holds the unescaped form.
    if (i >= offsets.size()) return {};
    return Trim(line.substr(offsets[i]));
}

// Splits a line into words, noting for each whether it was quoted and where it starts in the
// trimmed line. For example, press "A B" # go gives the words press and A B, the quoted flags
// false and true, the offsets 0 and 6, and a line that ends after the closing quote. A blank or
// comment line succeeds with no words.
bool SplitScenarioLine(const std::string& raw, ScenarioArgs& out, std::string& error) {
    out = {};
    size_t i = 0;
    std::string line;
    while (i < raw.size()) {
        char c = raw[i];
        // Reached only between words or right after an unquoted one, so a # inside quotes is
        // ordinary text.
        if (c == '#') break;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            line += c;
            ++i;
            continue;
        }
        out.offsets.push_back(line.size());
        std::string word;
        bool quoted = c == '"';
        if (quoted) {
            line += raw[i++];
            bool closed = false;
            while (i < raw.size()) {
                char q = raw[i];
                line += q;
                ++i;
                // A backslash takes the next character with it, so an escaped quote does not close
                // the word. \n and \t become control characters and any other character stands for
                // itself; line keeps both characters as typed.
                if (q == '\\' && i < raw.size()) {
                    char e = raw[i];
                    line += e;
                    ++i;
                    word += e == 'n' ? '\n' : e == 't' ? '\t' :
                                                         e;
                } else if (q == '"') {
                    closed = true;
                    break;
                } else {
                    word += q;
                }
            }
            if (!closed) {
                error = "a quote is not closed";
                return false;
            }
        } else {
            // A # ends an unquoted word even in its middle, so a#b reads as a; a name containing
            // one has to be quoted. A quote mark in the middle is kept as a plain character.
            while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t' && raw[i] != '\r' && raw[i] != '\n' &&
                   raw[i] != '#') {
                word += raw[i];
                line += raw[i++];
            }
        }
        out.words.push_back(std::move(word));
        out.quoted.push_back(quoted);
    }
    out.line = Trim(line);
    // Offsets count from the untrimmed start.
    size_t lead = line.find_first_not_of(" \t\r\n");
    // With two leading spaces, raw offsets 2 and 8 become 0 and 6. The first word starts exactly
    // at lead, so the subtraction cannot go below zero.
    if (lead != std::string::npos)
        for (size_t& o : out.offsets) o -= lead;
    return true;
}

// ---------------------------------------------------------------- comparison

namespace {

// A written value: JSON when it reads as JSON, otherwise the text itself as a string.
JsonValue ValueOf(const std::string& text) {
    // So 5 is a number, "5" in quotes is a string, and a bare word that is not JSON is a string
    // too.
    JsonValue v;
    std::string ignored;
    if (ParseJson(text, v, ignored)) return v;
    return JsonValue::String(text);
}

// The tolerance is 0.0001 for values up to 1 and grows with the larger value beyond that: 1000 and
// 1000.05 are near, as 0.05 is within 0.1.
bool Near(double a, double b) { return std::fabs(a - b) <= 1e-4 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

// Kinds must match, so the number 1 never equals the string "1". Numbers inside arrays and objects
// get the same tolerance. Item order counts in arrays, but member order in objects does not.
bool Same(const JsonValue& a, const JsonValue& b) {
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
        case JsonValue::Kind::Null: return true;
        case JsonValue::Kind::Bool: return a.AsBool() == b.AsBool();
        case JsonValue::Kind::Number: return Near(a.AsNumber(), b.AsNumber());
        case JsonValue::Kind::String: return a.AsString() == b.AsString();
        case JsonValue::Kind::Array:
            if (a.Size() != b.Size()) return false;
            for (size_t i = 0; i < a.Size(); ++i)
                if (!Same(a.Item(i), b.Item(i))) return false;
            return true;
        case JsonValue::Kind::Object: {
            auto ka = a.MemberNames(), kb = b.MemberNames();
            std::sort(ka.begin(), ka.end());
            std::sort(kb.begin(), kb.end());
            if (ka != kb) return false;
            // The name lists are equal here, so each Find on either side has a member to return.
            for (const auto& k : ka)
                if (!Same(*a.Find(k), *b.Find(k))) return false;
            return true;
        }
    }
    return false;
}

}  // namespace

// The return value says whether the comparison could be made, and holds carries its answer. A bad
// operator or a non-numeric bound is a mistake in the scenario and returns false with an error.
bool CompareSceneText(const std::string& actual, const std::string& op, const std::string& expected, bool& holds,
                      std::string& error) {
    JsonValue a = ValueOf(actual), e = ValueOf(expected);
    if (op == "==" || op == "!=") {
        // For "!=" the right side is false, which turns the result of Same around.
        holds = Same(a, e) == (op == "==");
        return true;
    }
    if (op != "<" && op != "<=" && op != ">" && op != ">=") {
        error = "unknown comparison \"" + op + "\" (== != < <= > >=)";
        return false;
    }
    if (!e.IsNumber()) {
        error = op + " needs a number, not " + expected;
        return false;
    }
    if (!a.IsNumber()) {
        holds = false;  // an absent or non-numeric value satisfies no order
        return true;
    }
    double x = a.AsNumber(), y = e.AsNumber();
    // The strict orders are strict: a value a hair below the bound is below it.
    if (op == "<") holds = x < y;
    else if (op == "<=") holds = x < y || Near(x, y);
    else if (op == ">") holds = x > y;
    else holds = x > y || Near(x, y);
    return true;
}

// ---------------------------------------------------------------- the run

ScenarioRun::ScenarioRun(ScenarioOptions options)
    : options_(std::move(options)), world_(std::make_unique<World>()), out_(options_.out ? options_.out : &std::cout) {
    // Has to come before any command is looked up, and before the setups below.
    EnsureBuiltins();
    // Written as a negation so that a NaN is replaced as well as zero and negative rates.
    if (!(options_.fps > 0)) options_.fps = 60;
    world_->SetPlatform(&platform_);
    // The types: the options' own, else those of the scene files the run loads.
    auto* files = dynamic_cast<FileSceneLoader*>(options_.loader.get());
    if (!options_.types && files) options_.types = &files->types();
    world_->SetRegistry(options_.types);
    // The registry is set first because the fallback loader is built from it.
    world_->SetSceneLoader(options_.loader ? options_.loader : std::make_shared<FileSceneLoader>(world_->registry()));
    world_->random().Seed(options_.seed);
    // Setups come last, so they find the world with its platform, types, loader and seed in place.
    for (const auto& setup : Setups()) setup(*this);
}

ScenarioRun::~ScenarioRun() = default;

void ScenarioRun::RunFrame() { world_->RunFrame(frameDelta()); }

void ScenarioRun::RunFrames(int64_t n) {
    for (int64_t i = 0; i < n; ++i) RunFrame();
}

// Returns false so that callers can report and leave in one statement. The error flag stays set
// for the rest of the run.
bool ScenarioRun::Fail(const std::string& message) {
    *out_ << file_ << ":" << line_ << ": " << message << "\n";
    error_ = true;
    return false;
}

void ScenarioRun::Expect(bool ok, const std::string& expected, const std::string& actual) {
    if (ok) {
        ++passed_;
        return;
    }
    ++failed_;
    *out_ << file_ << ":" << line_ << ": expected " << expected << ", got " << actual << "\n";
}

// Returns false only when the scenario must stop; a blank line counts as done.
bool ScenarioRun::Execute(const std::string& line, const std::string& file, int lineNumber) {
    file_ = file;
    line_ = lineNumber;
    ScenarioArgs all;
    std::string error;
    if (!SplitScenarioLine(line, all, error)) return Fail(error);
    if (all.words.empty()) return true;
    auto it = Commands().find(all.words[0]);
    // A quoted first word is refused even if it spells a command name.
    if (it == Commands().end() || all.quoted[0]) return Fail("unknown command \"" + all.words[0] + "\"");
    ScenarioArgs args;
    args.line = all.line;
    args.words.assign(all.words.begin() + 1, all.words.end());
    args.quoted.assign(all.quoted.begin() + 1, all.quoted.end());
    // The offsets still count from the start of the full line, which args.line keeps, so RestFrom
    // works with the command name removed from the words.
    args.offsets.assign(all.offsets.begin() + 1, all.offsets.end());
    // Taken before the call because a command may run frames itself, and replay has to start it at
    // the same frame.
    const int64_t startFrame = frame();
    if (!it->second.run(*this, args, error)) return Fail(error);
    // Only commands that succeeded are recorded, without their trailing comment.
    if (it->second.input) recorded_.emplace_back(startFrame, all.line);
    return true;
}

ScenarioResult ScenarioRun::result() {
    ScenarioResult r;
    r.passed = passed_;
    r.failed = failed_;
    r.error = error_;
    r.frames = frame();
    r.stateHash = StateHash(*world_);
    return r;
}

// Line numbers start at 1. The counters belong to the run, so a second call adds to the totals of
// the first.
ScenarioResult ScenarioRun::Run(const std::string& text, const std::string& file) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line))
        if (!Execute(line, file, ++n)) break;
    ScenarioResult r = result();
    *out_ << r.passed << " passed, " << r.failed << " failed" << (r.error ? " (stopped by an error)" : "") << "\n";
    return r;
}

ScenarioResult ScenarioRun::RunFile(const std::string& path) {
    std::string text;
    if (!ReadTextFile(path, text)) {
        *out_ << path << ": cannot read the scenario\n";
        error_ = true;
        return result();
    }
    return Run(text, path);
}

// ---------------------------------------------------------------- recording

std::string ScenarioRun::RecordingText() {
    std::ostringstream s;
    s << "# vorlaine-sim recording: each input with the frame it ran at\n";
    s << "fps " << options_.fps << "\n";
    s << "seed " << options_.seed << "\n";
    for (const auto& [f, line] : recorded_) s << "at " << f << " " << line << "\n";
    // The end line carries the frame too, so that frames run after the last input are replayed
    // before the hashes are compared.
    s << "end " << frame() << " " << HashText(StateHash(*world_)) << "\n";
    return s.str();
}

ScenarioResult ScenarioRun::Replay(const std::string& recording, const std::string& file) {
    std::istringstream in(recording);
    std::string raw;
    int n = 0;
    bool ended = false;
    while (!error_ && std::getline(in, raw)) {
        file_ = file;
        line_ = ++n;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string what;
        words >> what;
        if (what == "fps" || what == "seed") {
            double value = 0;
            if (!(words >> value) || (what == "fps" && value <= 0)) {
                Fail("bad " + what + " line");
                break;
            }
            // Frames already run would have used the old rate or seed, so both are accepted only
            // at frame 0.
            if (frame() > 0) {
                Fail(what + " must come before the first input");
                break;
            }
            if (what == "fps") options_.fps = static_cast<float>(value);
            else world_->random().Seed(static_cast<uint32_t>(value));
            continue;
        }
        int64_t at = -1;
        if ((what != "at" && what != "end") || !(words >> at) || at < 0) {
            Fail("expected \"at FRAME COMMAND\" or \"end FRAME HASH\"");
            break;
        }
        // Happens when the lines are out of order, or when an earlier command took more frames
        // than it did while recording.
        if (at < frame()) {
            Fail("input recorded at frame " + std::to_string(at) + " comes after frame " + std::to_string(frame()));
            break;
        }
        // Inputs recorded at the same frame run no frames between them and execute in file order.
        RunFrames(at - frame());
        if (what == "end") {
            std::string hash;
            words >> hash;
            const std::string now = HashText(StateHash(*world_));
            ended = true;
            if (hash != now) Fail("state hash " + now + " differs from the recorded " + hash);
            break;
        }
        std::string rest;
        std::getline(words, rest);
        if (!Execute(rest, file, n)) break;
    }
    // Catches a recording that was cut short, but adds no second message when an error has already
    // been reported.
    if (!ended && !error_) Fail("the recording has no \"end\" line");
    ScenarioResult r = result();
    *out_ << "replayed " << r.frames << " frames, state hash " << HashText(r.stateHash)
          << (r.ok() ? ", as recorded" : "") << "\n";
    return r;
}

}  // namespace vl
