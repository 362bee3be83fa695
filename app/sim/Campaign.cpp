/*
 * Plays chosen levels with chosen seeds, several runs at a time, and prints a row for each run and
 * a summary for each level. The two parsers turn text into level names and seeds, and RunCampaign
 * passes these to PlayAll, which forks a child for each pair of them. The child goes through the
 * menu to the level, lets an Autopilot play it and writes the Outcome to a pipe as one line of
 * text. The parent decodes that line into the slot kept for the pair, so the tables follow the
 * order asked for, not the order in which runs finish.
 */
#include "app/sim/Campaign.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <map>
#include <ostream>
#include <sstream>

#include "app/sim/Autopilot.h"
#include "engine/scene/SceneFile.h"
#include "game/core/GameManager.h"
#include "game/services/AdsServices.h"
#include "harness/Scenario.h"
#include "sdk/ads/TestAdNetwork.h"

namespace vl {
namespace {

// These bound what ParseLevel accepts and what the group names expand to. The error text in
// ParseCampaignLevels spells out the same ranges by hand, so change both together.
constexpr int kDayLevels = 8, kNightLevels = 5, kLocations = 4, kMaxBooks = 5;

struct Level {
    enum Kind { Day,
                Night,
                Location } kind = Day;
    int number = 1;  // day or night level, or location
    int books = 1;   // locations only
};

// The trailing %c catches leftover text: "day3" gives one conversion and passes, "day3x" gives two
// and is refused. A location needs exactly two, so "loc3-b2" becomes location 3 with 2 books.
// `out` is written only on success.
bool ParseLevel(const std::string& name, Level& out) {
    int a = 0, b = 0;
    char tail = 0;
    if (std::sscanf(name.c_str(), "day%d%c", &a, &tail) == 1 && a >= 1 && a <= kDayLevels) return out = {Level::Day, a, 1}, true;
    if (std::sscanf(name.c_str(), "night%d%c", &a, &tail) == 1 && a >= 1 && a <= kNightLevels) return out = {Level::Night, a, 1}, true;
    if (std::sscanf(name.c_str(), "loc%d-b%d%c", &a, &b, &tail) == 2 && a >= 1 && a <= kLocations && b >= 1 && b <= kMaxBooks)
        return out = {Level::Location, a, b}, true;
    return false;
}

// One played run, as the child process hands it back.
struct Outcome {
    std::string level;
    unsigned seed = 0;
    // True once the menu has led into a level. It stays false when a menu step failed, the run
    // crashed or its process could not be started; report.ending then holds the reason.
    bool started = false;
    PlayReport report;
};

// The menu, as a player goes through it, to the chosen level.
bool StartFromMain(ScenarioRun& run, const Level& level, std::string& error) {
    auto line = [&](const std::string& text) { return run.Execute(text, "campaign", 0); };
    auto press = [&](const std::string& path) {
        if (ScenarioPress(run, path, error)) return true;
        error = "could not press " + path + ": " + error;
        return false;
    };
    // Does nothing unless an ad overlay is up, so it can be called after any step where one might
    // cover the next button.
    auto watchAds = [&] {
        auto network = AdsServices::TestNetwork();
        if (network && network->CurrentOverlay().kind != ads::OverlayKind::None) line("ads watch");
    };
    // Past the first-start prompts, with the level's entry opened as winning the one
    // before (or its video) would have.
    line("store int PrivacyPolicyOnStart 1");
    line("store int IsView 1");
    if (level.kind == Level::Day && level.number > 1) line("store int level" + std::to_string(level.number) + " 1");
    if (level.kind == Level::Night && level.number > 1) line("store int NightLevel" + std::to_string(level.number) + " 1");
    if (!line("load Main")) return (error = "Main did not load"), false;
    run.RunFrames(30);
    if (!press("/Canvas/TitleScreen/PlayButton")) return false;
    run.RunFrames(20);
    watchAds();
    // Used only in the error text below. A location game leaves it empty, and the error then names
    // no expected scene.
    std::string scene;
    if (level.kind == Level::Day || level.kind == Level::Night) {
        const std::string list = level.kind == Level::Day ? "Day" : "Night";
        if (!press("/Canvas/ModeSelect/" + list + "Button")) return false;
        watchAds();
        if (!press("/Canvas/" + list + "List/Levels/Level" + std::to_string(level.number))) return false;
        scene = level.kind == Level::Day ? "Game" : "NightScene";
    } else {
        if (!press("/Canvas/ModeSelect/CustomButton")) return false;
        run.RunFrames(5);
        watchAds();
        // Books: the row starts at one on a fresh install.
        for (int i = 1; i < level.books; ++i)
            if (!press("/Canvas/CustomGame/MainArea/Rows/Row7/Up")) return false;
        if (!press("/Canvas/CustomGame/MainArea/Buttons/Location") ||
            !press("/Canvas/CustomGame/LocationArea/Locations/Location" + std::to_string(level.number)) ||
            !press("/Canvas/CustomGame/LocationArea/Screen/Back") || !press("/Canvas/CustomGame/MainArea/Buttons/Start"))
            return false;
    }
    // Gives the level up to 120 frames to come up. Both conditions are needed: a GameManager must
    // exist and the active scene must no longer be Main. Ads are watched on each frame, as one may
    // come up during the wait.
    for (int i = 0; i < 120 && !(GameManager::instance && run.world().activeSceneName() != "Main"); ++i) {
        run.RunFrame();
        watchAds();
    }
    if (!GameManager::instance || run.world().activeSceneName() == "Main")
        return (error = "no level started from the menu" + (scene.empty() ? "" : " (expected " + scene + ")")), false;
    run.RunFrames(30);
    return true;
}

// Runs inside the child process. `name` must be one ParseLevel accepts, because its result is not
// checked here and a refused name would leave the default, day 1.
Outcome Play(std::shared_ptr<FileSceneLoader> loader, const std::string& name, unsigned seed, const CampaignOptions& campaign) {
    const bool oracle = campaign.oracle, trace = campaign.trace;
    Outcome o;
    o.level = name;
    o.seed = seed;
    Level level;
    ParseLevel(name, level);
    // Takes the scenario's own output, which is then dropped, so that it does not mix with the
    // campaign table.
    std::ostringstream quiet;
    ScenarioOptions options;
    options.seed = seed;
    options.loader = std::move(loader);
    options.out = &quiet;
    ScenarioRun run(options);
    std::string error;
    if (!StartFromMain(run, level, error)) {
        o.report.ending = error;
        return o;
    }
    o.started = true;
    Autopilot::Options pilot;
    pilot.oracle = oracle;
    pilot.levelSeconds = campaign.levelSeconds;
    Autopilot::Narrator narrate;
    if (trace)
        narrate = [&run, name, seed](const std::string& s) {
            std::fprintf(stderr, "%s/%u %7.1f s  %s\n", name.c_str(), seed, static_cast<double>(run.frame()) * run.frameDelta(), s.c_str());
        };
    Autopilot autopilot(run, pilot, narrate);
    o.report = autopilot.PlayLevel();
    return o;
}

// One line per outcome between the processes: tab-separated, stuck points joined by '\x1f'.
std::string Clean(std::string s) {
    // These three characters are the separators of the line format. Left in free text, a tab would
    // shift the fields after it, which Decode reads by position.
    std::replace_if(
        s.begin(), s.end(), [](char c) { return c == '\t' || c == '\n' || c == '\x1f'; }, ' ');
    return s;
}
// The order of the fields must match the indices in Decode. The stuck notes come last because they
// may be missing.
std::string Encode(const Outcome& o) {
    std::ostringstream s;
    s << o.level << '\t' << o.seed << '\t' << o.started << '\t' << o.report.won << '\t' << o.report.seconds << '\t'
      << o.report.catches << '\t' << o.report.revives << '\t' << o.report.evasions << '\t' << Clean(o.report.ending) << '\t';
    for (size_t i = 0; i < o.report.stuck.size(); ++i) s << (i ? "\x1f" : "") << Clean(o.report.stuck[i]);
    s << '\n';
    return s.str();
}
bool Decode(const std::string& line, Outcome& o) {
    std::vector<std::string> f;
    std::string field;
    std::istringstream in(line.substr(0, line.find('\n')));
    while (std::getline(in, field, '\t')) f.push_back(field);
    // Nine, not ten: with no stuck notes the line ends in a tab, and getline yields no empty field
    // after it.
    if (f.size() < 9) return false;
    o.level = f[0];
    o.seed = static_cast<unsigned>(std::stoul(f[1]));
    o.started = f[2] == "1";
    o.report.won = f[3] == "1";
    o.report.seconds = std::stof(f[4]);
    o.report.catches = std::stoi(f[5]);
    o.report.revives = std::stoi(f[6]);
    o.report.evasions = std::stoi(f[7]);
    o.report.ending = f[8];
    if (f.size() > 9) {
        std::istringstream stuck(f[9]);
        while (std::getline(stuck, field, '\x1f'))
            if (!field.empty()) o.report.stuck.push_back(field);
    }
    return true;
}

// Each run in a process of its own, so nothing of one run (the ad network, the
// single instances) leaks into the next; `jobs` of them at a time.
std::vector<Outcome> PlayAll(std::shared_ptr<FileSceneLoader> loader, const CampaignOptions& options) {
    struct Job {
        std::string level;
        unsigned seed;
    };
    std::vector<Job> jobs;
    for (const std::string& level : options.levels)
        for (unsigned seed : options.seeds) jobs.push_back({level, seed});
    // Sized up front so that each job has its own slot, whichever child ends first.
    std::vector<Outcome> outcomes(jobs.size());
    std::map<pid_t, std::pair<size_t, int>> running;  // pid -> job, read end
    size_t next = 0;
    auto collect = [&] {
        int status = 0;
        const pid_t pid = wait(&status);
        auto it = running.find(pid);
        if (it == running.end()) return;
        const auto [index, fd] = it->second;
        running.erase(it);
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
        close(fd);
        Outcome& o = outcomes[index];
        // A child that died before writing leaves no line to decode. Level and seed are filled in
        // from the job so that the table can still name the run. The status is the raw value from
        // wait: an exit code of 1 shows as 256.
        if (!Decode(text, o)) {
            o.level = jobs[index].level;
            o.seed = jobs[index].seed;
            o.report.ending = "the run crashed (status " + std::to_string(status) + ")";
        }
    };
    while (next < jobs.size() || !running.empty()) {
        // Starts children while there is room, otherwise waits for one to end. With 3 runs and 2
        // jobs it forks twice, collects one, forks the third, then collects the last two. A job
        // count of 0 or less still runs one at a time.
        if (next < jobs.size() && static_cast<int>(running.size()) < std::max(1, options.jobs)) {
            int fds[2];
            if (pipe(fds) != 0) break;
            const pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                const std::string line = Encode(Play(loader, jobs[next].level, jobs[next].seed, options));
                // write may take only part of the line, so the rest is sent again from `off`.
                for (size_t off = 0; off < line.size();) {
                    const ssize_t n = write(fds[1], line.data() + off, line.size() - off);
                    if (n <= 0) break;
                    off += static_cast<size_t>(n);
                }
                close(fds[1]);
                // _exit skips the exit handlers and the flushing of stdio buffers copied from the
                // parent, whose pending output would otherwise appear twice.
                _exit(0);
            }
            // The parent must drop its write end before reading. While it is open, the read in
            // collect never sees the end of the data.
            close(fds[1]);
            // A failed fork uses up its job with an ending that says so, and the other jobs still
            // run.
            if (pid < 0) {
                close(fds[0]);
                outcomes[next].level = jobs[next].level;
                outcomes[next].seed = jobs[next].seed;
                outcomes[next].report.ending = "could not start a process for the run";
                ++next;
                continue;
            }
            running[pid] = {next++, fds[0]};
        } else {
            collect();
        }
    }
    return outcomes;
}

// Takes a copy, so sorting leaves the caller's order alone. {3, 1, 2} gives 2, {1, 2, 3, 4} gives
// 2.5, and an empty list gives 0.
float Median(std::vector<float> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

// Group names expand in place, "all" to 8 + 5 + 20 = 33 levels, and may be mixed with single
// names. Repeats are kept: "day1,day" plays day1 twice. After a bad name `out` still holds the
// names before it, so use it only when this returns true.
bool ParseCampaignLevels(const std::string& text, std::vector<std::string>& out, std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string name;
    while (std::getline(in, name, ',')) {
        Level level;
        if (name == "day" || name == "all")
            for (int i = 1; i <= kDayLevels; ++i) out.push_back("day" + std::to_string(i));
        if (name == "night" || name == "all")
            for (int i = 1; i <= kNightLevels; ++i) out.push_back("night" + std::to_string(i));
        if (name == "loc" || name == "all")
            for (int l = 1; l <= kLocations; ++l)
                for (int b = 1; b <= kMaxBooks; ++b) out.push_back("loc" + std::to_string(l) + "-b" + std::to_string(b));
        if (name == "quick") out.insert(out.end(), {"day1", "day8", "night1", "loc3-b3"});
        if (name == "day" || name == "night" || name == "loc" || name == "all" || name == "quick") continue;
        if (!ParseLevel(name, level)) {
            error = "no level \"" + name + "\" (day1..day8, night1..night5, loc1-b1..loc4-b5, day, night, loc, all, quick)";
            return false;
        }
        out.push_back(name);
    }
    if (out.empty()) error = "no levels given";
    return !out.empty();
}

bool ParseCampaignSeeds(const std::string& text, std::vector<unsigned>& out, std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        unsigned a = 0, b = 0;
        char tail = 0;
        // "15" converts one number and "1-10" two. "5-" also converts one, which is why a single
        // number must contain no dash.
        const int n = std::sscanf(part.c_str(), "%u-%u%c", &a, &b, &tail);
        if (n == 1 && part.find('-') == std::string::npos) {
            // Checking a <= b first keeps the unsigned b - a from wrapping. A range holds at most
            // 10000 seeds, and overlaps are kept: "1-3,2" plays seed 2 twice.
            out.push_back(a);
        } else if (n == 2 && a <= b && b - a < 10000) {
            for (unsigned s = a; s <= b; ++s) out.push_back(s);
        } else {
            error = "bad seeds \"" + part + "\" (e.g. 1-10,15)";
            return false;
        }
    }
    if (out.empty()) error = "no seeds given";
    return !out.empty();
}

int RunCampaign(std::shared_ptr<FileSceneLoader> loader, const CampaignOptions& options, std::ostream& out) {
    const std::vector<Outcome> outcomes = PlayAll(std::move(loader), options);
    out << "level      seed  won   time  catches  revives  runs  ending / stuck\n";
    bool allWon = true, allStarted = true;
    for (const Outcome& o : outcomes) {
        allWon &= o.report.won;
        // A run with an empty ending also counts as not started.
        allStarted &= o.started && !o.report.ending.empty();
        char row[160];
        std::snprintf(row, sizeof row, "%-9s %5u  %-4s %5.0fs  %7d  %7d  %4d  ", o.level.c_str(), o.seed, o.report.won ? "yes" : "no",
                      o.report.seconds, o.report.catches, o.report.revives, o.report.evasions);
        // A won run shows only its stuck notes, a lost one its ending first. The notes are added
        // outside `row`, so its fixed size does not cut them.
        std::string notes = o.report.won ? "" : o.report.ending;
        for (const std::string& s : o.report.stuck) notes += (notes.empty() ? "" : "; ") + ("stuck " + s);
        out << row << notes << "\n";
    }
    // Per level: how many won, and the medians.
    out << "\nlevel      won    median time  median catches  max catches\n";
    // Levels in the order they first appear. A level asked for twice gets one summary line over
    // all its runs.
    std::vector<std::string> order;
    for (const Outcome& o : outcomes)
        if (std::find(order.begin(), order.end(), o.level) == order.end()) order.push_back(o.level);
    for (const std::string& level : order) {
        int won = 0, runs = 0, most = 0;
        std::vector<float> times, catches;
        for (const Outcome& o : outcomes) {
            if (o.level != level) continue;
            ++runs;
            won += o.report.won;
            most = std::max(most, o.report.catches);
            catches.push_back(static_cast<float>(o.report.catches));
            // Only won runs count towards the time, while catches count for each run. Wins at 300
            // s and 400 s and a loss at 900 s give a median time of 350 s; with no win it prints
            // 0.
            if (o.report.won) times.push_back(o.report.seconds);
        }
        char row[160];
        std::snprintf(row, sizeof row, "%-9s %3d/%-3d %10.0fs %15.1f %12d\n", level.c_str(), won, runs, Median(times), Median(catches), most);
        out << row;
    }
    // A lost or unstarted run makes the result 1 only when the matching expectation was asked for.
    return (options.expectWon && !allWon) || (options.expectStarted && !allStarted) ? 1 : 0;
}

}  // namespace vl
