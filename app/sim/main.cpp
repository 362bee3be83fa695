// vorlaine-sim: the game without a window or a sound device, at a fixed frame
// rate from a seed. Runs scenario files, plain scene runs, recordings and
// replays, and checks the content folder.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/Campaign.h"
#include "app/sim/Demo.h"
#include "app/sim/Monkey.h"
#include "engine/EngineTypes.h"
#include "engine/platform/ContentDir.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneValidator.h"
#include "game/GameTypes.h"
#include "game/HostText.h"
#include "game/rules/GameRules.h"
#include "harness/AdsScenarioCommands.h"
#include "harness/Scenario.h"
#include "harness/StateHash.h"

namespace {

// The defaults named in this text are repeated from Args, and the options from Parse, so a change
// in one of them has to be made here as well.
const char* const kUsage =
    "usage: vorlaine-sim [options] MODE\n"
    "modes:\n"
    "  --scenario FILE        run a scenario file; exit 1 if an expectation fails\n"
    "  --scene NAME           run a scene (with --seconds S, default 10)\n"
    "  --replay FILE          replay a recording and compare its final state hash\n"
    "  --validate             check the build list, every scene and every prefab\n"
    "  --demo                 play day level 1 from the menu and tell what happens (--headless: the same)\n"
    "  --monkey SEED EVENTS   random input to the real game, checked after every event; exit 1 on a finding\n"
    "  --play                 the autopilot plays levels from the menu over seeds and prints a table\n"
    "options:\n"
    "  --record FILE          write the run's inputs to FILE (with --scenario or --scene)\n"
    "  --seconds S            how long --scene runs\n"
    "  --fps N                frames per second (default 60)\n"
    "  --seed N               random seed until a scenario sets one (default 1)\n"
    "  --content DIR          the content folder (default: beside the program, else the source tree's)\n"
    "  --scenes DIR           one more folder of scene files, loaded by name (the tests' scenes)\n"
    "  --headless             taken and ignored (./run --headless passes it on): this runner never opens a window\n"
    "  --help                 this text\n"
    "with --play:\n"
    "  --levels LIST          day1..day8, night1..night5, loc1-b1..loc4-b5 (location, books),\n"
    "                         day, night, loc, all, quick (default: all)\n"
    "  --seeds LIST           e.g. 1-10,15 (default 1-10)\n"
    "  --oracle               the autopilot knows where the books are\n"
    "  --jobs N               runs played side by side (default 1)\n"
    "  --expect-won           exit 1 unless every run was won\n"
    "  --expect-started       exit 1 unless every level started from the menu and its run ended\n"
    "  --trace                the autopilot tells what it does (stderr)\n"
    "  --level-seconds S      game time a level may take (default 900)\n";

// The values set here hold when an option isn't given. For the modes that take a name or a file an
// empty string means "not chosen", which is what Parse goes by when it counts the modes.
struct Args {
    std::string scenario, scene, replay, record, content;
    std::vector<std::string> sceneFolders;
    std::string levels = "all", seeds = "1-10";
    int jobs = 1;
    float levelSeconds = 900;
    bool play = false, oracle = false, expectWon = false, expectStarted = false, trace = false;
    double seconds = 10;
    float fps = 60;
    unsigned long seed = 1;
    bool validate = false, demo = false, help = false;
    bool monkey = false;
    unsigned long monkeySeed = 0;
    long monkeyEvents = 0;
};

// Stops at the first bad argument and leaves the reason in `error`. Options may come in any order;
// one given twice keeps the last value, except --scenes, which adds a folder each time.
bool Parse(int argc, char** argv, Args& a, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // Holds the loop's index by reference and moves it on, so the value isn't read as an
        // option afterwards. An option with two values, such as --monkey, simply asks twice.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = flag + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        auto number = [&](auto& out) {
            std::string text;
            if (!value(text)) return false;
            std::istringstream s(text);
            // The whole text has to be the number: "10" is read up to its end, while "10s" stops
            // at the "s" with the end not reached and is refused. A number too big for the type
            // fails the read itself.
            if (!(s >> out) || !s.eof()) {
                error = flag + ": \"" + text + "\" is not a number";
                return false;
            }
            return true;
        };
        bool ok = true;
        // Range checks stand after number() behind an &&, so they see a value only once it was
        // read. --monkey sets its mode by an assignment inside the condition, then takes the seed
        // and the event count: "--monkey 7 2000" uses three arguments.
        if (flag == "--scenario") ok = value(a.scenario);
        else if (flag == "--scene") ok = value(a.scene);
        else if (flag == "--replay") ok = value(a.replay);
        else if (flag == "--record") ok = value(a.record);
        else if (flag == "--content") ok = value(a.content);
        else if (flag == "--scenes") ok = value(a.sceneFolders.emplace_back());
        else if (flag == "--seconds") ok = number(a.seconds) && a.seconds >= 0;
        else if (flag == "--fps") ok = number(a.fps) && a.fps > 0;
        else if (flag == "--seed") ok = number(a.seed);
        else if (flag == "--monkey") ok = (a.monkey = true) && number(a.monkeySeed) && number(a.monkeyEvents) && a.monkeyEvents > 0;
        else if (flag == "--validate") a.validate = true;
        else if (flag == "--demo") a.demo = true;
        else if (flag == "--play") a.play = true;
        else if (flag == "--levels") ok = value(a.levels);
        else if (flag == "--seeds") ok = value(a.seeds);
        else if (flag == "--jobs") ok = number(a.jobs) && a.jobs >= 1;
        else if (flag == "--oracle") a.oracle = true;
        else if (flag == "--trace") a.trace = true;
        else if (flag == "--level-seconds") ok = number(a.levelSeconds) && a.levelSeconds > 0;
        else if (flag == "--expect-won") a.expectWon = true;
        else if (flag == "--expect-started") a.expectStarted = true;
        else if (flag == "--headless") continue;  // ./run --headless passes it on: this runner always is
        else if (flag == "--help" || flag == "-h") a.help = true;
        else {
            error = "unknown option " + flag;
            return false;
        }
        if (!ok) {
            // An empty `error` here means that the value was read but lies out of range: "--fps
            // abc" has already said that it is not a number, while "--fps 0" gets this general
            // line.
            if (error.empty()) error = flag + ": value out of range";
            return false;
        }
    }
    // Help needs no mode, so it leaves before they are counted. The loop is over by then, which
    // means that an unknown option beside --help is still an error.
    if (a.help) return true;
    // Each condition adds 1 or 0, so "--demo --play" makes 2 and no mode at all makes 0; both are
    // refused.
    int modes = !a.scenario.empty() + !a.scene.empty() + !a.replay.empty() + a.validate + a.demo + a.monkey + a.play;
    if (modes != 1) {
        error = "give exactly one of --scenario, --scene, --replay, --validate, --demo, --monkey, --play";
        return false;
    }
    // Runs after the mode count, so exactly one mode is known to be chosen. The other modes return
    // from main before a recording is written, and the option would be dropped without a word.
    if (!a.record.empty() && a.scenario.empty() && a.scene.empty()) {
        error = "--record goes with --scenario or --scene";
        return false;
    }
    return true;
}

// Prints each problem on a line of its own before the totals, and answers with the exit code for
// main.
int Validate(vl::FileSceneLoader& loader) {
    vl::ValidationReport report = vl::ValidateContent(loader, vl::GameSceneRules(loader));
    for (const std::string& p : report.problems) std::cout << p << "\n";
    std::cout << report.scenes << " scenes and " << report.prefabs << " prefabs checked, " << report.problems.size()
              << " problem" << (report.problems.size() == 1 ? "" : "s") << "\n";
    return report.ok() ? 0 : 1;
}

// A file that could not be opened leaves the stream failed, so the one check after writing sees
// that too. Binary mode keeps the line ends as the run made them on every platform.
bool WriteRecording(vl::ScenarioRun& run, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << run.RecordingText();
    if (!out) {
        std::cerr << "cannot write the recording to " << path << "\n";
        return false;
    }
    return true;
}

}  // namespace

// Exit code 2 stands for a command line that can't be used: bad options, an unknown scene, a bad
// level or seed list. What goes wrong in a mode itself gives 1.
int main(int argc, char** argv) {
    Args args;
    std::string error;
    if (!Parse(argc, argv, args, error)) {
        std::cerr << "vorlaine-sim: " << error << "\n"
                  << kUsage;
        return 2;
    }
    // Declared ahead of the loader and the run, so it is destroyed after both. The engine's and
    // the game's types are registered before the loader gets it and before a scene is loaded.
    vl::Registry types;
    vl::RegisterEngineTypes(types);
    vl::RegisterGameTypes(types);
    vl::UseRoutedScenarioPointer();
    vl::RegisterAdsScenarioCommands();
    // Has to come before the loader is made and before a mode starts, so that they all work with
    // the same folder.
    if (!args.content.empty()) vl::SetContentDir(args.content);  // sounds and pictures come from there too
    auto loader = std::make_shared<vl::FileSceneLoader>(types);
    for (const std::string& dir : args.sceneFolders) loader->AddSceneFolder(dir);
    // Waits until the loader exists and has its extra folders, because the help text ends with
    // what the loader knows.
    if (args.help) {
        std::cout << kUsage << vl::ScenesAndLanguagesHelp(*loader);
        return 0;
    }
    // Asked before a run is set up, so a mistyped name gives a line about scenes and exit code 2
    // instead of a failed load.
    if (!args.scene.empty() && !loader->HasScene(args.scene)) {
        std::cerr << "vorlaine-sim: " << vl::UnknownSceneLine(args.scene, *loader) << "\n";
        return 2;
    }
    if (args.validate) return Validate(*loader);
    if (args.demo) return vl::RunDemo(loader, std::cout);
    // The number of findings is boiled down to 0 or 1: on many systems only the low eight bits of
    // an exit code survive, and 256 findings would come out as 0.
    if (args.monkey)
        return vl::RunMonkey(loader, static_cast<uint32_t>(args.monkeySeed), args.monkeyEvents, std::cout) == 0 ? 0 : 1;
    if (args.play) {
        vl::CampaignOptions campaign;
        campaign.oracle = args.oracle;
        campaign.jobs = args.jobs;
        campaign.expectWon = args.expectWon;
        campaign.expectStarted = args.expectStarted;
        campaign.trace = args.trace;
        campaign.levelSeconds = args.levelSeconds;
        // `error` is still empty here, since Parse succeeded. The seeds are read only when the
        // levels were good, so the message is about the first bad list.
        if (!vl::ParseCampaignLevels(args.levels, campaign.levels, error) || !vl::ParseCampaignSeeds(args.seeds, campaign.seeds, error)) {
            std::cerr << "vorlaine-sim: " << error << "\n";
            return 2;
        }
        return vl::RunCampaign(loader, campaign, std::cout);
    }

    // From here on the modes are --replay, --scenario and --scene, and they share this one run.
    // --fps and --seed take effect only through these options; the demo, the monkey and the
    // campaign returned above without them.
    vl::ScenarioOptions options;
    options.fps = args.fps;
    options.seed = static_cast<uint32_t>(args.seed);
    options.loader = loader;
    vl::ScenarioRun run(options);

    // The result of the comparison decides the exit code, and the hash line further down is not
    // printed for a replay.
    if (!args.replay.empty()) {
        std::string text;
        if (!vl::ReadTextFile(args.replay, text)) {
            std::cerr << args.replay << ": cannot read the recording\n";
            return 1;
        }
        return run.Replay(text, args.replay).ok() ? 0 : 1;
    }

    vl::ScenarioResult result;
    if (!args.scenario.empty()) {
        result = run.RunFile(args.scenario);
    } else {
        vl::StartServices(run.world(), *loader);  // as the game's hosts do
        // Written as if the two commands stood in a scenario, each named after the option it comes
        // from. The && keeps the scene from being run when it didn't load; the failure isn't lost,
        // as the result is fetched from the run afterwards. Ten seconds are passed on as "run
        // 10.000000".
        run.Execute("load \"" + args.scene + "\"", "--scene", 1) && run.Execute("run " + std::to_string(args.seconds), "--seconds", 1);
        result = run.result();
    }
    std::cout << "state hash " << vl::HashText(result.stateHash) << " after " << result.frames << " frames\n";
    // Written whether the run passed or failed, so a failed run can be replayed too. A recording
    // that can't be written gives 1 even after a good run.
    if (!args.record.empty() && !WriteRecording(run, args.record)) return 1;
    return result.ok() ? 0 : 1;
}
