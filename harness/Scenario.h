#pragma once
// Scenario files: plain text, one command a line, '#' starts a comment (outside
// quotes). They drive real scenes headless and check what happened. Every command
// and check is described in docs/scenarios.md; keep it in step. For example:
//
//   seed 7                                  store int levelOpen 3
//   lang ru                                 load Game   (build list, content/scenes, --scenes)
//   run 1.5                                 frames 10
//   press /Canvas/HUD/SearchButton          drag /Canvas/LookSurface 100 0
//   key down|up|press LeftShift            back   (the phone's back button)
//   expect /GameManager:GameManager.booksFound == 1
//   expect /Player:Transform.position == [0, 1, 0]
//   expect store int level3 >= 1            expect active /Canvas/HUD/SearchButton false
//   expect log error "appId is empty"       expect scene Game
//
// Comparisons: == != < <= > >=. Numbers compare with a small tolerance (not the
// strict < and >), lists and records item by item; an unquoted word that is not a number, list, true, false
// or null is a string. A failing expectation prints "FILE:LINE: expected X, got Y"
// and the run goes on; an unknown command or a bad line prints "FILE:LINE: ..."
// and stops the run. Either makes the result fail.
//
// Other modules add commands (`ads reward`) and expectation subjects
// (`expect ads shown == 1`) with RegisterScenarioCommand / RegisterScenarioExpect.
// Every command that feeds the game (all but run, frames and expect, unless
// registered otherwise) is recorded with its frame, so a run can be replayed to
// the same state (see StateHash.h).
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FieldText.h"

namespace vl {

class ScenarioRun;

// The words of one line after its command name.
struct ScenarioArgs {
    std::string line;                // the line without its comment
    std::vector<std::string> words;  // quotes removed, escapes (\" \\) resolved
    std::vector<bool> quoted;
    std::vector<size_t> offsets;  // where each word starts in `line`

    size_t size() const { return words.size(); }
    const std::string& operator[](size_t i) const { return words[i]; }
    // The line from word i on, as written ("[1, 2, 3]", "\"two words\"").
    std::string RestFrom(size_t i) const;
};

// False with `error` set when the line cannot run; the run stops there.
using ScenarioCommand = std::function<bool(ScenarioRun& run, const ScenarioArgs& args, std::string& error)>;
// `expect <name> WORDS... OP VALUE`: gives the current value for WORDS as
// scene-file text (1, 2.5, "text", [1, 2], true, null) in `actual`, or false
// with `error` set for a bad line.
using ScenarioProbe =
    std::function<bool(ScenarioRun& run, const ScenarioArgs& words, std::string& actual, std::string& error)>;

// `input`: the command feeds the game and is recorded for replays.
// Registering a name again replaces the command; a module's command wins over a
// built-in of the same name.
void RegisterScenarioCommand(const std::string& name, ScenarioCommand command, bool input = true);
void RegisterScenarioExpect(const std::string& name, ScenarioProbe probe);
// Runs when every scenario run starts (after its world is set up): modules put the
// world systems they need for headless runs there, such as a clock for an SDK stand-in.
void RegisterScenarioSetup(std::function<void(ScenarioRun& run)> setup);
const ScenarioProbe* FindScenarioProbe(const std::string& name);  // nullptr if none

// A number written in a scenario line, for commands to read: the whole word, finite (no nan or
// inf) and within [lowest, highest], so that no later conversion overflows.
bool ScenarioNumber(const std::string& word, double lowest, double highest, double& out);
bool ScenarioNumber(const std::string& word, double lowest, double highest, float& out);
// Pixels of a pointer move, metres of a position: the ranges commands hold their numbers to.
inline constexpr double kScenarioMaxPixels = 100'000;
inline constexpr double kScenarioMaxMetres = 1'000'000;

// How `press` and `drag` reach the scene. The UI module installs its pointer
// routing; without it (and for tests of non-UI objects) DirectScenarioPointer
// sends the events straight to the enabled components of the object: down, a
// frame, up and click, a frame (drag: down, a frame, moves a frame each, up, a
// frame).
struct ScenarioPointer {
    std::function<bool(ScenarioRun& run, const std::string& path, std::string& error)> press;
    std::function<bool(ScenarioRun& run, const std::string& path, Vec2 delta, std::string& error)> drag;
};
// Parts left empty keep the default.
void SetScenarioPointer(ScenarioPointer pointer);
// Installs the UI's pointer routing (engine/ui/UIScenario.cpp); hosts call it at start-up.
void UseRoutedScenarioPointer();
ScenarioPointer GetScenarioPointer();
ScenarioPointer DirectScenarioPointer();
// What `press` and `drag` call.
bool ScenarioPress(ScenarioRun& run, const std::string& path, std::string& error);
bool ScenarioDrag(ScenarioRun& run, const std::string& path, Vec2 delta, std::string& error);

struct ScenarioOptions {
    float fps = 60;                       // frames per second of game and real time [Limit: > 0]
    uint32_t seed = 1;                    // until a `seed` command
    const Registry* types = nullptr;      // the host's scene types; nullptr: the loader's
    std::shared_ptr<SceneLoader> loader;  // nullptr: scene files from the content folder
    std::ostream* out = nullptr;          // failures, errors and the summary; nullptr: std::cout
};

struct ScenarioResult {
    int passed = 0;
    int failed = 0;
    bool error = false;  // a bad line, a command that could not run or a replay out of step
    int64_t frames = 0;
    uint64_t stateHash = 0;
    bool ok() const { return failed == 0 && !error; }
};

class ScenarioRun {
public:
    explicit ScenarioRun(ScenarioOptions options = {});
    ~ScenarioRun();
    ScenarioRun(const ScenarioRun&) = delete;
    ScenarioRun& operator=(const ScenarioRun&) = delete;

    World& world() { return *world_; }
    HeadlessPlatform& platform() { return platform_; }
    const LogCapture& logs() const { return logs_; }
    std::ostream& out() { return *out_; }
    float frameDelta() const { return 1.0f / options_.fps; }
    int64_t frame() const { return world_->time().frameCount; }

    // Commands that take time run their frames through these.
    void RunFrame();
    void RunFrames(int64_t n);

    // Counts an expectation; a failure prints "FILE:LINE: expected X, got Y".
    void Expect(bool ok, const std::string& expected, const std::string& actual);

    // Runs one line; false when it is bad (the message is printed).
    bool Execute(const std::string& line, const std::string& file, int lineNumber);
    // Runs a whole scenario and prints the summary ("3 passed, 0 failed").
    ScenarioResult Run(const std::string& text, const std::string& file);
    ScenarioResult RunFile(const std::string& path);

    // The recorded inputs of this run, ending with the frame count and state hash.
    std::string RecordingText();
    // Replays a recording into this (fresh) run: each input at its frame, then
    // compares the final state hash. A mismatch or an input out of step fails.
    ScenarioResult Replay(const std::string& recording, const std::string& file);

    ScenarioResult result();

private:
    bool Fail(const std::string& message);  // prints FILE:LINE: message; marks the run as failed

    ScenarioOptions options_;
    HeadlessPlatform platform_;
    LogCapture logs_;
    std::unique_ptr<World> world_;
    std::ostream* out_;
    std::string file_;
    int line_ = 0;
    int passed_ = 0, failed_ = 0;
    bool error_ = false;
    std::vector<std::pair<int64_t, std::string>> recorded_;
};

// Splits a line into words (quotes group words; '#' outside quotes ends the line).
// False with `error` for an unterminated quote.
bool SplitScenarioLine(const std::string& line, ScenarioArgs& out, std::string& error);

// Compares scene-file text `actual` with the written `expected` under `op`.
// False with `error` for an unknown operator or an order asked of non-numbers.
bool CompareSceneText(const std::string& actual, const std::string& op, const std::string& expected, bool& holds,
                      std::string& error);

// ReadFieldText, the field reader of `expect PATH:Component.field`: engine/scene/FieldText.h.

}  // namespace vl
