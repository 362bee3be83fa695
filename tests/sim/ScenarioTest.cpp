/*
 * Runs short scenario scripts against in-memory scenes and checks the counts, the printed messages
 * and the state of the probes left in the world. The fixture builds a ScenarioRun that prints into
 * a string stream; a test passes script text to Run, then compares the result and the stream. A
 * failed expectation is counted and the script goes on, while a bad line stops it with an error,
 * and the tests keep the two apart. Later tests feed a run's recording to a fresh run and compare
 * state hashes, and the last one checks the hash on a bare World.
 */
#include "harness/Scenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/scene/SceneFile.h"
#include "engine/store/KeyValueStore.h"
#include "harness/StateHash.h"
#include "sim/SimProbe.h"
#include "support/TempDir.h"
#include "support/Types.h"

namespace vl::test {
namespace {

// The numbers here are repeated in the expectations below. Mover shifts by offset units a second
// and speed plays no part in that: half a second puts it at x 0.5, although speed is 1.5.
const char* kPlayground = R"({"objects": [
  {"name": "Save", "components": [{"type": "SaveManager", "keyPrefix": "p_"}]},
  {"name": "Canvas", "children": [
    {"name": "Button", "components": [{"type": "SimProbe", "label": "play"}]},
    {"name": "Off", "active": false}]},
  {"name": "Mover", "components": [{"type": "SimProbe", "offset": [1, 0, 0], "count": 2, "speed": 1.5}]}]})";

// Three children of one name, told apart by their index.
const char* kRows = R"({"objects": [{"name": "Rows", "children": [
  {"name": "Row", "components": [{"type": "SimProbe", "label": "first", "speed": 1}]},
  {"name": "Row", "components": [{"type": "SimProbe", "label": "second"}]},
  {"name": "Row", "components": [{"type": "SimProbe", "label": "third"}]}]}]})";

// A run over in-memory scenes, with its printed output at hand. The objects
// here are no UI elements, so pointer commands go to them directly.
class ScenarioTest : public ::testing::Test {
protected:
    // The scenario pointer is shared by the whole program, so the one in place is kept in routed_
    // before it is replaced, and the destructor puts it back for tests that run later in the same
    // process.
    ScenarioTest() : routed_(GetScenarioPointer()) {
        SetScenarioPointer(DirectScenarioPointer());
        std::filesystem::create_directories(kContent);
        // The unnamed stream closes at the end of this statement, so the file is complete on disk
        // before MakeRun hands the folder to a loader. Its scene list is empty: the scenes that
        // load are those given as text in MakeRun.
        std::ofstream(kContent + "/build.json") << R"({"scenes": []})";
        run = MakeRun(1);
    }
    ~ScenarioTest() override { SetScenarioPointer(routed_); }
    // Each run gets its own loader and world, but all of them print to the same out. Broken is
    // accepted here although its count is no number; the fault shows only when a script loads it.
    std::unique_ptr<ScenarioRun> MakeRun(uint32_t seed) {
        auto loader = std::make_shared<FileSceneLoader>(Types(), kContent);
        loader->SetSceneText("Playground", kPlayground);
        loader->SetSceneText("Empty", R"({"objects": []})");
        loader->SetSceneText("Rows", kRows);
        loader->SetSceneText("Broken", R"({"objects": [{"name": "A", "components": [{"type": "SimProbe", "count": "x"}]}]})");
        ScenarioOptions options;
        options.loader = loader;
        options.seed = seed;
        options.out = &out;
        return std::make_unique<ScenarioRun>(options);
    }
    // Clears the output first, so a test sees what this script alone printed. The run itself is
    // kept: log lines captured before the call still count. The name t.scn is what messages put
    // before the line number.
    ScenarioResult Run(const std::string& text) {
        out.str("");
        return run->Run(text, "t.scn");
    }
    // Gives null when either the object or its probe is missing; callers here use the result
    // unchecked, so the path must exist in the loaded scene. Look the probe up again after run is
    // replaced, as its world goes with the old run.
    SimProbe* Probe(const std::string& path) {
        SceneObject* o = run->world().FindByPath(path);
        return o ? o->GetComponent<SimProbe>() : nullptr;
    }
    // The order of these members matters. kContent is built from scratch_, so it must follow it,
    // and run holds a pointer to out, so it is declared after out and destroyed before it.
    TempDir scratch_;
    const std::string kContent = scratch_.Path().string();
    std::ostringstream out;
    std::unique_ptr<ScenarioRun> run;

private:
    ScenarioPointer routed_;
};

// Covers each kind of value an expectation can read, along with comments: a # inside quotes
// belongs to the text, one outside ends the line.
TEST_F(ScenarioTest, PassingExpectationsAreCounted) {
    ScenarioResult r = Run(R"(# comment line
store int levelOpen 3   # trailing comment
store float volume 0.5
store string name "Night # Guard"
load Playground
run 0.5
expect scene Playground
expect /Mover:SimProbe.count == 2
expect /Mover:SimProbe.speed >= 1.5
expect /Mover:SimProbe.speed < 2
expect /Mover:SimProbe.offset == [1, 0, 0]
expect /Mover:SimProbe.enabled == true
expect /Mover:Transform.position == [0.5, 0, 0]
expect /Canvas/Button:SimProbe.label == play
expect /Canvas/Button:SimProbe.label == "play"
expect /Save:SaveManager.keyPrefix != "q_"
expect active /Canvas/Off false
expect activeInHierarchy /Canvas/Button true
expect store int levelOpen == 3
expect store float volume == 0.5
expect store string name == "Night # Guard"
expect store int unset == absent
)");
    EXPECT_TRUE(r.ok()) << out.str();
    EXPECT_EQ(r.passed, 16);
    // Half a second at 60 frames a second is 30 frames; load and store add none.
    EXPECT_EQ(r.frames, 30);
    EXPECT_EQ(out.str(), "16 passed, 0 failed\n");
}

TEST_F(ScenarioTest, FailuresNameFileLineExpectedAndActual) {
    ScenarioResult r = Run(R"(load Playground
expect /Mover:SimProbe.count == 3
expect /Mover:SimProbe.count == 2
expect /Nobody:SimProbe.count == 2
expect /Save:SimProbe.count == 2
expect store int levelOpen == 3
expect store string levelOpen == 3
expect active /Canvas/Off true
expect scene Other
expect log error "appId is empty"
)");
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error);
    EXPECT_EQ(r.passed, 1);
    EXPECT_EQ(r.failed, 8);
    EXPECT_EQ(out.str(),
              "t.scn:2: expected /Mover:SimProbe.count == 3, got 2\n"
              "t.scn:4: expected /Nobody:SimProbe.count == 2, got no object at /Nobody\n"
              "t.scn:5: expected /Save:SimProbe.count == 2, got no SimProbe on /Save\n"
              "t.scn:6: expected store int levelOpen == 3, got absent\n"
              "t.scn:7: expected store string levelOpen == 3, got absent\n"
              "t.scn:8: expected active /Canvas/Off true, got false\n"
              "t.scn:9: expected scene Other, got \"Playground\"\n"
              "t.scn:10: expected log error \"appId is empty\", got no error lines\n"
              "1 passed, 8 failed\n");
}

// The key exists but holds a string, so the message names the stored type and value instead of
// saying absent, which is kept for keys that are not set.
TEST_F(ScenarioTest, StoreValueOfAnotherTypeShowsItsType) {
    Run("store string level3 one\nexpect store int level3 == 1\n");
    EXPECT_EQ(out.str(), "t.scn:2: expected store int level3 == 1, got (string) \"one\"\n0 passed, 1 failed\n");
}

// A load that fails is an error and not a failed expectation: both counts stay 0 and the summary
// says that the run was stopped. The message carries the object path and the field at fault.
TEST_F(ScenarioTest, BrokenSceneStopsTheRunWithItsError) {
    ScenarioResult r = Run("load Broken\n");
    EXPECT_TRUE(r.error);
    EXPECT_EQ(out.str(),
              "t.scn:1: scene \"Broken\" did not load: Broken.json: /A SimProbe.count: expected a whole number\n"
              "0 passed, 0 failed (stopped by an error)\n");
}

// The lines are logged before the script starts and are still found, because the fixture's run is
// already capturing. A failed check lists the lines of the level it asked for, here two errors or
// one info.
TEST_F(ScenarioTest, LogExpectationsSeeCapturedLines) {
    log::Error("appId is empty");
    log::Error("second");
    log::Info("started");
    ScenarioResult r = Run(R"(expect log error "appId is empty"
expect log info "started"
expect log error "third"
expect log info "nothing"
)");
    EXPECT_EQ(r.passed, 2);
    EXPECT_EQ(out.str(),
              "t.scn:3: expected log error \"third\", got 2 error lines: \"appId is empty\" \"second\"\n"
              "t.scn:4: expected log info \"nothing\", got 1 info line: \"started\"\n"
              "2 passed, 2 failed\n");
}

// A bad line stops the run where it stands and names its file and line.
TEST_F(ScenarioTest, BadLinesStopTheRun) {
    // Each pair is a bad line and the exact message for it. A misspelt field or component type is
    // an error even in an expectation, whereas a missing object there only fails it; for press,
    // set and call a missing object is an error too.
    const std::pair<const char*, const char*> cases[] = {
        {"lod Playground", "unknown command \"lod\""},
        {"\"load\" Playground", "unknown command \"load\""},
        {"load Nowhere", "scene \"Nowhere\" cannot be loaded: cannot load scene \"Nowhere\": not in the build list"},
        {"seed -1", "seed: expected a whole number from 0 to 4294967295"},
        {"store int a 1.5", "store int: \"1.5\" is not a 32-bit whole number"},
        {"store bool a true", "store: the type is int, float or string, not \"bool\""},
        {"run soon", "run: expected seconds from 0 to 86400"},
        {"frames", "usage: frames N"},
        {"key tap Space", "usage: key down|up|press KEY"},
        {"key press Spacebar", "unknown key \"Spacebar\""},
        {"press /Nowhere", "no object at /Nowhere"},
        {"press /Canvas/Off", "/Canvas/Off is not active"},
        {"drag /Canvas/Button left 0", "drag: DX and DY are finite numbers of pixels within +-100000"},
        // Numbers no later conversion may take: NaN, infinity, and past what a step can hold.
        {"drag /Canvas/Button 1e30 0", "drag: DX and DY are finite numbers of pixels within +-100000"},
        {"drag /Canvas/Button 0 nan", "drag: DX and DY are finite numbers of pixels within +-100000"},
        {"run nan", "run: expected seconds from 0 to 86400"},
        {"run inf", "run: expected seconds from 0 to 86400"},
        {"frames 99999999999999999999", "frames: expected a whole number from 0 to 10000000"},
        {"store float a nan", "store float: \"nan\" is not a finite number within a float's range"},
        {"store float a 1e39", "store float: \"1e39\" is not a finite number within a float's range"},
        {"expect /Mover:SimProbe.count", "expected a comparison (== != < <= > >=)"},
        {"expect /Mover:SimProbe.count ==", "nothing to compare with after =="},
        {"expect /Mover:SimProbe.count < many", "< needs a number, not many"},
        {"expect /Mover:SimProbe.cont == 1", "SimProbe has no field \"cont\""},
        {"expect /Mover:SimProbez.count == 1", "unknown component type \"SimProbez\""},
        {"expect /Mover:Transform.place == 1", "Transform has no field \"place\""},
        {"expect /Mover.count == 1", "expected PATH:Component.field, not \"/Mover.count\""},
        {"expect weather == fine", "unknown expectation \"weather\""},
        {"expect log warning \"x\"", "usage: expect log error|info \"TEXT\""},
        {"expect store int == 1", "usage: expect store int|float|string KEY OP VALUE"},
        {"store string \"open quote", "a quote is not closed"},
        {"expect log count \"x\" 2", "usage: expect log count [error|info] \"TEXT\" OP N"},
        {"expect log order \"x\"", "usage: expect log order [error|info] \"A\" \"B\"..."},
        {"expect no log", "usage: expect no log [error|info] \"TEXT\""},
        {"set /Mover:SimProbe.frames 3", "set: SimProbe.frames is run-time state, not a scene setting"},
        {"set /Mover:SimProbe.cont 3", "set: SimProbe has no scene setting \"cont\""},
        {"set /Mover:SimProbe.count many", "set: SimProbe.count: expected a whole number"},
        {"set /Nobody:SimProbe.count 1", "set: no object at /Nobody"},
        {"set /Mover:SimProbe.count", "usage: set PATH:Component.field VALUE"},
        {"timescale -1", "timescale: expected a number from 0 to 100"},
        {"call /Mover:SimProbe.Configure 1 2", "call: SimProbe.Configure takes 3 arguments, not 2"},
        {"call /Mover:SimProbe.Configure 1 fast x", "call: SimProbe.Configure cannot take 1 fast x"},
    };
    for (const auto& [line, message] : cases) {
        ScenarioResult r = Run(std::string("load Playground\n") + line + "\nexpect scene Playground\n");
        EXPECT_TRUE(r.error) << line;
        EXPECT_EQ(r.passed, 0) << line;  // nothing after the bad line ran
        EXPECT_EQ(out.str(), std::string("t.scn:2: ") + message + "\n0 passed, 0 failed (stopped by an error)\n");
    }
}

// lang stands before load, so the language must reach both the platform and the world that the
// scene is loaded into.
TEST_F(ScenarioTest, InputCommandsReachTheScene) {
    ScenarioResult r = Run(R"(lang ru
load Playground
frames 2
key press Space
frames 2
key down Space
frames 3
key up Space
frames 1
press /Canvas/Button
drag /Canvas/Button 100 -50
)");
    ASSERT_TRUE(r.ok()) << out.str();
    EXPECT_EQ(run->platform().language, "ru");
    EXPECT_EQ(run->world().platform().SystemLanguage(), "ru");
    SimProbe* b = Probe("/Canvas/Button");
    // One down comes from key press and one from key down; holding the key over three frames adds
    // no more.
    EXPECT_EQ(b->spaceDowns, 2);
    EXPECT_EQ(b->spaceHeldFrames, 4);  // one frame of the press, three while held
    // press and drag each give one down and one up, but only press ends in a click.
    EXPECT_EQ(b->downs, 2);
    EXPECT_EQ(b->ups, 2);
    EXPECT_EQ(b->clicks, 1);
    EXPECT_EQ(b->dragBegins, 1);
    // The drag is spread over five steps, and the distance the probe gathers must still come to
    // the full 100, -50.
    EXPECT_EQ(b->drags, 5);
    EXPECT_NEAR(b->dragged.x, 100, 1e-3);
    EXPECT_NEAR(b->dragged.y, -50, 1e-3);
}

// Bump takes count from the scene's 2 to 3, and Rename passes its word on as text.
TEST_F(ScenarioTest, CallRunsSceneMethods) {
    ScenarioResult r = Run(R"(load Playground
call /Mover:SimProbe.Bump
call /Mover:SimProbe.Rename ghost
expect /Mover:SimProbe.count == 3
expect /Mover:SimProbe.label == "ghost"
)");
    ASSERT_TRUE(r.ok()) << out.str();
    // In turn: an unknown method, a missing object, an argument too many, one too few, and a
    // target without a component or method. Each must stop the script with an error.
    for (const char* bad : {"call /Mover:SimProbe.Vanish", "call /Nobody:SimProbe.Bump", "call /Mover:SimProbe.Bump 1",
                            "call /Mover:SimProbe.Rename", "call /Mover"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(Run(std::string("load Playground\n") + bad + "\n").error);
    }
}

// Each line alone after loading Rows, with the logs and a capture below in place: whether it holds.
TEST_F(ScenarioTest, ChecksOfRowsStateLogsAndScreenshots) {
    // Without an index, count takes in all three rows, while a field is read from the first one.
    // Indexes start at 0, so Row[3] names nothing and its expectation fails without an error.
    const std::pair<const char*, bool> cases[] = {
        {"expect count /Rows/Row == 3", true},
        {"expect count /Rows/Row[1] == 1", true},
        {"expect count /Rows/Nothing == 0", true},
        {"expect /Rows/Row:SimProbe.label == first", true},
        {"expect /Rows/Row[0]:SimProbe.label == first", true},
        {"expect /Rows/Row[2]:SimProbe.label == third", true},
        {"expect /Rows/Row[3]:SimProbe.label == third", false},
        {"expect /Rows/Row[1]:SimProbe.frames == 1", true},  // run-time state, read back
        {"expect log count error \"door locked\" == 2", true},
        {"expect log count \"door locked\" == 2", true},
        {"expect log count info \"door locked\" == 0", true},
        {"expect log count \"book found\" > 1", false},
        {"expect no log \"gone\"", true},
        {"expect no log error \"door locked\"", false},
        {"expect no log error \"book found\"", true},
        {"expect log order \"door locked\" \"book found\" \"level won\"", true},
        {"expect log order \"level won\" \"book found\"", false},
        {"expect log order info \"book found\" \"level won\"", true},
        {"expect screenshot shot0.png true", true},
        {"expect screenshot shot1.png true", false},
        {"expect screenshot shot1.png false", true},
        // The strict orders take no tolerance; the others keep it.
        {"expect /Rows/Row:SimProbe.speed < 1.00001", true},
        {"expect /Rows/Row:SimProbe.speed > 0.99999", true},
        {"expect /Rows/Row:SimProbe.speed < 1", false},
        {"expect /Rows/Row:SimProbe.speed <= 0.99999", true},
    };
    for (const auto& [line, holds] : cases) {
        // A new run starts with no captured lines. With one run for all cases, door locked would
        // be counted two more times on every pass, and the checks for == 2 would fail from the
        // second case on.
        run = MakeRun(1);
        log::Error("door locked");
        log::Info("book found");
        log::Error("door locked");
        log::Info("level won");
        // Captured before the script loads its scene, so the screenshot check also shows that a
        // load keeps earlier captures.
        run->platform().CaptureScreen("shot0.png", 2);
        ScenarioResult r = Run(std::string("load Rows\nframes 1\n") + line + "\n");
        // A case that should not hold must be a failed expectation; without this check, a line
        // refused as an error would also give 0 passed and look right.
        EXPECT_FALSE(r.error) << line << "\n"
                              << out.str();
        EXPECT_EQ(r.passed, holds ? 1 : 0) << line << "\n"
                                           << out.str();
    }
}

// set changes the loaded object before any frame runs: offset 2 a second at time scale 0.5 for 1
// second moves the row by 1. It takes the rest of the line as its value, so two words needs no
// quotes, while call splits its arguments at spaces.
TEST_F(ScenarioTest, SetTimescaleAndCallWithSeveralArguments) {
    ScenarioResult r = Run(R"(load Rows
set /Rows/Row[1]:SimProbe.offset [2, 0, 0]
set /Rows/Row[2]:SimProbe.label two words
timescale 0.5
run 1
call /Rows/Row:SimProbe.Configure 4 2.5 ghost
expect /Rows/Row[1]:Transform.position == [1, 0, 0]
expect /Rows/Row[2]:SimProbe.label == "two words"
expect /Rows/Row:SimProbe.count == 4
expect /Rows/Row:SimProbe.speed == 2.5
expect /Rows/Row:SimProbe.label == ghost
)");
    EXPECT_TRUE(r.ok()) << out.str();
    EXPECT_EQ(r.passed, 5);
}

// The second run is built with seed 5 but its script sets 42, which must win and repeat the first
// draw. The third has no seed line, so it draws from 5 and differs.
TEST_F(ScenarioTest, SameSeedSameDraws) {
    Run("seed 42\nload Playground\nframes 1\n");
    int first = Probe("/Mover")->draw;
    run = MakeRun(5);
    Run("seed 42\nload Playground\nframes 1\n");
    EXPECT_EQ(Probe("/Mover")->draw, first);
    run = MakeRun(5);
    Run("load Playground\nframes 1\n");
    EXPECT_NE(Probe("/Mover")->draw, first);
}

TEST_F(ScenarioTest, ModulesAddCommandsAndExpectations) {
    // The handlers capture nothing and stay registered after this test, so the counter has to be
    // static. It is set back to 0 in case the test is run again in the same process.
    static int rings = 0;
    rings = 0;
    // The arguments come without the command word: bell ring arrives as the single word ring.
    // Returning false with a message in error stops the script at that line.
    RegisterScenarioCommand("bell", [](ScenarioRun&, const ScenarioArgs& a, std::string& error) {
        if (a.size() != 1 || a[0] != "ring") {
            error = "usage: bell ring";
            return false;
        }
        ++rings;
        return true;
    });
    // An expectation handler only supplies the actual value as text. The operator and the expected
    // value are split off before it is called and compared afterwards, so a holds only rings.
    RegisterScenarioExpect("bell", [](ScenarioRun&, const ScenarioArgs& a, std::string& actual, std::string& error) {
        if (a.size() != 1 || a[0] != "rings") {
            error = "usage: expect bell rings OP N";
            return false;
        }
        actual = std::to_string(rings);
        return true;
    });
    ScenarioResult r = Run("bell ring\nbell ring\nexpect bell rings == 2\nexpect bell rings > 2\nbell toll\n");
    EXPECT_EQ(rings, 2);
    EXPECT_EQ(r.passed, 1);
    EXPECT_EQ(out.str(),
              "t.scn:4: expected bell rings > 2, got 2\nt.scn:5: usage: bell ring\n"
              "1 passed, 1 failed (stopped by an error)\n");
    // Commands added by modules are recorded like the built-in ones, so a replay can repeat them.
    EXPECT_NE(run->RecordingText().find("at 0 bell ring\n"), std::string::npos);
}

// The recording keeps inputs with their frames and leaves out the run lines; waiting is implied by
// the next frame number.
TEST_F(ScenarioTest, ReplayReachesTheRecordedState) {
    ASSERT_TRUE(Run(R"(seed 9
store int levelOpen 2
load Playground
run 0.25
press /Canvas/Button
key press Space
run 0.5
)")
                    .ok());
    // Taken before run is replaced below, since both come from the run that made them.
    const std::string recording = run->RecordingText();
    const uint64_t hash = run->result().stateHash;
    // How the frames add up: run 0.25 gives 15, the pointer press takes 2, so the key press stands
    // at 17 and takes 1, and run 0.5 adds 30, which ends at 48. seed 1 in the head is the run's
    // starting seed; the script's seed 9 follows as an input.
    EXPECT_EQ(recording,
              "# vorlaine-sim recording: each input with the frame it ran at\n"
              "fps 60\nseed 1\n"
              "at 0 seed 9\nat 0 store int levelOpen 2\nat 0 load Playground\n"
              "at 15 press /Canvas/Button\nat 17 key press Space\n"
              "end 48 " +
                  HashText(hash) + "\n");

    run = MakeRun(1);
    out.str("");
    ScenarioResult r = run->Replay(recording, "t.rec");
    EXPECT_TRUE(r.ok()) << out.str();
    EXPECT_EQ(r.stateHash, hash);
    EXPECT_EQ(Probe("/Canvas/Button")->clicks, 1);

    // The same inputs a frame later end elsewhere.
    std::string shifted = recording;
    // Both texts are nine characters long. Loading a frame later leaves Mover one frame of
    // movement short at frame 48, so the hash differs, and that is reported at the end line, the
    // ninth.
    shifted.replace(shifted.find("at 0 load"), 9, "at 1 load");
    run = MakeRun(1);
    out.str("");
    EXPECT_FALSE(run->Replay(shifted, "t.rec").ok());
    EXPECT_NE(out.str().find("t.rec:9: state hash "), std::string::npos) << out.str();
}

// Frames must not go backwards: in the first case the input at frame 5 itself runs one frame, so
// the recording stands at 6 when the line for frame 2 comes.
TEST_F(ScenarioTest, BrokenRecordingsAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"at 5 frames 1\nat 2 load Empty\nend 9 0\n", "t.rec:2: input recorded at frame 2 comes after frame 6"},
        {"at 0 load Empty\n", "t.rec:1: the recording has no \"end\" line"},
        {"then 0 load Empty\n", "t.rec:1: expected \"at FRAME COMMAND\" or \"end FRAME HASH\""},
        {"at 1 load Empty\nfps 30\nend 1 0\n", "t.rec:2: fps must come before the first input"},
    };
    for (const auto& [text, message] : cases) {
        run = MakeRun(1);
        out.str("");
        EXPECT_FALSE(run->Replay(text, "t.rec").ok()) << text;
        // Only the first line of output is compared, as a summary may follow it.
        EXPECT_EQ(out.str().substr(0, out.str().find('\n')), message) << text;
    }
}

// Each hash is compared with the one just before it, and earlier changes stay in place, so every
// step tests one change: position, rotation, active state, a store value, then that value's type.
TEST(StateHashTest, ChangesWithWhatItCovers) {
    World world;
    SceneObject& a = world.CreateObject("A");
    world.CreateObject("B", &a.transform());
    const uint64_t base = StateHash(world);
    EXPECT_EQ(StateHash(world), base);

    a.transform().SetPosition({0.0004f, 0, 0});  // below the rounding
    EXPECT_EQ(StateHash(world), base);
    a.transform().SetPosition({0.01f, 0, 0});
    const uint64_t moved = StateHash(world);
    EXPECT_NE(moved, base);
    a.transform().SetRotation(Quat::Euler(0, 10, 0));
    const uint64_t turned = StateHash(world);
    EXPECT_NE(turned, moved);
    a.SetActive(false);
    const uint64_t hidden = StateHash(world);
    EXPECT_NE(hidden, turned);
    world.store().SetInt("k", 1);
    const uint64_t stored = StateHash(world);
    EXPECT_NE(stored, hidden);
    world.store().SetFloat("k", 1);  // same number, other type
    EXPECT_NE(StateHash(world), stored);
    // The text form is padded with zeros to 16 hex digits, the full width of the 64-bit hash.
    EXPECT_EQ(HashText(0xabcull), "0000000000000abc");
}

}  // namespace
}  // namespace vl::test
